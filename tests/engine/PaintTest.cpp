/*
 * Checks the colour arithmetic of ColorMatrix and the way an ImageSheet cuts frames out of a
 * shared picture. The matrix cases form a table run through one loop, each compared channel by
 * channel within a small tolerance. The sheet test starts from a hand-made descriptor and follows
 * a frame, by name or by number, to its texture region and sizes.
 */
#include "engine/display/Filter.h"
#include "engine/display/ImageSheet.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3);
    EXPECT_NEAR(actual.g, expected.g, 1e-3);
    EXPECT_NEAR(actual.b, expected.b, 1e-3);
    EXPECT_NEAR(actual.a, expected.a, 1e-3);
}

TEST(ColorMatrixTest, FiltersActOnThePictureColours) {
    const Color cherry{0.8f, 0.1f, 0.2f, 0.5f};
    struct Case {
        const char* name;
        ColorMatrix matrix;
        Color in, out;
    };
    const Color navy{0, 0, 0.5f}, cream{1, 1, 0.8f};
    // Weights hold one row per output channel, and alpha passes through. In "sums clamp" cherry
    // gives red 2 * (0.8 + 0.1 + 0.2) = 2.2, cut to 1, and blue -0.8, raised to 0. Duotone grey is
    // halfway between the two blues: 0.5 + 0.5 * 0.3 = 0.65.
    const std::vector<Case> cases{
        {"identity", ColorMatrix::identity(), cherry, cherry},
        {"swap red and blue",
         ColorMatrix::weights({0, 0, 1, 0, 1, 0, 1, 0, 0}),
         cherry,
         {0.2f, 0.1f, 0.8f, 0.5f}},
        {"sums clamp", ColorMatrix::weights({2, 2, 2, 0, 0, 0, -1, 0, 0}), cherry, {1, 0, 0, 0.5f}},
        {"duotone black", ColorMatrix::duotone(navy, cream), Color::black(), navy},
        {"duotone white", ColorMatrix::duotone(navy, cream), Color::white(), cream},
        {"duotone grey", ColorMatrix::duotone(navy, cream), {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.65f}},
        {"monotone", ColorMatrix::monotone({1, 0.5f, 0}), Color::white(), {1, 0.5f, 0}},
        {"monotone keeps at 0", ColorMatrix::monotone({1, 0.5f, 0}, 0), cherry, cherry},
        {"monotone half", ColorMatrix::monotone({0, 0, 1}, 0.5f), {1, 0, 0}, {0.5f, 0, 0.1495f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectColor(c.matrix.apply(c.in), c.out);
    }
}

SheetDescriptor buttons() {
    return {.name = "buttons",
            .frames = {{0, 0, 212, 76}, {212, 0, 2, 82}},
            .sheetContentWidth = 1024,
            .sheetContentHeight = 512,
            .frameIndex = {{"button_blue", 1}, {"popup_mid", 2}}};
}

TEST(ImageSheetTest, FramesAreRegionsOfTheSheetsPicture) {
    // The sheet fills the right half of its texture.
    const ImageSheet sheet(buttons(), Picture{.texture = 9, .uv = {0.5f, 0, 0.5f, 1}, .pixels = {1024, 512}});
    const Picture strip = sheet.frame("popup_mid");
    EXPECT_EQ(strip.texture, 9u);
    // The offset shrinks with the picture's own uv width: 212 of 1024 pixels is halved before the
    // 0.5 start is added.
    EXPECT_FLOAT_EQ(strip.uv.x, 0.5f + 212.f / 1024 / 2);
    EXPECT_FLOAT_EQ(strip.uv.width, 2.f / 1024 / 2);
    EXPECT_FLOAT_EQ(strip.uv.height, 82.f / 512);
    EXPECT_EQ(strip.pixels, (Size{2, 82}));
    // Frame numbers start at 1, so 3 is out of range below. The natural size is half the pixels.
    EXPECT_EQ(sheet.frame(1).naturalSize(), (Size{106, 38}));

    EXPECT_EQ(sheet.descriptor().getFrameIndex("button_blue"), 1);
    // An unknown name is an empty result here, but an exception when a frame is asked for.
    EXPECT_EQ(sheet.descriptor().getFrameIndex("button_pink"), std::nullopt);
    EXPECT_THROW(sheet.frame("button_pink"), std::out_of_range);
    EXPECT_THROW(sheet.frame(3), std::out_of_range);
}

} // namespace
} // namespace engine
