// The display: the mode list, opening a window or full screen, presenting paced frames, and
// the desktop's refresh rate answered in place of the system's device calls.
#include "backend.h"
#include "platform.h"
#include "render/frame_memo.h"
#include "render/target.h"

#include <cstdint>

std::string ApplicationTitle;

struct DisplayData {
    int width = 0, height = 0, depth = 0, rate = 0;
    bool fullscreen = false;
};

namespace {

DisplayData current;   // what the last OpenDisplay opened; all zero before

constexpr int fallback_rate = 60;   // paces frames when the display was opened without a rate

// Sleeps until the next frame slot: slots lie at whole multiples of 1000 / rate ms, so frames
// keep the rate on average whatever time was spent drawing.
void wait_for_next_frame_slot() {
    const std::int64_t rate = current.rate > 0 ? current.rate : fallback_rate;
    const std::int64_t now = backend::now_ms();
    const std::int64_t slot = now * rate / 1000 + 1;
    const std::int64_t due = (slot * 1000 + rate - 1) / rate;
    if (due > now) backend::sleep_ms(static_cast<int>(due - now));
}

bool mode_listed(int width, int height) {
    for (const DisplayMode& mode : backend::list_modes())
        if (mode.width == width && mode.height == height) return true;
    return false;
}

}  // namespace

std::vector<DisplayMode> ListDisplayModes() { return backend::list_modes(); }

Display OpenDisplay(int width, int height, int depth, int rate, int /*flags*/) {
    if (width <= 0 || height <= 0) return nullptr;
    bool fullscreen = depth != 0 && mode_listed(width, height);
    backend::set_title(ApplicationTitle);
    render::resize_back_buffer(width, height);
    // A full screen the backend refuses falls back to a window of the same size.
    if (fullscreen && !backend::open_display(width, height, true)) fullscreen = false;
    if (!fullscreen && !backend::open_display(width, height, false)) return nullptr;
    current = {width, height, fullscreen ? depth : 0, rate, fullscreen};
    return std::make_shared<DisplayData>(current);
}

int DisplayWidth() { return current.width; }
int DisplayHeight() { return current.height; }
int DisplayDepth() { return current.depth; }
int DisplayRefreshRate() { return current.rate; }
bool DisplayHidden() { return backend::display_hidden(); }

void PresentFrame(int sync) {
    const bool repeated = render::end_frame();
    const render::Surface& buffer = render::drawn_back_buffer();
    if (buffer.pixels && buffer.width > 0 && buffer.height > 0)
        backend::present(buffer.pixels, buffer.width, buffer.height, repeated);
    // Both the paced and the vertical-blank form wait for the next slot: the software display
    // has no blank of its own to wait for.
    if (sync != 0) wait_for_next_frame_slot();
    backend::pump();
}

void HideMousePointer() { backend::hide_pointer(); }

void SelectGraphicsDriver(int /*driver*/, int /*flags*/) {}

DesktopWindow GetDesktopWindow() { return 1; }

DeviceContext GetDC(DesktopWindow /*window*/) { return backend::desktop_rate() < 0 ? 0 : 1; }

int GetDeviceCaps(DeviceContext dc, int index) {
    if (dc == 0 || index != VREFRESH) return 0;
    const int rate = backend::desktop_rate();
    return rate > 0 ? rate : 0;
}

void ReleaseDC(DesktopWindow /*window*/, DeviceContext /*dc*/) {}
