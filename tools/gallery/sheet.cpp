// The gallery's contact sheet: one row per game (each <game>.txt of the folder, in name order),
// its screens <game>-<state>.png a quarter size in the order listed, each named below it,
// written as sheet.png in the same folder.
#include "assets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game and a state together give a picture's file name: "seekery" and "glow" make
// seekery-glow.png.
struct Row {
    std::string game;
    std::vector<std::string> states;
};

std::vector<Row> rows_of(const fs::path& folder) {
    std::vector<Row> rows;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Only the lists count here; the pictures, and a sheet.png from an earlier run, are passed
        // over.
        if (entry.path().extension() != ".txt") continue;
        Row row{entry.path().stem().string(), {}};
        std::ifstream list(entry.path());
        for (std::string state; std::getline(list, state);)
            if (!state.empty()) row.states.push_back(state);
        // A list without a single state would give a heading over an empty row, so it is dropped.
        if (!row.states.empty()) rows.push_back(row);
    }
    // A directory is walked in no particular order, so the sort is what keeps the sheet's rows the
    // same from run to run.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.game < b.game; });
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENS_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    const std::vector<Row> rows = rows_of(folder);
    if (rows.empty()) {
        std::fprintf(stderr, "sheet: no games listed in %s\n", folder.c_str());
        return 1;
    }
    size_t columns = 1;
    // The longest row sets the sheet's width; shorter rows leave their right-hand cells empty.
    for (const Row& row : rows) columns = std::max(columns, row.states.size());

    constexpr int shot_w = 200, shot_h = 150, gap = 10, label_h = 18, heading_h = 24;
    // A cell is 210 pixels wide and a row 24 + 150 + 18 + 10 = 202 high. Three games with at most
    // four screens make a sheet of 850 by 616.
    constexpr int cell_w = shot_w + gap, row_h = heading_h + shot_h + label_h + gap;
    const int width = gap + static_cast<int>(columns) * cell_w;
    const int height = gap + static_cast<int>(rows.size()) * row_h;
    assets::Picture sheet(width, height, assets::argb(255, 28, 30, 38));
    assets::begin_drawing(sheet);
    int failures = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = gap + static_cast<int>(r) * row_h;
        SelectFont(nullptr);
        SetDrawColor(240, 226, 170);
        DrawTextAt(rows[r].game, static_cast<float>(gap), static_cast<float>(top + 4));
        for (size_t i = 0; i < rows[r].states.size(); ++i) {
            const int x = gap + static_cast<int>(i) * cell_w, y = top + heading_h;
            const fs::path shot = folder / (rows[r].game + "-" + rows[r].states[i] + ".png");
            Image image = LoadImageFile(shot.string(), ImageFiltered);
            // An unreadable picture leaves its cell blank and unlabelled. The others keep their
            // places, as x comes from the index, and the failure shows in the exit status.
            if (!image) {
                std::fprintf(stderr, "sheet: cannot read %s\n", shot.c_str());
                ++failures;
                continue;
            }
            // Every screen fits its cell whatever its size, keeping its proportions.
            const float scale = std::min(static_cast<float>(shot_w) / GetImageWidth(image),
                                         static_cast<float>(shot_h) / GetImageHeight(image));
            SetDrawColor(255, 255, 255);
            // A screen of 800 by 600 gets the scale 0.25 and fills the cell; one of 1000 by 500
            // gets 0.2 and covers 200 by 100.
            SetDrawScale(scale, scale);
            DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y));
            // The scale goes back to 1 so that it does not carry over to what is drawn next.
            SetDrawScale(1, 1);
            SetDrawColor(200, 206, 220);
            DrawTextAt(rows[r].states[i], static_cast<float>(x), static_cast<float>(y + shot_h + 3));
        }
    }
    assets::end_drawing();
    const fs::path out = folder / "sheet.png";
    // The sheet is written even when some pictures could not be read.
    assets::write_png(sheet, out.string());
    std::printf("%s\n", out.c_str());
    return failures == 0 ? 0 : 1;
}
