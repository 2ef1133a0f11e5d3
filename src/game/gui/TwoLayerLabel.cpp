/*
 * Adds the same text twice to one group, the bold copy and then the regular one, and passes each
 * change of words or size on to both.
 */
#include "game/gui/TwoLayerLabel.h"

namespace game {

namespace {
/// How far the bold edge peeks out on the right.
constexpr float edgeOffset = 1.5f;

// The two copies differ only in font and x. They share box width and alignment, so that the edge
// keeps its 1.5 points from the face.
BitmapText& addCopy(engine::Group& label, Fonts& fonts, std::string_view font,
                    const TwoLayerLabelOptions& options, float x) {
    return label.add<BitmapText>(fonts.get(font), BitmapTextOptions{.font = std::string(font),
                                                                    .fontSize = options.fontSize,
                                                                    .width = options.width,
                                                                    .lineHeight = std::nullopt,
                                                                    .align = options.align,
                                                                    .text = options.text,
                                                                    .x = x,
                                                                    .y = 0});
}
} // namespace

// Members are initialised in the order the class declares them, so bold_ is added first and lies
// under regular_; swapping the declarations would put the edge on top.
TwoLayerLabel::TwoLayerLabel(engine::Runtime& runtime, Fonts& fonts, const TwoLayerLabelOptions& options)
    : Group(runtime), bold_(addCopy(*this, fonts, boldFont, options, edgeOffset)),
      regular_(addCopy(*this, fonts, regularFont, options, 0)) {
    setEdgeColor(options.color);
    // The edge repeats the face's words; the screen shows them once.
    bold_.setReadsAsText(false);
}

void TwoLayerLabel::setText(const std::string& text) {
    bold_.setText(text);
    regular_.setText(text);
}

void TwoLayerLabel::setFontSize(float fontSize) {
    bold_.setFontSize(fontSize);
    regular_.setFontSize(fontSize);
}

} // namespace game
