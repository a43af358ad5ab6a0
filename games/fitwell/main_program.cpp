// Fitwell's main program: the prologue in the game's own order, the first choice of a jigsaw,
// and the event loop of play with its keys, buttons, carrying and the completion test.
#include "fitwell.h"

#include <string>

namespace fitwell {

int shortcut_presses = 0;

namespace {

// The game's first resources: the frame, the preview and the piece records.
void create_board_records() {
    frame_image = load_required_image("images/frame.png", ImageMasked);
    CenterImageHandle(frame_image);
    preview = {};
    stacking_order = {};
    pieces = {};
}

// The flight records, the sparkle and the music; a music that cannot be loaded is reported
// now, not at the finish of the first jigsaw.
void create_finish_resources() {
    piece_anims = {};
    sparkle_image = load_required_image("images/sparkle.png", ImageMasked | ImageMipmapped);
    CenterImageHandle(sparkle_image);
    sparkles = NewObjectList<sparkle_type>();
    music_sound = LoadSoundFile("sounds/music.ogg", 0);
    if (!music_sound) fatal_error_centred("Can't find sounds/music.ogg");
    music_channel = nullptr;
}

void reset_play_state() {
    jigsaw_name = jigsaw_path = "";
    grid_rows = grid_cols = piece_count = snap_tolerance = 0;
    background_colour = {0, 0, 77};
    chooser_background = nullptr;
    carried_piece = grab_dx = grab_dy = next_group = 0;
    completed = 0;
    shortcut_presses = 0;
}

// Any key drops the carried piece where it is (not joined, not raised).
void handle_key(const loop_event& event) {
    carried_piece = 0;
    if (event.own == 1) {
        if (event.data == shortcut_key) {
            ++shortcut_presses;
        } else if (event.data == 'N') {
            stop_music();
            new_jigsaw_command();
        }
    }
    if (event.data != shortcut_key) shortcut_presses = 0;
}

// Every press clicks (the head's press hook), whichever button; a left press on a button
// clicks a second time.
void handle_button(const std::string& name) {
    if (name == "choose") {
        stop_music();
        new_jigsaw_command();
    } else if (name == "picture") {
        preview.visible = 1;
        set_all_buttons_active(0);   // until a click on the preview closes it
    } else if (name.empty()) {
        jigsaw_board_click();
    }
}

// The completion test between the frame shown and the wait.
void finish_when_due() {
    if (completion_due() == 1) {
        preview.visible = 0;
        puzzle_complete();
        completed = 1;
    }
}

}  // namespace

void start_fitwell() {
    prologue_start("Fitwell", "5.3");
    prologue_open_display(screen_w, screen_h);
    prologue_pointer();
    prologue_hotspot();
    create_board_records();
    prologue_message_font(18);
    prologue_buttons();
    create_finish_resources();
    prologue_timer();
    reset_play_state();
    SetClearColor(255, 255, 192);
    ClearScreen();
    message_box_centred("please wait");
    PresentFrame(-1);

    create_jigsaw_buttons();
    choose_jigsaw();
    load_jigsaw();
}

void fitwell_main() {
    start_fitwell();
    loop_head head{.draw = draw_jigsaw_board,
                   // a carried piece shows where the mouse is
                   .pointer = [] { if (carried_piece == 0) draw_pointer(); },
                   .press = play_click_unchecked,
                   .shown = finish_when_due};
    while (true) {
        const loop_event event = next_loop_event(head);
        if (event.id == EventKeyDown) handle_key(event);
        if (event.id == EventMouseDown && event.own == 1) handle_button(event.name);
        if (carried_piece != 0) carry_step();
        if (shortcut_presses == 3) {
            solve_jigsaw();
            shortcut_presses = 0;
        }
    }
}

}  // namespace fitwell
