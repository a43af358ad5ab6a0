// The record of each frame's draws into the back buffer, which lets a frame that repeats the one
// before it go undrawn and unsent: most frames of a game waiting for the player are the last one
// again, at the full frame rate.
//
// A frame counts as a repeat when it begins by covering the whole buffer (a clear, or an opaque
// picture laid over all of it), so that what it leaves does not depend on what was there, and
// then makes the same draws as the frame before, one for one, under the same state: same call,
// coordinates, colour, mode, opacity, transform and clip, same text and font, same picture
// contents. While a frame's draws repeat the last frame's they are put off; the first one that
// differs, or anything that needs the pixels, makes them all from the frame's start.
#pragma once

#include "image_data.h"
#include "renderer.h"

#include <cstdint>
#include <string>

namespace render {

// One drawing call with all it depends on.
struct Draw {
    enum class Kind : std::uint8_t { clear, rect, line, oval, text, image };
    Kind kind = Kind::clear;
    DrawState state;
    ClipSetting clip;
    float x = 0, y = 0, x2 = 0, y2 = 0;   // rect and oval: x, y, width, height; line: both ends
    // Text: the string in the font, known by its serial; the pointer is used only while put off.
    std::string text;
    FontData* font = nullptr;
    std::uint64_t font_serial = 0;
    // Image: the frame, known by its contents' serial, and how the image places and samples it.
    const ImageData* image = nullptr;
    int frame = 0;
    std::uint64_t frame_serial = 0;
    int width = 0, height = 0, flags = 0, handle_x = 0, handle_y = 0;

    static Draw shape(Kind kind, float x, float y, float x2, float y2);
    static Draw text_in(FontData& font, const std::string& text, float x, float y);
    static Draw image_frame(const ImageData& image, int frame, float x, float y);
    bool same_as(const Draw& other) const;
};

// Draws d under the current state and clip, now or, while the frame repeats the last one, when
// it stops repeating (or never, when the whole frame repeats).
void draw(Draw d);

// Makes the draws put off, before the back buffer's pixels are read.
void catch_up();
// The same, and forgets what the frames drew: the back buffer may be written by other means, so
// the next frame is drawn whatever it repeats.
void forget_frames();
// The back buffer was made anew: forgets the frames, and no frame is under way.
void new_back_buffer();
// Ends the frame being presented: true when it repeated the frame before draw for draw, so that
// nothing was drawn and the back buffer holds what it held at the last end_frame.
bool end_frame();
// Called as a font or image goes: a draw put off that uses it is made while it still can be.
void releasing(std::uint64_t put_off_in);

// The drawing operations themselves, under the current state and clip.
void clear_now();
void fill_rect_now(float x, float y, float width, float height);
void line_now(float x1, float y1, float x2, float y2);
void oval_now(float x, float y, float width, float height);
void text_now(FontData& font, const std::string& text, float x, float y);
void image_now(const ImageData& image, int frame, float x, float y);

}  // namespace render
