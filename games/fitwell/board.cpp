// Fitwell's board: one frame of pieces, preview, carried group with its shadow, sparkles, the
// frame round the finished picture, buttons and status; and the completion sequence, in which
// the pieces go back to their trays and fly home to music.
#include "fitwell.h"

#include <algorithm>
#include <cmath>

namespace fitwell {

Image frame_image, sparkle_image;
std::array<piece_anim_type, max_pieces + 1> piece_anims;
Sound music_sound;
Channel music_channel;
int completed = 0;

namespace {

// The carried piece alone, or its whole group in increasing number.
template <class Draw>
void for_each_carried(Draw draw) {
    const int group = pieces[carried_piece].gp;
    if (group == 0) {
        draw(pieces[carried_piece]);
        return;
    }
    for (int m = 1; m <= piece_count; ++m)
        if (pieces[m].gp == group) draw(pieces[m]);
}

}  // namespace

void draw_picture_frame() {
    // The inverse of the board's colour; a piece list may give any number as a channel.
    auto inverse = [](int channel) { return 255 - std::clamp(channel, 0, 255); };
    SetDrawColor(inverse(background_colour.r), inverse(background_colour.g), inverse(background_colour.b));
    draw_frame_outside(area_x, area_y, area_w, area_h, 2);
    SetDrawColor(255, 255, 255);
}

void draw_jigsaw_board() {
    SetClearColor(background_colour.r, background_colour.g, background_colour.b);
    ClearScreen();
    draw_picture_frame();
    for (int slot = 1; slot <= piece_count; ++slot) {
        const piece_type& p = pieces[stacking_order[slot]];
        DrawImageFrame(p.img, p.x, p.y, 0);
    }
    if (preview.visible == 1) DrawImageFrame(preview.img, preview.x, preview.y, 0);
    if (carried_piece > 0) {
        // The carried set drawn again over everything, lifted above its shadow.
        const int mode = GetBlendMode();
        SetDrawColor(8, 8, 8);
        SetBlendMode(BlendTranslucent);
        SetDrawOpacity(0.4f);
        for_each_carried([](const piece_type& p) { DrawImageFrame(p.img, p.x + 6, p.y + 6, 0); });
        SetDrawOpacity(1);
        SetBlendMode(mode);
        SetDrawColor(255, 255, 255);
        for_each_carried([](const piece_type& p) { DrawImageFrame(p.img, p.x, p.y, 0); });
    }
    draw_sparkles();
    if (all_pieces_joined() == 1 && pieces[1].x == pieces[1].x0 && pieces[1].y == pieces[1].y0)
        DrawImageFrame(frame_image, screen_w / 2, screen_h / 2, 0);
    draw_buttons();
    if (!status_message.empty()) message_box_centred("");
}

// A sparkle grows over 20 board frames to half size, holds, and shrinks over the next 20 at the
// midpoint of its two pieces; on its 41st frame it is gone.
void draw_sparkles() {
    for (const auto& sparkle : sparkles) {
        ++sparkle->i;
        if (sparkle->i >= 41) {
            RemoveFromList(sparkles, sparkle);
            continue;
        }
        const int v = sparkle->i <= 20 ? sparkle->i : 41 - sparkle->i;
        const float scale = static_cast<float>(v) / 40.0f;
        SetDrawScale(scale, scale);
        DrawImageFrame(sparkle_image, (sparkle->p1->x + sparkle->p2->x) / 2, (sparkle->p1->y + sparkle->p2->y) / 2, 0);
        SetDrawScale(1, 1);
    }
}

int completion_due() {
    return all_pieces_joined() == 1 && ListLength(sparkles) == 0 && completed == 0 ? 1 : 0;
}

void puzzle_complete() {
    // The music plays once through; a completion while it still plays lets it play on.
    if (!music_channel || IsChannelPlaying(music_channel) == 0) music_channel = StartSound(music_sound);
    SetChannelLevel(music_channel, 1);
    load_jigsaw();   // back into the trays, so that every piece flies home
    solve_jigsaw();
}

void fly_pieces_home() {
    for (int k = 1; k <= piece_count; ++k) {
        piece_anim_type& a = piece_anims[k];
        a.anim = 1;
        a.x1 = static_cast<float>(pieces[k].x);
        a.y1 = static_cast<float>(pieces[k].y);
        a.x2 = static_cast<float>(pieces[k].x0);
        a.y2 = static_cast<float>(pieces[k].y0);
        a.dx = (a.x2 - a.x1) / 200;
        a.dy = (a.y2 - a.y1) / 200;
    }
    int done = 0;
    while (done == 0) {
        const int t0 = MillisecondsNow();
        // A held mouse button or Escape ends the flight; the skip test empties the queue, so the
        // Escape does not end the program as well.
        if (skip_requested() == 1) {
            stop_music();
            return;
        }
        done = 1;
        for (int k = 1; k <= piece_count; ++k) {
            piece_anim_type& a = piece_anims[k];
            if (a.anim == 0) continue;
            a.x1 += a.dx;
            a.y1 += a.dy;
            done = 0;
            pieces[k].x = TruncToInt(a.x1);
            pieces[k].y = TruncToInt(a.y1);
            if (std::fabs(a.x1 - a.x2) < 1 && std::fabs(a.y1 - a.y2) < 1) {
                a.anim = 0;
                pieces[k].x = TruncToInt(a.x2);
                pieces[k].y = TruncToInt(a.y2);
            }
        }
        draw_jigsaw_board();
        PresentFrame(-1);
        // Each step lasts more than 20 ms; a clock that wraps round ends the wait too.
        while (true) {
            const int now = MillisecondsNow();
            if (now - t0 > 20 || now < t0) break;
            pause_millis(1);
        }
    }
}

void solve_jigsaw() {
    fly_pieces_home();
    snap_all_home();
}

void snap_all_home() {
    for (int k = 1; k <= piece_count; ++k) {
        pieces[k].x = pieces[k].x0;
        pieces[k].y = pieces[k].y0;
        pieces[k].gp = 1;
    }
}

void stop_music() {
    if (music_channel && IsChannelPlaying(music_channel) == 1) StopSoundChannel(music_channel);
}

}  // namespace fitwell
