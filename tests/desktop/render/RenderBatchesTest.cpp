#include "RenderFixture.h"

#include <chrono>
#include <cstdio>

namespace desktop {
namespace {

using engine::Blend;
using engine::Box;
using engine::Color;
using engine::DrawList;
using engine::QuadShape;

using RenderBatches = RenderFixture;

TEST_F(RenderBatches, OnlyATextureBlendOrClipChangeStartsANewDrawCall) {
    const engine::Picture a = plainPicture("a", {1, 0, 0, 1});
    const engine::Picture b = plainPicture("b", {0, 1, 0, 1});
    // Over 1024 pixels wide: too large to share a texture.
    const engine::Picture sheet =
        pictureFile("sheet", engine::RgbaImage{1100, 4, std::vector<std::uint8_t>(1100 * 4 * 4, 255)});
    ASSERT_EQ(a.texture, b.texture);
    ASSERT_NE(sheet.texture, a.texture);

    struct Item {
        char kind; // a, b: pictures of one atlas; s: a large picture; r: a plain rectangle
        Blend blend = Blend::Normal;
        bool clipped = false;
    };
    struct Case {
        const char* what;
        std::vector<Item> items;
        int drawCalls;
    };
    const Case cases[] = {
        {"pictures of one atlas with tints and filters", {{'a'}, {'b'}, {'a'}, {'b'}}, 1},
        {"plain fills go with any picture", {{'r'}, {'a'}, {'r'}, {'s'}, {'r'}, {'s'}}, 2},
        {"a large picture has a texture of its own", {{'a'}, {'s'}, {'a'}}, 3},
        {"a blend change", {{'a'}, {'a', Blend::Additive}, {'a'}}, 3},
        {"a clip change", {{'a'}, {'a', Blend::Normal, true}, {'a', Blend::Normal, true}, {'a'}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList frame;
        float x = 0;
        bool clipping = false;
        for (const Item& item : c.items) {
            if (item.clipped != clipping) {
                if (item.clipped)
                    frame.pushClip(corners({0, 0, 200, 200}));
                else
                    frame.popClip();
                clipping = item.clipped;
            }
            const Box area{x += 10, 10, 20, 20};
            engine::Quad quad = item.kind == 'r' ? shape(QuadShape::Rectangle, area, Color::white())
                                                 : picture(area, item.kind == 's'   ? sheet
                                                                 : item.kind == 'a' ? a
                                                                                    : b);
            quad.blend = item.blend;
            quad.tint = {x / 100, 0.5f, 1, 1};
            quad.matrix.rows[3] = x / 200;
            frame.add(quad);
        }
        shot(frame);
        EXPECT_EQ(renderer.lastBatchCount(), c.drawCalls);
    }
}

TEST_F(RenderBatches, QuadsThatOverlapNothingSinceJoinAnEarlierDrawAndOffStageOnesNone) {
    const engine::Picture icon = plainPicture("icon", {1, 0, 0, 1});
    const engine::Picture frameSheet =
        pictureFile("frames", engine::RgbaImage{1100, 4, std::vector<std::uint8_t>(1100 * 4 * 4, 255)});
    const Color blue{0, 0, 1, 1};

    // Five rows of a list, each a frame with an icon and a plain label over it: three draws in all.
    DrawList rows;
    for (int row = 0; row < 5; ++row) {
        const float y = 20 + float(row) * 60;
        rows.add(picture({10, y, 300, 50}, frameSheet));
        rows.add(picture({20, y + 5, 40, 40}, icon));
        rows.add(shape(QuadShape::Rectangle, {80, y + 10, 100, 20}, blue));
    }
    // Wholly off the stage, as the rooms beside the one in view are.
    rows.add(picture({330, 20, 300, 50}, frameSheet));
    rows.add(picture({-400, 20, 300, 50}, icon));
    const auto image = shot(rows);
    EXPECT_EQ(renderer.lastBatchCount(), 2) << "the frames, then the icons with the plain labels";
    EXPECT_TRUE(near(image.at(40, 25 + 4 * 60), {1, 0, 0, 1})) << "each icon still lies over its frame";
    EXPECT_TRUE(near(image.at(120, 30 + 4 * 60), blue));

    // A frame laid over an icon drawn before it stays over it.
    DrawList stacked;
    stacked.add(picture({10, 10, 100, 100}, frameSheet));
    stacked.add(picture({20, 20, 40, 40}, icon));
    stacked.add(picture({30, 30, 100, 100}, frameSheet, {0, 1, 0, 1}));
    const auto covered = shot(stacked);
    EXPECT_EQ(renderer.lastBatchCount(), 3);
    EXPECT_TRUE(near(covered.at(40, 40), {0, 1, 0, 1}));
    EXPECT_TRUE(near(covered.at(25, 25), {1, 0, 0, 1}));
}

TEST_F(RenderBatches, ThreeHundredBlendedQuadsOnThePhoneScreen) {
    const engine::Picture ball = plainPicture("ball", {1, 1, 1, 0.5f}, 64, 64);
    DrawList frame;
    for (int i = 0; i < 300; ++i) {
        const int column = i % 15, row = i / 15;
        engine::Quad quad = picture({float(column) * 20, float(row) * 22, 32, 32}, ball,
                                    {float(i % 3) / 2, float(i % 5) / 4, float(i % 7) / 6, 0.8f});
        quad.matrix.rows[0] = 1 - float(i) / 300;
        frame.add(quad);
    }
    window.present(frame);
    EXPECT_EQ(renderer.lastBatchCount(), 1);

    constexpr int frames = 30;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        window.present(frame);
    shot(DrawList{}, 1, 1); // waits for the frames to be drawn
    const auto each =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start) / frames;
    std::printf("300 blended quads of 64x64 pixels at 640x960: %.2f ms a frame\n", each.count());
    RecordProperty("milliseconds", std::to_string(each.count()));
}

} // namespace
} // namespace desktop
