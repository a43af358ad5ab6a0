// Ductory's main program: start-up, the board's resources and buttons, and the event loop.
#include "ductory.h"

#include "framework.h"

#include <string>

namespace ductory {

// Runs Ductory from start-up to exit: path_main opens the display, loads the resources, lays a
// first route and then repeats draw, wait and handle. Input changes state, such as help_shown or
// the route in path_grid, and draw_frame shows it on the next pass. The drawing code reads grid_x
// and grid_y for each cell's corner, so they are set before the first frame.
int grid_x = 0, grid_y = 0;
Image tile_images[13];
Image bgd_image, start_image, finish_image;
Image stone_image;
Font status_font;
int help_shown = 0;

void load_board() {
    for (auto& line : path_grid)
        for (int& cell : line) cell = -1;
    const std::string suffixes[] = {"", "t", "b", "g"};
    int element = 1;
    // The order of the suffixes fixes the indices: none fills 1 to 3, t 4 to 6, b 7 to 9 and g 10
    // to 12, so 2b.png lands at 2 * 3 + 2 = 8. The codes 4 to 9 that place_piece stores index this
    // array directly, so another order would draw the wrong pipes.
    for (const std::string& suffix : suffixes)
        for (int number = 1; number <= 3; ++number)
            tile_images[element++] =
                load_required_image("images/ductory/" + std::to_string(number) + suffix + ".png", 0);
    bgd_image = load_required_image("images/ductory/bgd.png", 0);
    start_image = load_required_image("images/ductory/start.png", 0);
    finish_image = load_required_image("images/ductory/finish.png", 0);
    tile_images[0] = load_required_image("images/ductory/0.png", 0);
    stone_image = load_required_strip("images/ductory/stones.png", tile_size, tile_size, 0, stone_count, 0);
    add_button30("new", "new path", 20, 550, 1, 0);
    add_button30("help", "help", 650, 550, 1, 0);
    add_button30("exit", "exit", 725, 550, 1, 0);
}

int offered_piece_under_mouse() {
    // The offers start at x 268, 368 and 468 and are 64 wide, so a pointer at x 350 is in a gap
    // and gives 0.
    for (int k = 1; k <= 3; ++k) {
        const int x = offer_x + (k - 1) * offer_step;
        if (mouse_in_rect(x, offer_y, x + tile_size, offer_y + tile_size)) return k;
    }
    return 0;
}

namespace {

// The "Perfect!" flash runs over the board as drawn so far, before the rest of the frame.
void draw_frame() {
    if (!perfect_flash_due()) {
        draw_board();
        return;
    }
    draw_board_cells();
    play_magic();
    flash_text(1, "Perfect!", 400, 300, 64, 0, 0, 150);
    // Without this the flash and its four-second pause would run again on every pass.
    perfect_shown = 1;
    pause_millis(4000);
    draw_board_overlays();
}

}  // namespace

void path_main() {
    prologue_start("Ductory", "2.0");
    prologue_open_display(800, 600);
    prologue_pointer();
    prologue_timer();
    prologue_resources();
    status_font = LoadFontFile("fonts/Tahoma.ttf", 24, FontSmooth);
    grid_x = (800 - path_cols * tile_size) / 2;
    // Ten columns of 64 give grid_x 80 and grid_y 50; the seven rows then end at y 498, above the
    // offers at 520.
    grid_y = grid_x - 30;
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    help_shown = 0;
    load_board();
    new_path();
    while (true) {
        draw_frame();
        draw_pointer();
        PresentFrame(-1);
        WaitNextEvent();
        const int data = CurrentEventData();
        switch (CurrentEventId()) {
            case EventCloseRequest:
                ExitProgram();
            case EventKeyDown:
                handle_standard_key(data);  // Ductory has no keys of its own
                break;
            case EventMouseDown: {
                std::string name;
                if (handle_standard_click(data, name) == 0) break;
                if (name == "new") {
                    new_path();
                } else if (name == "help") {
                    help_shown = 1 - help_shown;
                } else if (name.empty() && finished == 0) {
                    const int k = offered_piece_under_mouse();
                    if (k != 0) place_piece(k);
                }
                break;
            }
            default:
                break;
        }
        end_if_close_requested();
    }
}

}  // namespace ductory
