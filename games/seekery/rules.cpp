// Seekery's rules: the objects dealt in a shuffled order, the decoys scattered, the targets
// laid out on a shuffled grid, the click test against the named target, and the next name.
#include "seekery.h"

#include "framework.h"

#include <algorithm>

namespace seekery {

std::vector<std::shared_ptr<seekery_type>> seekery_objects;
std::uint8_t current_target = first_target;
std::uint8_t targets_found = 0;

void make_seekery_objects() {
    for (int i = 1; i <= num_objects; ++i) seekery_objects[i] = std::make_shared<seekery_type>();
}

std::vector<std::uint8_t> shuffled_object_order() {
    std::vector<std::uint8_t> order(num_objects + 1);
    for (int i = 1; i <= num_objects; ++i) order[i] = static_cast<std::uint8_t>(i);
    shuffle_bytes(order);
    return order;
}

void lay_out_objects() {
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
    for (int i = num_objects; i >= first_target; --i) {
        seekery_type& target = *seekery_objects[i];
        if (target.visible == 0 || mouse_over_image(target.img, target.x, target.y, 0) == 0 ||
            target.name != wanted)
            continue;
        target.visible = 0;
        show_find_glow(target);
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
