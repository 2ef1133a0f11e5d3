#include "game/gui/ColorList.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PaletteTest, SnowWhiteLeavesAPictureAsItIs) {
    const ItemColor& white = ColorList::itemColor("snowwhite");
    EXPECT_EQ(white.tint, engine::Color::white());
    EXPECT_EQ(white.matrix, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(PaletteTest, EveryItemColourKeepsGreysAsBrightAsTheyWere) {
    for (const ItemColor& color : ColorList::itemColors) {
        for (int row = 0; row < 3; ++row) {
            const float* weights = &color.matrix[row * 3];
            EXPECT_NEAR(weights[0] + weights[1] + weights[2], 1, 0.02) << color.name << " row " << row + 1;
        }
    }
}

TEST(PaletteTest, LooksUpCatalogColoursByName) {
    EXPECT_FLOAT_EQ(ColorList::itemColor("redcherry").tint.g, 0.38f);
    EXPECT_FLOAT_EQ(ColorList::itemColor("goldenboy").matrix[8], 0.66f);
    EXPECT_FLOAT_EQ(ColorList::wallpaperColor("jungle").shadow.b, 0.16f);
    EXPECT_THROW(ColorList::itemColor("plaid"), std::out_of_range);
    EXPECT_THROW(ColorList::wallpaperColor("greenpea"), std::out_of_range);
}

} // namespace
} // namespace game
