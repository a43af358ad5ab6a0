// Frames that repeat the one before: which count as repeats, and that the back buffer then holds
// exactly what drawing every frame in full gives, also when the pixels are needed halfway.
#include "render/frame_memo.h"
#include "render_support.h"

#include <functional>
#include <memory>

namespace {

using render_test::Canvas;
using render_test::dejavu;
using render_test::image_from;

// What the frames draw with.
struct Props {
    Image backdrop;   // opaque, the whole buffer
    Image ball;       // 16 x 16, transparent corners
    Font font;
    // Builds the pictures and the font anew for each instance, so a run that captures into the
    // ball, recentres its handle or drops it can't affect another run.
    Props() {
        std::vector<std::uint32_t> sky(800u * 600u);
        // The OR forces the top byte to 255, so every pixel is opaque and the backdrop can hide
        // what lies under it. The multiplication scatters the colours: pixel 0 is 0xFF000000 and
        // pixel 1 is 0xFF9E3779, so a shifted or stale copy would show.
        for (std::size_t i = 0; i < sky.size(); ++i) sky[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
        backdrop = image_from(sky, 800, 600);
        std::vector<std::uint32_t> ball(16u * 16u);
        // A disc around (8, 8) with an alpha of 0xC0 and a low byte that rises with x. The centre
        // has squared distance 0 and becomes 0xC0FF8028; the corner (0, 0) has 64 + 64 = 128, not
        // below 60, and stays 0.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ball[std::size_t(y) * 16 + x] =
                    (x - 8) * (x - 8) + (y - 8) * (y - 8) < 60 ? 0xC0FF8020u + std::uint32_t(x) : 0u;
        // The local vector hides the member of the same name, hence this->.
        this->ball = image_from(ball, 16, 16, ImageFiltered);
        font = LoadFontFile(dejavu, 20, FontSmooth);
    }
};

using Step = std::function<void(Props&)>;

// A frame of every kind of draw, under changing state.
void scene(Props& p) {
    SetClearColor(20, 30, 40);
    // Wipes what the frame before left. Without it the translucent draws below would mix with old
    // pixels, and the same calls could give another result.
    ClearScreen();
    SetBlendMode(BlendTranslucent);
    SetDrawOpacity(0.5f);
    SetDrawColor(200, 100, 50);
    FillRect(10.5f, 20, 300, 200);
    FillOval(400, 100, 120, 80);
    DrawLineSegment(0, 599, 799, 0);
    SetDrawOpacity(1);
    SetClipRect(0, 0, 700, 500);
    SetDrawTransform(30, 1.5f, 1.5f);
    DrawImageFrame(p.ball, 600, 450);
    SetDrawTransform(0, 1, 1);
    // Widens the clip to the whole buffer again; reset_draw_state makes no SetClipRect call of its
    // own.
    SetClipRect(0, 0, 800, 600);
    SetDrawColor(255, 255, 255);
    SelectFont(p.font);
    DrawTextAt("Forty winks", 100, 300);
    // Leaves no font selected at the end of the scene. The "another font" case builds on this: its
    // first frame adds "Forty" with none selected, its second selects p.font before the same text.
    SelectFont(nullptr);
    DrawTextAt("Forty winks", 100, 340);
}

// One row of the table. The steps run twice, once in full and once as frames, and both runs must
// end with the same pixels whatever repeats says.
struct Case {
    const char* name;
    Step first;                         // the first frame
    Step between;                       // after it is presented
    Step second;                        // the frame that may repeat it
    // What end_frame must return for the second frame.
    bool repeats;
};

void nothing(Props&) {}

// A repeat needs equal draws, unchanged pictures and a frame that doesn't depend on old pixels.
// The solid rectangle from -1 to 801 by -1 to 601 covers the buffer on all sides, while the
// backdrop drawn at x = 1 leaves column 0 showing the frame before.
const Case cases[] = {
    {"the same draws", scene, nothing, scene, true},
    {"the same draws over an opaque backdrop",
     [](Props& p) { SetBlendMode(BlendSolid); DrawImageFrame(p.backdrop, 0, 0); scene(p); }, nothing,
     [](Props& p) { SetBlendMode(BlendSolid); DrawImageFrame(p.backdrop, 0, 0); scene(p); }, true},
    {"the same draws over a solid rectangle of the whole buffer",
     [](Props& p) { SetBlendMode(BlendSolid); FillRect(-1, -1, 802, 602); scene(p); }, nothing,
     [](Props& p) { SetBlendMode(BlendSolid); FillRect(-1, -1, 802, 602); scene(p); }, true},
    {"another colour", scene, nothing, [](Props& p) { scene(p); SetDrawColor(1, 2, 3); FillRect(0, 0, 5, 5); }, false},
    {"one draw more", scene, nothing, [](Props& p) { scene(p); FillRect(0, 0, 5, 5); }, false},
    {"one draw fewer", [](Props& p) { scene(p); FillRect(0, 0, 5, 5); }, nothing, scene, false},
    {"a rectangle moved by a quarter pixel", scene, nothing,
     [](Props& p) { scene(p); SetDrawOpacity(0.5f); FillRect(10.25f, 20, 300, 200); }, false},
    {"another opacity", [](Props& p) { scene(p); SetDrawOpacity(0.25f); FillRect(0, 0, 50, 50); }, nothing,
     [](Props& p) { scene(p); SetDrawOpacity(0.75f); FillRect(0, 0, 50, 50); }, false},
    {"another clip", [](Props& p) { scene(p); SetClipRect(0, 0, 20, 20); FillRect(0, 0, 50, 50); }, nothing,
     [](Props& p) { scene(p); SetClipRect(0, 0, 30, 30); FillRect(0, 0, 50, 50); }, false},
    {"another text", scene, nothing, [](Props& p) { scene(p); DrawTextAt("Forty", 100, 380); }, false},
    {"another font", [](Props& p) { scene(p); DrawTextAt("Forty", 100, 380); }, nothing,
     [](Props& p) { scene(p); SelectFont(p.font); DrawTextAt("Forty", 100, 380); }, false},
    {"the picture's pixels captured anew", scene,
     [](Props& p) { CaptureToImage(p.ball, 100, 300, 0); }, scene, false},
    {"the picture's handle centred", scene, [](Props& p) { CenterImageHandle(p.ball); }, scene, false},
    {"the buffer written directly",
     scene, [](Props&) { render::back_buffer().pixels[5] = 0xFFFFFFFFu; },
     [](Props& p) { scene(p); SetDrawOpacity(0.5f); FillRect(0, 0, 10, 10); }, false},
    // Without a cover the second frame adds to the first.
    {"no cover first", [](Props&) { SetBlendMode(BlendTranslucent); SetDrawOpacity(0.25f); FillRect(0, 0, 100, 100); },
     nothing, [](Props&) { SetBlendMode(BlendTranslucent); SetDrawOpacity(0.25f); FillRect(0, 0, 100, 100); }, false},
    {"a backdrop one pixel short",
     [](Props& p) { SetBlendMode(BlendSolid); DrawImageFrame(p.backdrop, 1, 0); SetBlendMode(BlendLight); FillRect(0, 0, 800, 600); },
     nothing,
     [](Props& p) { SetBlendMode(BlendSolid); DrawImageFrame(p.backdrop, 1, 0); SetBlendMode(BlendLight); FillRect(0, 0, 800, 600); },
     false},
    {"a translucent rectangle of the whole buffer",
     [](Props&) { SetBlendMode(BlendTranslucent); SetDrawOpacity(0.5f); FillRect(0, 0, 800, 600); }, nothing,
     [](Props&) { SetBlendMode(BlendTranslucent); SetDrawOpacity(0.5f); FillRect(0, 0, 800, 600); }, false},
};

class RepeatedFrames : public Canvas {
protected:
    // Returns a copy, so the result of one run survives the resizing and drawing of the next.
    static std::vector<std::uint32_t> pixels() {
        const render::Surface& b = render::drawn_back_buffer();
        return {b.pixels, b.pixels + std::size_t(b.width) * b.height};
    }
};

TEST_F(RepeatedFrames, ARepeatLeavesWhatDrawingItInFullLeaves) {
    // Checked on a throwaway Props, so a missing font file ends the test here and names the path.
    ASSERT_NE(Props().font, nullptr) << dejavu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn in full: every frame forgets the one before.
        render::resize_back_buffer(W, H);
        // Separate from the props of the second run, because between may alter the picture.
        Props full_props;
        render_test::reset_draw_state();
        c.first(full_props);
        // The returned surface is not used. The call stands where the other run has end_frame, so
        // this run finishes no frame that a later one could repeat.
        render::back_buffer();
        c.between(full_props);
        render::back_buffer();
        // Both frames must start from the same state, since the steps leave their own blend mode,
        // colour and opacity behind.
        render_test::reset_draw_state();
        c.second(full_props);
        render::back_buffer();
        const std::vector<std::uint32_t> full = pixels();

        // Drawn as frames.
        render::resize_back_buffer(W, H);
        Props props;
        render_test::reset_draw_state();
        c.first(props);
        EXPECT_FALSE(render::end_frame()) << "the first frame has none before it";
        // Comes after end_frame, so the first frame is already finished with the old picture when
        // this changes it.
        c.between(props);
        render_test::reset_draw_state();
        c.second(props);
        EXPECT_EQ(render::end_frame(), c.repeats);
        // Holds for cases that don't repeat too: a frame wrongly taken for a repeat would leave
        // the first frame's pixels here.
        EXPECT_TRUE(pixels() == full);
    }
}

// A frame that repeats the last so far and needs its pixels halfway gets them as drawn up to
// there, not the whole last frame the buffer holds; a picture or font let go while its draw is
// put off is drawn before it goes.
TEST_F(RepeatedFrames, PixelsNeededHalfwayAreDrawnUpToThere) {
    // A solid white quarter of the buffer, drawn last, tells a finished frame from one that has
    // only reached the end of the scene.
    auto mark = [] {
        SetBlendMode(BlendSolid);
        SetDrawColor(255, 255, 255);
        FillRect(0, 0, 400, 300);
    };
    auto in_full = [](const std::function<void(Props&)>& frame) {
        render::resize_back_buffer(W, H);
        Props props;
        render_test::reset_draw_state();
        frame(props);
        render::back_buffer();
        return pixels();
    };
    const std::vector<std::uint32_t> halfway = in_full(scene);
    const std::vector<std::uint32_t> marked = in_full([&](Props& p) { scene(p); mark(); });
    // If the two were equal, the checks below couldn't tell a halfway buffer from a whole frame.
    ASSERT_FALSE(halfway == marked);

    struct Need {
        const char* name;
        std::function<std::vector<std::uint32_t>(Props&)> look;   // what it sees halfway
        // Refers to halfway or marked above, which outlive the table.
        const std::vector<std::uint32_t>& want;
    };
    const Need needs[] = {
        {"a pixmap", [](Props&) { return CaptureToPixmap(0, 0, W, H)->pixels; }, halfway},
        {"an image",
         [](Props&) {
             Image copy = CreateBlankImage(W, H, 1, 0);
             CaptureToImage(copy, 0, 0, 0);
             return copy->frames[0].pixels;
         },
         halfway},
        {"the picture and font let go, then the frame goes on",
         [&](Props& p) {
             // The scene's draws with these are still put off, and props gives up its hold on them
             // before the frame ends.
             p.ball = nullptr;
             p.font = nullptr;
             SelectFont(nullptr);
             mark();
             render::end_frame();
             return pixels();
         },
         marked},
    };
    for (const Need& need : needs) {
        SCOPED_TRACE(need.name);
        render::resize_back_buffer(W, H);
        Props props;
        // The first round has no frame before it after the resize, so end_frame gives false; the
        // second repeats it and gives true. The buffer then holds scene and mark.
        for (int i = 0; i < 2; ++i) {
            render_test::reset_draw_state();
            scene(props);
            mark();
            EXPECT_EQ(render::end_frame(), i == 1);
        }
        render_test::reset_draw_state();
        scene(props);   // put off: so far the frame repeats the last
        // A capture makes its pixels opaque: the colours are compared.
        auto colours = [](std::vector<std::uint32_t> px) {
            // Clears the top byte, so 0xC0FF8028 becomes 0x00FF8028. The vector is taken by value,
            // which leaves the wanted pixels intact for the next need.
            for (std::uint32_t& v : px) v &= 0xFFFFFFu;
            return px;
        };
        EXPECT_TRUE(colours(need.look(props)) == colours(need.want));
    }
}

}  // namespace
