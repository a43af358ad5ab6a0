// A tiny real-window program for the smoke harness: a window that answers clicks and keys
// visibly, so a screenshot shows that input arrived with the right button, place and key code.
#include "platform.h"

namespace {

struct Marker {
    int x = -1, y = -1;
    DrawColor colour;
};

DrawColor background{40, 90, 60};   // green felt until a key is pressed
Marker marker;

// Space and the other keys set different backgrounds, so a test can tell the key codes apart.
DrawColor background_for_key(int key) {
    if (key == KeySpace) return {20, 40, 160};
    if (key == KeyEnter) return {160, 40, 20};
    if (key >= KeyA && key <= KeyA + 25) return {100, 20, 120};
    return {90, 90, 90};
}

void draw() {
    SetClearColor(background.r, background.g, background.b);
    ClearScreen();
    SetBlendMode(BlendMasked);
    // A board of light and dark squares gives the screenshot plenty of structure.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            int shade = (row + col) % 2 == 0 ? 230 : 170;
            SetDrawColor(shade, shade, shade - 30);
            FillRect(static_cast<float>(220 + col * 40), static_cast<float>(120 + row * 40), 38, 38);
        }
    }
    SetDrawColor(200, 60, 40);
    FillOval(40, 440, 120, 120);
    SetDrawColor(255, 255, 255);
    DrawTextAt("Parlour window test: click, press a key, Escape ends", 20, 20);
    if (marker.x >= 0) {
        SetDrawColor(marker.colour.r, marker.colour.g, marker.colour.b);
        FillRect(static_cast<float>(marker.x - 10), static_cast<float>(marker.y - 10), 21, 21);
    }
    SetDrawColor(255, 255, 255);
}

}  // namespace

int main() {
    StartRuntimeModule();
    StartSystemModule();
    StartGraphicsModule();
    StartAudioModule();
    StartInputModule();
    ApplicationTitle = "Parlour window test";
    if (!OpenDisplay(800, 600, 0, 60, 0)) return 1;
    CreateTickTimer(50);
    for (;;) {
        draw();
        PresentFrame(0);
        switch (WaitNextEvent()) {
            case EventCloseRequest:
                ExitProgram(0);
            case EventKeyDown:
                if (CurrentEventData() == KeyEscape) ExitProgram(0);
                background = background_for_key(CurrentEventData());
                break;
            case EventMouseDown:
                // Left yellow, right cyan, middle magenta: the button number shows in the colour.
                marker.x = MousePosX();
                marker.y = MousePosY();
                if (CurrentEventData() == 1) marker.colour = {255, 255, 0};
                else if (CurrentEventData() == 2) marker.colour = {0, 255, 255};
                else marker.colour = {255, 0, 255};
                break;
            default:
                break;
        }
    }
}
