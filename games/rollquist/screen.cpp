// Rollquist's screen: the dice and their cabinet, the category rows, the thermometer with its
// fountain of drops when the total passes the target, the total and the help panel.
#include "rollquist.h"

#include "framework.h"

#include <array>
#include <string>

namespace rollquist {

// Draws whole frames from the state the rules keep, and owns only the thermometer's pictures and
// the fountain's drops. draw_dice_screen paints from back to front and calls update_thermometer,
// which fills the mercury or, when the total first passes the target, holds the program in
// run_fountain until the drops are gone. init_thermometer has to run before the first frame, as it
// makes the two pictures used there. Routines that change the draw colour set it back to white for
// whatever is drawn next.
therm_type thermometer;
ObjectList<fountain_type> fountain_drops;
Image therm_picture;
Font scale_font, label_font, offer_font, total_font;
int help_shown = 0;
Image frame_image, frame_small_image, gradient_image, rainbow_image;
Image colours_image, colours_med_image, colours_small_image;

namespace {

// The label left of row i: its colour for rows 1..5, a word for 6..9, the rainbow for 10.
void draw_row_label(int i, int bx, int by) {
    // dx is how far left of the row the word starts, so longer words have larger values. Row 7
    // takes words[1], "three", 76 pixels to the left.
    struct Word {
        const char* text;
        int dx;
    };
    static const Word words[] = {{"two", 54}, {"three", 76}, {"four", 60}, {"five", 54}};
    if (i <= 5)
        DrawImageFrame(colours_med_image, bx - 54, by, i - 1);
    else if (i == 10)
        DrawImageFrame(rainbow_image, bx - 54, by);
    else
        draw_text_shadowed(words[i - 6].text, bx - words[i - 6].dx, by + 2, 0, 0, 0);
}

// A number in offer_font at the row's right, in the given colour.
void draw_row_number(int value, int bx, int by, int r, int g, int b) {
    SetDrawColor(r, g, b);
    draw_text_shadowed(IntToString(value), bx + 210, by - 3, 0, 0, 0);
    SetDrawColor(255, 255, 255);
}

void draw_row(int i) {
    const grid_type& row = categories[i];
    const int bx = row.x + row_shift, by = row.y;
    SelectFont(label_font);
    draw_row_label(i, bx, by);
    DrawImageFrame(frame_small_image, bx, by);
    SelectFont(offer_font);
    // A free row shows its offer in grey, and only during a turn; a placed score is green and
    // stays, a 0 included.
    if (spins > 0 && row.score == -1) draw_row_number(row.offer, bx, by, 120, 120, 120);
    if (row.score != -1) draw_row_number(row.score, bx, by, 0, 255, 0);
    // Five 35-pixel squares at a pitch of 40 with a 5-pixel margin fill the row's width of 205;
    // the third starts at bx + 85.
    for (int k = 1; k <= 5; ++k)
        if (row.v[k] > 0) DrawImageFrame(colours_small_image, bx + 5 + 40 * (k - 1), by + 5, row.v[k] - 1);
}

}  // namespace

void draw_dice_screen() {
    SetClearColor(64, 0, 64);
    ClearScreen();
    DrawImageFrame(frame_image, dice_left - 17, dice_top - 17);
    // Between turns the cabinet is drawn empty, since the dice still hold the colours of the turn
    // before.
    if (spins > 0) {
        for (int i = 1; i <= 5; ++i) {
            const cell_type& die = dice[i];
            DrawImageFrame(colours_image, die.x, die.y, die.v - 1);
            if (die.locked == 1) {
                // The red box sits where the die's keep button was.
                SetDrawColor(192, 0, 0);
                FillRect(die.x + 14, die.y + die_size + 10, 63, 30);
                SetDrawColor(255, 255, 255);
            }
        }
    }
    for (int i = 1; i <= category_count; ++i) draw_row(i);
    draw_buttons();
    // This call can last more than five seconds, in the frame where the total first passes the
    // target.
    update_thermometer(dice_total);
    if (dice_total > 0) {
        SelectFont(total_font);
        SetDrawColor(0, 255, 0);
        draw_text_shadowed(IntToString(dice_total), 118, 152, 1, 1, 0);
        SetDrawColor(255, 255, 255);
    }
    if (!status_message.empty()) message_box("", 0);
    if (help_shown == 1) draw_dice_help();
}

// Whatever the back buffer holds at x, y becomes part of both pictures, so it must show the plain
// background. Position, top and therm_picture are set before each use of draw_thermometer_scale,
// which reads them from the globals.
void init_thermometer(int x, int y, int top, int r, int g, int b) {
    const Image saved = CreateBlankImage(90, 522, 1, 0);
    thermometer.x = x;
    thermometer.y = y;
    thermometer.top = top;
    thermometer.r = r;
    thermometer.g = g;
    thermometer.b = b;
    thermometer.done = 0;
    CaptureToImage(saved, x, y, 0);

    therm_picture = load_required_image("images/therm_vosk_blue.png", -1);
    draw_thermometer_scale();
    thermometer.img1 = CreateBlankImage(90, 522, 1, 0);
    CaptureToImage(thermometer.img1, x, y, 0);

    therm_picture = load_required_image("images/therm.png", -1);
    // Puts the background back first: the scale is drawn half transparent, and the passed picture
    // would otherwise show through it.
    DrawImageFrame(saved, x, y);
    draw_thermometer_scale();
    thermometer.img0 = CreateBlankImage(90, 522, 1, 0);
    CaptureToImage(thermometer.img0, x, y, 0);

    // Leaves the screen as it was found, without a thermometer.
    DrawImageFrame(saved, x, y);
}

void draw_thermometer_scale() {
    const therm_type& t = thermometer;
    // The caller's blend mode is kept and put back; the opacity is not kept but simply set to 1.
    const int mode = GetBlendMode();
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.5f);
    DrawImageFrame(therm_picture, t.x, t.y);
    SetBlendMode(mode);
    SetDrawOpacity(1);
    SelectFont(scale_font);
    draw_text_shadowed("0", t.x + 48, t.y + 444, 0, 0, 0);
    // Integer division: a target of 16 is labelled 8 in the middle, 50 is labelled 25.
    draw_text_shadowed(IntToString(t.top / 2), t.x + 48, t.y + 230, 0, 0, 0);
    draw_text_shadowed(IntToString(t.top), t.x + 48, t.y + 8, 0, 0, 0);
}

void update_thermometer(int total) {
    therm_type& t = thermometer;
    // Reaching the target exactly is not enough: 16 of 16 gives a full column, 17 starts the
    // fountain.
    if (total > t.top) {
        if (t.done == 1) {
            DrawImageFrame(t.img1, t.x, t.y);
            return;
        }
        play_glass();
        // What this frame has drawn so far: the board without thermometer, total, message or help.
        const Image snapshot = CreateBlankImage(800, 600, 1, -1);
        CaptureToImage(snapshot, 0, 0, 0);
        run_fountain(snapshot);
        t.done = 1;
        return;
    }
    DrawImageFrame(t.img0, t.x, t.y);
    // The column grows upward from a fixed foot at t.y + 469. With 8 of 16, h is 222 and the top
    // edge lies at t.y + 247. top must not be 0.
    const float h = 444.0f * static_cast<float>(total) / static_cast<float>(t.top);
    SetDrawColor(t.r, t.g, t.b);
    FillRect(static_cast<float>(t.x + 22), static_cast<float>(t.y + 469) - h, 15, h);
    SetDrawColor(255, 255, 255);
    // Once the total is back within the scale, as in a new game, the fountain can run again.
    t.done = 0;
}

// Adds one burst, whose drops all start at the same point, and returns its size so that
// run_fountain can keep its count of live drops.
int spawn_fountain_drops() {
    const int count = RandomInRange(100, 300);
    const int sx = thermometer.x + 16 + RandomInRange(0, 28);
    const int sy = thermometer.y + 7 + RandomInRange(0, 3);
    for (int i = 0; i < count; ++i) {
        auto drop = std::make_shared<fountain_type>();
        drop->x = sx;
        drop->y = sy;
        const int a = RandomInRange(180, 360);   // level or upward
        const int s = RandomInRange(0, 15);
        // y grows downward, so the sines of 180 to 360 degrees send drops up. Angle 225 at speed
        // 10 gives -7.07 both ways, cut to -7 and -7.
        drop->dx = TruncToInt(CosDegrees(a) * s);
        drop->dy = TruncToInt(SinDegrees(a) * s);
        AppendToList(fountain_drops, drop);
    }
    return count;
}

void run_fountain(const Image& snapshot) {
    const int start = MillisecondsNow();
    int finished = 0;
    int live = spawn_fountain_drops();
    while (true) {
        const int frame_start = MillisecondsNow();
        // Repainting the snapshot wipes the drops of the frame before. It was taken before the
        // thermometer was drawn, so the passed picture goes on top each time.
        DrawImageFrame(snapshot, 0, 0);
        DrawImageFrame(thermometer.img1, thermometer.x, thermometer.y);
        for (const auto& drop : fountain_drops) {
            drop->k += 1;
            if (drop->y > 600) {
                RemoveFromList(fountain_drops, drop);
                live -= 1;
                continue;
            }
            SetDrawColor(0, 3, 255);
            FillOval(drop->x, drop->y, 3, 3);
            drop->x += drop->dx + RandomInRange(-1, 1);
            drop->y += drop->dy + RandomInRange(-1, 1);
            // Gravity: leaving the jitter aside, a drop with dy = -10 climbs 10 + 9 + ... + 1 = 55
            // pixels in ten frames and then falls.
            drop->dy += 1;
            SetDrawColor(255, 255, 255);
        }
        PresentFrame(-1);
        // For five seconds each frame may add a burst. The limit is tested before adding, so live
        // can reach 4999 + 300 = 5299.
        if (live < 5000 && MillisecondsNow() - start < 5000) live += spawn_fountain_drops();
        wait_past(frame_start, 80);
        // After that the frames go on until fewer than five drops are left. Escape ends only the
        // fountain here, whereas in spin_dice it ends the program.
        if (live < 5 && MillisecondsNow() - start > 5000) finished = 1;
        if (KeyHitCount(KeyEscape) > 0 || finished == 1) break;
    }
    // Clears the stragglers, so that the next fountain starts with an empty list and its count
    // matches.
    EmptyList(fountain_drops);
    // Keys and clicks made while the drops fell are dropped, so that they do not act on the game
    // afterwards.
    ClearKeyStates();
    ClearMouseStates();
}

void draw_dice_help() {
    // The slots after the last one given stay blank.
    const std::array<std::string, 10> lines = {
        "ROLLQUIS",
        "",
        "You have 3 spins before you have to decide where",
        "to place the result of your spinning.",
        "",
        "Click on the help button to clear this display.",
    };
    draw_help_panel(lines, 0, 90, 0, 57, 300, 683, 283, 0.9f, 305);
}

// draw_dice_screen leaves its frame in the back buffer; this also brings it to the display.
void show_dice_screen() {
    draw_dice_screen();
    PresentFrame(-1);
}

// Both display buffers and the back buffer.
void show_plain_purple() {
    SetClearColor(64, 0, 64);
    ClearScreen();
    PresentFrame(-1);
    // After the flip another buffer is the one drawn to, so it needs a clear of its own.
    ClearScreen();
}

// Draws one die of a spin frame without moving its strip or showing the frame. A rolling die with
// p = 182 has its strip drawn at y = 55 - 182 = -127, cut to the die's square; the clip is then
// opened to the full screen again.
void paint_spin_die(const cell_type& die) {
    if (die.done == 1) {
        DrawImageFrame(colours_image, die.x, die.y, die.v - 1);
        return;
    }
    SetClipRect(die.x, dice_top, die_size, die_size);
    DrawImageFrame(gradient_image, die.x, dice_top - die.p);
    SetClipRect(0, 0, 800, 600);
}

void show_spin_frame() { PresentFrame(-1); }

}  // namespace rollquist
