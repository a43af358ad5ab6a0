// Lumera's main program: start-up, the first choice and set-up, and the event loop of play.
#include "framework.h"
#include "lumera.h"

#include <string>

namespace lumera {

int help_shown = 0;

void start_lumera() {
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
}

void layers_main() {
    start_lumera();
    loop_head head{.draw = draw_screen,
                   // a carried layer shows where the mouse is
                   .pointer = [] { if (held_layer == 0) draw_pointer(); },
                   .help_shown = &help_shown};
    while (true) {
        // Lumera has no keys of its own.
        const loop_event event = next_loop_event(head);
        if (event.id == EventMouseDown && event.own == 1) {
            if (event.name == "new") {
                new_puzzle();
            } else if (event.name.empty() && solved == 0) {
                // The win test follows every board click, a pick-up included.
                click_layer();
                if (puzzle_solved() == 1) {
                    solved = 1;
                    set_buttons_active("new", 1);
                    play_magic();
                }
            }
        } else if (event.id == EventMouseMove && held_layer != 0) {
            // Nothing keeps the layer on the screen, and it moves even after a win.
            layers[held_layer].x = MousePosX() - grab_dx;
            layers[held_layer].y = MousePosY() - grab_dy;
        }
    }
}

}  // namespace lumera
