// Kwirt's rules: the scatter, and the play: picking up, the drop with its snap and lock, and
// the draw order.
#include "kwirt.h"

#include "framework.h"

#include <cstdlib>

namespace kwirt {

piece_type pieces[piece_count + 1];
int draw_order[piece_count + 1];
int puzzle_number = 1;
int placed_count = 0;
int held_piece = 0;
int grab_dx = 0, grab_dy = 0;

int piece_orientation(int k) {
    if (puzzle_number >= 2 && puzzle_number <= 4) return puzzle_number - 1;
    return pieces[k].transform;
}

void scatter_position(int w, int h, int& x, int& y) {
    // RandomInRange takes its bounds in either order, so a picture too big for a side still
    // gets a place, only no longer clear of the board.
    if (RandomInRange(1, 2) == 1) {
        x = RandomInRange(15, board_x - 15 - w);
        y = RandomInRange(185, 585 - h);
    } else {
        x = RandomInRange(board_x + board_cells * cell_size + 15, 785 - w);
        y = RandomInRange(15, 585 - h);
    }
}

int mouse_over_piece(int k) { return mouse_over_image(pieces[k].img, pieces[k].x, pieces[k].y, 0); }

int piece_under_mouse() {
    for (int slot = piece_count; slot >= 1; --slot)
        if (mouse_over_piece(draw_order[slot]) == 1) return draw_order[slot];
    return 0;
}

void bring_to_front(int k) {
    int slot = 1;
    while (slot < piece_count && draw_order[slot] != k) ++slot;
    for (; slot < piece_count; ++slot) draw_order[slot] = draw_order[slot + 1];
    draw_order[piece_count] = k;
}

void send_to_back(int k) {
    int slot = piece_count;
    while (slot > 1 && draw_order[slot] != k) --slot;
    for (; slot > 1; --slot) draw_order[slot] = draw_order[slot - 1];
    draw_order[1] = k;
}

void snap_to_grid(int k) {
    piece_type& piece = pieces[k];
    // Corners lie 40 pixels apart and the reach is strictly below 20, so at most one corner is
    // within reach on each axis.
    for (int r = 0; r < board_cells; ++r)
        for (int c = 0; c < board_cells; ++c) {
            const int cx = board_x + cell_size * c, cy = board_y + cell_size * r;
            if (std::abs(piece.x - cx) < 20 && std::abs(piece.y - cy) < 20) {
                piece.x = cx;
                piece.y = cy;
                return;
            }
        }
}

void click_piece() {
    if (held_piece != 0) {
        const int k = held_piece;
        snap_to_grid(k);
        piece_type& piece = pieces[k];
        if (piece.x == piece.x0 && piece.y == piece.y0) {
            piece.locked = 1;
            // Under every other piece: locked pieces never overlap one another, so none of them
            // can hide a loose piece parked on the board from the click that picks it up again.
            send_to_back(k);
            play_magic();
            glow_piece(k);
            placed_count += 1;
        }
        held_piece = 0;
        return;
    }
    const int k = piece_under_mouse();
    if (k == 0) return;
    // A click that reaches a locked piece only chimes.
    if (pieces[k].locked == 1) {
        play_chimes();
        return;
    }
    bring_to_front(k);
    held_piece = k;
    grab_dx = MousePosX() - pieces[k].x;
    grab_dy = MousePosY() - pieces[k].y;
}

}  // namespace kwirt
