// Modal windows over the stack, the closes that take other windows along, and the turned screen.
#include "game/gui/popups/PresenterFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;
using Sounds = std::vector<std::string>;
using Labels = std::vector<std::string>;

// With one window beneath, the modal covers it without moving it, so closing the modal only makes
// it drop and A replays its rise with the open sound. Two windows beneath give a slide instead, as
// the next test shows.
TEST_F(PresenterTest, AModalOverOneWindowDropsAndTheWindowRisesAgain) {
    auto a = open("notEnoughMoney");
    wait(300ms);
    auto level = open("newExperienceLevel");
    // The modal rises like a first window although A is already up; an ordinary second window
    // would play nextpopup.
    EXPECT_EQ(takeSounds(), (Sounds{"open", "open"}));
    wait(1000ms);
    EXPECT_FLOAT_EQ(a->x, 160); // stays in view beneath
    EXPECT_FLOAT_EQ(a->alpha, 1);
    auto& green = presenter.colorImage(BackgroundColor::Green);
    EXPECT_TRUE(presenter.colorBackgroundGroup().isVisible);
    EXPECT_TRUE(green.isVisible);
    EXPECT_FLOAT_EQ(green.xScale, 1);
    // A second is about 60 frames, and 60 times 0.1 gives 6 degrees; the tolerance forgives two
    // frames.
    EXPECT_NEAR(green.rotation, 6, 0.2); // a tenth of a degree a frame
    // A and the modal share this centre, so the log shows that only the upper one answers.
    tap({160, 240});
    EXPECT_EQ(log, Labels{"B tapped"});

    level->popupEnded();
    wait(200ms);
    EXPECT_FALSE(level);
    EXPECT_EQ(takeSounds(), Sounds{"open"});
    EXPECT_EQ(presenter.actualPopup(), a.get());
    wait(1000ms);
    // Another 72 frames or so bring the turn to about 13 degrees; had it stopped with the modal's
    // close, it would still be near 6.
    EXPECT_GT(green.rotation, 10); // keeps turning until the stack is empty too
    a->popupEnded();
    wait(700ms);
    EXPECT_FALSE(presenter.colorBackgroundGroup().isVisible);
    EXPECT_FALSE(green.isVisible);
}

// The modal leaves in two moves: it slides out while A returns to the centre, then B slides in
// over A again as if newly opened. Each move takes 400 ms.
TEST_F(PresenterTest, AModalOverTwoWindowsSlidesOutAndTheStackSlidesBackIn) {
    auto a = open("notEnoughMoney");
    auto b = open("buyCoins");
    wait(400ms);
    auto level = open("newExperienceLevel");
    wait(300ms);
    takeSounds();
    bool aBack = false;
    a->backFromNextPopup = [&] { aBack = true; };
    level->popupEnded();
    // The hook runs inside popupEnded, before a single frame has passed, so there is no wait here.
    EXPECT_TRUE(aBack);
    wait(200ms);
    EXPECT_GT(level->x, 300); // sliding out to the right
    EXPECT_GT(a->x, 0);       // on its way back
    wait(200ms);
    EXPECT_FALSE(level);
    EXPECT_EQ(takeSounds(), Sounds{"nextpopup"});
    EXPECT_FLOAT_EQ(b->x, 480); // in once more from the right
    wait(400ms);
    // Both windows end one screen width of 320 from where this slide began: A goes from 160 to
    // -160 and B from 480 to 160.
    EXPECT_FLOAT_EQ(a->x, -160);
    EXPECT_FLOAT_EQ(b->x, 160);
    EXPECT_EQ(presenter.actualPopup(), b.get());
    EXPECT_EQ(presenter.lastPopup(), a.get());
}

// A request made under a modal joins the ordinary stack but stays unseen, and the modal keeps the
// screen until it closes.
TEST_F(PresenterTest, AWindowAskedForUnderAModalWaitsForIt) {
    auto a = open("notEnoughMoney");
    wait(300ms);
    auto level = open("newExperienceLevel");
    wait(300ms);
    takeSounds();
    auto b = open("buyCoins");
    EXPECT_EQ(takeSounds(), Sounds{"open"}); // the modal rises again
    wait(300ms);
    EXPECT_EQ(b->alpha, 0);
    tap({160, 240});
    // The modal was opened second and carries the label B; the variable b is the third window and
    // must stay silent.
    EXPECT_EQ(log, Labels{"B tapped"});

    level->popupEnded();
    wait(200ms);
    EXPECT_EQ(takeSounds(), Sounds{"open"}); // rises as a first window, over A
    EXPECT_EQ(presenter.actualPopup(), b.get());
    wait(300ms);
    EXPECT_FLOAT_EQ(b->alpha, 1);
    // A rise leaves the window beneath alone; a slide would have pushed A to -160.
    EXPECT_FLOAT_EQ(a->x, 160);
}

TEST_F(PresenterTest, TwoModalsShowTheNewerAndThenTheOlderAgain) {
    auto level = open("newExperienceLevel");
    wait(300ms);
    EXPECT_FALSE(gameTakesTaps()); // a modal alone holds the game too
    auto vip = open("showVIP", VipOptions{.isForced = true});
    EXPECT_FALSE(vip->usesCloseButton);
    EXPECT_EQ(vip->backgroundColor, BackgroundColor::Red);
    wait(1000ms);
    EXPECT_EQ(&presenter.selectedImg(), &presenter.colorImage(BackgroundColor::Red));
    // Green must remain because the older modal, still waiting below, shows on it again once the
    // red one closes.
    EXPECT_TRUE(presenter.colorImage(BackgroundColor::Green).isVisible); // the first colour stays
    takeSounds();
    vip->popupEnded();
    wait(200ms);
    EXPECT_EQ(takeSounds(), Sounds{"open"});
    EXPECT_EQ(presenter.actualPopup(), level.get());
    level->popupEnded();
    wait(200ms);
    EXPECT_FALSE(gameTakesTaps()); // the shrinking backdrop still covers it
    wait(500ms);
    EXPECT_TRUE(gameTakesTaps());
}

// The request accepts ShowVipParams as well as the VipOptions used above, and isForced must decide
// about the close button in either form.
TEST_F(PresenterTest, TheOfferTheAdsManagerSendsOpensTheVipWindow) {
    auto forced = open("showVIP", ShowVipParams{.isForced = true});
    EXPECT_FALSE(forced->usesCloseButton);
    forced->popupEnded();
    wait(1000ms);
    EXPECT_TRUE(open("showVIP", ShowVipParams{.isForced = false})->usesCloseButton);
}

TEST_F(PresenterTest, ANewModalKeepsItsBackdropWhileTheLastOneShrinks) {
    open("newExperienceLevel")->popupEnded();
    wait(200ms); // both queues empty: the backdrop starts to shrink
    open("newExperienceLevel");
    // This outlasts the interrupted shrink, so an ending left over from the first close would have
    // hidden the new modal's backdrop by now.
    wait(1000ms);
    EXPECT_TRUE(presenter.colorBackgroundGroup().isVisible);
    EXPECT_FLOAT_EQ(presenter.selectedImg().xScale, 1);
}

// A and B are removed at once inside popupEnded, and only C plays a closing move. With nothing
// left beneath, that move is the 200 ms drop and not the 400 ms slide.
TEST_F(PresenterTest, ClosingWithCloseOthersTakesTheWholeStack) {
    auto a = open("notEnoughMoney");
    auto b = open("buyCoins");
    auto c = open("noInternet");
    wait(400ms);
    int timerRuns = 0, swept = 0, hooks = 0;
    // The waits below last longer than 100 ms, so a timer that outlived its window would be
    // counted.
    a->every(100ms, [&] { ++timerRuns; });
    a->onSweptAway = [&] { ++swept; };
    b->onSweptAway = [&] { ++swept; };
    a->afterCloseTransition = b->afterCloseTransition = [&] { ++hooks; };
    bool cClosed = false;
    c->afterCloseTransition = [&] { cClosed = true; };
    c->closeOthersOnEnd = true;
    c->popupEnded();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(swept, 2);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(c->lastPopup.get(), nullptr); // the link beneath is safe, and empty
    wait(180ms);
    EXPECT_FALSE(cClosed);
    EXPECT_LT(c->alpha, 0.2f); // dropped, not slid
    wait(20ms);
    EXPECT_TRUE(cClosed);
    // Swept windows get onSweptAway in place of afterCloseTransition, so code that must run
    // however a window goes needs both hooks.
    EXPECT_EQ(hooks, 0);
    EXPECT_EQ(timerRuns, 0);
    wait(160ms);
    EXPECT_FLOAT_EQ(presenter.mainBlackScreen().alpha, 0);
    EXPECT_TRUE(gameTakesTaps());
}

// B and C vanish at once, while D slides out and A, told through its hook, slides back in.
TEST_F(PresenterTest, ClosingBackToFirstBringsTheFirstWindowBack) {
    auto a = open("notEnoughMoney");
    auto b = open("buyCoins");
    auto c = open("noInternet");
    auto d = open("noMessages");
    wait(400ms);
    bool aBack = false;
    a->backFromNextPopup = [&] { aBack = true; };
    d->backToFirstOnClose = true;
    d->popupEnded();
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_TRUE(aBack);
    // D has left the stack already, though its window lives on until the slide ends.
    EXPECT_EQ(stack(), Labels{"A"});
    wait(400ms);
    EXPECT_FALSE(d);
    EXPECT_FLOAT_EQ(a->x, 160);
    EXPECT_EQ(presenter.actualPopup(), a.get());
    tap({160, 240});
    EXPECT_EQ(log, Labels{"A tapped"});
}

// Two windows lie beneath, which would normally make the modal slide for 400 ms. They are swept
// first, so it drops in 200 ms.
TEST_F(PresenterTest, AModalWithCloseOthersClearsTheStackAndDrops) {
    auto a = open("notEnoughMoney");
    auto b = open("buyCoins");
    auto level = open("newExperienceLevel");
    wait(400ms);
    level->closeOthersOnEnd = true;
    level->popupEnded();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    wait(200ms);
    EXPECT_FALSE(level);
    EXPECT_EQ(presenter.popupGroup().numChildren(), 0);
    wait(160ms);
    EXPECT_TRUE(gameTakesTaps());
}

// At 90 degrees the moves swap axes: what was below the centre is now to the left, and what was
// right is now down. A starts at 160 - 50 = 110.
TEST_F(PresenterTest, TurnedScreenTurnsEveryMove) {
    data.gameRotation = 90;
    auto a = open("notEnoughMoney");
    EXPECT_EQ(a->rotation, 90);
    EXPECT_EQ(a->x, 110); // rises from 50 to the left
    wait(300ms);
    EXPECT_FLOAT_EQ(a->x, 160);
    auto b = open("buyCoins");
    // The slide now covers the stage's height: 240 + 480 = 720.
    EXPECT_EQ(b->y, 720);
    wait(400ms);
    EXPECT_FLOAT_EQ(b->y, 240);
    EXPECT_FLOAT_EQ(a->y, -240);
    EXPECT_FLOAT_EQ(a->x, 160);

    b->popupEnded();
    wait(380ms);
    EXPECT_NEAR(b->y, 720, 1); // slides out downwards
    EXPECT_FLOAT_EQ(b->x, 160);
    wait(20ms);
    EXPECT_FALSE(b);
    EXPECT_FLOAT_EQ(a->y, 240);
    a->popupEnded();
    steps(6);
    // Six frames are half of the 200 ms drop, so x lies between 150 and its end at 160 - 25 = 135.
    EXPECT_LT(a->x, 150); // drops along x, by 25 in all
    EXPECT_GT(a->x, 135);
    EXPECT_FLOAT_EQ(a->y, 240);
    EXPECT_FLOAT_EQ(a->rotation, 90);
}

} // namespace
} // namespace game::testing
