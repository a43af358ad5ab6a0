// Program entry, the start of the platform services, the display-mode choice and the prologue
// steps that every game's main program calls in its own order.
#include "framework.h"

// Takes a program from its entry to the point where its event loop can start. program_entry runs
// the main program once; Ductory's, for example, then sets the title and version, opens the
// display and loads its resources. The steps share globals: startup_init leaves the desktop's
// refresh rate in desktop_hz for set_graphics_mode, and load_sound_effects picks its files by
// ApplicationTitle. A required image that cannot be loaded ends the program through fatal_error.
void program_entry(void (*main_program)()) {
    static bool entered = false;
    if (entered) return;
    entered = true;
    StartRuntimeModule();
    main_program();
}

static void start_services() {
    StartRuntimeModule();
    StartSystemModule();
    StartGraphicsModule();
    StartAudioModule();
    StartInputModule();
}

void startup_init() {
    static bool started = false;
    if (started) return;
    started = true;
    start_services();
    const DesktopWindow window = GetDesktopWindow();
    const DeviceContext dc = GetDC(window);
    // Without a device context desktop_hz stays 0, which set_graphics_mode takes as an unknown
    // rate.
    if (dc != 0) desktop_hz = GetDeviceCaps(dc, VREFRESH);
    ReleaseDC(window, dc);
}

// Opens the display and returns 1 only when a listed mode fits. On 0 nothing has been opened and
// the caller must choose a mode itself, as prologue_open_display does.
int set_graphics_mode(int width, int height) {
    constexpr int any_rate = -1;
    const std::vector<DisplayMode> modes = ListDisplayModes();
    auto listed = [&](int depth, int rate) {
        for (const DisplayMode& m : modes) {
            if (m.width == 0 && m.height == 0) continue;   // an empty entry
            if (m.width == width && m.height == height && m.depth == depth &&
                (rate == any_rate || m.rate == rate))
                return true;
        }
        return false;
    };
    if (desktop_hz != 0) {
        // 32 bits are tried first, but the rate must match too: on a 75 Hz desktop with the size
        // listed as 32 bits at 60 Hz and 16 bits at 75 Hz, the display opens at 16 bits and 75 Hz.
        for (int depth : {32, 16})
            if (listed(depth, desktop_hz)) {
                OpenDisplay(width, height, depth, desktop_hz, 0);
                return 1;
            }
        return 0;
    }
    // With the rate unknown only 16-bit modes count, opened at 60 Hz whatever they list.
    if (listed(16, any_rate)) {
        OpenDisplay(width, height, 16, 60, 0);
        return 1;
    }
    return 0;
}

void show_graphics_info() {
    status_message = "width:" + IntToString(DisplayWidth()) + " height:" +
                     IntToString(DisplayHeight()) + " depth:" + IntToString(DisplayDepth()) +
                     " freq:" + IntToString(DisplayRefreshRate());
}

void prologue_start(const std::string& title, const std::string& version) {
    startup_init();
    ApplicationTitle = title;
    version_string = version;
}

// Unlike prologue_start, this has no once-only guard and does not read the desktop's rate, so
// desktop_hz keeps its value, 0 unless startup_init has run.
void prologue_start_services(const std::string& title, const std::string& version) {
    start_services();
    ApplicationTitle = title;
    version_string = version;
}

// With no display at all there is nothing to show a message on and no key to wait for: the
// program ends with status 1 (the backend has said why on its error output).
static void end_without_display() {
    if (DisplayWidth() == 0) ExitProgram(1);
}

void prologue_open_display(int width, int height) {
    if (set_graphics_mode(width, height) == 0) OpenDisplay(width, height, 0, 60, 0);
    end_without_display();
}

void prologue_open_fixed_display() {
    SelectGraphicsDriver(OpenGLDrawDriver, 2);
    OpenDisplay(800, 600, 32, 60, 0);
    end_without_display();
}

void show_please_wait() {
    // The clear colour stays dark blue after this call, until other code sets another.
    SetClearColor(0, 0, 80);
    ClearScreen();
    message_box("please wait", 0);
    PresentFrame(1);
}

Image load_required_image(const std::string& path, int flags) {
    Image image = LoadImageFile(path, flags);
    if (!image) fatal_error("Can't find " + path);
    return image;
}

std::vector<Image> load_required_images(const std::vector<std::string>& paths, int flags) {
    std::vector<Image> images = LoadImageFiles(paths, flags);
    // The check follows the order of paths once the whole batch has been tried, so with several
    // files missing the first in the list is named.
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!images[i]) fatal_error("Can't find " + paths[i]);
    return images;
}

Image load_required_strip(const std::string& path, int cell_width, int cell_height, int first_cell,
                          int cell_count, int flags) {
    Image image = LoadImageStrip(path, cell_width, cell_height, first_cell, cell_count, flags);
    if (!image) fatal_error("Can't find " + path);
    return image;
}

void prologue_pointer() {
    pointer_image = load_required_image("images/pointer.bmp", -1);
    HideMousePointer();
    // Seeded from the clock so that runs differ; it has to come before random draws such as those
    // of Ductory's new_path.
    SeedRandom(MillisecondsNow());
}

void prologue_hotspot() { hotspot_image = load_required_image("images/white.bmp", 0); }

void prologue_message_font(int size) { font24 = LoadFontFile("fonts/Tahoma.ttf", size, FontSmooth); }

void prologue_buttons() {
    button_list = NewObjectList<button_type>();
    font36 = LoadFontFile("fonts/Tahoma.ttf", 36, FontSmooth);
    font25 = LoadFontFile("fonts/Tahoma.ttf", 25, FontSmooth);
    font20 = LoadFontFile("fonts/Tahoma.ttf", 20, FontSmooth);
    button_image = load_required_image("images/button.png", -1);
    button_right_image = load_required_image("images/button_right.png", -1);
    button50_image = load_required_image("images/button50.png", -1);
    button50_right_image = load_required_image("images/button50_right.png", -1);
    button30_image = load_required_image("images/button30.png", -1);
    button30_right_image = load_required_image("images/button30_right.png", -1);
    backup_image = CreateBlankImage(800, 600, 1, ImageMasked | ImageDynamic);
    if (!backup_image) fatal_error("Can't create the screen backup image");
}

void prologue_resources() {
    prologue_hotspot();
    prologue_message_font(24);
    prologue_buttons();
    // Needs ApplicationTitle already set: "Ductory" loads click, beep and magic, while a title not
    // in the table loads click alone.
    load_sound_effects();
}

void prologue_timer() { event_timer = CreateTickTimer(50, nullptr); }
