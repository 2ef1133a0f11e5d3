#include "game/gui/TextLayout.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

namespace {

bool isContinuation(unsigned char byte) {
    return byte >= 128 && byte <= 191;
}
bool isLead(unsigned char byte) {
    return byte <= 127 || (byte >= 194 && byte <= 244);
}

/// The next character from `at`: a lead byte and the continuation bytes after it. Bytes that cannot lead
/// are skipped.
std::string_view nextCharacter(std::string_view text, std::size_t& at) {
    while (at < text.size() && !isLead(static_cast<unsigned char>(text[at])))
        ++at;
    const std::size_t start = at;
    if (at < text.size())
        ++at;
    while (at < text.size() && isContinuation(static_cast<unsigned char>(text[at])))
        ++at;
    return text.substr(start, at - start);
}

/// The width of a line's drawn glyphs, from the leftmost picture's left edge to the rightmost's right edge.
float drawnWidth(const PlacedLine& line) {
    if (line.glyphs.empty())
        return 0;
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (const PlacedGlyph& glyph : line.glyphs) {
        left = std::min(left, glyph.x);
        right = std::max(right, glyph.right());
    }
    return right - left;
}

class Typesetter {
public:
    Typesetter(const BitmapFont& font, const TextStyle& style)
        : font_(font), style_(style), factor_(sizeFactor(font, style.fontSize)) {
        layout_.lines.push_back({.x = 0, .y = font.size() - style.fontSize / 2, .glyphs = {}});
    }

    void put(std::string_view character) {
        if (character == "\n") {
            newLine();
            word_ = 0;
            return;
        }
        const auto id = font_.idOf(character);
        if (!id)
            return;
        const Glyph& glyph = *font_.glyph(*id);
        if (const auto frame = font_.glyphFrame(*id))
            draw(glyph, *frame);
        else
            blank(glyph);
    }

    TextLayout finish() {
        for (PlacedLine& line : layout_.lines) {
            const float width = drawnWidth(line);
            switch (style_.align) {
            // Ended where the pen stops, so that a bold copy with the same advances lies exactly under its
            // face, as it does in a left-aligned label; the drawn edges of the two differ by the stroke.
            case TextAlign::Right: line.x = style_.lineWidth / 2 - penEnd(line); break;
            case TextAlign::Center: line.x = -width / 2; break;
            case TextAlign::Left: line.x = -style_.lineWidth / 2; break;
            }
        }
        return std::move(layout_);
    }

private:
    PlacedLine& line() { return layout_.lines.back(); }

    /// Where the pen stands after a line's last glyph.
    float penEnd(const PlacedLine& placed) const {
        if (placed.glyphs.empty())
            return 0;
        const PlacedGlyph& last = placed.glyphs.back();
        const Glyph& metrics = *font_.glyph(last.id);
        return last.x + (metrics.xadvance - metrics.xoffset) / factor_;
    }

    void newLine() {
        pen_ = 0;
        const float y = line().y + style_.lineHeight;
        layout_.lines.push_back({.x = 0, .y = y, .glyphs = {}});
    }

    void draw(const Glyph& glyph, GlyphFrame frame) {
        if (previous_)
            pen_ += font_.kerning(*previous_, glyph.id) / factor_;
        line().glyphs.push_back(
            {.id = glyph.id,
             .frame = frame,
             .x = glyph.xoffset / factor_ + pen_,
             // The baseline is a fixed shift, unscaled, so that text sits where it was tuned.
             .y = glyph.yoffset / factor_ - font_.base(),
             .scale = 1 / factor_,
             .pixelWidth = glyph.width,
             .pixelHeight = glyph.height});
        previous_ = glyph.id;
        ++word_;
        pen_ += glyph.xadvance / factor_;
    }

    void blank(const Glyph& blank) {
        if (word_ > 0 && line().glyphs.back().x > style_.lineWidth)
            moveWordDown();
        word_ = 0;
        pen_ += blank.xadvance / factor_;
    }

    void moveWordDown() {
        auto& from = line().glyphs;
        std::vector<PlacedGlyph> word(from.end() - word_, from.end());
        from.resize(from.size() - word_);
        newLine();
        for (PlacedGlyph& glyph : word) {
            const Glyph& metrics = *font_.glyph(glyph.id);
            glyph.x = metrics.xoffset / factor_ + pen_;
            pen_ += metrics.xadvance / factor_;
            line().glyphs.push_back(glyph);
        }
    }

    const BitmapFont& font_;
    const TextStyle& style_;
    const float factor_;
    TextLayout layout_;
    float pen_ = 0;
    std::optional<int> previous_;
    /// How many of the current line's last glyphs make the word being set.
    std::size_t word_ = 0;
};

} // namespace

engine::Box TextLayout::glyphBox() const {
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    for (const PlacedLine& line : lines)
        for (const PlacedGlyph& glyph : line.glyphs) {
            left = std::min(left, line.x + glyph.x);
            top = std::min(top, line.y + glyph.y);
            right = std::max(right, line.x + glyph.right());
            bottom = std::max(bottom, line.y + glyph.bottom());
        }
    if (left > right)
        return {};
    return {left, top, right - left, bottom - top};
}

TextLayout layOutText(const BitmapFont& font, std::string_view text, const TextStyle& style) {
    // A blank at the end closes the last word like the others.
    const std::string closed = std::string(text) + ' ';
    Typesetter setter(font, style);
    for (std::size_t at = 0; at < closed.size();) {
        const std::string_view character = nextCharacter(closed, at);
        if (!character.empty())
            setter.put(character);
    }
    return setter.finish();
}

} // namespace game
