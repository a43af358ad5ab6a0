// Versolet's main program: start-up, the game's fonts, the boxes and the first puzzle, and the
// event loop that turns keys, buttons and clicks into the game's steps.
#include "versolet.h"

#include "framework.h"

#include <string>

namespace versolet {

Font filled_font, clue_font, initial_font, strip_font;
int help_shown = 0;

namespace {

// Every global the game owns back at its start value, so a run starts afresh.
void reset_game_state() {
    for (auto& row : quote_letters)
        for (letter_type& box : row) box = letter_type{};
    for (auto& row : answer_letters)
        for (letter_type& box : row) box = letter_type{};
    for (clue_type& clue : clues) clue = clue_type{};
    quotation_number = 1;
    quotation_count = first_counted;
    cursor_box = cursor_type{};
    quotation_finished = 0;
    typed_number = 0;
    key_text = "";
    help_shown = 0;
}

void handle_button(const std::string& name) {
    if (name == "give up")
        give_up_quotation();
    else if (name == "next")
        next_quotation();
    else if (name == "prev")
        prev_quotation();
    else if (name.empty() && quotation_finished == 0)
        click_quotation();
}

}  // namespace

void start_versolet() {
    prologue_start("Versolet", "1.4");
    prologue_open_display(1024, 768);
    prologue_pointer();
    prologue_resources();
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    filled_font = LoadFontFile("fonts/couri.ttf", 32, FontSmooth);
    clue_font = LoadFontFile("fonts/Arial.ttf", 18, FontSmooth);
    initial_font = LoadFontFile("fonts/courbi.ttf", 32, FontSmooth);
    strip_font = LoadFontFile("fonts/cour.ttf", 56, FontSmooth);
    prologue_timer();
    reset_game_state();
    init_letter_grid();
    load_quotation();
}

void quotation_main() {
    start_versolet();
    loop_head head{.draw = draw_quotation, .present_wait = 1, .title_key = KeyF2,
                   .help_shown = &help_shown};
    while (true) {
        const loop_event event = next_loop_event(head);
        if (event.own == 0) continue;
        if (event.id == EventKeyDown)
            handle_quotation_key(event.data);
        else
            handle_button(event.name);
    }
}

}  // namespace versolet
