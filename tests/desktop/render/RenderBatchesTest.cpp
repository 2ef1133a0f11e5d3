#include "RenderFixture.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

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

TEST_F(RenderBatches, RowsAndPagesOfRowsTakeADrawForEachLayer) {
    const engine::Picture frames =
        pictureFile("frames", engine::RgbaImage{1100, 4, std::vector<std::uint8_t>(1100 * 4 * 4, 255)});
    const engine::Picture glyph = plainPicture("glyph", {0, 0, 1, 1});
    const Color green{0, 1, 0, 1};
    // A row of a shop: its frame, a title whose last letter reaches over the price tag, the tag from the
    // frames' sheet and the price's digits over it.
    const auto row = [&](DrawList& list, float x, float y) {
        list.add(picture({x, y, 250, 60}, frames));
        for (int letter = 0; letter < 10; ++letter)
            list.add(picture({x + 70 + float(letter) * 12, y + 8, 11, 22}, glyph));
        list.add(picture({x + 170, y + 28, 70, 25}, frames, green));
        list.add(picture({x + 200, y + 34, 10, 12}, glyph));
    };
    struct Case {
        const char* what;
        std::function<void(DrawList&)> build;
        int drawCalls;
    };
    const Case cases[] = {
        {"six rows",
         [&](DrawList& list) {
             for (int i = 0; i < 6; ++i)
                 row(list, 20, 20 + float(i) * 70);
         },
         4},
        {"two pages of rows side by side, as they slide",
         [&](DrawList& list) {
             for (float page : {-200.f, 80.f})
                 for (int i = 0; i < 6; ++i)
                     row(list, page, 20 + float(i) * 70);
         },
         4},
        {"pictures a quarter of a point apart",
         [&](DrawList& list) {
             list.add(picture({10, 10, 40.25f, 40}, glyph));
             list.add(picture({50.5f, 10, 40, 40}, frames));
             list.add(picture({90.75f, 10, 40, 40}, glyph));
         },
         2},
        {"a disc's smooth edge reaches the next picture",
         [&](DrawList& list) {
             list.add(picture({10, 10, 40, 40}, glyph));
             engine::Quad disc = shape(QuadShape::Circle, {50.25f, 10, 40, 40}, Color::white());
             disc.texture = frames.texture;
             disc.uv = frames.uv;
             list.add(disc);
             list.add(picture({90.5f, 10, 40, 40}, glyph));
         },
         3},
        {"a clipped picture reaches past its clip over the next",
         [&](DrawList& list) {
             list.add(picture({10, 10, 40, 40}, glyph));
             list.pushClip(corners({0, 0, 320, 100}));
             list.add(picture({10, 60, 100, 100}, frames));
             list.popClip();
             list.add(picture({10, 120, 40, 40}, glyph));
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList frame;
        c.build(frame);
        const auto image = shot(frame, 640, 960);
        EXPECT_EQ(renderer.lastBatchCount(), c.drawCalls);
        if (std::string_view(c.what) == "six rows") {
            EXPECT_TRUE(near(image.at(2 * 200, 2 * 49), green)) << "the tag lies over the title's letter";
            EXPECT_TRUE(near(image.at(2 * 225, 2 * 60), {0, 0, 1, 1})) << "and the digits over the tag";
        }
    }
}

/// A scene of quads at random: pictures of two textures, some with see-through parts, shapes with smooth
/// edges and outlines, some turned, a few added to the light, some inside clips, many of them touching or
/// nearly. `alone` puts every quad inside a clip of its own, as large as the stage, so that each is drawn by
/// itself in the order given: what the scene looks like without any batching.
DrawList randomScene(std::uint32_t seed, const std::vector<engine::Picture>& pictures, bool alone) {
    std::mt19937 random(seed);
    const auto uniform = [&random](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    };
    const auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    const auto stageBox =
        RenderFixture::corners({0, 0, RenderFixture::stage.width, RenderFixture::stage.height});
    DrawList scene;
    int clipsOpen = 0;
    for (int i = 0; i < 400; ++i) {
        if (chance(0.04)) {
            scene.pushClip(RenderFixture::corners({uniform(0, 200), uniform(0, 380), uniform(20, 200), 100}));
            ++clipsOpen;
        } else if (clipsOpen > 0 && chance(0.05)) {
            scene.popClip();
            --clipsOpen;
        }
        // On a grid of a quarter point, so that neighbours often touch or nearly.
        const Box area{std::round(uniform(-20, 320) * 4) / 4, std::round(uniform(-20, 480) * 4) / 4,
                       std::round(uniform(2, 60) * 4) / 4, std::round(uniform(2, 40) * 4) / 4};
        const Color tint{uniform(0, 1), uniform(0, 1), uniform(0, 1), chance(0.7) ? 1 : uniform(0, 1)};
        const int kind = int(random() % 5);
        engine::Quad quad =
            kind < 3 ? RenderFixture::picture(area, pictures[std::size_t(kind)], tint)
                     : RenderFixture::shape(kind == 3 ? QuadShape::Rectangle : QuadShape::Circle, area, tint);
        if (kind == 3) {
            quad.cornerRadius = uniform(0, 8);
            quad.strokeWidth = chance(0.5) ? uniform(0.5f, 3) : 0;
            quad.stroke = {0, 0, 0, 1};
        }
        if (chance(0.1)) {
            const float turn = uniform(0, 3.14f);
            const engine::Point centre{area.x + area.width / 2, area.y + area.height / 2};
            for (engine::Point& corner : quad.corners) {
                const engine::Point d = corner - centre;
                corner = {centre.x + d.x * std::cos(turn) - d.y * std::sin(turn),
                          centre.y + d.x * std::sin(turn) + d.y * std::cos(turn)};
            }
        }
        if (chance(0.05))
            quad.blend = Blend::Additive;
        if (alone)
            scene.pushClip(stageBox);
        scene.add(quad);
        if (alone)
            scene.popClip();
    }
    return scene;
}

TEST_F(RenderBatches, FewerDrawsPaintEveryPixelAsOneDrawForEachQuadWould) {
    // A sheet of its own with see-through stripes, and two loose pictures that share a packed texture.
    engine::RgbaImage striped{1100, 8, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 1100; ++x)
            for (int c : {x % 256, y * 32, 255 - x % 256, (x / 8) % 2 ? 255 : 0})
                striped.pixels.push_back(std::uint8_t(c));
    const std::vector<engine::Picture> pictures{pictureFile("striped", striped),
                                                plainPicture("plain", {1, 0.5f, 0, 1}),
                                                plainPicture("faint", {0, 0.5f, 1, 0.4f})};
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // At one, two and half a pixel to the point: a capture drawn small has its smooth edges wider.
        for (const auto& [width, height] : {std::pair{320, 480}, {640, 960}, {160, 240}}) {
            const auto batched = shot(randomScene(seed, pictures, false), width, height);
            const int draws = renderer.lastBatchCount();
            const auto reference = shot(randomScene(seed, pictures, true), width, height);
            EXPECT_LT(draws, renderer.lastBatchCount() * 3 / 4);
            EXPECT_TRUE(batched.pixels == reference.pixels) << "at " << width << "x" << height;
        }
    }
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
