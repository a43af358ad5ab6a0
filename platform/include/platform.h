// The 2D game platform: every operation the framework and the games use to reach the machine.
//
// One software renderer draws into a back buffer in memory; a backend chosen at link time
// (the SDL window backend for the programs, the headless one for tests) shows it and supplies
// events, time and sound. Handles are small value types; a null handle (a load that failed) is
// harmless everywhere. Text is held as bytes (unsigned 0..255, rendered as Latin-1).
#pragma once

#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Handles
// ---------------------------------------------------------------------------------------------

struct ImageData;
struct FontData;
struct SoundData;
struct ChannelData;
struct StreamData;
struct DirectoryData;
struct TimerData;
struct DisplayData;
struct PixmapData;

using Image = std::shared_ptr<ImageData>;          // released when the last copy goes
using Font = std::shared_ptr<FontData>;
using Sound = std::shared_ptr<SoundData>;
using Channel = std::shared_ptr<ChannelData>;
using Stream = std::shared_ptr<StreamData>;
using Directory = std::shared_ptr<DirectoryData>;
using Timer = std::shared_ptr<TimerData>;
using Display = std::shared_ptr<DisplayData>;
using Pixmap = std::shared_ptr<PixmapData>;

// ---------------------------------------------------------------------------------------------
// Start-up and program
// ---------------------------------------------------------------------------------------------

extern std::string ApplicationTitle;       // the window caption; set before the display opens

void StartRuntimeModule();                 // core services; makes the program folder current; once
void StartSystemModule();                  // the system layer (desktop queries); once
void StartGraphicsModule();                // renderer, image and font decoders; once
void StartAudioModule();                   // sound output (silent fallback when no device); once
void StartInputModule();                   // event queue and input state; once
[[noreturn]] void ExitProgram(int status = 0);   // ends the program at once
void WriteErrorLine(const std::string& line);   // the line and a line feed on the error output

// ---------------------------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------------------------

struct DisplayMode {
    int width = 0, height = 0, depth = 0, rate = 0;
};

constexpr int OpenGLDrawDriver = 1;

std::vector<DisplayMode> ListDisplayModes();   // full-screen modes in the driver's order
// depth 0 opens a window; otherwise full screen when the mode list holds width x height, else a
// window of the same size (DisplayDepth then reads 0). The back buffer starts black.
Display OpenDisplay(int width, int height, int depth, int rate, int flags);
int DisplayWidth();
int DisplayHeight();
int DisplayDepth();                            // 0 in a window
int DisplayRefreshRate();                      // the rate passed to OpenDisplay
// True while the window is minimised or fully hidden: frames presented then are not shown (the
// back buffer keeps them), so a loop may leave out drawing that only the screen would see.
// Never true with no display; on the headless backend only while a test's script hides it.
bool DisplayHidden();
// Shows the back buffer (kept afterwards). -1 paces to the display's rate, 1 waits for the next
// frame slot, 0 returns at once. Pumps input.
void PresentFrame(int sync);
void HideMousePointer();
void SelectGraphicsDriver(int driver, int flags);   // accepted; one software driver serves all

// The desktop's refresh rate, answered from the backend in place of the system's device calls.
using DesktopWindow = int;
using DeviceContext = int;                     // 0: no device context
constexpr int VREFRESH = 116;
DesktopWindow GetDesktopWindow();
DeviceContext GetDC(DesktopWindow window);
int GetDeviceCaps(DeviceContext dc, int index);   // VREFRESH: Hz, 0 when unknown
void ReleaseDC(DesktopWindow window, DeviceContext dc);

// ---------------------------------------------------------------------------------------------
// Drawing state (start: colour white, opacity 1, blend masked, scale 1, rotation 0, clear black)
// ---------------------------------------------------------------------------------------------

constexpr int BlendMasked = 1;       // written opaque where alpha x opacity >= 0.5
constexpr int BlendSolid = 2;        // source written, alpha ignored
constexpr int BlendTranslucent = 3;  // source over destination by alpha x opacity
constexpr int BlendLight = 4;        // destination + source x alpha x opacity, saturating
constexpr int BlendShade = 5;        // destination multiplied by source

struct DrawColor {
    int r = 255, g = 255, b = 255;
};

void SetDrawColor(int r, int g, int b);        // also tints images: pixel x colour / 255
DrawColor GetDrawColor();
void SetBlendMode(int mode);
int GetBlendMode();
void SetDrawOpacity(float opacity);            // 0..1
float GetDrawOpacity();
void SetDrawRotation(float degrees);           // clockwise on screen, about the image's handle
void SetDrawScale(float x, float y);
void SetDrawTransform(float degrees, float x_scale, float y_scale);   // scale, then turn
void SetClearColor(int r, int g, int b);
void ClearScreen();                            // the whole back buffer, ignoring the clip
void SetClipRect(int x, int y, int width, int height);   // limits all drawing until set again

// ---------------------------------------------------------------------------------------------
// Drawing (into the back buffer; nothing shows until PresentFrame)
// ---------------------------------------------------------------------------------------------

void FillRect(float x, float y, float width, float height);
void DrawLineSegment(float x1, float y1, float x2, float y2);   // includes the end pixel
void FillOval(float x, float y, float width, float height);
void DrawTextAt(const std::string& text, float x, float y);    // top-left corner at (x, y)
void DrawImageFrame(const Image& image, float x, float y, int frame = 0);   // handle at (x, y)

// ---------------------------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------------------------

constexpr int ImageMasked = 1;       // pure black is transparent in a picture without alpha
constexpr int ImageFiltered = 2;     // bilinear sampling when scaled or freely turned
constexpr int ImageMipmapped = 4;
constexpr int ImageDynamic = 8;
constexpr int ImageDefault = -1;     // = masked | filtered

// Every image held at once, loaded or made, shares a budget of 512 MB; one that would pass it is
// not made (null), and a released image gives its share back.
// PNG, JPEG, BMP of at most 4096 a side; null when missing, damaged, cut short or too large.
Image LoadImageFile(const std::string& path, int flags);
// The files decoded at once on a few threads: each image (or null) as LoadImageFile would give
// it, the budget's refusals included, loading them one by one in list order.
std::vector<Image> LoadImageFiles(const std::vector<std::string>& paths, int flags);
// Cells cut row by row (cell i at column i mod n, row i div n); null when too few cells.
Image LoadImageStrip(const std::string& path, int cell_width, int cell_height, int first_cell,
                     int cell_count, int flags);
Image CreateBlankImage(int width, int height, int frames, int flags);   // transparent black
// Copies the back-buffer rectangle at (x, y) of the image's size into the frame; opaque, except
// that pure black turns transparent when the image is masked.
void CaptureToImage(const Image& image, float x, float y, int frame);
int GetImageWidth(const Image& image);         // 0 for null
int GetImageHeight(const Image& image);
int GetImageFrames(const Image& image);
void CenterImageHandle(const Image& image);    // handle at (w div 2, h div 2)
// 1 when the pixels of alpha >= one half of the two frames, each placed by its handle, overlap.
int ImagesOverlap(const Image& image1, float x1, float y1, int frame1, const Image& image2,
                  float x2, float y2, int frame2);

// Plain pixel copies of the back buffer (for writing thumbnails).
Pixmap CaptureToPixmap(int x, int y, int width, int height);
Pixmap ResizePixmapBilinear(const Pixmap& pixmap, int width, int height);
// level: zlib compression 0 (none) to 9 (smallest); 1 on success.
int SavePixmapAsPng(const Pixmap& pixmap, const std::string& path, int level = 6);

// ---------------------------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------------------------

constexpr int FontSmooth = 4;

Font LoadFontFile(const std::string& path, int pixel_size, int style);   // null on failure
void SelectFont(const Font& font);             // null selects the built-in default font
int MeasureTextWidth(const std::string& text);
int MeasureTextHeight(const std::string& text);   // the font's height, whatever the text

// ---------------------------------------------------------------------------------------------
// Events and input
// ---------------------------------------------------------------------------------------------

constexpr int EventCloseRequest = 259;
constexpr int EventKeyDown = 513;        // data: the key code
constexpr int EventMouseDown = 1025;     // data: 1 left, 2 right, 3 middle
constexpr int EventMouseMove = 1027;
constexpr int EventTimerTick = 2049;

// Windows virtual-key codes.
constexpr int KeyBackspace = 8, KeyTab = 9, KeyEnter = 13, KeyEscape = 27, KeySpace = 32;
constexpr int KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40;
constexpr int Key0 = 48, KeyA = 65, KeyNumpad0 = 96, KeyF1 = 112;
constexpr int KeyF2 = 113, KeyF10 = 121, KeyF12 = 123;

int WaitNextEvent();                 // blocks until an event is queued; makes it current
int PollNextEvent();                 // 0 when none is queued, else as WaitNextEvent
int CurrentEventId();
int CurrentEventData();
int MousePosX();
int MousePosY();
int IsMouseButtonDown(int button);
int IsKeyDown(int key);
int KeyHitCount(int key);            // presses since last asked for that key
void ClearKeyStates();               // forget held keys and hit counts; the queue stays
void ClearMouseStates();             // a held button reads up until pressed again
int WaitForKeyHit();                 // ignores earlier presses and mouse buttons; the key code
int CloseRequested();                // 1 once after a close request

// ---------------------------------------------------------------------------------------------
// Audio
// ---------------------------------------------------------------------------------------------

Sound LoadSoundFile(const std::string& path, int flags = 0);   // WAV or Ogg Vorbis; null on failure
Channel StartSound(const Sound& sound, const Channel& unused = nullptr);   // a new channel each time
void StopSoundChannel(const Channel& channel);
int IsChannelPlaying(const Channel& channel);
void SetChannelLevel(const Channel& channel, float level);   // 0..1

// ---------------------------------------------------------------------------------------------
// Time and chance
// ---------------------------------------------------------------------------------------------

int MillisecondsNow();
void SleepMillis(int ms);            // blocks; pumps input
Timer CreateTickTimer(int rate, const Timer& unused = nullptr);   // a tick every 1000/rate ms
void SeedRandom(int seed);
int RandomInRange(int a, int b);     // uniform over the closed range, either order

// ---------------------------------------------------------------------------------------------
// Files ("/" and backslash both separate)
// ---------------------------------------------------------------------------------------------

std::string ProgramFolder();         // absolute, no trailing separator
Stream OpenFileForReading(const std::string& path);
// Up to a line feed, CR dropped; "" at the end. A line over 4,096 bytes, or a read past the
// stream's first 16 MB, damages the stream: from then on "" and at its end.
std::string ReadTextLine(const Stream& stream);
int StreamAtEnd(const Stream& stream);            // 1 when no byte remains (also for null)
int StreamDamaged(const Stream& stream);          // 1 once a read ran past a bound (0 for null)
void SeekStreamTo(const Stream& stream, int position);
void CloseFileStream(const Stream& stream);
Directory OpenDirectory(const std::string& path);
std::string NextDirectoryEntry(const Directory& dir);   // "." and ".." too, byte order; "" at end
void CloseDirectory(const Directory& dir);
int PathKind(const std::string& path);            // 0 none, 1 file, 2 folder

// ---------------------------------------------------------------------------------------------
// Text (bytes, compared by unsigned value; positions count from 1)
// ---------------------------------------------------------------------------------------------

std::string ConcatStrings(const std::string& a, const std::string& b);
int CompareStrings(const std::string& a, const std::string& b);   // <0, 0, >0
std::string IntToString(int n);
int StringToInt(const std::string& text);          // leading decimal number, 0 when none
std::string CharToString(int code);
int FirstCharCode(const std::string& text);        // -1 for ""
std::string Substring(const std::string& text, int start, int count = -1);   // -1: the rest
int FindText(const std::string& text, const std::string& part, int start = 1);   // 0 when absent
std::string LeftChars(const std::string& text, int count);
std::string RightChars(const std::string& text, int count);
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
std::string ToLowerCase(const std::string& text);  // A-Z only
std::string ToUpperCase(const std::string& text);  // a-z only

// ---------------------------------------------------------------------------------------------
// Lists and numbers
// ---------------------------------------------------------------------------------------------

// A list of records held by shared pointers. A walk (range for) may remove the element it is
// visiting: the walk has already stepped past it.
template <class T>
class ObjectList {
public:
    using Item = std::shared_ptr<T>;
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Item;
        iterator(typename std::list<Item>::iterator at, typename std::list<Item>::iterator end)
            : at_(at), end_(end), next_(at == end ? end : std::next(at)) {}
        Item operator*() const { return *at_; }
        iterator& operator++() {
            at_ = next_;
            if (next_ != end_) ++next_;
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }
        bool operator!=(const iterator& o) const { return at_ != o.at_; }

    private:
        typename std::list<Item>::iterator at_, end_, next_;
    };

    iterator begin() { return iterator(items_.begin(), items_.end()); }
    iterator end() { return iterator(items_.end(), items_.end()); }
    std::list<Item>& items() { return items_; }
    const std::list<Item>& items() const { return items_; }

private:
    std::list<Item> items_;
};

template <class T>
ObjectList<T> NewObjectList() { return {}; }
template <class T>
void AppendToList(ObjectList<T>& list, std::shared_ptr<T> item) { list.items().push_back(std::move(item)); }
template <class T>
void RemoveFromList(ObjectList<T>& list, const std::shared_ptr<T>& item) {
    for (auto it = list.items().begin(); it != list.items().end(); ++it)
        if (*it == item) { list.items().erase(it); return; }
}
template <class T>
void EmptyList(ObjectList<T>& list) { list.items().clear(); }
template <class T>
int ListLength(const ObjectList<T>& list) { return static_cast<int>(list.items().size()); }

double SinDegrees(double degrees);
double CosDegrees(double degrees);
int TruncToInt(double value);        // toward zero
