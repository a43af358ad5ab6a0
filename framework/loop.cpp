// The head every game's main loop shares: the frame, the pointer, the close request, Escape,
// F12, the title-line key, and the dispatch of a left click to a screen button.
#include "framework.h"

void show_title_line() {
    status_message = ApplicationTitle + " " + version_string + " from " + maker_web_address;
}

void draw_pointer() { DrawImageFrame(pointer_image, MousePosX(), MousePosY(), 0); }

int handle_standard_key(int key, int title_key) {
    status_message = "";
    if (key == KeyEscape) ExitProgram();
    if (key == KeyF12) {
        show_graphics_info();
        return 0;
    }
    if (key == title_key) {
        show_title_line();
        return 0;
    }
    return 1;
}

void end_if_close_requested() {
    if (CloseRequested() != 0) ExitProgram();
}

loop_event next_loop_event(loop_head& head) {
    // The close test ends each pass; it runs here, at the head of the next one, since nothing
    // happens between the two, so that a game's loop keeps only its own cases.
    if (head.passes++ > 0 && head.close_test != 0) end_if_close_requested();
    // A minimised or hidden window shows nothing, so its frame is not drawn; the next pass after
    // it shows again draws a whole one.
    if (!DisplayHidden()) {
        head.draw();
        head.pointer();
        PresentFrame(head.present_wait);
    }
    if (head.shown != nullptr) head.shown();
    WaitNextEvent();
    loop_event event;
    event.data = CurrentEventData();
    event.id = CurrentEventId();
    switch (event.id) {
        case EventCloseRequest:
            ExitProgram();
        case EventKeyDown:
            if (head.standard == 0) {
                if (event.data == KeyEscape) ExitProgram();
                event.own = 1;
                break;
            }
            event.own = handle_standard_key(event.data, head.title_key);
            break;
        case EventMouseDown:
            if (head.standard == 0) {
                event.own = event.data == 1 ? 1 : 0;
                break;
            }
            status_message = "";
            if (head.press != nullptr) head.press();
            if (event.data != 1) break;
            event.name = head.click();
            if (event.name == "exit") ExitProgram();
            if (event.name == "help" && head.help_shown != nullptr) {
                *head.help_shown = 1 - *head.help_shown;
                break;
            }
            event.own = 1;
            break;
        default:
            break;
    }
    return event;
}
