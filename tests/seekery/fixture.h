// Seekery test support: random draws that leave the shuffles as they are, program folders with
// object pictures of chosen sizes and names, and the error screen's message.
#pragma once

#include "assets.h"
#include "framework.h"
#include "headless.h"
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

// Equal pairs for both shuffles, so entry i is the i-th picture of the listing and target
// 31 + k lies on grid place k; the decoys go where the draws given put them.
inline std::vector<int> unshuffled(const std::vector<int>& decoy_places) {
    std::vector<int> draws(2 * num_objects * num_objects, 1);
    draws.insert(draws.end(), decoy_places.begin(), decoy_places.end());
    draws.insert(draws.end(), 2 * num_targets * num_targets, 1);
    return draws;
}
// Decoys spread over the play area.
inline std::vector<int> spread_decoys() {
    std::vector<int> places;
    for (int i = 1; i < first_target; ++i) places.insert(places.end(), {1 + (379 * i) % 900, 1 + (211 * i) % 515});
    return places;
}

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

// The error screen: the message box, centred, is as wide as the message plus its margins.
inline void expect_error_screen(const std::string& message) {
    const headless::Frame& f = headless::last_frame();
    ASSERT_GT(f.width, 0) << message;
    SelectFont(font24);
    const int width = MeasureTextWidth(message + " - press any key");
    int left = -1;
    for (int x = 0; x < f.width && left < 0; ++x)
        if ((f.at(x, f.height / 2) & 0xFFFFFF) != 0) left = x;
    EXPECT_EQ(left, f.width / 2 - width / 2 - 12) << message;
}

}  // namespace seekery_test
