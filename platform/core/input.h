// The shared event queue and input state that both backends feed.
#pragma once

namespace input {

void post_close();
void post_key_down(int key);         // auto-repeat is filtered by the backend
void post_key_up(int key);
void post_mouse_down(int button);
void post_mouse_up(int button);
void post_mouse_move(int x, int y);  // coalesced: at most one move is pending
void post_tick();                    // coalesced: at most one tick is pending
bool tick_pending();

// Forgets all events and input state (tests only).
void reset();

}  // namespace input
