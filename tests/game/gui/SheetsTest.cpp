/*
 * Checks how sheets, loose pictures and fonts are read on demand, shared, let go and read again as
 * the game moves between screens. A screen names what it needs with keep(), and pictures are
 * unloaded only once the next screen's set is known, so that what both use stays. The counting
 * textures of the fixture show each load, unload and prefetch. What was let go must come back in
 * the same texture, since pictures taken earlier still name it.
 */
#include "GuiTest.h"
#include "game/gui/AssetError.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using SheetsTest = testing::GuiTest;

// Runs the attempt and requires an AssetError whose message holds every given name, so that the
// message leads to the asset at fault. An exception of another type is not caught here and fails
// the test.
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
    // Four uses, two by frame and two by sheet, have led to a single load.
    EXPECT_EQ(textures.loads["globalatlas.png"], 1);
    // The descriptor merely answers that the name is unknown; asking Sheets to draw the same frame
    // is an error, as the next test shows.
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
    // glyphFrame() may be empty, as it is for a blank, so it can be dereferenced only for a
    // character that is drawn.
    const engine::Picture glyph = font.glyph(*font.font.glyphFrame('Z'));
    EXPECT_EQ(glyph.pixels.width, font.font.glyph('Z')->width);
}

TEST_F(SheetsTest, AScreensSheetsGoWhenTheNextScreenKeepsThemNotAndComeBackInTheirTextures) {
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;
    using ::testing::UnorderedElementsAre;
    Sheets& sheets = kit.sheets();
    const std::filesystem::path wallpaper =
        "assets/graphics/shop/items/houseStuff/wallpapers/hall_malibu.png";
    // Keeping a set reads nothing. The closet's sheet is named here but never asked for, so it
    // must not turn up among the unloaded or prefetched files below.
    sheets.keep("home",
                {.sheets = {"roomsatlas", "homesocialcommonatlas", "closetatlas"}, .pictures = {wallpaper}});
    const engine::Picture painting = sheets.frame("roomsatlas", "kitchen_painting");
    sheets.sheet("homesocialcommonatlas");
    // This sheet belongs to no screen's set, and so no change of screen may let it go; its load
    // count is still 1 at the end.
    sheets.sheet("globalatlas");
    const engine::Picture wall = sheets.picture(wallpaper);

    // The game keeps one of the home's sheets; what only the home kept goes, the closet's never read.
    sheets.drop("home");
    EXPECT_THAT(textures.unloaded, IsEmpty());
    sheets.keep("game", {.sheets = {"minigame1atlas", "homesocialcommonatlas"}});
    EXPECT_THAT(textures.unloaded, UnorderedElementsAre("roomsatlas.png", "hall_malibu.png"));
    sheets.sheet("minigame1atlas");

    // On the way back, what the home lost is read beside the run; its frames name the same textures.
    sheets.prefetchKept("home");
    // Only what was read once and then lost is fetched ahead; the shared sheet is still there.
    EXPECT_THAT(textures.prefetched, UnorderedElementsAre("roomsatlas.png", "hall_malibu.png"));
    sheets.drop("game");
    sheets.keep("home", {.sheets = {"roomsatlas", "homesocialcommonatlas"}, .pictures = {wallpaper}});
    EXPECT_THAT(textures.unloaded,
                UnorderedElementsAre("roomsatlas.png", "hall_malibu.png", "minigame1atlas.png"));
    // The textures must match those taken before the sheets went, although the file has been read
    // a second time.
    EXPECT_EQ(sheets.frame("roomsatlas", "kitchen_painting").texture, painting.texture);
    EXPECT_EQ(sheets.picture(wallpaper).texture, wall.texture);
    EXPECT_EQ(textures.loads["roomsatlas.png"], 2);
    EXPECT_EQ(textures.loads["globalatlas.png"], 1);
    EXPECT_EQ(textures.loads["homesocialcommonatlas.png"], 1);

    // Nothing is lost any more, and a wallpaper the home no longer shows goes at its next visit.
    textures.prefetched.clear();
    sheets.prefetchKept("home");
    EXPECT_THAT(textures.prefetched, IsEmpty());
    sheets.drop("home");
    // The set is given anew without the wallpaper, so the wallpaper is unloaded a second time and
    // appears twice in the list.
    sheets.keep("home", {.sheets = {"roomsatlas", "homesocialcommonatlas"}});
    EXPECT_THAT(textures.unloaded,
                ElementsAre("roomsatlas.png", "hall_malibu.png", "minigame1atlas.png", "hall_malibu.png"));
}

TEST_F(SheetsTest, AHandOverLetsTheLeavingScreensSheetsGoAndReadsTheNextOnesOneAtATime) {
    using ::testing::IsEmpty;
    using ::testing::UnorderedElementsAre;
    Sheets& sheets = kit.sheets();
    const std::filesystem::path wallpaper =
        "assets/graphics/shop/items/houseStuff/wallpapers/hall_malibu.png";
    sheets.keep("home", {.sheets = {"roomsatlas", "homesocialcommonatlas"}, .pictures = {wallpaper}});
    const engine::Picture painting = sheets.frame("roomsatlas", "kitchen_painting");
    sheets.sheet("homesocialcommonatlas");
    sheets.picture(wallpaper);

    // Does the work of drop() and keep() in one call, with the same outcome: the shared sheet
    // stays and the rest of the home's goes.
    sheets.handOver("home", "game", SheetSet{.sheets = {"minigame1atlas", "homesocialcommonatlas"}});
    EXPECT_THAT(textures.unloaded, UnorderedElementsAre("roomsatlas.png", "hall_malibu.png"));
    // Each call reads at most one missing picture and tells whether it did, so a caller can spread
    // the reading over several frames and stop at the first false.
    EXPECT_TRUE(sheets.readNext("game")); // the game's own sheet, never read before
    EXPECT_EQ(textures.loads["minigame1atlas.png"], 1);
    EXPECT_FALSE(sheets.readNext("game")); // the shared one never went
    EXPECT_EQ(textures.loads["homesocialcommonatlas.png"], 1);

    // Back home: it keeps what it kept before, and its lost pictures come back one a call, in their textures.
    textures.unloaded.clear();
    // Without a set of its own, the call falls back on the one "home" was last kept with.
    sheets.handOver("game", "home");
    EXPECT_THAT(textures.unloaded, UnorderedElementsAre("minigame1atlas.png"));
    EXPECT_TRUE(sheets.readNext("home"));
    EXPECT_EQ(textures.loads["roomsatlas.png"], 2);
    // Still 1, because the first call read the sheet and left the wallpaper for the next.
    EXPECT_EQ(textures.loads["hall_malibu.png"], 1);
    EXPECT_TRUE(sheets.readNext("home"));
    EXPECT_EQ(textures.loads["hall_malibu.png"], 2);
    EXPECT_FALSE(sheets.readNext("home"));
    EXPECT_EQ(sheets.frame("roomsatlas", "kitchen_painting").texture, painting.texture);

    // A screen nobody kept has nothing to read.
    EXPECT_FALSE(sheets.readNext("friends"));
    // No set is known for "friends", and then nothing is unloaded: the list still holds only the
    // game's sheet, although the home's pictures are loaded.
    sheets.handOver("home", "friends");
    EXPECT_THAT(textures.unloaded, UnorderedElementsAre("minigame1atlas.png"));
}

} // namespace
} // namespace game
