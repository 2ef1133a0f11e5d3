// The label of titles and buttons: a bold copy of the text in a palette colour, 1.5 points to the right,
// under a white regular copy, so that the text stands out with a coloured edge. Both copies always show the
// same text at the same size.
#pragma once

#include "engine/display/Group.h"
#include "game/gui/BitmapText.h"
#include "game/gui/Fonts.h"

namespace game {

struct TwoLayerLabelOptions {
    std::string text;
    float fontSize = 16;
    /// The colour of the bold edge.
    engine::Color color = engine::Color::white();
    float width = 240;
    TextAlign align = TextAlign::Center;
};

class TwoLayerLabel : public engine::Group {
public:
    TwoLayerLabel(engine::Runtime& runtime, Fonts& fonts, const TwoLayerLabelOptions& options);

    BitmapText& bold() const { return bold_; }
    BitmapText& regular() const { return regular_; }

    const std::string& text() const { return regular_.text(); }
    void setText(const std::string& text);
    void setText(double number) { setText(numberText(number)); }
    void setFontSize(float fontSize);
    void setEdgeColor(engine::Color color) { bold_.setFillColor(color.r, color.g, color.b); }

    /// The white copy's glyphs; the edge reaches 1.5 points further right.
    float width() const override { return regular_.width(); }
    float height() const override { return regular_.height(); }

private:
    BitmapText& bold_;
    BitmapText& regular_;
};

} // namespace game
