// Lumera's picture chooser: the pictures of a folder as a grid of framed thumbnails on dark
// blue, and the "New Puzzle" button's action.
#include "framework.h"
#include "lumera.h"

#include <array>
#include <string>

namespace lumera {

namespace {

// Exactly ".png", ".jpg" or ".bmp" at the end: upper-case endings, ".jpeg", "." and ".." are
// not pictures.
bool has_picture_ending(const std::string& name) {
    const std::string ending = RightChars(name, 4);
    return ending == ".png" || ending == ".jpg" || ending == ".bmp";
}

// A picture that does not load would make nine layers that can never be picked up, and one
// larger than the screen would make the captures reach past the back buffer: neither is offered.
bool usable(const Image& img) {
    return img && GetImageWidth(img) <= 800 && GetImageHeight(img) <= 600;
}

void please_wait() {
    message_box("please wait", 0);
    PresentFrame(-1);
}

}  // namespace

std::string choose_pic(const std::string& folder) {
    please_wait();
    const Directory dir = OpenDirectory("images/" + folder);
    if (!dir) fatal_error("Unable to find a picture");
    std::array<choose_pic_type, max_pictures + 1> pics;
    int n = 0;
    for (std::string name = NextDirectoryEntry(dir); !name.empty() && n < max_pictures;
         name = NextDirectoryEntry(dir)) {
        if (!has_picture_ending(name)) continue;
        Image img = LoadImageFile("images/" + folder + "/" + name, 0);
        if (!usable(img)) continue;
        ++n;
        pics[n].name = name;
        pics[n].img = img;
    }
    CloseDirectory(dir);
    if (n == 0) fatal_error("Unable to find a picture");
    if (n == 1) {   // nothing to choose
        please_wait();
        return pics[1].name;
    }

    const int g = n <= 9 ? 3 : 6;
    const int cw = DisplayWidth() / g;
    const int ch = DisplayHeight() / g;
    for (int j = 1; j <= n; ++j) {
        choose_pic_type& p = pics[j];
        p.x = (j - 1) % g * cw;
        p.y = (j - 1) / g * ch;
        const float fx = static_cast<float>(cw) / static_cast<float>(GetImageWidth(p.img) + 10);
        const float fy = static_cast<float>(ch) / static_cast<float>(GetImageHeight(p.img) + 10);
        p.f = fx < fy ? fx : fy;
        p.w = TruncToInt(GetImageWidth(p.img) * p.f);
        p.h = TruncToInt(GetImageHeight(p.img) * p.f);
    }

    std::string result;
    auto draw_pictures = [&] {
        SetClearColor(0, 0, 128);
        ClearScreen();
        for (int j = 1; j <= n; ++j) {
            const choose_pic_type& p = pics[j];
            const int dx = (cw - p.w) / 2;
            const int dy = (ch - p.h) / 2;
            SetDrawScale(p.f, p.f);
            DrawImageFrame(p.img, static_cast<float>(p.x + dx), static_cast<float>(p.y + dy));
            SetDrawScale(1, 1);
            draw_frame_inside(p.x + dx, p.y + dy, p.w + 1, p.h + 1, 2);
        }
    };

    // Escape ends the game, not the choice.
    loop_head head{.draw = draw_pictures, .close_test = 0, .standard = 0};
    while (result.empty()) {
        const loop_event event = next_loop_event(head);
        if (event.id != EventMouseDown || event.own == 0) continue;
        // The whole cell counts; a click on a shared edge goes to the earlier picture.
        for (int j = 1; j <= n && result.empty(); ++j)
            if (mouse_in_rect(pics[j].x, pics[j].y, pics[j].x + cw, pics[j].y + ch))
                result = pics[j].name;
    }
    please_wait();
    return result;
}

void new_puzzle() {
    const std::string name = choose_pic("lumera");
    if (name == picture_name) return;   // the same picture: the puzzle stays as it was
    picture_name = name;
    setup_puzzle();
}

}  // namespace lumera
