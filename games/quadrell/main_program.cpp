// Quadrell's main program: start-up, the pictures and buttons, the turning of clicks into
// pick-ups, returns and placements, the automatic solve, the win, and the main loop.
#include "quadrell.h"

#include "framework.h"

#include <cstdlib>

namespace quadrell {

Image tiles1_image;
Image tiles2_image;
Image grid_image;
Image glow_image;
int board_x = 214, board_y = 12;
int cell_pitch = 63;
int box_gap = 5;
int grab_dx = 0, grab_dy = 0;
int mark_click_x = 0, mark_click_y = 0;

void init_number_board() {
    tiles1_image = load_required_strip("images/quadrell/tiles1.png", 60, 60, 0, 10, 0);
    tiles2_image = load_required_strip("images/quadrell/tiles2.png", 60, 60, 0, 10, 0);
    grid_image = load_required_image("images/quadrell/grid.png", 0);
    glow_image = load_required_image("images/quadrell/glow.png", ImageDefault);
    board_x = 214;
    board_y = 12;
    cell_pitch = 63;
    box_gap = 5;
    for (int d = 1; d <= 9; ++d) symbol_map[d] = d;
    // "new" and "help" share one place; the end test and a new game switch between them.
    add_button30("new", "new game", 70, 567, 0, 0);
    add_button30("help", "help me!", 70, 567, 1, 0);
    add_button30("exit", "exit", 5, 567, 1, 0);
}

// Empty stacks are never hit; where the squares of two stacks overlap, the lower number wins.
int stack_under_mouse() {
    for (int s = 1; s <= 9; ++s) {
        if (stack_count[s] <= 0) continue;
        const int x = stack_tile_x(stack_count[s]), y = stack_y(s);
        if (mouse_in_rect(x, y, x + cell_pitch, y + cell_pitch)) {
            grab_dx = MousePosX() - x;
            grab_dy = MousePosY() - y;
            return s;
        }
    }
    return 0;
}

// Given cells are never found, so a click on one counts as a click off the board.
int cell_under_mouse() {
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            if (given_cells[r][c]) continue;
            const int x = cell_x(c), y = cell_y(r);
            if (mouse_in_rect(x, y, x + cell_pitch, y + cell_pitch)) {
                rc_cell.r = r;
                rc_cell.c = c;
                grab_dx = MousePosX() - x;
                grab_dy = MousePosY() - y;
                return 1;
            }
        }
    return 0;
}

static void return_held_tile() {
    if (held_digit == 0) return;
    stack_count[held_digit] += 1;
    held_digit = 0;
}

static void show_marks(int state) {
    display_state = state;
    mark_click_x = MousePosX();
    mark_click_y = MousePosY();
}

// A tile in the hand is accepted on an empty cell only when it clashes with nothing and the
// move is forced; otherwise the board shows why and the tile stays in the hand.
static void place_held_tile(int r, int c) {
    if (digit_fits(r, c) == 0) {
        play_beep();
        show_marks(display_conflicts);
        return;
    }
    if (only_place(r, c) == 1 || only_digit(r, c) == 1) {
        board_digits[r][c] = held_digit;
        held_digit = 0;
        glow_cell = {r, c};
        draw_number_screen();
        PresentFrame(-1);
        pause_millis(300);
        glow_cell.r = 0;
        if (number_board_full() == 1) number_game_won();
        clear_conflicts();
        return;
    }
    play_beep();
    show_marks(display_alternatives);
    clear_conflicts();
}

void click_board() {
    clear_conflicts();
    clear_alternatives();
    glow_cell.r = 0;
    if (const int s = stack_under_mouse(); s > 0) {
        if (held_digit > 0) {
            return_held_tile();  // to its own stack, whichever stack was clicked
        } else {
            stack_count[s] -= 1;
            held_digit = s;
        }
        return;
    }
    if (cell_under_mouse() == 1) {
        const int r = rc_cell.r, c = rc_cell.c;
        if (board_digits[r][c] == 0) {
            if (held_digit > 0) place_held_tile(r, c);
        } else if (held_digit == 0) {
            held_digit = board_digits[r][c];
            board_digits[r][c] = 0;
        }
        return;
    }
    return_held_tile();
}

void auto_solve() {
    status_message = "";
    for (;;) {
        if (show_me() == 0) status_message = "Unable to solve - please try a new puzzle";
        draw_number_screen();
        PresentFrame(-1);
        pause_millis(200);
        if (KeyHitCount(KeySpace) > 0) break;
        // The end test runs first, so a failure on a full board still shows "new game".
        if (number_board_full() == 1 || status_message != "") break;
    }
    hint_cell.r = 0;
}

void number_game_won() {
    play_magic();
    draw_number_screen();
    celebrate(500, 300, 48);
    pause_millis(4000);
}

static void draw_by_display_state() {
    switch (display_state) {
    case display_conflicts: draw_conflicts(); break;
    case display_alternatives: draw_alternatives(); break;
    default: draw_number_screen(); break;
    }
}

static void draw_pointer_or_tile() {
    if (held_digit == 0)
        draw_pointer();
    else
        DrawImageFrame(tiles2_image, MousePosX() - grab_dx, MousePosY() - grab_dy, symbol_map[held_digit]);
}

static void on_key(int key) {
    if (handle_standard_key(key) == 1 && key == KeyF10) auto_solve();
}

static void on_mouse_down(int button) {
    hint_cell.r = 0;
    std::string name;
    if (handle_standard_click(button, name) == 0) return;
    if (name == "new") {
        draw_number_screen();  // the board once more, without the pressed button
        PresentFrame(-1);
        new_number_game();
    } else if (name == "help") {
        show_me();
    } else if (name == "") {
        click_board();
    }
}

static void on_mouse_move() {
    if (std::abs(MousePosX() - mark_click_x) > 5 || std::abs(MousePosY() - mark_click_y) > 5)
        display_state = display_normal;
}

// The game's globals start empty in every run, so a test process can run the game again.
static void create_game_globals() {
    rc_cell = rc_type{};
    for (int i = 0; i < 10; ++i) {
        stack_count[i] = 0;
        symbol_map[i] = 0;
        for (int j = 0; j < 10; ++j) {
            board_digits[i][j] = given_cells[i][j] = 0;
            conflict_marks[i][j] = alternative_marks[i][j] = 0;
        }
    }
    held_digit = 0;
    hint_cell = glow_cell = rc_type{};
    display_state = display_normal;
    grab_dx = grab_dy = mark_click_x = mark_click_y = 0;
}

void numbers_main() {
    prologue_start("Quadrell", "2.0");
    prologue_open_display(800, 600);
    prologue_pointer();
    prologue_resources();
    prologue_timer();
    create_game_globals();
    init_number_board();
    new_number_game();
    do {
        draw_by_display_state();
        draw_pointer_or_tile();
        PresentFrame(-1);
        WaitNextEvent();
        const int data = CurrentEventData();
        switch (CurrentEventId()) {
        case EventCloseRequest: ExitProgram();
        case EventKeyDown: on_key(data); break;
        case EventMouseDown: on_mouse_down(data); break;
        case EventMouseMove: on_mouse_move(); break;
        default: break;  // a timer tick only brings the next frame
        }
        end_if_close_requested();
    } while (true);
}

void main_program() { numbers_main(); }

}  // namespace quadrell
