// Rollquist's clicks on the cabinet for scripts on the headless machine: the buttons, the dice's
// keep buttons and the score rows, with the script's time and its clicks on buttons counted.
#pragma once

#include "headless.h"

namespace rollquist_script {

struct Cabinet {
    int spin_wait;           // after a click on "spin": how long the script lets the dice roll
    int time = 0;            // the script's time cursor
    int button_clicks = 0;   // clicks on shown buttons so far, each with its click sound

    void pause(int ms) {
        headless::wait(ms);
        time += ms;
    }
    void click(int x, int y, int wait = 400) {
        headless::click(x, y);
        pause(wait);
    }
    void press(int x, int y, int wait = 400) {
        ++button_clicks;
        click(x, y, wait);
    }
    void spin() { press(446, 230, spin_wait); }
    void keep(int n) { press(232 + 105 * (n - 1), 170); }
    void new_game() { press(200, 230); }
    void hard() { press(600, 230); }
    void help() { press(330, 230); }
    // Row i in the mode's place: 1..5 in the left column, 6..10 in the right.
    void place(int i, bool easy) { click(easy ? 400 : (i <= 5 ? 250 : 600), 290 + 64 * ((i - 1) % 5)); }
};

}  // namespace rollquist_script
