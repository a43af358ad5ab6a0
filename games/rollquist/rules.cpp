// Rollquist's rules: the board set-up, new games and modes, the spin with its rolling strips,
// the category scores, keeping dice and placing a turn's result.
#include "rollquist.h"

#include "framework.h"

#include <cstdlib>
#include <string>

namespace rollquist {

// Keeps the state of a game and changes it as the player spins, keeps dice and places results. A
// turn starts with spins at 0 and allows up to three calls of spin_dice. After each spin
// update_offers has to run, because place_in_category books the stored offer and does not work out
// the score again. Placing puts spins back to 0, which opens the next turn. Dice, colours and rows
// all count from 1.
cell_type dice[6];
grid_type categories[11];
int spins = 0;
int strip_offsets[6] = {};
int dice_total = 0;
int easy_mode = 1;
int category_count = 5;
int row_shift = 156;
int target_score = 16;

Image frame_image, frame_small_image, gradient_image, rainbow_image;
Image colours_image, colours_med_image, colours_small_image;

namespace {

const char* const all_keep_buttons = "keep1|keep2|keep3|keep4|keep5";

std::string keep_button(int n) { return "keep" + IntToString(n); }

// The strip repeats every strip_period rows; a window showing rows p..p+89 is near colour c
// while p lies within 20 rows of its offset.
constexpr int strip_period = 480;

// One pass of a spin frame over the five dice; gives 1 when no die rolled.
int draw_spin_pass(int pass) {
    int all_stopped = 1;
    for (int j = 1; j <= 5; ++j) {
        cell_type& die = dice[j];
        // A kept die comes through here too: its done is still 1 from the spin before, since
        // spin_dice resets only unlocked dice.
        if (die.done == 1) {
            DrawImageFrame(colours_image, die.x, die.y, die.v - 1);
        } else if (die.locked == 0) {
            // The strip is moved up by p and clipped to the die's square. With p = 110 it is drawn
            // at y = 55 - 110 = -55, so its row 110 lies at the top of the window.
            SetClipRect(die.x, dice_top, die_size, die_size);
            DrawImageFrame(gradient_image, die.x, dice_top - die.p);
            SetClipRect(0, 0, 800, 600);
            if (pass == 2) {
                // Moving only in pass 2, after the drawing, lets both passes show a rolling die at
                // the same position. The wrap keeps p within 0..480: 475 + 15 = 490 becomes 10.
                die.p += RandomInRange(12, 17);
                if (die.p > strip_period) die.p -= strip_period;
            }
            // The plain distance, with no allowance for the wrap.
            if (std::abs(die.p - strip_offsets[die.v]) < 20) {
                die.count += 1;
                // The limit is drawn anew at each test, so a die never stops before its 11th near
                // test and stops at the 21st at the latest. For colour 1, at offset 32, p counts
                // as near from 13 to 51.
                if (die.count > RandomInRange(10, 20)) die.done = 1;
            }
            // Also set for a die that stopped just now, so at least one more pass follows and
            // draws it at rest in its final colour.
            all_stopped = 0;
        }
    }
    PresentFrame(-1);
    return all_stopped;
}

}  // namespace

// new_dice_game has to follow: the rows made here have score 0, which counts as placed, and only
// that call marks them free with -1.
void setup_dice_board() {
    for (int n = 1; n <= 5; ++n)
        add_button30(keep_button(n), "keep", dice_left + 14 + (die_size + die_gap) * (n - 1),
                     dice_top + die_size + 10, 0, 0);
    add_button30("spin", "spin", dice_left + 258, 215, 1, 1);
    add_button30("new", "New Game", 170, 215, 1, 0);
    add_button30("help", "help", 307, 215, 1, 0);
    // "easy" and "hard" share one place, so just one of them may be active; at the start it is
    // "hard", as the game begins in easy mode.
    add_button30("easy", "easy", 584, 215, 0, 0);
    add_button30("hard", "hard", 584, 215, 1, 0);
    add_button30("exit", "exit", 664, 215, 1, 0);

    for (int i = 1; i <= 5; ++i) {
        dice[i] = cell_type{};
        dice[i].x = dice_left + (die_size + die_gap) * (i - 1);
        dice[i].y = dice_top;
        dice[i].v = i;
    }

    frame_image = load_required_image("images/rollquist/frame.png", 0);
    frame_small_image = load_required_image("images/rollquist/frame_small.png", 0);
    gradient_image = load_required_image("images/rollquist/gradient.bmp", 0);
    rainbow_image = load_required_image("images/rollquist/rainbow.png", 0);
    colours_image = load_required_strip("images/rollquist/colours.png", 90, 90, 0, 5, -1);
    colours_med_image = load_required_strip("images/rollquist/colours_med.png", 45, 45, 0, 5, -1);
    colours_small_image = load_required_strip("images/rollquist/colours_small.png", 35, 35, 0, 5, -1);

    spins = 0;
    const int offsets[6] = {0, 32, 110, 182, 334, 431};
    for (int c = 0; c <= 5; ++c) strip_offsets[c] = offsets[c];
    set_mode_layout();

    for (int i = 1; i <= 10; ++i) {
        categories[i] = grid_type{};
        const int column = i <= 5 ? 0 : 1;
        categories[i].x = rows_left + second_column_dx * column;
        // Row 7 is the second of the right column: x = 188 + 345 = 533, y = 270 + 64 * 1 = 334.
        categories[i].y = rows_top + row_pitch * (i - 1 - 5 * column);
    }
}

// The dice colours and offers stay as they were: while spins is 0 neither is drawn, and the next
// spin replaces them. All ten rows are cleared, whatever the mode.
void new_dice_game() {
    for (int i = 1; i <= 5; ++i) dice[i].locked = 0;
    spins = 0;
    dice_total = 0;
    set_buttons_active(all_keep_buttons, 0);
    set_buttons_active("spin", 1);
    for (int i = 1; i <= 10; ++i) {
        for (int k = 1; k <= 5; ++k) categories[i].v[k] = 0;
        categories[i].score = -1;
    }
}

// Reads easy_mode, so a caller changes that first. The thermometer comes last because it takes
// target_score as its full scale.
void set_mode_layout() {
    category_count = 10;
    row_shift = 0;
    target_score = 50;
    if (easy_mode != 0) {
        category_count = 5;
        row_shift = 156;
        target_score = 16;
    }
    // Both display buffers and the back buffer plain purple: the thermometer's pictures are
    // captured over it.
    SetClearColor(64, 0, 64);
    ClearScreen();
    PresentFrame(-1);
    ClearScreen();
    init_thermometer(20, 40, target_score, 32, 2, 159);
}

void spin_dice() {
    // Both display buffers hold the whole screen; the frames below redraw only the dice.
    for (int i = 0; i < 2; ++i) {
        draw_dice_screen();
        PresentFrame(-1);
    }
    spins += 1;
    for (int i = 1; i <= 5; ++i) {
        cell_type& die = dice[i];
        // The third spin of the turn before left every die locked, and placing does not unlock
        // them; without this reset they would not roll. The colour drawn here only sets where the
        // strip starts.
        if (spins == 1) {
            die.v = RandomInRange(1, 5);
            die.locked = 0;
        }
        if (die.locked == 0) {
            die.p = strip_offsets[die.v];   // the strip starts at the colour the die shows
            die.v = RandomInRange(1, 5);    // and stops at this one
            die.count = 0;
            die.done = 0;
        }
    }
    while (true) {
        const int start = MillisecondsNow();
        const int first = draw_spin_pass(1);
        const int second = draw_spin_pass(2);
        if (KeyHitCount(KeyEscape) > 0) ExitProgram();
        // Both passes must have found every die at rest. If the last die stops in pass 1, first is
        // 0 and second is 1, and one more frame is drawn.
        if (first == 1 && second == 1) break;
        wait_past(start, 1);   // a frame lasts more than 1 ms
    }
    if (spins == 1) {
        for (int n = 1; n <= 5; ++n) {
            dice[n].locked = 0;
            set_buttons_active(keep_button(n), 1);
        }
    }
    // After the third spin nothing can be rolled or kept any more; what is left is to place the
    // result or start a new game.
    if (spins == 3) {
        for (int n = 1; n <= 5; ++n) {
            dice[n].locked = 1;
            set_buttons_active(keep_button(n), 0);
        }
        set_buttons_active("spin", 0);
    }
    draw_dice_screen();
    PresentFrame(-1);
}

int category_score(int category) {
    int count[6] = {};
    for (int i = 1; i <= 5; ++i)
        if (dice[i].v >= 1 && dice[i].v <= 5) ++count[dice[i].v];
    // Dice 3 3 3 5 5 give most = 3 and colours = 2: row 3 scores 3, row 5 scores 2, row 6 scores
    // 4, row 7 scores 6, and rows 8 to 10 score 0.
    int most = 0, colours = 0;
    for (int c = 1; c <= 5; ++c) {
        if (count[c] > most) most = count[c];
        if (count[c] > 0) ++colours;
    }
    switch (category) {
        case 1: case 2: case 3: case 4: case 5: return count[category];
        // The limits are minimums, so five alike also pays in rows 6, 7 and 8.
        case 6: return most >= 2 ? 4 : 0;
        case 7: return most >= 3 ? 6 : 0;
        case 8: return most >= 4 ? 10 : 0;
        case 9: return most == 5 ? 20 : 0;
        case 10: return colours == 5 ? 20 : 0;
        default: return 0;
    }
}

void update_offers() {
    for (int i = 1; i <= 10; ++i) categories[i].offer = category_score(i);
}

int all_categories_used() {
    for (int i = 1; i <= category_count; ++i)
        if (categories[i].score == -1) return 0;
    return 1;
}

void keep_die(int n) {
    if (spins <= 0) {
        play_beep();
        return;
    }
    dice[n].locked = 1;
    set_buttons_active(keep_button(n), 0);
}

// Checks only that a spin was made; the refusal after the third spin is made by the caller,
// click_off_the_buttons.
void release_die(int n) {
    if (spins <= 0) {
        play_beep();
        return;
    }
    dice[n].locked = 0;
    set_buttons_active(keep_button(n), 1);
}

// Expects spins > 0, which the caller checks. A click outside every row in play changes nothing.
void place_in_category() {
    const int count = category_count;
    for (int i = 1; i <= count; ++i) {
        grid_type& row = categories[i];
        const int bx = row.x + row_shift;
        if (mouse_in_rect(bx, row.y, bx + row_width, row.y + row_height) == 0) continue;
        // Dice show 1..5, so a filled row always has v[1] above 0, even if it scored 0. The turn
        // goes on after the beep.
        if (row.v[1] > 0) {
            play_beep();
            return;
        }
        for (int k = 1; k <= 5; ++k) row.v[k] = dice[k].v;
        row.score = row.offer;
        dice_total += row.score;
        spins = 0;
        set_buttons_active(all_keep_buttons, 0);
        set_buttons_active("spin", 1);
        // Has to come after the spin button was switched on; with no free row left it stays off
        // until a new game.
        if (all_categories_used() == 1) set_buttons_active("spin", 0);
        return;
    }
}

}  // namespace rollquist
