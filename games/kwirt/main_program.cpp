// Kwirt's main program: start-up on the fixed full screen, the pieces and buttons, the loading
// of a puzzle with its turned and mirrored pictures, and the event loop.
#include "kwirt.h"

#include "framework.h"

#include <string>

namespace kwirt {

Image frame_image;
Image solution_image;
int help_shown = 0;

// Codes 1 to 3 turn by 90 degrees per step; codes 4 to 7 make the turn of code minus 4 and then
// mirror, so code 7 turns by 270 and flips. The turn must come first: mirroring before a quarter
// turn gives a different picture. A code outside 1 to 7 hands the image back unchanged.
Image transformed_image(const Image& image, int code) {
    switch (code) {
        case 1: return rotate_image_checked(image, 90);
        case 2: return rotate_image_checked(image, 180);
        case 3: return rotate_image_checked(image, 270);
        case 4: return flip_image_checked(image, "h");
        case 5: return flip_image_checked(rotate_image_checked(image, 90), "h");
        case 6: return flip_image_checked(rotate_image_checked(image, 180), "h");
        case 7: return flip_image_checked(rotate_image_checked(image, 270), "h");
        default: return image;
    }
}

// Must run before the first load_puzzle, which reads puzzle_number. The stacking order is set only
// here, so loading another puzzle does not reset it.
void setup_pieces() {
    for (int k = 1; k <= piece_count; ++k) {
        pieces[k] = piece_type{};
        draw_order[k] = k;
    }
    frame_image = load_required_image("images/kwirt/frame.png", -1);
    puzzle_number = RandomInRange(1, puzzle_count);
    add_button30("new", "next puzzle", 229, 490, 1, 0);
    add_button30("picture", "picture", 357, 490, 1, 0);
    add_button30("help", "help", 448, 490, 1, 0);
    add_button30("exit", "exit", 519, 490, 1, 0);
}

void load_puzzle() {
    const int n = puzzle_number;
    draw_wait_screen();
    for (int k = 1; k <= piece_count; ++k)
        pieces[k].transform = n >= 5 ? transform_table[n][k] : 0;
    for (int k = 1; k <= piece_count; ++k) {
        piece_type& piece = pieces[k];
        // A picture that failed to load would be a 0 x 0 image the copies cannot make, or a
        // piece missing from the board that could never be placed.
        Image img = load_required_image("images/kwirt/" + std::to_string(k) + ".png", -1);
        img = transformed_image(img, piece_orientation(k));
        Image glow = load_required_image("images/kwirt/glow/" + std::to_string(k) + ".png", -1);
        // Measured after the turn, because a quarter turn swaps width and height and the scatter
        // must fit the picture as drawn.
        scatter_position(GetImageWidth(img), GetImageHeight(img), piece.x, piece.y);
        piece.img = img;
        piece.img_glow = glow;
        piece.locked = 0;
    }
    for (int k = 1; k <= piece_count; ++k) {
        piece_type& piece = pieces[k];
        const int column = position_table[n][k][0], row = position_table[n][k][1];
        piece.x0 = board_x + cell_size * column;
        piece.y0 = board_y + cell_size * row;
        // A piece whose target is the board's corner cell starts there, at (240, 100), overwriting
        // its scatter position. It is locked but not counted in placed_count, which starts at 0
        // below.
        if (column == 0 && row == 0) {
            piece.x = piece.x0;
            piece.y = piece.y0;
            piece.locked = 1;
        }
    }
    // With a piece still held, the next mouse move would drag it by the old grab offset.
    held_piece = 0;
    status_message = "";
    // Otherwise the last puzzle's solution would stay set, and the picture button would first
    // clear it.
    solution_image = nullptr;
    placed_count = 0;
}

void start_kwirt() {
    prologue_start_services("Kwirt", "2.1");
    prologue_open_fixed_display();
    prologue_pointer();
    prologue_timer();
    prologue_resources();
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    help_shown = 0;
    solution_image = nullptr;
    show_please_wait();
    setup_pieces();
    load_puzzle();
}

void piece_puzzle_main() {
    start_kwirt();
    loop_head head{.draw = draw_puzzle_board,
                   // a carried piece takes the pointer's place
                   .pointer = [] { if (held_piece == 0) draw_pointer(); },
                   .help_shown = &help_shown};
    while (true) {
        // Kwirt has no keys of its own.
        const loop_event event = next_loop_event(head);
        if (event.id == EventMouseDown && event.own == 1) {
            if (event.name == "new") {
                // Steps through 1..puzzle_count and wraps: with ten puzzles, 3 gives 4 and 10
                // gives 1.
                puzzle_number = puzzle_number % puzzle_count + 1;
                load_puzzle();
            } else if (event.name == "picture") {
                // The image itself is the on/off state: null means hidden, so each showing loads
                // the current puzzle's file again.
                if (!solution_image)
                    solution_image = load_required_image(
                        "images/kwirt/soln/" + std::to_string(puzzle_number) + ".png", 0);
                else
                    solution_image = nullptr;
            } else if (event.name.empty()) {
                click_piece();
            }
        } else if (event.id == EventMouseMove && held_piece != 0) {
            // Keeps the grabbed point under the pointer: picked up at pointer 300 with its corner
            // at 280, the offset is 20, so a move to 350 puts the corner at 330.
            pieces[held_piece].x = MousePosX() - grab_dx;
            pieces[held_piece].y = MousePosY() - grab_dy;
        }
    }
}

}  // namespace kwirt
