#include "game/gui/TextLayout.h"

#include "TinyFont.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::tinyFont;

/// The tiny font at its own size, so that a glyph's x is its pen position.
TextLayout layOut(std::string_view text, float lineWidth = 240, TextAlign align = TextAlign::Left) {
    return layOutText(tinyFont(), text,
                      {.fontSize = 20, .lineHeight = 30, .lineWidth = lineWidth, .align = align});
}

std::vector<std::vector<float>> glyphXs(const TextLayout& layout) {
    std::vector<std::vector<float>> lines;
    for (const PlacedLine& line : layout.lines) {
        lines.emplace_back();
        for (const PlacedGlyph& glyph : line.glyphs)
            lines.back().push_back(glyph.x);
    }
    return lines;
}

using Lines = std::vector<std::vector<float>>;

TEST(TextLayoutTest, AtTheFontsOwnSizeGlyphsKeepTheirPixels) {
    const TextLayout layout = layOut("AV");
    ASSERT_EQ(layout.lines.size(), 1u);
    const PlacedLine& line = layout.lines[0];
    EXPECT_EQ(line.y, 10); // the font's size minus half the wanted size
    ASSERT_EQ(line.glyphs.size(), 2u);
    EXPECT_EQ(line.glyphs[0].scale, 1);
    EXPECT_EQ(line.glyphs[0].y, 4 - 16); // the yoffset less the baseline
    EXPECT_EQ(line.glyphs[1].x, 7);      // kerned by -3
    EXPECT_EQ(line.glyphs[1].frame, (GlyphFrame{0, 2}));
}

TEST(TextLayoutTest, ScalesFontMeasuresButNotTheBaseline) {
    const TextLayout layout = layOutText(tinyFont(), "AV\nA", {.fontSize = 10, .lineHeight = 20});
    const PlacedLine& first = layout.lines[0];
    EXPECT_EQ(first.y, 15);
    EXPECT_EQ(first.glyphs[0].scale, 0.5f);
    EXPECT_EQ(first.glyphs[0].y, 2 - 16);
    EXPECT_EQ(first.glyphs[1].x, 3.5f);
    EXPECT_EQ(first.x, -(3.5f + 5) / 2); // centred on its drawn width
    EXPECT_EQ(layout.lines[1].y, 35);
}

TEST(TextLayoutTest, BreaksLinesAndWrapsWordsAtBlanks) {
    const std::tuple<std::string_view, float, Lines> cases[] = {
        {"", 240, {{}}},
        {"A\n", 240, {{0}, {}}},
        {"A\n\nA", 240, {{0}, {}, {0}}},
        // The last glyph of "AA" starts at 25: exactly at the line width it stays, beyond it the word moves.
        {"A AA", 25, {{0, 15, 25}}},
        {"A AA", 24.9f, {{0}, {0, 10}}},
        // Closed by a line feed, a word is never moved.
        {"A AA\nA", 20, {{0, 15, 25}, {0}}},
        // Both blanks advance; the second has no word to move.
        {"A  A", 240, {{0, 20}}},
        {"A AA  A", 50, {{0, 15, 25, 45}}},
        // A moved word is set by advances alone: its kerning is dropped.
        {"A AV", 20, {{0}, {0, 10}}},
        // A word longer than the line moves once and stays whole, even as the first word.
        {"AAAA", 20, {{}, {0, 10, 20, 30}}},
        // Characters the font lacks and bytes that cannot start one take no room.
        {"A?\xFF\x80\xC0"
         "A",
         240,
         {{0, 10}}},
        {"\xC3\xA9\xE2\x99\xA5\xF0\x9F\x99\x82", 240, {{0, 10, 20}}},
    };
    for (const auto& [text, lineWidth, lines] : cases)
        EXPECT_EQ(glyphXs(layOut(text, lineWidth)), lines) << '"' << text << "\" in " << lineWidth;
}

TEST(TextLayoutTest, AlignsEachLineInTheBox) {
    const std::pair<TextAlign, float> cases[] = {
        {TextAlign::Left, -50}, {TextAlign::Center, -10}, {TextAlign::Right, 30}};
    for (const auto& [align, x] : cases) {
        const TextLayout layout = layOut("AA\nA", 100, align);
        EXPECT_EQ(layout.lines[0].x, x);
    }
    EXPECT_EQ(layOut("AA\nA", 100, TextAlign::Center).lines[1].x, -5);
    EXPECT_EQ(layOut("", 100, TextAlign::Right).lines[0].x, 50);
}

TEST(TextLayoutTest, ARightAlignedBoldCopyEndsWhereItsFaceEnds) {
    // The tiny font stroked wider: each picture reaches 2 pixels beyond the glyph on both sides, and the
    // advances stay the same.
    static const BitmapFont bold = BitmapFont::read("TinyBold", R"(info face="Tiny Bold" size=20 base=3
common base=16 pages=1
page id=0 file="bold.png"
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=16 xadvance=5 page=0
char id=65 x=0 y=0 width=14 height=16 xoffset=-2 yoffset=2 xadvance=10 page=0
)");
    const TextStyle style{.fontSize = 20, .lineHeight = 30, .lineWidth = 100, .align = TextAlign::Right};
    for (const std::string_view text : {"A", "AA A"}) {
        const float face = layOutText(tinyFont(), text, style).lines[0].x;
        EXPECT_EQ(layOutText(bold, text, style).lines[0].x, face) << text;
    }
}

TEST(TextLayoutTest, TheGlyphBoxHoldsEveryDrawnGlyph) {
    const engine::Box box = layOut("AA\nAAA", 240, TextAlign::Center).glyphBox();
    EXPECT_EQ(box.x, -15);
    EXPECT_EQ(box.width, 30);
    EXPECT_EQ(box.y, 10 + 4 - 16);
    EXPECT_EQ(box.height, 30 + 12);
    EXPECT_TRUE(layOut("  ").glyphBox().empty());
}

} // namespace
} // namespace game
