// Copies made on the back buffer: the whole screen, a mirrored image and an image turned by a
// quarter, half or three-quarter turn. The screen is saved first and put back; nothing is
// presented, so the player sees none of it.
#include "framework.h"

namespace {

constexpr int work_x = 400, work_y = 300;   // the centre of an 800 x 600 screen
constexpr int plain_flags = ImageDefault;   // -1: every flag, dynamic among them
constexpr int checked_flags = ImageMasked | ImageDynamic;

Image make_image(int width, int height, bool checked) {
    Image image = CreateBlankImage(width, height, 1, checked ? checked_flags : plain_flags);
    if (checked && !image) ExitProgram();
    return image;
}

Image grab(bool checked) {
    Image image = make_image(DisplayWidth(), DisplayHeight(), checked);
    CaptureToImage(image, 0, 0, 0);
    return image;
}

// The saved screen goes back over black, so its pure black (transparent in the masked copy)
// comes back black.
void restore(const Image& saved) {
    ClearScreen();
    DrawImageFrame(saved, 0, 0, 0);
}

Image flip(const Image& image, const std::string& direction, bool checked) {
    const Image saved = grab(checked);
    SetClearColor(0, 0, 0);
    ClearScreen();
    const int w = GetImageWidth(image), h = GetImageHeight(image);
    int cx = 0, cy = 0;
    if (direction == "h") {
        SetDrawTransform(0, -1, 1);
        cx = work_x - w;
        cy = work_y;
    } else if (direction == "v") {
        SetDrawTransform(0, 1, -1);
        cx = work_x;
        cy = work_y - h;
    }
    Image result = make_image(w, h, checked);
    DrawImageFrame(image, work_x, work_y, 0);
    CaptureToImage(result, cx, cy, 0);
    SetDrawTransform(0, 1, 1);
    restore(saved);
    return result;
}

Image rotate(const Image& image, int degrees, bool checked) {
    const Image saved = grab(checked);
    SetClearColor(0, 0, 0);
    ClearScreen();
    const int w = GetImageWidth(image), h = GetImageHeight(image);
    int rw = 0, rh = 0, cx = 0, cy = 0;
    switch (degrees) {
        case 90: rw = h; rh = w; cx = work_x - h; cy = work_y; break;
        case 180: rw = w; rh = h; cx = work_x - w; cy = work_y - h; break;
        case 270: rw = h; rh = w; cx = work_x; cy = work_y - w; break;
        default: break;
    }
    Image result = make_image(rw, rh, checked);
    SetDrawRotation(static_cast<float>(degrees));
    DrawImageFrame(image, work_x, work_y, 0);
    CaptureToImage(result, cx, cy, 0);
    SetDrawRotation(0);
    restore(saved);
    return result;
}

}  // namespace

Image grab_screen() { return grab(false); }
Image grab_screen_checked() { return grab(true); }
Image flip_image(const Image& image, const std::string& direction) {
    return flip(image, direction, false);
}
Image flip_image_checked(const Image& image, const std::string& direction) {
    return flip(image, direction, true);
}
Image rotate_image(const Image& image, int degrees) { return rotate(image, degrees, false); }
Image rotate_image_checked(const Image& image, int degrees) {
    return rotate(image, degrees, true);
}
