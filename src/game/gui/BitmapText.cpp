/*
 * Builds a text as a tree of images: `layOut` passes the stored text, sizes and alignment to
 * `layOutText`, then adds a child group for each line and an image for each glyph. The constructor
 * and the setters of text, size and alignment store their values first and then run it, so a line
 * group fetched earlier is no longer part of the text afterwards. Colour alone is changed on the
 * existing images.
 */
#include "game/gui/BitmapText.h"

#include "engine/display/Shapes.h"

#include <fmt/format.h>

namespace game {

namespace {
/// How far below one line the next one starts, beyond the font size, unless a text says otherwise.
constexpr float lineSpacing = 10;
} // namespace

std::string numberText(double number) {
    // The `g` format drops trailing zeros, so 3.0 gives "3" and 0.1 + 0.2 gives "0.3"; from 1e14
    // up it switches to exponent form, "1e+14".
    return fmt::format("{:.14g}", number);
}

BitmapText::BitmapText(engine::Runtime& runtime, const LoadedFont& font, const BitmapTextOptions& options)
    : Group(runtime), font_(font), text_(options.text), fontSize_(options.fontSize),
      lineHeight_(options.lineHeight.value_or(options.fontSize + lineSpacing)), lineWidth_(options.width),
      align_(options.align) {
    layOut();
    setPosition(options.x, options.y);
}

void BitmapText::setText(std::string text) {
    text_ = std::move(text);
    layOut();
}

void BitmapText::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    lineHeight_ = fontSize + lineSpacing;
    layOut();
}

void BitmapText::setAlign(TextAlign align) {
    align_ = align;
    layOut();
}

void BitmapText::setFillColor(float r, float g, float b) {
    color_ = engine::Color::rgb(r, g, b);
    // The cast relies on `layOut` putting nothing but images into a line; a child that is not
    // `Painted`, added through `line()`, would break it.
    for (const auto& line : lines_)
        for (int i = 0; line && i < line->numChildren(); ++i)
            static_cast<engine::Painted&>(line->child(i)).setFillColor(r, g, b);
}

void BitmapText::layOut() {
    for (const auto& line : lines_)
        if (line)
            line->removeSelf();
    lines_.clear();

    const TextLayout layout = layOutText(
        font_.font, text_,
        {.fontSize = fontSize_, .lineHeight = lineHeight_, .lineWidth = lineWidth_, .align = align_});
    for (const PlacedLine& placed : layout.lines) {
        auto& line = add<engine::Group>();
        line.setPosition(placed.x, placed.y);
        for (const PlacedGlyph& glyph : placed.glyphs) {
            auto& image =
                line.add<engine::Image>(font_.glyph(glyph.frame), glyph.pixelWidth, glyph.pixelHeight);
            image.setAnchor(0, 0);
            image.setPosition(glyph.x, glyph.y);
            image.setScale(glyph.scale);
            image.setFillColor(color_.r, color_.g, color_.b);
        }
        lines_.emplace_back(line);
    }
    glyphBox_ = layout.glyphBox();
}

} // namespace game
