/*
 * Checks the reading of a bitmap font's text description: its info and common values, pages,
 * characters and kernings, then the UTF-8 form that links a character's number to the text it is
 * looked up by. Most expectations refer to the small font from TinyFont.h; the broken ones are
 * written out in place.
 */
#include "TinyFont.h"
#include "game/gui/AssetError.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::tinyFont;

TEST(BitmapFontTest, MergesInfoAndCommon) {
    const BitmapFont& font = tinyFont();
    EXPECT_EQ(font.info().at("face"), "Tiny Test");
    EXPECT_EQ(font.info().at("padding"), "0,0,0,0");
    EXPECT_EQ(font.size(), 20);
    EXPECT_EQ(font.base(), 16); // common's base replaces info's
}

TEST(BitmapFontTest, ReadsPagesCharactersAndKernings) {
    const BitmapFont& font = tinyFont();
    ASSERT_EQ(font.pages().size(), 2u);
    EXPECT_EQ(font.pages().at(0).file, "tiny_0.png");
    EXPECT_EQ(font.pages().at(1).file, "tiny 1.png");

    // Frames count per page in file order; the blank has none.
    EXPECT_EQ(font.pages().at(0).frames.size(), 4u);
    // A GlyphFrame is a page, counted from 0, and a frame on it, counted from 1. The count starts
    // again on each page, so 233 is frame 1 of page 1, and frame 2 of page 0 is frames[1] in the
    // list.
    EXPECT_EQ(font.glyphFrame(65), (GlyphFrame{0, 1}));
    EXPECT_EQ(font.glyphFrame(86), (GlyphFrame{0, 2}));
    EXPECT_EQ(font.glyphFrame(233), (GlyphFrame{1, 1}));
    EXPECT_EQ(font.glyphFrame(128578), (GlyphFrame{0, 4}));
    EXPECT_EQ(font.glyphFrame(32), std::nullopt);
    EXPECT_EQ(font.pages().at(0).frames[1].x, 10); // the pairs stopped at "--"

    EXPECT_EQ(font.idOf(" "), 32);
    // The bytes C3 A9 carry the bits 3 and 0x29, and 3 * 64 + 41 is 233.
    EXPECT_EQ(font.idOf("\xC3\xA9"), 233);
    EXPECT_EQ(font.idOf("\xE2\x99\xA5"), 9829);
    EXPECT_EQ(font.idOf("\xF0\x9F\x99\x82"), 128578);
    EXPECT_EQ(font.idOf("B"), std::nullopt);

    // Kerning belongs to an ordered pair; the reverse pair has no entry and so moves nothing.
    EXPECT_EQ(font.kerning(65, 86), -3);
    EXPECT_EQ(font.kerning(86, 65), 0);
}

TEST(BitmapFontTest, EncodesCodePointsAsUtf8) {
    // The cases sit on both sides of each change in length: 127 and 128, 2047 and 2048, 65535 and
    // 65536. The last, 2097151, fills all 21 bits that four bytes can carry, so the limit is that
    // of the encoding, not Unicode's lower one of 1114111.
    const std::pair<long, std::string_view> cases[] = {
        {65, "A"},
        {127, "\x7F"},
        {128, "\xC2\x80"},
        {2047, "\xDF\xBF"},
        {2048, "\xE0\xA0\x80"},
        {8364, "\xE2\x82\xAC"},
        {65535, "\xEF\xBF\xBF"},
        {65536, "\xF0\x90\x80\x80"},
        {2097151, "\xF7\xBF\xBF\xBF"},
    };
    for (const auto& [codePoint, text] : cases)
        EXPECT_EQ(utf8Text(codePoint), std::string(text)) << codePoint;
    EXPECT_EQ(utf8Text(2097152), std::nullopt);
}

TEST(BitmapFontTest, AFontThatCannotBeReadNamesItself) {
    // In turn: no size, a base that is no number, a character without an id, a number with
    // something left over after "4.5", and a page that was never declared.
    const std::string_view broken[] = {
        "common base=16\n",
        "info size=20\ncommon base=x\n",
        "info size=20 base=16\nchar x=1\n",
        "info size=20 base=16\nchar id=65 width=4 height=4 xadvance=4.5.1\n",
        "info size=20 base=16\nchar id=65 width=4 height=4 page=2\n",
    };
    for (const std::string_view file : broken) {
        try {
            BitmapFont::read("Broken", file);
            ADD_FAILURE() << "read " << file;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("Broken"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace game
