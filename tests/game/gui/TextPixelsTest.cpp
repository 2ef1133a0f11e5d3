// Text on screen, drawn by the real renderer from the baked fonts: where the glyphs are, there is ink of
// the text's colour, and the bold edge shows beside the regular face.
#include "desktop/render/RenderFixture.h"
#include "engine/EngineTest.h"
#include "game/gui/GUIKit.h"
#include "game/gui/GuiTest.h"

namespace game {
namespace {

struct TextPixels : desktop::RenderFixture {
    engine::testing::TestRun run;
    testing::BakedFiles baked;
    GUIKit kit{baked, renderer.textures()};

    /// The share of the pixels in `area` whose colour is near `ink`.
    static float inkIn(const engine::RgbaImage& image, engine::Box area, engine::Color ink) {
        int hits = 0;
        int all = 0;
        for (int y = int(area.y); y < int(area.bottom()); ++y)
            for (int x = int(area.x); x < int(area.right()); ++x, ++all)
                if (desktop::near(image.at(x, y), ink, 0.1f))
                    ++hits;
        return all ? float(hits) / float(all) : 0;
    }
};

TEST_F(TextPixels, GlyphsAreDrawnInTheirColourInsideTheirBoxAndNowhereElse) {
    auto& text = kit.newBitmapText(run.stage(), {.font = "ZibuRegular", .fontSize = 40, .text = "Zibu"});
    text.setPosition(160, 240);
    text.setFillColor(1, 0.8f, 0);

    const auto image = shot(run.run.drawFrame());
    const auto box = text.bounds();
    const engine::Box drawn{160 + box.x, 240 + box.y, box.width, box.height};
    EXPECT_GT(drawn.width, 60);
    EXPECT_GT(inkIn(image, drawn, {1, 0.8f, 0, 1}), 0.15f) << "the glyphs carry their tint";
    EXPECT_EQ(inkIn(image, {0, 0, 320, drawn.y - 4}, {1, 0.8f, 0, 1}), 0) << "nothing above the text";
    EXPECT_EQ(inkIn(image, {0, drawn.bottom() + 4, 320, 480 - drawn.bottom() - 4}, {1, 0.8f, 0, 1}), 0);
}

TEST_F(TextPixels, ATitleShowsItsBoldEdgeBesideTheWhiteFace) {
    auto& title =
        kit.newTwoLayerLabel(run.stage(), {.text = "Zibu", .fontSize = 40, .color = {0, 0.34f, 0.5f, 1}});
    title.setPosition(160, 240);

    const auto image = shot(run.run.drawFrame());
    const auto box = title.bounds();
    const engine::Box drawn{160 + box.x, 240 + box.y, box.width, box.height};
    EXPECT_GT(inkIn(image, drawn, engine::Color::white()), 0.1f);
    EXPECT_GT(inkIn(image, drawn, {0, 0.34f, 0.5f, 1}), 0.01f) << "the edge peeks out from under the face";
}

} // namespace
} // namespace game
