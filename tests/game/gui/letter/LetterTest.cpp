// The story letter, read as the player reads it: pages typing, taps that show a page whole and turn it,
// and the caller's own step on a chosen page.
#include "StoryFixture.h"
#include "game/gui/letter/LetterClass.h"

#include <map>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct LetterTest : ::testing::Test, StoryFixture {
    // The letter is created on the stage and belongs to it; the reference is good until the letter
    // is disposed of or closed.
    LetterClass& newLetter(std::vector<std::string> pages) {
        return factory.newLetter(stage(), std::move(pages));
    }
    /// Steps until `done` holds; how many steps that took.
    template <typename Done>
    int stepUntil(Done done, int limit = 600) {
        // If `done` already holds, the answer is 0 steps. The limit turns a condition that never
        // comes true into a failed check instead of an endless loop.
        int taken = 0;
        while (!done() && taken < limit) {
            steps(1);
            ++taken;
        }
        EXPECT_LT(taken, limit) << "it never happened";
        return taken;
    }
    /// Starts the letter and waits for its first page to begin.
    void open(LetterClass& letter) {
        letter.start();
        // Page numbers start at 1; page() stays 0 while the letter is still dropping in.
        stepUntil([&] { return letter.page() == 1; });
    }

    LetterClass::Factory factory{{kit, sounds, screen}};
};

TEST_F(LetterTest, DropsInTypesAPageAndTurnsItOnTaps) {
    LetterClass& letter = newLetter({"Hello", "Dear friend,\nwelcome home!"});
    EXPECT_FALSE(letter.isVisible);
    EXPECT_EQ(letter.y, -1.5f * screen.top);
    letter.start();
    wait(450ms);
    EXPECT_EQ(letter.page(), 0) << "the first page waits for the drop";
    stepUntil([&] { return letter.page() == 1; });
    EXPECT_EQ(letter.y, screen.middleY);
    EXPECT_EQ(heard.heard.back(), "pencil_short");

    // Every other step brings a tick, so four steps show two glyphs of the five in "Hello".
    steps(4); // a glyph every 30 ms
    EXPECT_EQ(letter.shownGlyphs(), 2);
    tapOn(letter);
    EXPECT_EQ(letter.shownGlyphs(), 5) << "a tap shows the rest of the page";
    EXPECT_TRUE(letter.hasFinishedText);
    EXPECT_EQ(letter.page(), 1);

    // Kept to compare with the upper paper after the turn, when the two papers should have changed
    // places.
    engine::Group& first = letter.upperPaper();
    // The page is whole now, so the same kind of tap that completed it turns it instead.
    tapOn(letter);
    EXPECT_TRUE(letter.turning());
    EXPECT_EQ(heard.heard.back(), "page");
    wait(100ms);
    tapOn(letter); // ignored while the paper moves
    stepUntil([&] { return letter.page() == 2; });
    EXPECT_NE(&letter.upperPaper(), &first) << "the next page is written on the other paper";
    EXPECT_EQ(letter.text().parent(), &letter.upperPaper());
    EXPECT_EQ(letter.lowerPaper().y, 5);
    // The paper left below lies 5 points lower and 5 degrees askew; the absolute value accepts a
    // tilt to either side.
    EXPECT_EQ(std::abs(letter.lowerPaper().rotation), 5);
    EXPECT_EQ(letter.upperPaper().rotation, 0);
    EXPECT_EQ(heard.heard.back(), "pencil_long");
    // A single page sound shows that the tap during the turn did not start a second one.
    EXPECT_EQ(heard.count("page"), 1);

    stepUntil([&] { return letter.hasFinishedText; });
    EXPECT_EQ(letter.shownGlyphs(), letter.pageGlyphs());
    EXPECT_EQ(letter.page(), 2);
}

// A centred line is typed where it will stand: each glyph shows at its place on the paper from its first
// tick on, on the first page and on a page written after a turn, and does not move when the line ends.
TEST_F(LetterTest, EachGlyphIsTypedWhereItStandsOnceThePageEnds) {
    LetterClass& letter = newLetter({"A long first line,\nand me.", "Dear friend,\nit is me."});
    open(letter);
    for (int page = 1; page <= 2; ++page) {
        // Belongs to one page only, so glyphs of the page before are not compared with those of
        // this one.
        std::map<const engine::Node*, engine::Point> firstSeen;
        const auto look = [&] {
            BitmapText& text = letter.text();
            for (int line = 0; line < text.numLines(); ++line)
                for (int i = 0; i < text.line(line)->numChildren(); ++i) {
                    const engine::Node& glyph = text.line(line)->child(i);
                    // try_emplace keeps the first position and ignores later ones, so the checks
                    // below compare where a glyph appeared with where it stands at the end.
                    if (glyph.isVisible)
                        firstSeen.try_emplace(&glyph, glyph.toStage({0, 0}));
                }
        };
        while (!letter.hasFinishedText) {
            steps(1);
            look();
        }
        // The count must match before the positions mean anything: a glyph that never showed, or
        // that was replaced by a new node, would make it differ.
        ASSERT_EQ(int(firstSeen.size()), letter.pageGlyphs()) << "page " << page;
        for (const auto& [glyph, at] : firstSeen) {
            EXPECT_FLOAT_EQ(glyph->toStage({0, 0}).x, at.x) << "page " << page;
            EXPECT_FLOAT_EQ(glyph->toStage({0, 0}).y, at.y) << "page " << page;
        }
        tapOn(letter);
        // After the second page this waits for page 3, which has no text of its own but still
        // begins.
        stepUntil([&] { return letter.page() == page + 1; });
    }
}

TEST_F(LetterTest, EveryByteTakesATickThoughOnlyGlyphsShow) {
    struct Case {
        const char* page;
        int glyphs;
        int quietTicks;
        const char* sound;
    };
    for (const auto& [page, glyphs, quietTicks, sound] : {
             // Six bytes: one each for a, the space, the line break and b, and two for é. Three of
             // them show a glyph, which leaves three quiet ticks after the last one.
             Case{"a é\nb", 3, 3, "pencil_short"},
             Case{"012345678", 9, 0, "pencil_short"},
             Case{"0123456789", 10, 0, "pencil_long"},
             Case{"ñoño", 4, 2, "pencil_short"},
             Case{"ñoño ñoño", 8, 5, "pencil_long"},
         }) {
        SCOPED_TRACE(page);
        LetterClass& letter = newLetter({page});
        open(letter);
        // The sound depends on bytes, not characters: up to 9 is short, 10 and more is long. The
        // last case has 9 characters but 13 bytes, so it is long.
        EXPECT_EQ(heard.heard.back(), sound);
        EXPECT_EQ(letter.pageGlyphs(), glyphs);
        stepUntil([&] { return letter.shownGlyphs() == glyphs; });
        EXPECT_EQ(letter.hasFinishedText, quietTicks == 0);
        // For pages of plain digits this is 0, because the condition already holds when the last
        // glyph appears.
        const int quietSteps = stepUntil([&] { return letter.hasFinishedText; });
        EXPECT_EQ(quietSteps, quietTicks * 2) << "a tick every 30 ms is every other step";
        letter.dispose();
    }
}

TEST_F(LetterTest, TheCustomStepRunsOnceWhetherTypedOutOrTappedWhole) {
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "tapped whole" : "typed out");
        LetterClass& letter = newLetter({"One", "Two and two", "Three"});
        int steps2 = 0;
        letter.insertCustomStep(2, [&] {
            ++steps2;
            // Checked inside the step: whichever way the page was completed, the whole of it is
            // visible when the caller's code runs.
            EXPECT_EQ(letter.shownGlyphs(), letter.pageGlyphs());
        });
        open(letter);
        // The first tap completes page 1 and the second turns it.
        tapOn(letter);
        tapOn(letter);
        stepUntil([&] { return letter.page() == 2; });
        EXPECT_EQ(steps2, 0);
        if (tapped) {
            // Types a little of page 2 first, so the tap cuts into typing that is under way.
            steps(4);
            tapOn(letter);
        } else {
            stepUntil([&] { return letter.hasFinishedText; });
        }
        EXPECT_EQ(steps2, 1);
        EXPECT_TRUE(letter.hasFinishedText);
        // After its step the letter no longer takes the player's taps; going on is left to the
        // caller.
        EXPECT_FALSE(letter.listening());

        tapOn(letter);
        tapOn(letter);
        wait(600ms);
        EXPECT_EQ(steps2, 1) << "the page of the step takes no taps";
        EXPECT_EQ(letter.page(), 2);
        EXPECT_EQ(letter.shownGlyphs(), letter.pageGlyphs()) << "typing ended with the step";

        // The caller's button goes on to the next step.
        int steps3 = 0;
        // Calling tap() directly turns the page although the letter is not listening. The next
        // step is registered before that call, so it is in place when page 3 is typed.
        letter.hasFinishedText = true;
        letter.insertCustomStep(3, [&] { ++steps3; });
        EXPECT_TRUE(letter.tap());
        stepUntil([&] { return letter.page() == 3 && letter.hasFinishedText; });
        EXPECT_EQ(steps3, 1);
        letter.dispose();
    }
}

TEST_F(LetterTest, PastTheLastPageComeEmptyPagesAndCloseTakesItAway) {
    // A handle and not a reference, because the letter is destroyed during the test and the handle
    // then turns false.
    engine::Handle<LetterClass> letter = newLetter({"Hi"});
    open(*letter);
    stepUntil([&] { return letter->hasFinishedText; });
    tapOn(*letter);
    stepUntil([&] { return letter->page() == 2; });
    EXPECT_EQ(letter->pageGlyphs(), 0);
    EXPECT_FALSE(letter->hasFinishedText);
    // An empty page is not finished on its own here: one tap finishes it without turning, and the
    // next one turns to another empty page.
    tapOn(*letter);
    EXPECT_TRUE(letter->hasFinishedText);
    EXPECT_FALSE(letter->turning());
    tapOn(*letter);
    stepUntil([&] { return letter->page() == 3; });

    letter->close();
    // A tap during the close must not interrupt it; the letter keeps moving up and is gone by 550
    // ms.
    tapOn(*letter);
    wait(250ms);
    EXPECT_LT(letter->y, screen.middleY);
    wait(300ms);
    EXPECT_FALSE(letter) << "gone once out of sight";
    // The letter must leave no timer behind, since one would still run after its owner has gone.
    EXPECT_EQ(run.counts().timers, 0);
}

} // namespace
} // namespace game::testing
