// A bitmap font as the asset build describes it in the BMFont text format: its size and baseline, its glyph
// pages, the glyph of every character, and the kerning between pairs. All measures are in font pixels.
#pragma once

#include "engine/display/ImageSheet.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One character of the font: its rectangle on its page, where that is drawn from the pen and the line
/// top, and how far the pen then moves.
struct Glyph {
    int id = 0;
    float x = 0, y = 0, width = 0, height = 0;
    float xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

/// Where a glyph's picture lies: its page, and its frame on that page counted from 1.
struct GlyphFrame {
    int page = 0;
    int frame = 0;
    friend bool operator==(GlyphFrame, GlyphFrame) = default;
};

struct FontPage {
    std::string file;
    /// The rectangles of the glyphs with a picture, in the order the file lists them.
    std::vector<engine::FrameRect> frames;
};

/// The UTF-8 text of a code point; nothing above 2097151.
std::optional<std::string> utf8Text(long codePoint);

class BitmapFont {
public:
    /// Reads a font file; one whose size, baseline, pages or characters cannot be read throws an
    /// AssetError naming the font.
    static BitmapFont read(std::string name, std::string_view contents);

    const std::string& name() const { return name_; }
    /// Every key of the `info` and `common` lines, as text; `common` wins where both have a key.
    const std::map<std::string, std::string, std::less<>>& info() const { return info_; }
    /// The size the glyphs were drawn at, and the distance from the line top to the baseline.
    float size() const { return size_; }
    float base() const { return base_; }
    const std::map<int, FontPage>& pages() const { return pages_; }

    const Glyph* glyph(int id) const;
    /// Nothing for a character drawn as nothing, such as the blank, which still moves the pen.
    std::optional<GlyphFrame> glyphFrame(int id) const;
    /// The character whose UTF-8 text this is.
    std::optional<int> idOf(std::string_view character) const;
    /// What the pen moves before `second` when it follows `first`; 0 for most pairs.
    float kerning(int first, int second) const;

private:
    std::string name_;
    std::map<std::string, std::string, std::less<>> info_;
    float size_ = 0;
    float base_ = 0;
    std::map<int, FontPage> pages_;
    std::map<int, Glyph> glyphs_;
    std::map<int, GlyphFrame> frames_;
    std::map<std::string, int, std::less<>> characters_;
    std::map<std::pair<int, int>, float> kernings_;
};

} // namespace game
