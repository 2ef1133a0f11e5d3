/*
 * Checks the game's colour tables and how an item's colour is put on a shape. Such a colour has
 * two parts, a tint that becomes the fill and a 3 by 3 matrix that becomes the colour filter. Both
 * are found by name in ColorList and set together by applyItemColor().
 */
#include "engine/EngineTest.h"
#include "game/gui/ColorList.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PaletteTest, SnowWhiteLeavesAPictureAsItIs) {
    const ItemColor& white = ColorList::itemColor("snowwhite");
    EXPECT_EQ(white.tint, engine::Color::white());
    EXPECT_EQ(white.matrix, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

struct ItemColorTest : testing::Test, engine::testing::TestRun {};

TEST_F(ItemColorTest, AnItemColourTintsAndFiltersAPicture) {
    auto& swatch = stage().add<engine::Rectangle>(10, 10);
    applyItemColor(swatch, ColorList::itemColor("snowwhite"));
    EXPECT_EQ(swatch.fill, engine::Color::white());
    EXPECT_EQ(swatch.fillAlpha, 1);
    EXPECT_EQ(swatch.filter, engine::ColorMatrix::identity());

    // The same swatch is used again on purpose: the second colour must replace the first, and the
    // opacity given must replace the 1 set before.
    applyItemColor(swatch, ColorList::itemColor("redcherry"), 0.5f);
    EXPECT_EQ(swatch.fill, engine::Color::rgb(0.99f, 0.38f, 0.37f));
    EXPECT_EQ(swatch.fillAlpha, 0.5f);
    // Output blue from the input's colours, with no offset.
    EXPECT_EQ(swatch.filter->apply({0, 1, 0, 1}).b, 0.97f);
    // Black stays black and keeps its opacity, which shows that the filter adds nothing constant
    // and leaves alpha alone.
    EXPECT_EQ(swatch.filter->apply({0, 0, 0, 0.25f}), engine::Color::rgb(0, 0, 0, 0.25f));
}

TEST(PaletteTest, EveryItemColourKeepsGreysAsBrightAsTheyWere) {
    for (const ItemColor& color : ColorList::itemColors) {
        for (int row = 0; row < 3; ++row) {
            // The matrix lies row by row, one row for each output colour. If a row's weights add
            // up to 1, a grey of 0.5 comes out as 0.5 * 1 = 0.5; the tolerance leaves room for
            // rounded weights.
            const float* weights = &color.matrix[row * 3];
            EXPECT_NEAR(weights[0] + weights[1] + weights[2], 1, 0.02) << color.name << " row " << row + 1;
        }
    }
}

TEST(PaletteTest, LooksUpCatalogColoursByName) {
    EXPECT_FLOAT_EQ(ColorList::itemColor("redcherry").tint.g, 0.38f);
    // Index 8 is the last row's last weight, from blue to blue.
    EXPECT_FLOAT_EQ(ColorList::itemColor("goldenboy").matrix[8], 0.66f);
    EXPECT_FLOAT_EQ(ColorList::wallpaperColor("jungle").shadow.b, 0.16f);
    // An unknown name throws; there is no default colour to fall back on.
    EXPECT_THROW(ColorList::itemColor("plaid"), std::out_of_range);
    EXPECT_THROW(ColorList::wallpaperColor("greenpea"), std::out_of_range);
}

} // namespace
} // namespace game
