// Fitwell, the picture jigsaw: the jigsaw folders and their chooser, the pieces and their groups,
// the trays, the board's drawing with its sparkles, the completion flight and the game's own
// message box, error screen and click.
#pragma once

#include "framework.h"
#include "platform.h"

#include <array>
#include <span>
#include <string>

namespace fitwell {

// ---- Screen and picture geometry --------------------------------------------------------------

constexpr int screen_w = 1024, screen_h = 768;
constexpr int area_x = 256, area_y = 192;    // the picture area's top-left corner
constexpr int area_w = 512, area_h = 384;
constexpr int max_pieces = 48;               // every jigsaw has exactly this many pieces

// ---- Records ----------------------------------------------------------------------------------

// One jigsaw piece; the records are made once and reused by every jigsaw.
struct piece_type {
    Image img;              // the piece's shape, handle at its centre
    int x0 = 0, y0 = 0;     // the centre's place when the jigsaw is finished: home
    int x = 0, y = 0;       // the centre's place now
    int n = 0, e = 0, w = 0, s = 0;   // the grid neighbours' numbers; 0 for none
    int gp = 0;             // group number; 0 while the piece is loose
};

// A picture placed by its centre: the preview.
struct img_type {
    Image img;              // handle at its centre
    int x = 0, y = 0;
    int visible = 0;
};

// One piece's flight home.
struct piece_anim_type {
    float x1 = 0, y1 = 0;   // where it is
    float x2 = 0, y2 = 0;   // home
    float dx = 0, dy = 0;   // the step per frame
    int anim = 0;           // 1 while still moving
};

// The sparkle between two pieces that have just joined; it follows them if they move.
struct sparkle_type {
    const piece_type* p1 = nullptr;
    const piece_type* p2 = nullptr;
    int i = 0;              // board frames drawn so far
};

struct colour_type {
    int r = 0, g = 0, b = 0;
};

// ---- Jigsaw folders, chooser and trays (jigsaw.cpp) -------------------------------------------

extern std::string jigsaw_name;   // the chosen folder under jigsaw/
extern std::string jigsaw_path;   // "jigsaw/" + jigsaw_name
extern int grid_rows, grid_cols;
extern colour_type background_colour;
extern img_type preview;          // the folder's tn.png, shown by the "picture" button
extern Image chooser_background;  // images/bgd.jpg, loaded when the grid is first shown

constexpr int max_offered = 36;   // the chooser shows the last 36 jigsaws found

void create_jigsaw_buttons();
void choose_jigsaw();             // sets jigsaw_name; every other way out ends the program
void new_jigsaw_command();        // key N and the "new puzzle" button
void load_jigsaw();               // the jigsaw named by jigsaw_name, laid out in its trays
void load_piece_images();
int piece_number_at(int row, int column);   // 0 outside the grid
void scatter_piece(piece_type& piece);
void shuffle_stacking_order();
void arrange_trays();

// ---- Pieces, carrying and snapping (rules.cpp) ------------------------------------------------

extern std::array<piece_type, max_pieces + 1> pieces;    // 1..piece_count used
extern std::array<int, max_pieces + 1> stacking_order;   // bottom of the pile first
extern int piece_count;
extern int snap_tolerance;        // (370 - piece_count) / 7: 46 for 48 pieces
extern int carried_piece;         // 0 when none
extern int grab_dx, grab_dy;      // the pointer minus the carried piece's centre at pick-up
extern int next_group;            // the last group number given out
extern ObjectList<sparkle_type> sparkles;

int pieces_fit(const piece_type& a, const piece_type& b);
int all_pieces_joined();
int piece_hit_test(int k);
int topmost_piece_at_mouse();
void raise_piece(int k);
void raise_piece_or_group(int k);
void align_group(int group, const piece_type& anchor);
void snap_dropped_piece();
void add_sparkle(const piece_type& p1, const piece_type& p2);
void jigsaw_board_click();
void carry_step();

// ---- Drawing, sparkles and completion (board.cpp) ---------------------------------------------

extern Image frame_image;         // the gilded frame over the finished picture
extern Image sparkle_image;
extern std::array<piece_anim_type, max_pieces + 1> piece_anims;
extern Sound music_sound;
extern Channel music_channel;
extern int completed;             // 1 once the completion sequence has run for this jigsaw

void draw_jigsaw_board();
void draw_picture_frame();
void draw_sparkles();
int completion_due();             // every piece joined, the sparkles gone, not yet completed
void puzzle_complete();
void fly_pieces_home();
void solve_jigsaw();
void snap_all_home();
void stop_music();

// ---- The game's own framework variants (variants.cpp) -----------------------------------------

// The message-box font: the framework's slot, holding Tahoma 18 in this game.
inline Font& font18 = ::font24;

void play_click_unchecked();
void play_magic_unchecked();      // nothing calls it
// The framework's button click, with this game's click sound.
std::string click_button();
void message_box_centred(const std::string& text);   // "" shows status_message
[[noreturn]] void fatal_error_centred(const std::string& text);
// Nothing calls these three.
void save_screen_thumbnail(const std::string& path, float scale, int width, int height);
std::string drop_last_char(const std::string& text);
void shuffle_int_array(std::span<int> array, int n);   // elements 1..n of array

// ---- Main program (main_program.cpp) ----------------------------------------------------------

constexpr int shortcut_key = '9';   // pressed three times in a row, it solves the jigsaw
extern int shortcut_presses;

// The start-up of fitwell_main, up to its event loop (tests start the game with it).
void start_fitwell();
void fitwell_main();

// What main() hands to program_entry.
inline void main_program() { fitwell_main(); }

}  // namespace fitwell
