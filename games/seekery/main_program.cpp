// Seekery's main program: the resources before the display, then the 1024 x 768 screen, the
// pointer and the timer, the objects, and the loop that hands play-area clicks to the next pass.
#include "seekery.h"

#include "framework.h"

#include <cstdint>
#include <string>
#include <vector>

namespace seekery {

Font name_font;
int help_shown = 0;
int click_pending = 0;

void seekery_setup() {
    make_seekery_objects();
    add_button50("help", "help", 937, 650, 1, 0);
    add_button50("exit", "exit", 942, 710, 1, 0);
}

namespace {

// The first 71 entries of the object folder that end in ".png" exactly, in listing order. A
// folder with fewer ends the program: the game needs every one of them.
std::vector<std::string> scan_object_folder() {
    const Directory dir = OpenDirectory(objects_folder);
    if (!dir) fatal_error("Can't find " + objects_folder);
    std::vector<std::string> files(num_objects + 1);
    int count = 0;
    while (count < num_objects) {
        const std::string entry = NextDirectoryEntry(dir);
        if (entry.empty()) break;
        if (RightChars(entry, 4) == ".png") files[++count] = entry;
    }
    CloseDirectory(dir);
    if (count < num_objects) fatal_error("Can't find 71 pictures in " + objects_folder);
    return files;
}

}  // namespace

void load_objects() {
    const std::vector<std::string> files = scan_object_folder();
    const std::vector<std::uint8_t> order = shuffled_object_order();
    // The glows come first in the list, and so are checked first, then the objects in the order
    // they are dealt: a folder missing a glow fails every start and not only those that deal its
    // object as a target. The decoys' glows are released when the list goes.
    std::vector<std::string> paths;
    for (int n = 1; n <= num_objects; ++n) paths.push_back(glow_folder + files[n]);
    for (int i = 1; i <= num_objects; ++i) paths.push_back(objects_folder + files[order[i]]);
    const std::vector<Image> pictures = load_required_images(paths, -1);
    for (int i = 1; i <= num_objects; ++i) {
        const std::string& f = files[order[i]];
        seekery_type& object = *seekery_objects[i];
        object.name = LeftChars(f, static_cast<int>(f.size()) - 4);
        object.img = pictures[num_objects + i - 1];
        if (i >= first_target) object.glow = pictures[order[i] - 1];
        object.visible = 1;
    }
    lay_out_objects();
}

void seekery_frame_step() {
    seekery_draw_scene();
    if (click_pending == 1 && targets_found < num_targets) {
        click_pending = 0;
        handle_object_click();
    }
}

void start_seekery() {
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
}

void seekery_main() {
    start_seekery();
    // Seekery's loop has no close test of its own: a close request still ends it at once.
    loop_head head{.draw = seekery_frame_step, .help_shown = &help_shown, .close_test = 0};
    while (true) {
        // Seekery has no keys of its own; any left press but "help" is a click on the scene.
        const loop_event event = next_loop_event(head);
        if (event.id == EventMouseDown && event.own == 1) click_pending = 1;
    }
}

}  // namespace seekery
