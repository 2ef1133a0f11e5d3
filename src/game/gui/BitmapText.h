// A text drawn in glyph pictures from one of the game's bitmap fonts: a group of line groups, top to
// bottom, each holding its glyphs. Its position is the centre of a box `lineWidth` wide in which the lines
// are wrapped and aligned.
//
// Assigning the text, the size or the alignment lays the text out again; the line width and line height
// are only stored, and the next layout uses them.
#pragma once

#include "engine/display/Group.h"
#include "game/gui/Fonts.h"
#include "game/gui/TextLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

struct BitmapTextOptions {
    /// "ZibuRegular" or "ZibuBold".
    std::string font;
    float fontSize = 16;
    /// The box for wrapping and alignment, kept as `lineWidth`.
    float width = 240;
    /// The font size plus 10 when not given.
    std::optional<float> lineHeight;
    TextAlign align = TextAlign::Center;
    std::string text;
    float x = 0;
    float y = 0;
};

/// A number as texts show it: up to 14 significant digits, a whole number without a decimal point.
std::string numberText(double number);

class BitmapText : public engine::Group {
public:
    BitmapText(engine::Runtime& runtime, const LoadedFont& font, const BitmapTextOptions& options);

    const std::string& text() const { return text_; }
    /// What a reader of the screen finds here; nothing for the bold edge under a title.
    std::string_view shownText() const override {
        return readsAsText_ ? std::string_view(text_) : std::string_view();
    }
    void setReadsAsText(bool reads) { readsAsText_ = reads; }
    void setText(std::string text);
    void setText(double number) { setText(numberText(number)); }

    float fontSize() const { return fontSize_; }
    /// Also puts the line height back to the new size plus 10.
    void setFontSize(float fontSize);
    /// The font's own size divided by `fontSize`.
    float sizeFactor() const { return font_.font.size() / fontSize_; }

    float lineHeight() const { return lineHeight_; }
    void setLineHeight(float lineHeight) { lineHeight_ = lineHeight; }
    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float lineWidth) { lineWidth_ = lineWidth; }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign align);

    const std::string& font() const { return font_.font.name(); }
    engine::Color color() const { return color_; }
    /// Tints every glyph now drawn, and those of later layouts. The object's alpha fades it.
    void setFillColor(float r, float g, float b);

    /// The box around all the drawn glyphs, so that pictures can be placed beside the text.
    float width() const override { return glyphBox_.width; }
    float height() const override { return glyphBox_.height; }
    int numLines() const { return int(lines_.size()); }
    engine::Group* line(int index) const { return lines_.at(index).get(); }

private:
    void layOut();

    const LoadedFont& font_;
    std::string text_;
    bool readsAsText_ = true;
    float fontSize_ = 16;
    float lineHeight_ = 26;
    float lineWidth_ = 240;
    TextAlign align_ = TextAlign::Center;
    engine::Color color_ = engine::Color::white();
    std::vector<engine::Handle<engine::Group>> lines_;
    engine::Box glyphBox_;
};

} // namespace game
