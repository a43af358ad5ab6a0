// The game framework every Parlour game is built on: program entry and start-up, the display
// mode, the shared resources, the standard loop's keys and clicks, drawing routines and message
// boxes, the fatal-error screen, screen buttons, sound effects, small utilities, the celebration
// flash, the help panel and the image copies.
#pragma once

#include "platform.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// ---------------------------------------------------------------------------------------------
// Screen buttons: the record
// ---------------------------------------------------------------------------------------------

// One screen button, rendered once into img_up when it is made; only `active` changes later.
struct button_type {
    std::string name;       // what a click gives back ("new", "help", "exit", ...)
    std::string label;      // the caption rendered onto the button
    int x1 = 0, y1 = 0;     // top-left corner on screen
    int x2 = 0, y2 = 0;     // x1 + width, y1 + height (clicks count up to and including these)
    Image img_up;           // width x height, one frame, masked and dynamic
    float fw = 0, fh = 0;   // pressed-look scales: (width - 2) / width, (height - 2) / height
    int active = 0;         // not 0: drawn and clickable
};

// ---------------------------------------------------------------------------------------------
// Framework globals (created by the prologue steps; they live for the whole run)
// ---------------------------------------------------------------------------------------------

// The maker's web address, which ends the title line.
inline constexpr const char* maker_web_address = "parlour.example";

extern int desktop_hz;                // the desktop's refresh rate; 0 when not read or unknown
extern std::string version_string;    // shown in the title line
extern std::string status_message;    // the status line; "" shows nothing
extern std::string bottom_message;    // "|" shows as a double quote; no game sets it

extern Image pointer_image;           // drawn at the mouse each frame
extern Image hotspot_image;           // 1 x 1 white probe placed at the mouse for pixel tests
extern Font font24;                   // the message boxes (Tahoma 24)
extern Font font36, font25, font20;   // the labels of the 70-, 50- and 30-pixel buttons
extern ObjectList<button_type> button_list;   // every button, in creation order
extern Image button_image, button_right_image;       // 70 high
extern Image button50_image, button50_right_image;   // 50 high
extern Image button30_image, button30_right_image;   // 30 high
extern Image backup_image;            // 800 x 600: the screen saved while a button is rendered
extern Timer event_timer;             // 50 ticks a second, in the games that have one

// Games with a help panel load this in their prologue ("fonts/Arial.ttf", 28, 4);
// draw_help_panel selects it.
extern Font help_font;

// The sound effects, loaded by prologue_resources (or on first play where it did not run).
extern Sound click_sound, chimes_sound, beep_sound, magic_sound;
extern Sound bounce_sound, ping_sound, fail_sound, glass_sound;

// ---------------------------------------------------------------------------------------------
// Program entry, start-up and display mode
// ---------------------------------------------------------------------------------------------

// A game's main() is one line: int main() { program_entry(game::main_program); }
// Starts the platform's core services and runs main_program; a second call returns at once.
void program_entry(void (*main_program)());

// Starts every platform service (once each) and reads desktop_hz. Runs once.
void startup_init();

// Opens the display full screen at width x height in a listed mode matching desktop_hz
// (32-bit first, then 16-bit; with desktop_hz 0 any 16-bit mode, opened at 60 Hz).
// 1 when it called OpenDisplay, 0 when no listed mode fits.
int set_graphics_mode(int width, int height);

// status_message = "width:W height:H depth:D freq:R" of the open display.
void show_graphics_info();

// ---- The prologue, step by step: each game's main program calls these in its own order -------

// startup_init, then ApplicationTitle = title and version_string = version.
void prologue_start(const std::string& title, const std::string& version);
// For the games that open a fixed full screen: starts the platform services without reading
// the desktop rate, then sets the title and version as prologue_start does.
void prologue_start_services(const std::string& title, const std::string& version);
// set_graphics_mode (width, height), falling back to a window of that size at 60 Hz.
void prologue_open_display(int width, int height);
// The fixed full screen: the OpenGL drawing driver and 800 x 600 x 32 at 60 Hz, no fallback.
void prologue_open_fixed_display();
// The "please wait" screen of the games that open the fixed full screen (needs font24).
void show_please_wait();
// pointer_image (fatal when missing), HideMousePointer, SeedRandom from the clock.
void prologue_pointer();
// hotspot_image (fatal when missing).
void prologue_hotspot();
// font24: Tahoma at size px (24; the older form of the prologue loads 18 in its place).
void prologue_message_font(int size);
// button_list, font36/25/20, the six button pictures and backup_image; a missing picture or a
// backup image that cannot be made is fatal.
void prologue_buttons();
// The resources in their usual order: prologue_hotspot, prologue_message_font (24),
// prologue_buttons, then load_sound_effects (a missing sound is fatal at the start).
void prologue_resources();
// event_timer = a 50 Hz tick timer.
void prologue_timer();

// ---- The standard loop ------------------------------------------------------------------------

// The title line into status_message: title, version and the maker's web address.
void show_title_line();
// pointer_image at the mouse, top-left corner on the pointer.
void draw_pointer();
// A key press: clears the status line, ends the program on Escape, describes the display on
// F12, shows the title line on title_key (X; Versolet passes KeyF2). 1 when the key is none of
// these and the game should look at it.
int handle_standard_key(int key, int title_key = 88);
// The loop's end-of-pass test: ends the program once a close has been requested.
void end_if_close_requested();

// ---- Pauses and animation waits --------------------------------------------------------------
// Every other event stays queued meanwhile, but a close request (the window's close button, an
// interrupt or termination signal) ends the program at once, as the main loop's close does.

// Sleeps ms in short steps.
void pause_millis(int ms);
// Waits, reading the clock without sleeping, until more than ms have passed since start (a
// MillisecondsNow reading).
void wait_past(int start, int ms);

// ---------------------------------------------------------------------------------------------
// Drawing routines, message boxes and the fatal-error screen
// ---------------------------------------------------------------------------------------------

void draw_rect_outline(int x, int y, int w, int h);          // covers x..x+w, y..y+h
void draw_frame_inside(int x, int y, int w, int h, int t);
void draw_frame_outside(int x, int y, int w, int h, int t);
void draw_text_centred(const std::string& text, int x, int y, int centre_x, int centre_y);
// Translucent text at full opacity, with a soft shadow when shadow is set; leaves opacity 1.
void draw_text_shadowed(const std::string& text, int x, int y, int centre_x, int centre_y,
                        int shadow);
// Every element is a line, empty ones included; top 0 centres the block on the screen.
void draw_text_lines(std::span<const std::string> lines, int shadow, int top, int dx);
// text ("" shows status_message) in the blue message box; top <= 0 centres it.
// Leaves font24 selected, colour white, opacity 1.
void message_box(const std::string& text, int top);
void message_box_lines(std::span<const std::string> lines);
void draw_bottom_message();
// Writes text on the error output; black screen, text + " - press any key", waits for a key
// (not a click) or a close request, ends the program with status 1.
[[noreturn]] void fatal_error(const std::string& text);
// A picture or strip the game cannot do without: loaded, or the program ends through
// fatal_error with "Can't find " + path.
Image load_required_image(const std::string& path, int flags);
Image load_required_strip(const std::string& path, int cell_width, int cell_height, int first_cell,
                          int cell_count, int flags);
// Pictures the game cannot do without, decoded together on a few threads: all loaded, or the
// program ends naming the first in list order that is not, as loading them one by one would.
std::vector<Image> load_required_images(const std::vector<std::string>& paths, int flags);

// ---------------------------------------------------------------------------------------------
// Screen buttons
// ---------------------------------------------------------------------------------------------

// Make a button (70, 50 or 30 pixels high), append it to button_list and give its width.
// centred not 0: x is the horizontal centre, else the left edge; y is the top edge.
int add_button(const std::string& name, const std::string& label, int x, int y, int active,
               int centred);
int add_button50(const std::string& name, const std::string& label, int x, int y, int active,
                 int centred);
int add_button30(const std::string& name, const std::string& label, int x, int y, int active,
                 int centred);
void draw_buttons();
// names: "new|help" or "|new|help|"; exact, case-sensitive.
void set_buttons_active(const std::string& names, int value);
void set_all_buttons_active(int value);
int button_is_active(const std::string& name);
// The pressed look over whatever the back buffer holds: the button's image shrunk by two
// pixels in each direction inside a grey outline and a darker one; leaves the colour white.
void draw_button_pressed(const button_type& button);
// The first active button under the mouse: plays click, draws the pressed look and the pointer,
// presents, sleeps pause_ms and gives its name. No button there: "" at once, silent.
// A game whose click differs is one line: click_button_with (200, play_click).
std::string click_button_with(int pause_ms, void (*click)());
// click_button_with (500, play_click).
std::string click_button();
// The first inactive button under the mouse (click sound, no pause); or "".
std::string click_inactive_button();

// ---------------------------------------------------------------------------------------------
// The event loop's head (after the buttons: it clicks them)
// ---------------------------------------------------------------------------------------------

// How a game's event loop shows its frames and which standard handling it takes; made once
// before the loop and handed to next_loop_event on every pass.
struct loop_head {
    std::function<void()> draw;            // the whole frame, without the pointer
    void (*pointer)() = draw_pointer;      // what shows at the mouse (a carried piece, say)
    int present_wait = -1;                 // PresentFrame's argument: Versolet waits for the blank
    int title_key = 88;                    // X; Versolet uses F2
    int* help_shown = nullptr;             // the flag "help" toggles; null where "help" is the game's
    std::string (*click)() = click_button;      // Rollquist's button click is quicker
    void (*press)() = nullptr;             // after the status line clears on any press (Fitwell)
    void (*shown)() = nullptr;             // after the frame is shown, before the wait (Fitwell)
    int close_test = 1;                    // 0: the loop runs on without it (Seekery, choosers)
    // 0: a choice screen, where Escape alone is a standard key, the status line stays, and a
    // left press comes to the game unclicked.
    int standard = 1;
    int passes = 0;                        // passes begun; kept by next_loop_event
};

// What the head leaves to the game: every event but a close request, with own set for a key
// that is none of the standard ones and for a left press, whose name is the button's ("" off
// the buttons; "exit", and "help" where the head toggles it, never come; on a choice screen a
// left press comes unclicked, with no name).
struct loop_event {
    int id = 0;
    int data = 0;
    int own = 0;
    std::string name;
};

// One pass's head: the close test that ended the pass before (where the game has it), the
// frame (draw, pointer, PresentFrame), WaitNextEvent, the close request, the standard keys
// and the standard buttons; gives the event for the game's own cases.
loop_event next_loop_event(loop_head& head);

// ---------------------------------------------------------------------------------------------
// Sound effects (a missing file ends the program through fatal_error)
// ---------------------------------------------------------------------------------------------

// The click and the effects the game named by ApplicationTitle plays, from their files, each
// ending the program through fatal_error with "Can't find " + its path when it cannot be
// loaded; the others are left to load on first play. prologue_resources calls it.
void load_sound_effects();

void play_click();
void play_chimes();
void play_beep();
void play_magic();
void play_bounce();
void play_ping();
void play_fail();
void play_glass();

// ---------------------------------------------------------------------------------------------
// Small utilities
// ---------------------------------------------------------------------------------------------

int mouse_in_rect(int x1, int y1, int x2, int y2);                   // bounds inclusive
int point_in_rect(int px, int py, int x1, int y1, int x2, int y2);   // bounds inclusive
// 1 while a mouse button (left or right) or Escape is held, after emptying the event queue.
int skip_requested();
int digits_value(const std::string& text);
std::string capitalise_word(const std::string& text, int keep_rest);
std::string capitalise_words(const std::string& text, int keep_rest);
int is_even(int n);
int is_odd(int n);
int do_nothing();
// Elements 1 .. size-1 shuffled by (size-1)^2 random swaps; element 0 untouched.
void shuffle_bytes(std::span<std::uint8_t> array);
// Elements 1 to 9 shuffled by 50 random swaps; element 0 untouched.
void shuffle_1_to_9(std::span<int, 10> array);
// 1 when the image's frame drawn at (x, y) covers the pixel under the mouse (pixel-exact).
int mouse_over_image(const Image& image, int x, int y, int frame);

// ---------------------------------------------------------------------------------------------
// Celebration flash (blocking; presents its own frames)
// ---------------------------------------------------------------------------------------------

// One of "CONGRATULATIONS!", "WELL DONE!", "GREAT WORK!", "IMPRESSIVE!" on a dark blue tint.
void celebrate(int x, int y, int size);
// Tints the screen by (r, g, b); mode 1 also reveals text letter by letter near (x, y).
// Leaves the flash font ("fonts/courbi.ttf" at size) selected.
void flash_text(int mode, const std::string& text, int x, int y, int size, int r, int g, int b);
// One letter out of a sparkle, centred on (x, y) in the current font; gives its width.
int flash_letter(const std::string& letter, int x, int y, int size);

// ---------------------------------------------------------------------------------------------
// Help panel
// ---------------------------------------------------------------------------------------------

// A translucent box and ten centred line slots in help_font; leaves help_font selected.
void draw_help_panel(std::span<const std::string, 10> lines, int r, int g, int b, int x, int y,
                     int w, int h, float opacity, int top);

// ---------------------------------------------------------------------------------------------
// Image copies (made on the back buffer and put back; nothing is presented)
// ---------------------------------------------------------------------------------------------

// The plain forms make images with the default flags; the checked forms make masked, dynamic,
// unfiltered images and end the program when one cannot be created.
Image grab_screen();
Image grab_screen_checked();
Image flip_image(const Image& image, const std::string& direction);   // "h" or "v"
Image flip_image_checked(const Image& image, const std::string& direction);
Image rotate_image(const Image& image, int degrees);                  // 90, 180 or 270, clockwise
Image rotate_image_checked(const Image& image, int degrees);
