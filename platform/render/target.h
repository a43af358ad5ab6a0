// Where the renderer draws: the display's back buffer, or a picture in memory (the asset tool
// draws its art with the same operations, without opening a display).
#pragma once

#include <cstdint>

namespace render {

struct Surface {
    std::uint32_t* pixels = nullptr;   // 0xAARRGGBB, straight alpha, rows packed
    int width = 0, height = 0;
};

// Directs every drawing operation (and CaptureToImage) to surface; nullptr restores the back
// buffer. The clip rectangle is reset to the whole target.
void set_target(Surface* surface);

// The display's back buffer, owned by the renderer: OpenDisplay sizes it (black), PresentFrame
// hands it to the backend. Before any display opens it is empty (0 x 0).
void resize_back_buffer(int width, int height);
// The back buffer with every draw so far made. Whoever holds it may change its pixels, so the
// next frame is drawn in full even if it repeats the last one (frame_memo.h).
Surface& back_buffer();
// The same for presenting, after end_frame: it leaves the record of frames as it is.
const Surface& drawn_back_buffer();

}  // namespace render
