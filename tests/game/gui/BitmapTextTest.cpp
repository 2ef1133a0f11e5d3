/*
 * Checks the text object that the kit puts on the stage: how options become lines of glyph images,
 * which setters lay the text out again, and how colour and size reach the glyphs. Texts are made
 * through the fixture with the baked fonts, and their lines and glyph images are then inspected
 * directly. The two-layer label is checked last, as a pair of such texts that must stay alike.
 */
#include "GuiTest.h"
#include "engine/display/Shapes.h"
#include "game/gui/ColorList.h"

namespace game {
namespace {

struct BitmapTextTest : testing::GuiTest {
    // The options are taken by value so that a missing font name can be filled in here without
    // touching the caller's. The text returned is a child of the stage, not owned by the test.
    BitmapText& text(BitmapTextOptions options) {
        if (options.font.empty())
            options.font = "ZibuRegular";
        return kit.newBitmapText(stage(), options);
    }
    // Collects the glyphs line by line, in reading order. The cast is to a reference, so a child
    // that is not an image throws instead of being skipped. The pointers are good only until the
    // next layout, which replaces the glyphs.
    static std::vector<const engine::Image*> glyphs(const BitmapText& text) {
        std::vector<const engine::Image*> found;
        for (int i = 0; i < text.numLines(); ++i)
            for (int j = 0; j < text.line(i)->numChildren(); ++j)
                found.push_back(&dynamic_cast<const engine::Image&>(text.line(i)->child(j)));
        return found;
    }
    std::vector<float> lineYs(const BitmapText& text) {
        std::vector<float> ys;
        for (int i = 0; i < text.numLines(); ++i)
            ys.push_back(text.line(i)->y);
        return ys;
    }
};

TEST_F(BitmapTextTest, IsBuiltFromItsOptions) {
    BitmapText& title = text({.fontSize = 16, .text = "Zibuville", .x = 160, .y = 40});
    EXPECT_EQ(title.parent(), &stage());
    EXPECT_EQ(title.font(), "ZibuRegular");
    // No line height was asked for, so it follows from the size: 26 for 16 here, and 30 for 20
    // further down.
    EXPECT_EQ(title.lineHeight(), 26);
    EXPECT_EQ(title.lineWidth(), 240);
    // The factor is the font's own size over the size asked for, 56 / 16 = 3.5; each glyph is
    // scaled by its inverse, 16 / 56.
    EXPECT_FLOAT_EQ(title.sizeFactor(), 56.f / 16);
    EXPECT_EQ(title.color(), engine::Color::white());
    EXPECT_EQ((engine::Point{title.x, title.y}), (engine::Point{160, 40}));
    ASSERT_EQ(title.numLines(), 1);
    EXPECT_EQ(glyphs(title).size(), 9u);
    for (const engine::Image* glyph : glyphs(title)) {
        EXPECT_EQ(glyph->anchorX(), 0);
        EXPECT_EQ(glyph->anchorY(), 0);
        EXPECT_FLOAT_EQ(glyph->xScale, 16.f / 56);
        // A glyph keeps its width in picture pixels, and the scale alone makes it smaller.
        // Shrinking the width as well would apply the size twice.
        EXPECT_EQ(glyph->width(), glyph->picture().pixels.width);
    }
    EXPECT_GT(title.width(), 40);
    EXPECT_LT(title.width(), 100);
}

TEST_F(BitmapTextTest, AtTheFontsSizeGlyphsAreDrawnAtTheirPixelSize) {
    BitmapText& big = text({.fontSize = 56, .text = "Z"});
    EXPECT_EQ(big.sizeFactor(), 1);
    const engine::Image& glyph = *glyphs(big).at(0);
    EXPECT_EQ(glyph.xScale, 1);
    EXPECT_EQ(big.width(), glyph.picture().pixels.width);
}

TEST_F(BitmapTextTest, AnEmptyTextIsOneEmptyLine) {
    BitmapText& empty = text({});
    ASSERT_EQ(empty.numLines(), 1);
    EXPECT_EQ(empty.line(0)->numChildren(), 0);
    EXPECT_EQ(empty.width(), 0);
    // A line break at the end opens a further line, though nothing stands on it.
    empty.setText("a\n");
    EXPECT_EQ(empty.numLines(), 2);
    EXPECT_EQ(empty.line(1)->numChildren(), 0);
}

TEST_F(BitmapTextTest, AssigningTheSizePutsTheLineHeightBack) {
    BitmapText& label = text({.fontSize = 16, .lineHeight = 40, .text = "one\ntwo"});
    EXPECT_EQ(label.lineHeight(), 40);
    EXPECT_FLOAT_EQ(label.line(1)->y - label.line(0)->y, 40);
    // The 40 given in the options does not outlive a new size: the line height becomes the default
    // for 20, which is 30. A caller who wants another height must set it after the size.
    label.setFontSize(20);
    EXPECT_EQ(label.lineHeight(), 30);
    EXPECT_FLOAT_EQ(label.line(1)->y - label.line(0)->y, 30);
    EXPECT_FLOAT_EQ(glyphs(label).at(0)->xScale, 20.f / 56);
}

TEST_F(BitmapTextTest, TheBoxAndLineHeightWaitForTheNextLayout) {
    BitmapText& label = text({.text = "Zibu Zibu Zibu"});
    const float width = label.width();
    // Both setters only store their value; the lines stay as they were until something else lays
    // the text out, here setAlign().
    label.setLineWidth(10);
    label.setLineHeight(50);
    EXPECT_EQ(label.numLines(), 1);
    EXPECT_EQ(label.width(), width);

    // Every word passes the narrow box, the first one too, which leaves the first line empty.
    label.setAlign(TextAlign::Left);
    ASSERT_EQ(label.numLines(), 4);
    EXPECT_EQ(label.line(0)->numChildren(), 0);
    EXPECT_FLOAT_EQ(label.line(2)->y - label.line(1)->y, 50);
    // The box is centred on the text's position, so the left edge of a box 10 wide lies at -10 / 2
    // = -5.
    EXPECT_EQ(label.line(1)->x, -5);
}

TEST_F(BitmapTextTest, OldGlyphsGoAtEachLayout) {
    BitmapText& counter = text({.text = "0"});
    // The nodes are counted after a step, here and below, so that both counts are taken at the
    // same point of a frame.
    run.step();
    const int nodes = run.nodeCount();
    for (int i = 1; i <= 5; ++i)
        counter.setText(double(i * 11)); // two glyphs, one line
    run.step();
    // Five layouts make ten glyphs, but only the two of "55" may remain, one more than the single
    // glyph of "0". Any old glyph left behind would raise the count.
    EXPECT_EQ(run.nodeCount(), nodes + 1);
    EXPECT_EQ(counter.text(), "55");
}

TEST_F(BitmapTextTest, TheFillColourTintsGlyphsNowAndLater) {
    BitmapText& label = text({.text = "ab"});
    const engine::Color blue = ColorList::boldBlueText;
    label.setFillColor(blue.r, blue.g, blue.b);
    for (const engine::Image* glyph : glyphs(label))
        EXPECT_EQ(glyph->fill, blue);
    // The new text has glyphs that did not exist when the colour was set, so the text itself must
    // remember it. The space gets no image, which leaves four.
    label.setText("abc d");
    ASSERT_EQ(glyphs(label).size(), 4u);
    for (const engine::Image* glyph : glyphs(label))
        EXPECT_EQ(glyph->fill, blue);
}

TEST(NumberTextTest, ShowsUpToFourteenSignificantDigits) {
    // A third is cut after fourteen digits, and 12345678901234 just fits. 1e15 would need sixteen
    // digits written out, so it takes the exponent form although only one of them is significant.
    const std::pair<double, std::string_view> cases[] = {{5, "5"},
                                                         {-120, "-120"},
                                                         {0.5, "0.5"},
                                                         {1.0 / 3, "0.33333333333333"},
                                                         {12345678901234, "12345678901234"},
                                                         {1e15, "1e+15"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(numberText(number), text);
}

TEST_F(BitmapTextTest, ALabelIsABoldColouredEdgeUnderAWhiteText) {
    TwoLayerLabel& label =
        kit.newTwoLayerLabel(stage(), {.text = "Play", .fontSize = 20, .color = ColorList::normalGreenText});
    ASSERT_EQ(label.numChildren(), 2);
    // The order of the children matters: the bold copy comes first so that the white text lies
    // over it and only its edge shows.
    EXPECT_EQ(&label.child(0), &label.bold());
    EXPECT_EQ(&label.child(1), &label.regular());
    EXPECT_EQ(label.bold().font(), "ZibuBold");
    EXPECT_EQ(label.regular().font(), "ZibuRegular");
    EXPECT_EQ(label.bold().x, 1.5f);
    EXPECT_EQ(label.regular().x, 0);
    EXPECT_EQ(label.bold().color(), ColorList::normalGreenText);
    EXPECT_EQ(label.regular().color(), engine::Color::white());

    label.setText("Stop");
    label.setFontSize(16);
    // Both setters must reach both copies; otherwise the edge would show another word or size than
    // the text above it.
    for (const BitmapText* copy : {&label.bold(), &label.regular()}) {
        EXPECT_EQ(copy->text(), "Stop");
        EXPECT_EQ(copy->fontSize(), 16);
    }
}

} // namespace
} // namespace game
