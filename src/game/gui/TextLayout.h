// Where the glyphs of a text go: scaled from the font's size to the wanted size, wrapped at blanks, and
// lined up left, right or centred in a box of the line width around the text's position.
//
// A word is never broken: one wider than the line stays whole on a line of its own. A word moves down only
// once, and only at the blank that ends it, when its last glyph starts beyond the line width; a word
// closed by a line feed stays where it is. The glyphs of a moved word are placed by their offsets and
// advances alone, without kerning.
#pragma once

#include "engine/Geometry.h"
#include "game/gui/BitmapFont.h"

#include <string_view>
#include <vector>

namespace game {

enum class TextAlign { Center, Left, Right };

struct TextStyle {
    float fontSize = 16;
    /// From one line to the next, in points.
    float lineHeight = 26;
    /// The box width for wrapping and alignment.
    float lineWidth = 240;
    TextAlign align = TextAlign::Center;
};

/// A glyph's picture in its line: its top-left corner and the scale at which its pixels are drawn.
struct PlacedGlyph {
    int id = 0;
    GlyphFrame frame;
    float x = 0;
    float y = 0;
    float scale = 1;
    float pixelWidth = 0;
    float pixelHeight = 0;

    float right() const { return x + pixelWidth * scale; }
    float bottom() const { return y + pixelHeight * scale; }
};

struct PlacedLine {
    float x = 0;
    float y = 0;
    std::vector<PlacedGlyph> glyphs;
};

struct TextLayout {
    /// Never empty: an empty text still has its one empty line.
    std::vector<PlacedLine> lines;

    /// The box around every drawn glyph, in the text's own coordinates; empty when nothing is drawn.
    engine::Box glyphBox() const;
};

/// The font's size divided by the wanted size: every font measure is divided by it.
inline float sizeFactor(const BitmapFont& font, float fontSize) {
    return font.size() / fontSize;
}

TextLayout layOutText(const BitmapFont& font, std::string_view text, const TextStyle& style);

} // namespace game
