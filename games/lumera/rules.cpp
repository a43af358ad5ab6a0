// Lumera's play: picking up the topmost layer under the pointer, putting it down, raising a
// layer to the top of the stack, and the win test.
#include "framework.h"
#include "lumera.h"

#include <cstdlib>

namespace lumera {

int held_layer = 0;
int grab_dx = 0, grab_dy = 0;

void click_layer() {
    if (held_layer != 0) {
        held_layer = 0;   // put down where it is; nothing snaps
        return;
    }
    const int k = top_layer_under_mouse();
    if (k == 0) return;
    raise_layer(k);
    held_layer = k;
    grab_dx = MousePosX() - layers[k].x;
    grab_dy = MousePosY() - layers[k].y;
}

int top_layer_under_mouse() {
    for (int i = 9; i >= 1; --i)
        if (layer_under_mouse(stack_order[i]) == 1) return stack_order[i];
    return 0;
}

// Pixel-exact: a click through a hole reaches the layer beneath.
int layer_under_mouse(int k) {
    return ImagesOverlap(layers[k].img, static_cast<float>(layers[k].x), static_cast<float>(layers[k].y), 0,
                         hotspot_image, static_cast<float>(MousePosX()), static_cast<float>(MousePosY()), 0);
}

void raise_layer(int k) {
    int i = 1;
    while (i <= 9 && stack_order[i] != k) ++i;
    if (i > 9) return;
    for (; i < 9; ++i) stack_order[i] = stack_order[i + 1];
    stack_order[9] = k;
}

// Positions are measured against layer 1 wherever it lies in the stack, so two other layers may
// be up to 80 pixels apart.
int puzzle_solved() {
    for (int i = 1; i <= 9; ++i)
        if (stack_order[i] != solution_order[i]) return 0;
    for (int k = 2; k <= 9; ++k)
        if (std::abs(layers[k].x - layers[1].x) > 40 || std::abs(layers[k].y - layers[1].y) > 40) return 0;
    return 1;
}

}  // namespace lumera
