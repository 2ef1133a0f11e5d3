#include "GuiTest.h"
#include "game/gui/AssetError.h"

namespace game {
namespace {

using SheetsTest = testing::GuiTest;

void expectAssetError(const std::function<void()>& attempt, std::initializer_list<std::string_view> named) {
    try {
        attempt();
        ADD_FAILURE() << "no error";
    } catch (const AssetError& error) {
        for (const std::string_view name : named)
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
}

TEST_F(SheetsTest, LoadsEachSheetOnceAndDrawsFramesByName) {
    Sheets& sheets = kit.sheets();
    const engine::Picture button = sheets.frame("globalatlas", "button_green");
    EXPECT_TRUE(button.valid());
    EXPECT_EQ(button.pixels, (engine::Size{212, 76}));
    sheets.frame("globalatlas", "popup_mid");
    EXPECT_EQ(&sheets.sheet("globalatlas"), &sheets.sheet("globalatlas"));
    EXPECT_EQ(textures.loads["globalatlas.png"], 1);
    EXPECT_EQ(sheets.descriptor("globalatlas").getFrameIndex("button_purple"), std::nullopt);
}

TEST_F(SheetsTest, WhatTheResourcesLackIsALoudError) {
    Sheets& sheets = kit.sheets();
    expectAssetError([&] { sheets.sheet("nosuchatlas"); }, {"nosuchatlas"});
    expectAssetError([&] { sheets.frame("globalatlas", "button_purple"); }, {"globalatlas", "button_purple"});
    expectAssetError([&] { sheets.picture("assets/graphics/shop/nothing.png"); }, {"shop/nothing.png"});
    expectAssetError([&] { kit.fonts().get("ZibuItalic"); }, {"ZibuItalic"});
}

TEST_F(SheetsTest, LoosePicturesComeFromTheGraphicsFolder) {
    const engine::Picture icon = kit.sheets().picture("assets/graphics/icon.png");
    EXPECT_TRUE(icon.valid());
    EXPECT_EQ(icon.pixels, (engine::Size{256, 256}));
}

TEST_F(SheetsTest, AFontIsReadOnceWithItsPages) {
    const LoadedFont& font = kit.fonts().get("ZibuRegular");
    EXPECT_EQ(&kit.fonts().get("ZibuRegular"), &font);
    EXPECT_EQ(textures.loads["ZibuRegular.png"], 1);
    const engine::Picture glyph = font.glyph(*font.font.glyphFrame('Z'));
    EXPECT_EQ(glyph.pixels.width, font.font.glyph('Z')->width);
}

} // namespace
} // namespace game
