// The help panel: a translucent box with ten centred line slots in the help font.
#include "framework.h"

void draw_help_panel(std::span<const std::string, 10> lines, int r, int g, int b, int x, int y,
                     int w, int h, float opacity, int top) {
    const int mode = GetBlendMode();
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(opacity);
    SetDrawColor(r, g, b);
    FillRect(x, y, w, h);
    SetBlendMode(mode);
    SetDrawOpacity(1);
    SetDrawColor(255, 255, 128);
    SelectFont(help_font);
    draw_text_lines(lines, 0, top, 0);
    SetDrawColor(255, 255, 255);
}
