// Fitwell's rules of play: the pile's order, picking a piece or group up and carrying it, and
// joining it on the drop with every neighbour that lies at its home offset.
#include "fitwell.h"

#include <cstdlib>

namespace fitwell {

std::array<piece_type, max_pieces + 1> pieces;
std::array<int, max_pieces + 1> stacking_order;
int piece_count = 0;
int snap_tolerance = 0;
int carried_piece = 0;
int grab_dx = 0, grab_dy = 0;
int next_group = 0;
ObjectList<sparkle_type> sparkles;

void add_sparkle(const piece_type& p1, const piece_type& p2) {
    auto sparkle = std::make_shared<sparkle_type>();
    sparkle->p1 = &p1;
    sparkle->p2 = &p2;
    AppendToList(sparkles, sparkle);
}

int pieces_fit(const piece_type& a, const piece_type& b) {
    return std::abs((a.x - b.x) - (a.x0 - b.x0)) < snap_tolerance &&
                   std::abs((a.y - b.y) - (a.y0 - b.y0)) < snap_tolerance
               ? 1
               : 0;
}

int all_pieces_joined() {
    const int group = pieces[1].gp;
    if (group == 0) return 0;
    for (int k = 1; k <= piece_count; ++k)
        if (pieces[k].gp != group) return 0;
    return 1;
}

int piece_hit_test(int k) {
    return ImagesOverlap(pieces[k].img, pieces[k].x, pieces[k].y, 0, hotspot_image, MousePosX(), MousePosY(), 0);
}

int topmost_piece_at_mouse() {
    for (int slot = piece_count; slot >= 1; --slot)
        if (piece_hit_test(stacking_order[slot]) == 1) return stacking_order[slot];
    return 0;
}

void raise_piece(int k) {
    int slot = 1;
    while (slot <= piece_count && stacking_order[slot] != k) ++slot;
    if (slot > piece_count) return;
    for (; slot < piece_count; ++slot) stacking_order[slot] = stacking_order[slot + 1];
    stacking_order[piece_count] = k;
}

void raise_piece_or_group(int k) {
    const int group = pieces[k].gp;
    if (group == 0) {
        raise_piece(k);
        return;
    }
    // In increasing number, so the group ends on top with its highest number uppermost.
    for (int m = 1; m <= piece_count; ++m)
        if (pieces[m].gp == group) raise_piece(m);
}

void align_group(int group, const piece_type& anchor) {
    if (group <= 0) return;
    const int ox = anchor.x - anchor.x0, oy = anchor.y - anchor.y0;
    for (int m = 1; m <= piece_count; ++m)
        if (pieces[m].gp == group) {
            pieces[m].x = pieces[m].x0 + ox;
            pieces[m].y = pieces[m].y0 + oy;
        }
}

namespace {

void regroup(int from, int to) {
    for (int m = 1; m <= piece_count; ++m)
        if (pieces[m].gp == from) pieces[m].gp = to;
}

}  // namespace

// Every fitting contact counts on its own, a second one with a group joined earlier in the same
// drop included: each plays its click and starts its sparkle.
void snap_dropped_piece() {
    const int c = carried_piece;
    const int g = pieces[c].gp;
    const int fresh = next_group + 1;
    const piece_type* anchor = nullptr;
    for (int m = 1; m <= piece_count; ++m) {
        const bool member = g == 0 ? m == c : pieces[m].gp == g;
        if (!member) continue;
        const piece_type& pm = pieces[m];
        for (int b : {pm.n, pm.e, pm.w, pm.s}) {
            if (b == 0 || (g != 0 && pieces[b].gp == g)) continue;
            if (pieces_fit(pm, pieces[b]) == 0) continue;
            play_click_unchecked();
            add_sparkle(pm, pieces[b]);
            if (anchor == nullptr) anchor = &pieces[b];
            if (pieces[b].gp == 0)
                pieces[b].gp = fresh;
            else
                regroup(pieces[b].gp, fresh);
        }
    }
    if (anchor == nullptr) return;
    if (g == 0)
        pieces[c].gp = fresh;
    else
        regroup(g, fresh);
    next_group = fresh;
    // The first fitting neighbour keeps its place; everything joined lines up on it.
    align_group(fresh, *anchor);
}

void jigsaw_board_click() {
    if (carried_piece != 0) {
        snap_dropped_piece();
        raise_piece_or_group(carried_piece);
        carried_piece = 0;
    } else if (preview.visible == 1 &&
               mouse_in_rect(preview.x - 132, preview.y - 99, preview.x + 132, preview.y + 99) == 1) {
        preview.visible = 0;
        set_buttons_active("choose|picture", 1);
    } else if (all_pieces_joined() == 0) {
        const int k = topmost_piece_at_mouse();
        if (k > 0) {
            carried_piece = k;
            raise_piece_or_group(k);
            grab_dx = MousePosX() - pieces[k].x;
            grab_dy = MousePosY() - pieces[k].y;
        }
    }
    // The button still held from this click must not count as a skip of a flight.
    ClearMouseStates();
}

void carry_step() {
    piece_type& c = pieces[carried_piece];
    c.x = MousePosX() - grab_dx;
    c.y = MousePosY() - grab_dy;
    align_group(c.gp, c);
}

}  // namespace fitwell
