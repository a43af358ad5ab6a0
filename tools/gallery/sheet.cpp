// The gallery's contact sheet: every <game>-<state>.png of a folder, a quarter size, in rows
// under their names, written as sheet.png in the same folder.
#include "assets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENS_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png" && entry.path().filename() != "sheet.png")
            shots.push_back(entry.path());
    std::sort(shots.begin(), shots.end());
    if (shots.empty()) {
        std::fprintf(stderr, "sheet: no screens in %s\n", folder.c_str());
        return 1;
    }

    constexpr int columns = 5, cell_w = 264, cell_h = 218, scale_div = 4, label_h = 20;
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    assets::Picture sheet(columns * cell_w + 8, rows * cell_h + 8, assets::argb(255, 28, 30, 38));
    assets::begin_drawing(sheet);
    for (size_t i = 0; i < shots.size(); ++i) {
        const int x = 8 + static_cast<int>(i % columns) * cell_w;
        const int y = 8 + static_cast<int>(i / columns) * cell_h;
        Image shot = LoadImageFile(shots[i].string(), 0);
        if (!shot) {
            std::fprintf(stderr, "sheet: cannot read %s\n", shots[i].c_str());
            continue;
        }
        const float scale = 1.0f / scale_div * std::min(1.0f, 1024.0f / GetImageWidth(shot));
        SetDrawColor(255, 255, 255);
        SetDrawScale(scale, scale);
        DrawImageFrame(shot, static_cast<float>(x), static_cast<float>(y));
        SetDrawScale(1, 1);
        SelectFont(nullptr);
        SetDrawColor(220, 224, 235);
        DrawTextAt(shots[i].stem().string(), static_cast<float>(x), static_cast<float>(y + cell_h - label_h - 6));
    }
    assets::end_drawing();
    const fs::path out = folder / "sheet.png";
    assets::write_png(sheet, out.string());
    std::printf("%s\n", out.c_str());
    return 0;
}
