// Seekery's main program: the resources before the display, then the 1024 x 768 screen, the
// pointer and the timer, the objects, and the loop that hands play-area clicks to the next pass.
#include "seekery.h"

#include "framework.h"

#include <string>

namespace seekery {

Font name_font;
int help_shown = 0;
int click_pending = 0;

void seekery_frame_step() {
    seekery_draw_scene();
    if (click_pending == 1 && targets_found < num_targets) {
        click_pending = 0;
        handle_object_click();
    }
}

void seekery_main() {
    prologue_start("Seekery", "2.1");
    prologue_resources();   // before the display: nothing here needs one
    prologue_open_display(1024, 768);
    prologue_pointer();
    prologue_timer();
    name_font = LoadFontFile("fonts/Tahoma.ttf", 72, FontSmooth);
    help_font = LoadFontFile("fonts/Arial.ttf", 28, FontSmooth);
    seekery_objects.assign(num_objects + 1, nullptr);
    help_shown = 0;
    click_pending = 0;
    seekery_setup();
    load_objects();
    while (true) {
        seekery_frame_step();
        draw_pointer();
        PresentFrame(-1);
        WaitNextEvent();
        const int data = CurrentEventData();
        switch (CurrentEventId()) {
            case EventCloseRequest:
                ExitProgram();
            case EventKeyDown:
                handle_standard_key(data);   // Seekery has no keys of its own
                break;
            case EventMouseDown: {
                std::string name;
                if (handle_standard_click(data, name) == 0) break;
                if (name == "help")
                    help_shown = 1 - help_shown;
                else
                    click_pending = 1;
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace seekery
