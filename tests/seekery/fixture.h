// Seekery test support: program folders with object pictures of chosen sizes and names, and a
// run of the main program on them (the known layout's draws are in layout.h).
#pragma once

#include "assets.h"
#include "error_screen.h"
#include "framework.h"
#include "headless.h"
#include "seekery/layout.h"
#include "seekery.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace seekery_test {

namespace fs = std::filesystem;
using namespace seekery;

// A picture file in a fixture's object folder: a square of colour, optionally with a
// transparent hole, or a file that is not a picture at all.
struct Picture {
    std::string file;
    int width = 120, height = 120;
    int hole = 0;            // a transparent square of this size at (40, 40)
    bool broken = false;     // not a picture
    bool glow = true;        // a glow of the same name beside it
};

// The object folder of a fixture program folder that has the shared data too.
inline fs::path fixture_folder(const std::vector<Picture>& pictures, bool with_objects = true) {
    const fs::path from = PARLOUR_DATA_DIR;
    const fs::path folder = fs::temp_directory_path() / ("parlour_seekery_" + std::to_string(getpid()));
    fs::remove_all(folder);
    for (const char* sub : {"images", "fonts", "sounds"}) {
        fs::create_directories(folder / sub);
        for (const auto& entry : fs::directory_iterator(from / sub))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / sub / entry.path().filename());
    }
    if (!with_objects) return folder;
    fs::create_directories(folder / objects_folder);
    fs::create_directories(folder / glow_folder);
    int shade = 0;
    for (const Picture& p : pictures) {
        if (p.broken) {
            std::FILE* f = std::fopen((folder / objects_folder / p.file).c_str(), "w");
            std::fputs("not a picture", f);
            std::fclose(f);
        } else {
            shade = (shade + 37) % 200;
            assets::Picture pic(p.width, p.height, assets::argb(255, 55 + shade, 200 - shade / 2, 90));
            for (int y = 40; y < 40 + p.hole; ++y)
                for (int x = 40; x < 40 + p.hole; ++x) pic.at(x, y) = 0;
            assets::write_png(pic, (folder / objects_folder / p.file).string());
        }
        if (p.glow) assets::write_png(assets::Picture(p.width + 70, p.height + 70, assets::argb(120, 255, 240, 200)),
                                      (folder / glow_folder / p.file).string());
    }
    return folder;
}

// Pictures o01.png .. oNN.png, 120 x 120.
inline std::vector<Picture> numbered(int count) {
    std::vector<Picture> pictures;
    for (int i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "o%02d.png", i);
        pictures.push_back({name});
    }
    return pictures;
}

// Runs the main program on the fixture folder (from a fresh machine) with the script given;
// error_output receives what it wrote on the error output.
inline headless::RunResult play_in(const fs::path& folder, const std::function<void()>& script,
                                   std::string* error_output = nullptr) {
    headless::set_program_folder(folder.string());
    headless::reset();
    script();
    ::testing::internal::CaptureStderr();
    const headless::RunResult result = headless::run([] {
        StartRuntimeModule();
        fs::current_path(ProgramFolder());
        seekery::main_program();
    });
    const std::string written = ::testing::internal::GetCapturedStderr();
    if (error_output) *error_output = written;
    return result;
}


}  // namespace seekery_test
