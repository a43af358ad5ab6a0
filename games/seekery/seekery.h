// Seekery, the picture-search game: the objects with their pictures and places, the target
// whose name is shown, the count found, the scene's fonts, and the game's routines.
#pragma once

#include "platform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace seekery {

// ---- The objects and the search (rules.cpp) ---------------------------------------------------

struct seekery_type {
    Image img;            // the object's picture, masked and filtered
    Image glow;           // the glow of the same file name; targets only
    std::string name;     // the file name without ".png", shown to the player
    int x = 0, y = 0;     // top-left corner on screen
    int visible = 0;      // 1 while shown, 0 once found
};

constexpr std::uint8_t num_objects = 71;
constexpr std::uint8_t num_targets = 40;   // the last 40 entries; the first 31 are decoys
constexpr int first_target = num_objects - num_targets + 1;

constexpr int play_width = 1024, play_height = 640;
constexpr int grid_rows = 5, grid_columns = 8;
constexpr int grid_column_step = 128, grid_row_step = 133;
constexpr int glow_offset = 35;

inline const std::string objects_folder = "images/seekery/objects/";
inline const std::string glow_folder = "images/seekery/glow/";

// Entries 1..71; entry 0 stays empty.
extern std::vector<std::shared_ptr<seekery_type>> seekery_objects;
extern std::uint8_t current_target;   // the entry (32..71) whose name is shown
extern std::uint8_t targets_found;    // 0..40

void make_seekery_objects();   // the 71 records, empty
// Which folder entry each object 1..71 takes: 1..71 shuffled (element 0 unused).
std::vector<std::uint8_t> shuffled_object_order();
void lay_out_objects();        // decoys scattered, targets on a shuffled grid; the first is named
void handle_object_click();    // a click on the play area: a find with its glow, or a miss
int next_target();             // the next visible target becomes current; 0 when none is left

// ---- The scene and the main program (screen.cpp, main_program.cpp) ---------------------------

extern Font name_font;
extern int help_shown;
extern int click_pending;      // a left click on no button, handled on the next pass

// The start-up of seekery_main, up to its event loop (tests start the game with it).
void start_seekery();
void seekery_main();
void seekery_frame_step();     // the scene, then a pending click
void seekery_draw_scene();     // the whole frame but the pointer
void seekery_help();
// A find: the glow over the scene drawn just before, shown for half a second.
void show_find_glow(const seekery_type& target);
void seekery_setup();          // the 71 records and the two buttons
void load_objects();           // reads the folder, loads the pictures, lays them out

inline void main_program() { seekery_main(); }

}  // namespace seekery
