// Lumera's main program: start-up, the first choice and set-up, and the event loop of play.
#include "framework.h"
#include "lumera.h"

#include <string>

namespace lumera {

int help_shown = 0;

void layers_main() {
    prologue_start("Lumera", "2.0");
    prologue_open_display(800, 600);
    prologue_pointer();
    prologue_resources();
    prologue_timer();
    layers = {};
    textures = {};
    stack_order = {};
    texture_map = {};
    solution_order = {};
    order_row = 0;
    picture_image = nullptr;
    cell_w = cell_h = 0;
    solved = 0;
    held_layer = 0;
    grab_dx = grab_dy = 0;
    help_shown = 0;
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    picture_name = choose_pic("lumera");
    init_layers();
    setup_puzzle();
    while (true) {
        draw_screen();
        if (held_layer == 0) draw_pointer();   // a carried layer shows where the mouse is
        PresentFrame(-1);
        WaitNextEvent();
        const int data = CurrentEventData();
        switch (CurrentEventId()) {
            case EventCloseRequest:
                ExitProgram();
            case EventKeyDown:
                handle_standard_key(data);   // Lumera has no keys of its own
                break;
            case EventMouseDown: {
                std::string name;
                if (handle_standard_click(data, name) == 0) break;
                if (name == "new") {
                    new_puzzle();
                } else if (name == "help") {
                    help_shown = 1 - help_shown;
                } else if (name.empty() && solved == 0) {
                    // The win test follows every board click, a pick-up included.
                    click_layer();
                    if (puzzle_solved() == 1) {
                        solved = 1;
                        set_buttons_active("new", 1);
                        play_magic();
                    }
                }
                break;
            }
            case EventMouseMove:
                // Nothing keeps the layer on the screen, and it moves even after a win.
                if (held_layer != 0) {
                    layers[held_layer].x = MousePosX() - grab_dx;
                    layers[held_layer].y = MousePosY() - grab_dy;
                }
                break;
            default:
                break;
        }
        end_if_close_requested();
    }
}

}  // namespace lumera
