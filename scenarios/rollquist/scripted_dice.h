// Dice that stop where a script says, for runs of the real main program on the headless machine:
// each time a frame shows the "spin" button pressed, the next spin's draws are queued, so they
// are the first the spin asks for; its frames then draw from the seeded generator.
#pragma once

#include "framework.h"
#include "headless.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace scripted_dice {

// The draws of one spin. On a turn's first spin each die draws the colour its strip starts at
// (here the colour it stops on), then the colour it stops on; on a later spin only the dice that
// roll draw, and only the latter. stops holds one colour per die that rolls.
inline std::vector<int> spin_draws(const std::vector<int>& stops, bool first_spin) {
    std::vector<int> draws;
    for (int colour : stops) {
        if (first_spin) draws.push_back(colour);
        draws.push_back(colour);
    }
    return draws;
}

// The pressed look of the button named name: its two grey outlines.
inline bool shows_pressed(const headless::Frame& f, const char* name) {
    for (const auto& b : button_list)
        if (b->name == name)
            return (f.at(b->x1 + 3, b->y1) & 0xFFFFFF) == 0x606060 &&
                   (f.at(b->x1 + 3, b->y1 + 1) & 0xFFFFFF) == 0x404040;
    return false;
}

// Queues spins[k] when the "spin" button is pressed for the k-th time; listen_more also hears
// every frame.
inline void script_spins(std::vector<std::vector<int>> spins,
                         std::function<void(const headless::Frame&)> listen_more = {}) {
    auto left = std::make_shared<std::deque<std::vector<int>>>(spins.begin(), spins.end());
    headless::on_frame([left, listen_more](const headless::Frame& f) {
        if (!left->empty() && shows_pressed(f, "spin")) {
            headless::queue_random(left->front());
            left->pop_front();
        }
        if (listen_more) listen_more(f);
    });
}

}  // namespace scripted_dice
