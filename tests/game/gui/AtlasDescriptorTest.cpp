/*
 * Checks that a sheet's JSON descriptor becomes frames and a lookup from name to frame number, and
 * that a descriptor which cannot be used is refused. Everything is read from strings in the tests,
 * so no baked asset is needed.
 */
#include "game/gui/AtlasDescriptor.h"

#include "game/gui/AssetError.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The numbers in frameIndex count from 1 while the frames are held from 0, so "popup_mid", number
// 2, is frames[1], the one at x 212.
constexpr std::string_view twoFrames = R"({
  "sheet": {"frames": [{"x": 0, "y": 0, "width": 212, "height": 76}, {"x": 212, "y": 0, "width": 2, "height": 82}],
            "sheetContentWidth": 256, "sheetContentHeight": 128},
  "frameIndex": {"button_green": 1, "popup_mid": 2}
})";

TEST(AtlasDescriptorTest, ReadsFramesInNumberOrder) {
    const AtlasDescriptor atlas = AtlasDescriptor::read("globalatlas", twoFrames);
    const engine::SheetDescriptor& sheet = atlas.getSheet();
    EXPECT_EQ(atlas.name(), "globalatlas");
    EXPECT_EQ(sheet.sheetContentWidth, 256);
    EXPECT_EQ(sheet.sheetContentHeight, 128);
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[1].x, 212);
    EXPECT_EQ(sheet.frames[1].height, 82);
    EXPECT_EQ(atlas.getFrameIndex("button_green"), 1);
    EXPECT_EQ(atlas.getFrameIndex("popup_mid"), 2);
    // An unknown name gives no number rather than an error; the caller has to check for it.
    EXPECT_EQ(atlas.getFrameIndex("button_purple"), std::nullopt);
    EXPECT_EQ(AtlasDescriptor::picturePath("globalatlas"), "assets/atlas/gui/globalatlas.png");
}

TEST(AtlasDescriptorTest, ABrokenDescriptorNamesItsSheet) {
    // In turn: no content size or index, JSON cut off before its end, a frame reaching x 6 (2 + 4)
    // on a sheet 4 wide, and a name for frame 1 of a sheet without frames.
    for (const std::string_view json : {
             std::string_view(R"({"sheet": {"frames": []}})"),
             std::string_view(
                 R"({"sheet": {"frames": [], "sheetContentWidth": 4, "sheetContentHeight": 4},)"),
             std::string_view(R"({"sheet": {"frames": [{"x": 2, "y": 0, "width": 4, "height": 4}],
                                  "sheetContentWidth": 4, "sheetContentHeight": 4}, "frameIndex": {}})"),
             std::string_view(R"({"sheet": {"frames": [], "sheetContentWidth": 4, "sheetContentHeight": 4},
                                  "frameIndex": {"dot": 1}})"),
         }) {
        // Reaching the line after read() means that the descriptor was accepted, which is the
        // failure; another type of exception would pass the catch and fail the test too.
        try {
            AtlasDescriptor::read("roomsatlas", json);
            ADD_FAILURE() << "read " << json;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("roomsatlas"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace game
