/*
 * Writes pages of text on two papers that trade places. start() drops the letter in and opens the
 * first page; startPage() lays the text out with its glyphs hidden, and a repeating timer reveals
 * them one by one. tap() then finishes the page, turns it or runs the custom step, depending on
 * hasFinishedText and the page number. A turn ends by calling startPage() again, and the flags
 * listening_, turning_ and closing_ keep taps and late callbacks from interfering with a move in
 * progress.
 */
#include "game/gui/letter/LetterClass.h"

#include "engine/Runtime.h"
#include "engine/display/Shapes.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr engine::Duration kDrop = 500ms;
constexpr engine::Duration kFirstPage = 500ms;
constexpr engine::Duration kGlyphTick = 30ms;
constexpr engine::Duration kStraighten = 500ms;
constexpr engine::Duration kSlideAway = 250ms;
constexpr engine::Duration kTuckUnder = 250ms;
constexpr float kSlideDistance = 280;
constexpr float kTilt = 5;
/// Pages shorter than this are a quick scribble.
constexpr std::size_t kLongPage = 10;
/// Dark blue ink.
constexpr engine::Color kInk = engine::Color::rgb(0.15f, 0.2f, 0.36f);

} // namespace

LetterClass& LetterClass::Factory::newLetter(engine::Group& parent, std::vector<std::string> pages) const {
    return parent.add<LetterClass>(needs_, std::move(pages));
}

LetterClass::LetterClass(engine::Runtime& runtime, const LetterNeeds& needs, std::vector<std::string> pages)
    : Group(runtime), needs_(needs), pages_(std::move(pages)) {
    auto& papers = add<engine::Group>();
    const auto paper = needs_.kit.sheets().picture("assets/graphics/interface/paper.png");
    for (int i = 0; i < 2; ++i) {
        auto& sheet = papers.add<engine::Group>();
        auto& picture = sheet.add<engine::Image>(paper, kPaperSize, kPaperSize);
        if (i == 0)
            picture.xScale = -1;
        // Added second, papers_[1] lies on top, which is why upper_ starts at 1.
        papers_[i] = sheet;
    }
    lowerPaper().y = float(runtime.randomInt(-5, 5));
    lowerPaper().rotation = kTilt;
    text_ = needs_.kit.newBitmapText(upperPaper(), {.font = "ZibuRegular",
                                                    .fontSize = 22,
                                                    .width = kTextWidth,
                                                    .lineHeight = 26,
                                                    .align = TextAlign::Center});
    text_->setFillColor(kInk.r, kInk.g, kInk.b);

    setPosition(needs_.screen.middleX, hiddenY());
    isVisible = false;
    onTap([this](const engine::Tap&) { return listening_ && tap(); });
}

float LetterClass::hiddenY() const {
    return -1.5f * needs_.screen.top;
}

void LetterClass::start() {
    if (started_)
        return;
    started_ = true;
    isVisible = true;
    y = hiddenY();
    tween({.y = needs_.screen.middleY}, kDrop, engine::Ease::OutQuint);
    after(kFirstPage, [this] { startPage(); });
}

void LetterClass::insertCustomStep(int step, std::function<void()> behaviour) {
    buttonOnStep_ = step;
    behaviourFunc_ = std::move(behaviour);
}

int LetterClass::shownGlyphs() const {
    int shown = 0;
    for (const auto& glyph : glyphs_)
        shown += glyph && glyph->isVisible;
    return shown;
}

void LetterClass::startPage() {
    // Keeps a start timer or page turn that outlasts close() from opening another page.
    if (closing_)
        return;
    ++page_;
    listening_ = true;
    turning_ = false;
    stepRan_ = false;
    text_->setText("");
    // The papers have changed places since the last page, so the text moves to the one now on top.
    upperPaper().insert(*text_);
    glyphCounter_ = 1;
    hasFinishedText = false;
    glyphs_.clear();
    // After the last of three pages, page_ becomes 4: the paper stays blank, nothing is typed and
    // glyphs_ is empty.
    if (page_ > int(pages_.size()))
        return;

    pageText_ = pages_[page_ - 1];
    text_->setText(pageText_);
    for (int line = 0; line < text_->numLines(); ++line)
        for (int i = 0; i < text_->line(line)->numChildren(); ++i) {
            engine::Node& glyph = text_->line(line)->child(i);
            glyph.isVisible = false;
            glyphs_.emplace_back(glyph);
        }
    const engine::Box block = text_->bounds();
    // Puts the middle of the text block at the paper's y 0: a block from -10 with height 60 has
    // its middle at 20, so the text moves to -20.
    text_->y = block.empty() ? 0 : -(block.y + block.height / 2);
    needs_.sounds.playSound(pageText_.size() < kLongPage ? "pencil_short" : "pencil_long");
    typing_ = after(kGlyphTick, [this] { typeNextGlyph(); });
}

// A page of 5 bytes with 4 glyphs shows its last glyph after 120 ms and counts as finished after
// 150 ms.
void LetterClass::typeNextGlyph() {
    if (glyphCounter_ <= int(glyphs_.size()) && glyphs_[glyphCounter_ - 1])
        glyphs_[glyphCounter_ - 1]->isVisible = true;
    ++glyphCounter_;
    // Every byte takes a tick, so spaces, line breaks and accents leave a little pause at the end.
    if (glyphCounter_ <= int(pageText_.size())) {
        typing_ = after(kGlyphTick, [this] { typeNextGlyph(); });
        return;
    }
    hasFinishedText = true;
    if (page_ == buttonOnStep_)
        reachCustomStep();
}

void LetterClass::showWholePage() {
    for (const auto& glyph : glyphs_)
        if (glyph)
            glyph->isVisible = true;
}

void LetterClass::reachCustomStep() {
    typing_.cancel();
    listening_ = false;
    hasFinishedText = true;
    showWholePage();
    if (stepRan_)
        return;
    // Set before the call, so that a tap() made from inside the behaviour cannot run it a second
    // time.
    stepRan_ = true;
    if (behaviourFunc_)
        behaviourFunc_();
}

bool LetterClass::tap() {
    if (turning_ || closing_ || page_ == 0)
        return true;
    typing_.cancel();
    if (page_ == buttonOnStep_)
        reachCustomStep();
    else if (hasFinishedText)
        turnPage();
    else {
        hasFinishedText = true;
        showWholePage();
    }
    return true;
}

void LetterClass::turnPage() {
    needs_.sounds.playSound("page");
    listening_ = false;
    turning_ = true;
    engine::Group& going = upperPaper();
    // The upper sheet takes 250 ms to leave and 250 ms to tuck in, the same 500 ms in which the
    // lower one straightens, so the next page begins on a level sheet.
    lowerPaper().tween({.y = 0, .rotation = 0}, kStraighten, engine::Ease::InOutQuad);
    going.tween({.x = going.x + kSlideDistance}, kSlideAway, engine::Ease::InExpo).then([this] {
        // upper_ has not flipped yet, so this is still the sheet that slid out; from the flip on,
        // upperPaper() is the other one.
        engine::Group& under = upperPaper();
        under.parent()->toBack(under);
        upper_ = 1 - upper_;
        const float tilt = runtime().randomInt(0, 1) ? kTilt : -kTilt;
        under.tween({.x = 0, .y = 5, .rotation = tilt}, kTuckUnder, engine::Ease::OutExpo).then([this] {
            startPage();
        });
    });
}

void LetterClass::close() {
    closing_ = true;
    listening_ = false;
    typing_.cancel();
    // Stops a drop that is still running, which would pull y the other way.
    cancelTweens();
    tween({.y = hiddenY()}, kDrop, engine::Ease::InOutQuint).then([this] { dispose(); });
}

void LetterClass::dispose() {
    typing_.cancel();
    removeSelf();
}

} // namespace game
