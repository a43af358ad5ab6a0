// Lumera's layers: the stacking orders, the one-time creation of the layers and textures, the
// set-up of a puzzle (the nine layer images painted on the back buffer and captured, then
// scattered and shuffled) and the reveal that ends it.
#include "framework.h"
#include "lumera.h"

#include <string>

namespace lumera {

std::array<piece_type, 10> layers;
std::array<Image, 10> textures;
nine stack_order{}, texture_map{}, solution_order{};
int order_row = 0;
std::string picture_name;
Image picture_image;
int cell_w = 0, cell_h = 0;
int solved = 0;

const int order_table[8][10] = {
    {},
    {0, 5, 4, 7, 8, 1, 2, 9, 3, 6},
    {0, 3, 2, 5, 6, 1, 4, 9, 8, 7},
    {0, 8, 5, 9, 7, 4, 6, 3, 1, 2},
    {0, 9, 8, 7, 5, 4, 1, 6, 2, 3},
    {0, 5, 6, 9, 3, 8, 7, 2, 1, 4},
    {0, 1, 2, 5, 4, 7, 8, 9, 3, 6},
    {0, 7, 4, 8, 9, 5, 1, 6, 3, 2},
};

void init_layers() {
    for (int k = 1; k <= 9; ++k) {
        layers[k] = piece_type{};
        stack_order[k] = k;
        texture_map[k] = k;
        // A texture that cannot be loaded would leave stale screen content in every layer.
        textures[k] = load_required_image("images/lumera/textures/" + std::to_string(k) + ".jpg", 0);
    }
    add_button50("new", "New Puzzle", 400, 540, 0, 1);
    add_button50("exit", "exit", 720, 540, 1, 0);
    add_button50("help", "help", 10, 540, 1, 0);
}

void setup_puzzle() {
    SetClearColor(0, 0, 128);
    ClearScreen();
    message_box("please wait", 0);
    PresentFrame(-1);
    picture_image = load_required_image("images/lumera/" + picture_name, ImageDefault);
    const int w = GetImageWidth(picture_image);
    const int h = GetImageHeight(picture_image);
    cell_w = w / 3;
    cell_h = h / 3;
    for (int k = 1; k <= 9; ++k) layers[k].img = CreateBlankImage(w, h, 1, ImageDefault);
    build_layers();
    for (int k = 1; k <= 9; ++k) {
        layers[k].x = RandomInRange(0, 800 - w);
        layers[k].y = RandomInRange(0, 600 - h);
    }
    // The texture map is shuffled after the build: it takes effect at the next set-up.
    shuffle_1_to_9(stack_order);
    shuffle_1_to_9(texture_map);
    solved = 0;
    reveal_layers();
    set_buttons_active("new", 0);
    status_message = "";
}

void black_out_cell(int n) {
    if (n < 1 || n > 9) return;
    SetDrawColor(0, 0, 0);
    FillRect(static_cast<float>((n - 1) % 3 * cell_w), static_cast<float>((n - 1) / 3 * cell_h),
             static_cast<float>(cell_w), static_cast<float>(cell_h));
    SetDrawColor(255, 255, 255);
}

// The back buffer is the canvas: everything is drawn at the origin and captured into the masked
// layer images, so the black fills become holes. Nothing is cleared or presented meanwhile.
void build_layers() {
    order_row = RandomInRange(1, 6);
    for (int i = 1; i <= 9; ++i) solution_order[i] = order_table[order_row][i];

    for (int k = 1; k <= 9; ++k) {   // each layer's own cell
        DrawImageFrame(picture_image, 0, 0);
        for (int c = 1; c <= 9; ++c)
            if (c != k) black_out_cell(c);
        CaptureToImage(layers[k].img, 0, 0, 0);
    }
    for (int k = 1; k <= 9; ++k) {   // its texture under it
        DrawImageFrame(textures[texture_map[k]], 0, 0);
        DrawImageFrame(layers[k].img, 0, 0);
        CaptureToImage(layers[k].img, 0, 0, 0);
    }
    for (int i = 1; i <= 9; ++i) {   // holes over the cells of the layers below it
        const int p = solution_order[i];
        DrawImageFrame(layers[p].img, 0, 0);
        for (int j = 1; j < i; ++j) black_out_cell(solution_order[j]);
        CaptureToImage(layers[p].img, 0, 0, 0);
    }
}

void draw_layer(int k) {
    const int blend = GetBlendMode();
    SetDrawColor(0, 0, 0);
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.2f);
    DrawImageFrame(layers[k].img, static_cast<float>(layers[k].x + 5), static_cast<float>(layers[k].y + 5));
    SetDrawColor(255, 255, 255);
    SetBlendMode(blend);
    SetDrawOpacity(1);
    DrawImageFrame(layers[k].img, static_cast<float>(layers[k].x), static_cast<float>(layers[k].y));
}

// The layers pile up one by one at their scattered places, each shown for two frames.
void reveal_layers() {
    SetClearColor(0, 0, 128);
    ClearScreen();
    PresentFrame(-1);
    ClearScreen();
    for (int i = 1; i <= 9; ++i)
        for (int twice = 0; twice < 2; ++twice) {
            draw_layer(stack_order[i]);
            PresentFrame(-1);
            pause_millis(200);
        }
}

}  // namespace lumera
