#include "RenderFixture.h"

#include <chrono>
#include <cstdio>
#include <fstream>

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
    std::ofstream(folder / "sheet.json") << "{}"; // a sheet's descriptor: the sheet gets a texture of its own
    const engine::Picture sheet =
        pictureFile("sheet", engine::RgbaImage{4, 4, std::vector<std::uint8_t>(64, 255)});
    ASSERT_EQ(a.texture, b.texture);
    ASSERT_NE(sheet.texture, a.texture);

    struct Item {
        char kind; // a, b: pictures of one atlas; s: a sheet; r: a plain rectangle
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
        {"a sheet has a texture of its own", {{'a'}, {'s'}, {'a'}}, 3},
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

TEST_F(RenderBatches, ThreeHundredBlendedQuadsOnThePhoneScreen) {
    const engine::Picture ball = plainPicture("ball", {1, 1, 1, 0.5f}, 64, 64);
    DrawList frame;
    for (int i = 0; i < 300; ++i) {
        engine::Quad quad = picture({float(i % 15) * 20, float(i / 15) * 22, 32, 32}, ball,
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
