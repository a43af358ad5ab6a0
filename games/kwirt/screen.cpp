// Kwirt's screen: the board with its frame, pieces, finished picture, buttons, status box and
// help panel; the wait screen while a puzzle loads; and the glow of a piece put in place.
#include "kwirt.h"

#include "framework.h"

#include <string>

namespace kwirt {

void draw_wait_screen() {
    SetClearColor(128, 0, 0);
    ClearScreen();
    DrawImageFrame(frame_image, board_x - 10, board_y - 10, 0);
    message_box("PLease wait for Puzzle No." + std::to_string(puzzle_number), 0);
    PresentFrame(-1);
}

void draw_puzzle_board() {
    SetClearColor(128, 0, 0);
    ClearScreen();
    DrawImageFrame(frame_image, board_x - 10, board_y - 10, 0);
    if (solution_image) DrawImageFrame(solution_image, 10, 10, 0);
    for (int slot = 1; slot <= piece_count; ++slot) {
        const piece_type& piece = pieces[draw_order[slot]];
        DrawImageFrame(piece.img, piece.x, piece.y, 0);
    }
    draw_buttons();
    if (!status_message.empty()) {
        help_shown = 0;  // a status message closes the help panel
        message_box("", 0);
    }
    if (help_shown == 1) draw_puzzle_help();
}

void draw_puzzle_help() {
    std::string lines[10];
    lines[0] = ApplicationTitle;
    lines[2] = "Click on a piece to pick it up.";
    lines[3] = "Click to drop it:";
    lines[4] = "it will glow in the correct position.";
    lines[6] = "Click on the help button to clear this display.";
    draw_help_panel(lines, 0, 0, 128, 104, 69, 591, 324, 0.8f, 0);
}

namespace {

// How the glow is drawn so that it turns or mirrors exactly as its piece's picture: the
// platform scales about the handle (the top-left corner) and then turns clockwise about it,
// and the offset brings the result's bounding box back to the top-left corner.
struct GlowTransform {
    float rotation, x_scale, y_scale;
    int dx, dy;
};

GlowTransform glow_transform(int orientation, int gw, int gh) {
    switch (orientation) {
        case 1: return {90, 1, 1, gh, 0};
        case 2: return {180, 1, 1, gw, gh};
        case 3: return {270, 1, 1, 0, gw};
        case 4: return {0, -1, 1, gw, 0};
        case 5: return {90, 1, -1, 0, 0};
        case 6: return {0, 1, -1, 0, gh};
        case 7: return {270, 1, -1, gh, gw};
        default: return {0, 1, 1, 0, 0};
    }
}

}  // namespace

void glow_piece(int k) {
    const int t0 = MillisecondsNow();
    const int mode = GetBlendMode();
    // The piece as it now lies in place, without the pointer, shown and then drawn again so the
    // glow goes over a complete board.
    draw_puzzle_board();
    PresentFrame(-1);
    draw_puzzle_board();
    const piece_type& piece = pieces[k];
    const GlowTransform t = glow_transform(piece_orientation(k), GetImageWidth(piece.img_glow),
                                           GetImageHeight(piece.img_glow));
    SetDrawTransform(t.rotation, t.x_scale, t.y_scale);
    SetBlendMode(BlendTranslucent);
    DrawImageFrame(piece.img_glow, piece.x - glow_dx + t.dx, piece.y - glow_dy + t.dy, 0);
    SetBlendMode(mode);
    SetDrawTransform(0, 1, 1);
    PresentFrame(-1);
    // No input is handled meanwhile: events wait in the queue.
    wait_past(t0, 500);
}

}  // namespace kwirt
