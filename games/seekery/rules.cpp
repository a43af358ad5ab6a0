// Seekery's rules: the object folder read in listing order, the decoys scattered, the targets
// laid out on a shuffled grid, the click test against the named target, and the next name.
#include "seekery.h"

#include "framework.h"

#include <algorithm>

namespace seekery {

std::vector<std::shared_ptr<seekery_type>> seekery_objects;
std::uint8_t current_target = first_target;
std::uint8_t targets_found = 0;

void seekery_setup() {
    for (int i = 1; i <= num_objects; ++i) seekery_objects[i] = std::make_shared<seekery_type>();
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
    // Every glow is loaded before the deal decides which objects are targets, so a folder
    // missing one fails every start and not only those that deal its object as a target. The
    // decoys' glows are released when this list goes.
    std::vector<Image> glows(num_objects + 1);
    for (int n = 1; n <= num_objects; ++n) glows[n] = load_required_image(glow_folder + files[n], -1);
    std::vector<std::uint8_t> order(num_objects + 1);
    for (int i = 1; i <= num_objects; ++i) order[i] = static_cast<std::uint8_t>(i);
    shuffle_bytes(order);
    for (int i = 1; i <= num_objects; ++i) {
        const std::string& f = files[order[i]];
        seekery_type& object = *seekery_objects[i];
        object.name = LeftChars(f, static_cast<int>(f.size()) - 4);
        object.img = load_required_image(objects_folder + f, -1);
        if (i >= first_target) object.glow = glows[order[i]];
        object.visible = 1;
    }

    for (int i = 1; i < first_target; ++i) {
        seekery_type& decoy = *seekery_objects[i];
        decoy.x = RandomInRange(1, play_width - GetImageWidth(decoy.img));
        decoy.y = RandomInRange(1, play_height - GetImageHeight(decoy.img));
    }
    std::vector<std::uint8_t> slots(num_targets + 1);
    for (int k = 1; k <= num_targets; ++k) slots[k] = static_cast<std::uint8_t>(k + first_target - 1);
    shuffle_bytes(slots);
    int slot = 1;
    for (int row = 1; row <= grid_rows; ++row)
        for (int column = 1; column <= grid_columns; ++column) {
            seekery_type& target = *seekery_objects[slots[slot++]];
            const int gx = (column - 1) * grid_column_step, gy = (row - 1) * grid_row_step;
            target.x = gx - std::max(0, gx + GetImageWidth(target.img) - play_width);
            target.y = gy - std::max(0, gy + GetImageHeight(target.img) - play_height);
        }
    current_target = first_target;
    targets_found = 0;
}

void handle_object_click() {
    const std::string wanted = seekery_objects[current_target]->name;
    const int kept_mode = GetBlendMode();
    for (int i = num_objects; i >= first_target; --i) {
        seekery_type& target = *seekery_objects[i];
        if (target.visible == 0 || mouse_over_image(target.img, target.x, target.y, 0) == 0 ||
            target.name != wanted)
            continue;
        target.visible = 0;
        // The scene drawn just before still shows the object under its glow.
        SetBlendMode(BlendTranslucent);
        DrawImageFrame(target.glow, target.x - glow_offset, target.y - glow_offset, 0);
        SetBlendMode(kept_mode);
        PresentFrame(1);
        pause_millis(500);
        next_target();
        targets_found += 1;
        seekery_draw_scene();
        return;
    }
    next_target();
    seekery_draw_scene();
}

int next_target() {
    int entry = current_target;
    for (int step = 0; step < num_targets; ++step) {
        entry = entry == num_objects ? first_target : entry + 1;
        if (seekery_objects[entry]->visible == 1) {
            current_target = static_cast<std::uint8_t>(entry);
            return 1;
        }
    }
    return 0;
}

}  // namespace seekery
