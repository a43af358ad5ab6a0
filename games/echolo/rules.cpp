// Echolo's rules: a new sequence, the hit test of the object cells, the answer check with its
// repeated-click rule, and growing the sequence by one object unlike the last.
#include "echolo.h"

#include "framework.h"

namespace echolo {

std::vector<int> object_sequence(100, 0);
int sequence_length = 0;
std::vector<int> step_clicks(100, 0);
int step_pos = 0;
int input_on = 0;
int wrong_object = 0;
int expected_object = 0;
int cell_x[13] = {};
int cell_y[13] = {};

void start_sequence() {
    object_sequence[1] = RandomInRange(1, 12);
    sequence_length = 1;
    input_on = 0;
    step_pos = 0;
    wrong_object = 0;
    expected_object = 0;
    set_buttons_active("start", 0);
}

int object_at_mouse() {
    for (int k = 1; k <= 12; ++k)
        if (mouse_in_rect(cell_x[k], cell_y[k], cell_x[k] + cell_w, cell_y[k] + cell_h)) return k;
    return 0;
}

void check_answer() {
    if (input_on == 0) return;
    const int k = object_at_mouse();
    if (k == 0) return;
    set_buttons_active("again", 0);
    // A second click on the object just accepted counts neither way.
    if (k == step_clicks[step_pos]) return;
    if (k == object_sequence[step_pos + 1]) {
        step_pos += 1;
        step_clicks[step_pos] = k;
        click_feedback(k - 1);
        if (step_pos == sequence_length) {
            step_pos = 0;
            extend_sequence();
            show_sequence();
        }
        return;
    }
    wrong_object = k;
    expected_object = object_sequence[step_pos + 1];
    input_on = 0;
    set_buttons_active("start", 1);
}

void extend_sequence() {
    int r = RandomInRange(1, 12);
    while (r == object_sequence[sequence_length]) r = RandomInRange(1, 12);
    sequence_length += 1;
    // The sequence grows past its first hundred entries, and the clicks of a pass with it.
    if (sequence_length >= static_cast<int>(object_sequence.size())) {
        object_sequence.resize(sequence_length + 1, 0);
        step_clicks.resize(sequence_length + 1, 0);
    }
    object_sequence[sequence_length] = r;
}

}  // namespace echolo
