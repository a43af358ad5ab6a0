// Rollquist's screens: the opening cabinet, a second spin with two dice kept, a hard-mode board,
// the fountain over a passed target, and the help panel.
#include "rollquist/cabinet.h"
#include "rollquist/scripted_dice.h"
#include "gallery.h"
#include "rollquist.h"

#include <vector>

namespace {

using scripted_dice::spin_draws;

// Six seconds after a spin: the "spin" screen shows a frame counted back from the last one, so
// this wait fixes which frame of the dice rolling that is.
rollquist_script::Cabinet cabinet{6000};
void spin() { cabinet.spin(); }
void keep(int n) { cabinet.keep(n); }
void place(int i, bool easy) { cabinet.place(i, easy); }
void rest_pointer() {
    headless::move(770, 420);
    headless::wait(100);
}

// The frame showing the most fountain drops.
headless::Frame fullest_fountain() {
    // The last frame stands in when no recent frames are held. Starting the count at -1 lets the
    // first recent frame replace it even without a drop in it, and on a tie the earlier frame
    // stays.
    const headless::Frame* best = &headless::last_frame();
    int most = -1;
    for (const headless::Frame& f : headless::recent_frames()) {
        int drops = 0;
        // This counts pixels, not drops: the mask removes the top byte and the rest must match the
        // colour exactly.
        for (std::uint32_t p : f.pixels) drops += (p & 0xFFFFFF) == 0x0003FF;
        if (drops > most) {
            most = drops;
            best = &f;
        }
    }
    return *best;
}

// A frame some way into the last spin: some dice stopped, the others rolling.
headless::Frame mid_spin() {
    const auto& frames = headless::recent_frames();
    // Counts back 14 frames from the end, so 400 held frames give index 386. With 14 or fewer the
    // last frame is used.
    return frames.size() > 14 ? frames[frames.size() - 14] : headless::last_frame();
}

}  // namespace

int main(int argc, char** argv) {
    return gallery::run(
        "rollquist", rollquist::main_program,
        {
            {"first", [] { headless::wait(200); rest_pointer(); }, {}},
            {"spin",
             [] {
                 headless::keep_frames(400);
                 scripted_dice::script_spins({spin_draws({2, 4, 2, 5, 1}, true), spin_draws({3, 2, 4}, false)});
                 headless::wait(200);
                 spin();
                 keep(1);
                 keep(3);
                 headless::move(770, 420);
                 spin();
             },
             mid_spin},
            {"hard",
             [] {
                 scripted_dice::script_spins({
                     spin_draws({3, 3, 3, 3, 1}, true),
                     spin_draws({1, 2, 3, 4, 5}, true),
                     spin_draws({4, 4, 2, 4, 2}, true),
                     spin_draws({5, 5, 5, 1, 5}, true),
                     spin_draws({2, 2, 3, 1, 2}, true),
                 });
                 headless::wait(200);
                 cabinet.hard();
                 spin(); place(8, false);
                 spin(); place(10, false);
                 spin(); place(4, false);
                 spin(); place(5, false);
                 spin();
                 rest_pointer();
             },
             {}},
            {"fountain",
             [] {
                 headless::keep_frames(200);
                 scripted_dice::script_spins({
                     spin_draws({1, 1, 1, 1, 1}, true),
                     spin_draws({2, 2, 2, 2, 2}, true),
                     spin_draws({3, 3, 3, 3, 3}, true),
                     spin_draws({4, 4, 5, 2, 1}, true),
                 });
                 headless::wait(200);
                 for (int i = 1; i <= 4; ++i) {
                     spin();
                     place(i, true);
                 }
                 headless::wait(12000);
             },
             fullest_fountain},
            {"help",
             [] {
                 scripted_dice::script_spins({spin_draws({1, 1, 4, 2, 1}, true), spin_draws({5, 3, 3, 2, 3}, true)});
                 headless::wait(200);
                 spin();
                 place(1, true);
                 spin();
                 cabinet.help();
                 rest_pointer();
             },
             {}},
        },
        argc, argv);
}
