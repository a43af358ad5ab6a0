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

void handle_key(int key) {
    carried_piece = 0;   // dropped where it is: not joined, not raised
    if (handle_standard_key(key) == 1) {
        if (key == shortcut_key) {
            ++shortcut_presses;
        } else if (key == 'N') {
            stop_music();
            new_jigsaw_command();
        }
    }
    if (key != shortcut_key) shortcut_presses = 0;
}

// Every press clicks, whichever button; a left press on a button clicks a second time.
void handle_mouse_press(int button) {
    status_message = "";
    play_click_unchecked();
    if (button != 1) return;
    const std::string name = click_button();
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

}  // namespace

void fitwell_main() {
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
    while (true) {
        draw_jigsaw_board();
        if (carried_piece == 0) draw_pointer();   // a carried piece shows where the mouse is
        PresentFrame(-1);
        if (completion_due() == 1) {
            preview.visible = 0;
            puzzle_complete();
            completed = 1;
        }
        WaitNextEvent();
        const int data = CurrentEventData();
        switch (CurrentEventId()) {
            case EventCloseRequest:
                ExitProgram();
            case EventKeyDown:
                handle_key(data);
                break;
            case EventMouseDown:
                handle_mouse_press(data);
                break;
            default:
                break;
        }
        if (carried_piece != 0) carry_step();
        if (shortcut_presses == 3) {
            solve_jigsaw();
            shortcut_presses = 0;
        }
        end_if_close_requested();
    }
}

}  // namespace fitwell
