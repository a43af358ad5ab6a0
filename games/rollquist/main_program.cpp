// Rollquist's main program: start-up with the fixed full screen, the game's resources, and the
// event loop with its click dispatch; and the game's quicker button click.
#include "rollquist.h"

#include "framework.h"

#include <string>

namespace rollquist {

namespace {

// n for "keep1" .. "keep5", else 0.
int keep_number(const std::string& name) {
    for (int n = 1; n <= 5; ++n)
        if (name == keep_button(n)) return n;
    return 0;
}

void switch_mode(int easy) {
    easy_mode = easy;
    set_mode_layout();
    new_dice_game();
    set_buttons_active("easy", easy == 1 ? 0 : 1);
    set_buttons_active("hard", easy == 1 ? 1 : 0);
}

// A left click that found no active button: the red box of a kept die releases it while fewer
// than three spins were made; any other hidden button beeps; off the buttons, the click places
// the dice once they were spun.
void click_off_the_buttons() {
    const std::string hidden = click_inactive_button();
    if (!hidden.empty()) {
        const int n = keep_number(hidden);
        if (spins >= 3 || n == 0)
            play_beep();
        else
            release_die(n);
    } else if (spins > 0) {
        place_in_category();
    } else {
        play_beep();
    }
}

void dispatch_click(const std::string& name) {
    if (name == "new") {
        new_dice_game();
    } else if (name == "spin") {
        spin_dice();
        update_offers();
    } else if (keep_number(name) != 0) {
        keep_die(keep_number(name));
    } else if (name == "easy") {
        switch_mode(1);
    } else if (name == "hard") {
        switch_mode(0);
    } else if (name.empty()) {
        click_off_the_buttons();
    }
}

}  // namespace

std::string click_button_quick() { return click_button_with(200, play_click); }

void setup_dice_board() {
    for (int n = 1; n <= 5; ++n)
        add_button30(keep_button(n), "keep", dice_left + 14 + (die_size + die_gap) * (n - 1),
                     dice_top + die_size + 10, 0, 0);
    add_button30("spin", "spin", dice_left + 258, 215, 1, 1);
    add_button30("new", "New Game", 170, 215, 1, 0);
    add_button30("help", "help", 307, 215, 1, 0);
    add_button30("easy", "easy", 584, 215, 0, 0);
    add_button30("hard", "hard", 584, 215, 1, 0);
    add_button30("exit", "exit", 664, 215, 1, 0);

    place_dice();

    frame_image = load_required_image("images/rollquist/frame.png", 0);
    frame_small_image = load_required_image("images/rollquist/frame_small.png", 0);
    gradient_image = load_required_image("images/rollquist/gradient.bmp", 0);
    rainbow_image = load_required_image("images/rollquist/rainbow.png", 0);
    colours_image = load_required_strip("images/rollquist/colours.png", 90, 90, 0, 5, -1);
    colours_med_image = load_required_strip("images/rollquist/colours_med.png", 45, 45, 0, 5, -1);
    colours_small_image = load_required_strip("images/rollquist/colours_small.png", 35, 35, 0, 5, -1);

    lay_out_rows();
}

void start_rollquist() {
    prologue_start_services("Rollquist", "2.1");
    prologue_open_fixed_display();
    prologue_pointer();
    prologue_resources();

    thermometer = therm_type{};
    fountain_drops = NewObjectList<fountain_type>();
    scale_font = LoadFontFile("fonts/Tahoma.ttf", 24, FontSmooth);
    prologue_timer();
    offer_font = LoadFontFile("fonts/Tahoma.ttf", 40, FontSmooth);
    label_font = LoadFontFile("fonts/Tahoma.ttf", 30, FontSmooth);
    total_font = LoadFontFile("fonts/Tahoma.ttf", 64, FontSmooth);
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    easy_mode = 1;
    help_shown = 0;

    show_please_wait();
    setup_dice_board();
    new_dice_game();
}

void rollquist_main() {
    start_rollquist();
    loop_head head{.draw = draw_dice_screen, .help_shown = &help_shown,
                   .click = click_button_quick};
    while (true) {
        // Rollquist has no keys of its own.
        const loop_event event = next_loop_event(head);
        if (event.own == 1 && event.id == EventMouseDown) dispatch_click(event.name);
    }
}

}  // namespace rollquist
