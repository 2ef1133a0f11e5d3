// A paper letter on which a list of texts is written one page at a time, as if by hand: each page types
// itself glyph by glyph, a tap shows the rest of the page at once, and the next tap turns the page. A caller
// can stop the letter at a page of its choice (the custom step) to put its own buttons on it; the story's
// chapters and the rating request are such letters.
//
// Two papers lie one over the other; the top one carries the text. Turning a page slides the top paper
// away to the right and tucks it under the other, which then carries the next page.
#pragma once

#include "engine/display/Group.h"
#include "engine/motion/Timers.h"
#include "game/gui/BitmapText.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class GUIKit;
class SoundManager;
struct CustomFramework;

/// What every letter of the run is built from.
struct LetterNeeds {
    GUIKit& kit;
    SoundManager& sounds;
    const CustomFramework& screen;
};

class LetterClass : public engine::Group {
public:
    /// The class as the registry hands it out, bound to the run's kit and services:
    /// `auto& letter = classes.get<LetterClass::Factory>().newLetter(view, pages);`
    class Factory {
    public:
        explicit Factory(LetterNeeds needs) : needs_(needs) {}
        /// A letter inside `parent`, hidden above the screen until it is started. A presenter that shows
        /// it as a window moves it into its own layer with `insert`.
        LetterClass& newLetter(engine::Group& parent, std::vector<std::string> pages) const;

    private:
        LetterNeeds needs_;
    };

    /// `pages` are the texts, already translated, read from the first.
    LetterClass(engine::Runtime& runtime, const LetterNeeds& needs, std::vector<std::string> pages);

    /// Shows the letter and drops it from above the screen; the first page begins 500 ms later. Once.
    void start();
    /// What a tap on the letter does: shows a typing page whole, turns a page shown whole, or runs the
    /// custom step on its page. Callers use it to go on past their step. Always true: the tap is taken.
    bool tap();
    /// Once page `step` is shown whole, the letter takes no more taps and calls `behaviour`, which puts
    /// the caller's buttons on the letter. To go on, the caller sets `hasFinishedText`, moves the step to
    /// a later page and calls `tap`.
    void insertCustomStep(int step, std::function<void()> behaviour);
    /// Slides the letter up out of sight, then removes it.
    void close();
    /// Stops the typing and removes the letter at once.
    void dispose();

    /// The current page is shown whole; false at every new page. Callers may set it.
    bool hasFinishedText = false;
    int buttonOnStep() const { return buttonOnStep_; }

    /// The page now open, counted from 1; 0 before the first.
    int page() const { return page_; }
    const std::vector<std::string>& pages() const { return pages_; }
    /// Whether taps on the letter reach `tap`: while a page is open and not at the custom step.
    bool listening() const { return listening_; }
    bool turning() const { return turning_; }
    BitmapText& text() const { return *text_; }
    /// The glyphs of the page drawn so far, and all there are.
    int shownGlyphs() const;
    int pageGlyphs() const { return int(glyphs_.size()); }
    /// The paper now on top, which carries the text.
    engine::Group& upperPaper() const { return *papers_[upper_]; }
    engine::Group& lowerPaper() const { return *papers_[1 - upper_]; }

    static constexpr float kPaperSize = 256;
    static constexpr float kTextWidth = 214;

private:
    void startPage();
    void typeNextGlyph();
    void showWholePage();
    void reachCustomStep();
    void turnPage();
    float hiddenY() const;

    LetterNeeds needs_;
    std::vector<std::string> pages_;
    engine::Handle<engine::Group> papers_[2];
    int upper_ = 1;
    engine::Handle<BitmapText> text_;
    std::vector<engine::Handle<engine::Node>> glyphs_;
    int page_ = 0;
    std::string pageText_;
    int glyphCounter_ = 1;
    engine::TimerHandle typing_;
    bool started_ = false;
    bool listening_ = false;
    bool turning_ = false;
    bool closing_ = false;
    /// The custom step already ran on this page: later taps on it do nothing.
    bool stepRan_ = false;
    int buttonOnStep_ = 0;
    std::function<void()> behaviourFunc_;
};

} // namespace game
