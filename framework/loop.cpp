// The standard handling every game's main loop shares: the pointer, the close request, Escape,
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

int handle_standard_click(int button, std::string& name) {
    status_message = "";
    name = "";
    if (button != 1) return 0;
    name = click_button();
    if (name == "exit") ExitProgram();
    return 1;
}

void end_if_close_requested() {
    if (CloseRequested() != 0) ExitProgram();
}
