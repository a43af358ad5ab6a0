// The event queue and the key, button and pointer states that the backends feed, and the
// input operations of the platform that read them.
#include "input.h"

#include "backend.h"
#include "platform.h"

#include <array>
#include <deque>
#include <mutex>

namespace {

struct Event {
    int id = 0, data = 0;
};

constexpr int key_slots = 256;
constexpr int button_slots = 8;
// A program that never reads its events must not grow the queue without bound.
constexpr size_t queue_limit = 4096;

// The backends may post from a thread of their own (timers), so every access takes the lock.
// The lock is never held while calling the backend, which posts back into this module.
struct InputState {
    std::mutex lock;
    std::deque<Event> queue;
    bool move_queued = false, tick_queued = false;
    Event current;
    int mouse_x = 0, mouse_y = 0;
    std::array<bool, key_slots> key_down{};
    std::array<int, key_slots> key_hits{};
    std::array<bool, button_slots> button_down{};
    bool close_pending = false;
    // While WaitForKeyHit runs: the first key pressed since it began, -1 until then.
    bool catching_key = false;
    int caught_key = -1;
};

InputState& state() {
    static InputState s;
    return s;
}

bool valid_key(int key) { return key >= 0 && key < key_slots; }
bool valid_button(int button) { return button >= 1 && button < button_slots; }

// False when the queue is full and the event is dropped.
bool push(InputState& s, Event e) {
    if (s.queue.size() >= queue_limit) return false;
    s.queue.push_back(e);
    return true;
}

// Makes the oldest queued event current; false when the queue is empty.
bool take_next(int& id) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (s.queue.empty()) return false;
    s.current = s.queue.front();
    s.queue.pop_front();
    if (s.current.id == EventMouseMove) s.move_queued = false;
    if (s.current.id == EventTimerTick) s.tick_queued = false;
    id = s.current.id;
    return true;
}

}  // namespace

// ---- Fed by the backends ----------------------------------------------------------------------

namespace input {

void post_close() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.close_pending = true;
    push(s, {EventCloseRequest, 0});
}

void post_key_down(int key) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (valid_key(key)) {
        s.key_down[key] = true;
        ++s.key_hits[key];
    }
    if (s.catching_key && s.caught_key < 0) s.caught_key = key;
    push(s, {EventKeyDown, key});
}

void post_key_up(int key) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (valid_key(key)) s.key_down[key] = false;
}

void post_mouse_down(int button) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (valid_button(button)) s.button_down[button] = true;
    push(s, {EventMouseDown, button});
}

void post_mouse_up(int button) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (valid_button(button)) s.button_down[button] = false;
}

void post_mouse_move(int x, int y) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.mouse_x = x;
    s.mouse_y = y;
    if (s.move_queued) return;   // the pending move already stands for the newest position
    // Only a move that is really queued is pending: a dropped one must not block later ones.
    s.move_queued = push(s, {EventMouseMove, 0});
}

void post_tick() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (s.tick_queued) return;
    s.tick_queued = push(s, {EventTimerTick, 0});
}

bool tick_pending() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    return s.tick_queued;
}

void reset() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.queue.clear();
    s.move_queued = s.tick_queued = false;
    s.current = {};
    s.mouse_x = s.mouse_y = 0;
    s.key_down.fill(false);
    s.key_hits.fill(0);
    s.button_down.fill(false);
    s.close_pending = false;
    s.catching_key = false;
    s.caught_key = -1;
}

}  // namespace input

// ---- The platform's input operations ----------------------------------------------------------

int WaitNextEvent() {
    for (;;) {
        backend::pump();
        int id = 0;
        if (take_next(id)) return id;
        backend::wait_for_input();
    }
}

int PollNextEvent() {
    backend::pump();
    int id = 0;
    if (take_next(id)) return id;
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.current = {};
    return 0;
}

int CurrentEventId() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    return s.current.id;
}

int CurrentEventData() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    return s.current.data;
}

int MousePosX() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    return s.mouse_x;
}

int MousePosY() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    return s.mouse_y;
}

int IsMouseButtonDown(int button) {
    backend::pump();
    auto& s = state();
    std::lock_guard guard(s.lock);
    return valid_button(button) && s.button_down[button] ? 1 : 0;
}

int IsKeyDown(int key) {
    backend::pump();
    auto& s = state();
    std::lock_guard guard(s.lock);
    return valid_key(key) && s.key_down[key] ? 1 : 0;
}

int KeyHitCount(int key) {
    backend::pump();
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (!valid_key(key)) return 0;
    int hits = s.key_hits[key];
    s.key_hits[key] = 0;
    return hits;
}

void ClearKeyStates() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.key_down.fill(false);
    s.key_hits.fill(0);
}

void ClearMouseStates() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.button_down.fill(false);
}

int WaitForKeyHit() {
    // Whatever is already due counts as pressed before the call.
    backend::pump();
    auto& s = state();
    {
        std::lock_guard guard(s.lock);
        s.key_hits.fill(0);
        s.catching_key = true;
        s.caught_key = -1;
    }
    // The wait may end the program (or a headless run) by an exception: stop catching then too.
    struct StopCatching {
        InputState& s;
        ~StopCatching() {
            std::lock_guard guard(s.lock);
            s.catching_key = false;
        }
    } stop{s};
    for (;;) {
        {
            std::lock_guard guard(s.lock);
            if (s.caught_key >= 0) return s.caught_key;
        }
        backend::wait_for_input();
        backend::pump();
    }
}

int CloseRequested() {
    backend::pump();
    auto& s = state();
    std::lock_guard guard(s.lock);
    bool was = s.close_pending;
    s.close_pending = false;
    return was ? 1 : 0;
}
