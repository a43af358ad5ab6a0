// Fitwell's jigsaw folders: the scan of jigsaw/, the thumbnail chooser, the new-puzzle command,
// the loading of a folder's piece list and piece images, and the four trays round the picture.
#include "fitwell.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace fitwell {

std::string jigsaw_name, jigsaw_path;
int grid_rows = 0, grid_cols = 0;
colour_type background_colour;
img_type preview;
Image chooser_background;

namespace {

[[noreturn]] void refuse_jigsaw() { fatal_error_centred("Unable to find a jigsaw"); }

void please_wait() {
    message_box_centred("please wait");
    PresentFrame(-1);
}

void play_buttons() {
    set_buttons_active("exit", 0);
    set_buttons_active("choose|picture", 1);
}

// The last max_offered sub-folders of jigsaw/ that hold a tn.png, in listing order.
std::vector<std::string> offered_jigsaws() {
    const std::string folder = ProgramFolder() + "/jigsaw";
    const Directory dir = OpenDirectory(folder);
    if (!dir) refuse_jigsaw();
    std::vector<std::string> names;
    for (std::string entry = NextDirectoryEntry(dir); !entry.empty(); entry = NextDirectoryEntry(dir)) {
        if (PathKind(folder + "/" + entry) != 2) continue;
        const Stream thumbnail = OpenFileForReading(folder + "/" + entry + "/tn.png");
        if (!thumbnail) continue;
        CloseFileStream(thumbnail);
        if (static_cast<int>(names.size()) == max_offered) names.erase(names.begin());
        names.push_back(entry);
    }
    CloseDirectory(dir);
    return names;
}

// The thumbnails in a grid of 3 x 3 (up to nine) or 6 x 6 cells on the chooser's background,
// until one is clicked.
std::string pick_from_grid(const std::vector<std::string>& names) {
    if (!chooser_background) chooser_background = load_required_image("images/bgd.jpg", 0);
    const int count = static_cast<int>(names.size());
    const int s = count <= 9 ? 1 : 2;
    const int across = 3 * s, cell_w = 266 / s, cell_h = 200 / s;
    std::vector<Image> thumbnails;
    for (const std::string& name : names)
        thumbnails.push_back(LoadImageFile(ProgramFolder() + "/jigsaw/" + name + "/tn.png", 0));
    auto cell_left = [&](int k) { return 114 + k % across * cell_w; };
    auto cell_top = [&](int k) { return 86 + k / across * cell_h; };

    while (true) {
        DrawImageFrame(chooser_background, 0, 0);
        SetDrawScale(1.0f / static_cast<float>(s), 1.0f / static_cast<float>(s));
        for (int k = 0; k < count; ++k) DrawImageFrame(thumbnails[k], cell_left(k), cell_top(k));
        SetDrawScale(1, 1);
        draw_buttons();
        draw_pointer();
        PresentFrame(-1);
        WaitNextEvent();
        const int data = CurrentEventData();
        switch (CurrentEventId()) {
            case EventCloseRequest:
                ExitProgram();
            case EventKeyDown:
                if (data == KeyEscape) ExitProgram();
                break;
            case EventMouseDown:
                if (data != 1) break;
                if (!click_button().empty()) ExitProgram();   // only "exit" is active here
                // A click on the line two cells share goes to the earlier one.
                for (int k = 0; k < count; ++k)
                    if (mouse_in_rect(cell_left(k), cell_top(k), cell_left(k) + cell_w, cell_top(k) + cell_h))
                        return names[k];
                break;
            default:
                break;
        }
    }
}

// One number a line; every line past the end reads as 0.
int read_number(const Stream& list) { return StringToInt(ReadTextLine(list)); }

struct home_type {
    int x = 0, y = 0;   // from the picture area's top-left corner
};

// The folder's pieces.txt, read whole before any of it is used.
struct piece_list {
    int rows = 0, cols = 0;
    std::array<home_type, max_pieces + 1> homes;
    colour_type background{0, 0, 77};
};

bool home_on_screen(const home_type& home) {
    return home.x >= -area_x && home.x < screen_w - area_x && home.y >= -area_y && home.y < screen_h - area_y;
}

// A list the jigsaw cannot be played from is refused: a damaged file, a grid other than
// max_pieces cells (the bounds also keep the product from overflowing), or a home off the
// screen, where no piece could ever be put.
piece_list read_piece_list() {
    const Stream stream = OpenFileForReading(jigsaw_path + "\\pieces.txt");
    if (!stream) refuse_jigsaw();
    piece_list list;
    list.rows = read_number(stream);
    list.cols = read_number(stream);
    if (list.rows < 1 || list.rows > max_pieces || list.cols < 1 || list.cols > max_pieces ||
        list.rows * list.cols != max_pieces)
        refuse_jigsaw();
    read_number(stream);   // the cell size, which the pictures themselves give
    read_number(stream);
    for (int k = 1; k <= max_pieces; ++k) {
        list.homes[k].x = read_number(stream);
        list.homes[k].y = read_number(stream);
    }
    if (StreamAtEnd(stream) == 0) {
        list.background.r = read_number(stream);
        list.background.g = read_number(stream);
        list.background.b = read_number(stream);
    }
    const bool damaged = StreamDamaged(stream) != 0;
    CloseFileStream(stream);
    if (damaged || !std::all_of(list.homes.begin() + 1, list.homes.end(), home_on_screen)) refuse_jigsaw();
    return list;
}

}  // namespace

void create_jigsaw_buttons() {
    add_button30("exit", "exit", 924, 718, 1, 0);
    add_button30("picture", "picture", 132, 40, 0, 1);
    add_button30("choose", "new puzzle", 132, 90, 0, 1);
}

void choose_jigsaw() {
    jigsaw_name = "";
    const std::vector<std::string> names = offered_jigsaws();
    if (names.empty()) refuse_jigsaw();
    jigsaw_name = names.size() == 1 ? names.front() : pick_from_grid(names);
    SetDrawScale(1, 1);
    please_wait();
}

void new_jigsaw_command() {
    const std::string previous = jigsaw_name;
    please_wait();
    set_buttons_active("exit", 1);
    set_buttons_active("choose|picture", 0);
    choose_jigsaw();
    if (jigsaw_name != previous)
        load_jigsaw();
    else
        play_buttons();   // the same jigsaw: the board stays as it was
}

void load_jigsaw() {
    jigsaw_path = "jigsaw/" + jigsaw_name;
    preview.img = LoadImageFile(jigsaw_path + "\\tn.png", 0);
    if (!preview.img) refuse_jigsaw();
    CenterImageHandle(preview.img);
    preview.x = GetImageWidth(preview.img) / 2;
    preview.y = GetImageHeight(preview.img) / 2;
    preview.visible = 0;

    const piece_list list = read_piece_list();
    grid_rows = list.rows;
    grid_cols = list.cols;
    piece_count = list.rows * list.cols;
    snap_tolerance = (370 - piece_count) / 7;
    shuffle_stacking_order();
    load_piece_images();
    for (int k = 1; k <= piece_count; ++k) {
        piece_type& p = pieces[k];
        p.x0 = list.homes[k].x + area_x;
        p.y0 = list.homes[k].y + area_y;
        scatter_piece(p);
        p.gp = 0;
    }
    arrange_trays();
    background_colour = list.background;
    next_group = 0;
    carried_piece = 0;
    completed = 0;
    status_message = "";
    play_buttons();
}

void load_piece_images() {
    // One 1.bmp makes every piece a BMP.
    const std::string ending = LoadImageFile(jigsaw_path + "\\1.bmp", ImageDefault) ? ".bmp" : ".png";
    for (int r = 1; r <= grid_rows; ++r)
        for (int c = 1; c <= grid_cols; ++c) {
            piece_type& p = pieces[piece_number_at(r, c)];
            p.img = LoadImageFile(jigsaw_path + "\\" + IntToString(piece_number_at(r, c)) + ending, ImageMasked);
            // A piece without a picture could never be picked up, so the jigsaw would never end.
            if (!p.img) refuse_jigsaw();
            CenterImageHandle(p.img);
            p.n = piece_number_at(r - 1, c);
            p.e = piece_number_at(r, c + 1);
            p.w = piece_number_at(r, c - 1);
            p.s = piece_number_at(r + 1, c);
        }
}

int piece_number_at(int row, int column) {
    if (row < 1 || row > grid_rows || column < 1 || column > grid_cols) return 0;
    return (row - 1) * grid_cols + column;
}

void scatter_piece(piece_type& piece) {
    const int hw = GetImageWidth(piece.img) / 2, hh = GetImageHeight(piece.img) / 2;
    piece.x = RandomInRange(hw, 800 - hw);
    piece.y = RandomInRange(hh, 600 - hh);
}

void shuffle_stacking_order() {
    for (int i = 1; i <= piece_count; ++i) stacking_order[i] = i;
    for (int k = 0; k < 1000; ++k) {
        const int i = RandomInRange(1, piece_count);
        const int j = RandomInRange(1, piece_count);
        std::swap(stacking_order[i], stacking_order[j]);
    }
}

namespace {

// The piece at stacking position pos, placed by its top-left corner.
piece_type& place_at(int pos, int left, int top) {
    piece_type& p = pieces[stacking_order[pos]];
    p.x = left + GetImageWidth(p.img) / 2;
    p.y = top + GetImageHeight(p.img) / 2;
    return p;
}

// A tray of two rows laid rightwards from (left, top); the second row starts after position
// break_after, below the tallest piece of the first.
void lay_rows(int first, int last, int break_after, int left, int top) {
    int cx = left, cy = top, tallest = 0;
    for (int pos = first; pos <= last; ++pos) {
        const piece_type& p = place_at(pos, cx, cy);
        const int w = GetImageWidth(p.img), h = GetImageHeight(p.img);
        tallest = std::max(tallest, h);
        cx += 2 * (w / 2) + 3;
        if (pos == break_after) {
            cx = left;
            cy += tallest;
        }
    }
}

}  // namespace

void arrange_trays() {
    // Right: two columns of four downwards; the second starts the widest of the first across.
    int cx = 781, cy = 195, widest = 0;
    for (int pos = 1; pos <= 8; ++pos) {
        const piece_type& p = place_at(pos, cx, cy);
        widest = std::max(widest, GetImageWidth(p.img));
        cy += GetImageHeight(p.img) + 3;
        if (pos == 4) {
            cx += widest;
            cy = 195;
        }
    }
    lay_rows(9, 24, 16, 269, 0);     // top
    lay_rows(25, 44, 34, 60, 576);   // bottom
    // Left: one column of four.
    cy = 205;
    for (int pos = 45; pos <= 48; ++pos) {
        const piece_type& p = place_at(pos, 100, cy);
        cy += 2 * (GetImageHeight(p.img) / 2) + 3;
    }
}

}  // namespace fitwell
