// Screen buttons: rendering each one once into its own image, drawing the active ones,
// switching them by name, and answering a click with the pressed look, a sound and a pause
// (the games that click differently give their own pause and sound).
#include "framework.h"

namespace {

struct button_size {
    int height;
    const Image* left;
    const Image* right;
    const Font* font;
    int margin;
    int label_y;
};

// The button is composed at the screen's top-left corner and captured; the screen underneath
// is saved first and put back afterwards, and nothing is presented meanwhile.
int build_button(const button_size& size, const std::string& name, const std::string& label,
                 int x, int y, int active, int centred) {
    CaptureToImage(backup_image, 0, 0, 0);
    const int mode = GetBlendMode();
    SetBlendMode(BlendTranslucent);

    auto button = std::make_shared<button_type>();
    button->name = name;
    button->label = label;
    button->x1 = x;
    button->y1 = y;
    button->active = active;
    AppendToList(button_list, button);

    DrawImageFrame(*size.left, 0, 0, 0);
    SelectFont(*size.font);
    const int width = MeasureTextWidth(label) + 2 * size.margin;
    DrawImageFrame(*size.right, width - 10, 0, 0);
    SetDrawColor(0, 128, 0);
    DrawTextAt(label, size.margin, size.label_y);
    SetDrawColor(255, 255, 255);

    button->img_up = CreateBlankImage(width, size.height, 1, ImageMasked | ImageDynamic);
    CaptureToImage(button->img_up, 0, 0, 0);
    button->fw = static_cast<float>(width - 2) / static_cast<float>(width);
    button->fh = static_cast<float>(size.height - 2) / static_cast<float>(size.height);
    if (centred != 0) button->x1 -= width / 2;
    button->x2 = button->x1 + width;
    button->y2 = button->y1 + size.height;

    SetBlendMode(mode);
    DrawImageFrame(backup_image, 0, 0, 0);
    return width;
}

}  // namespace

int add_button(const std::string& name, const std::string& label, int x, int y, int active,
               int centred) {
    return build_button({70, &button_image, &button_right_image, &font36, 20, 12}, name, label,
                        x, y, active, centred);
}

int add_button50(const std::string& name, const std::string& label, int x, int y, int active,
                 int centred) {
    return build_button({50, &button50_image, &button50_right_image, &font25, 15, 7}, name,
                        label, x, y, active, centred);
}

int add_button30(const std::string& name, const std::string& label, int x, int y, int active,
                 int centred) {
    return build_button({30, &button30_image, &button30_right_image, &font20, 10, 1}, name,
                        label, x, y, active, centred);
}

void draw_buttons() {
    for (const auto& b : button_list)
        if (b->active != 0) DrawImageFrame(b->img_up, b->x1, b->y1, 0);
}

void set_buttons_active(const std::string& names_in, int value) {
    std::string names = names_in;
    if (LeftChars(names, 1) != "|") names = "|" + names;
    if (RightChars(names, 1) != "|") names = names + "|";
    // A name holding a bar is none of the list's names, even where its text occurs in the list.
    for (const auto& b : button_list)
        if (FindText(b->name, "|") == 0 && FindText(names, "|" + b->name + "|") != 0)
            b->active = value;
}

void set_all_buttons_active(int value) {
    for (const auto& b : button_list) b->active = value;
}

int button_is_active(const std::string& name) {
    for (const auto& b : button_list)
        if (b->name == name) return b->active;
    return 0;
}

void draw_button_pressed(const button_type& button) {
    SetDrawScale(button.fw, button.fh);
    DrawImageFrame(button.img_up, button.x1 + 1, button.y1 + 1, 0);
    SetDrawScale(1, 1);
    const int w = GetImageWidth(button.img_up) - 1, h = GetImageHeight(button.img_up) - 1;
    SetDrawColor(96, 96, 96);
    draw_rect_outline(button.x1, button.y1, w, h);
    SetDrawColor(64, 64, 64);
    draw_rect_outline(button.x1 + 1, button.y1 + 1, w - 2, h - 2);
    SetDrawColor(255, 255, 255);
}

std::string click_button_with(int pause_ms, void (*click)()) {
    for (const auto& b : button_list)
        if (b->active != 0 && mouse_in_rect(b->x1, b->y1, b->x2, b->y2) != 0) {
            click();
            draw_button_pressed(*b);
            draw_pointer();
            PresentFrame(-1);
            pause_millis(pause_ms);
            return b->name;
        }
    return "";
}

std::string click_button() { return click_button_with(500, play_click); }

std::string click_inactive_button() {
    for (const auto& b : button_list)
        if (b->active == 0 && mouse_in_rect(b->x1, b->y1, b->x2, b->y2) != 0) {
            play_click();
            return b->name;
        }
    return "";
}
