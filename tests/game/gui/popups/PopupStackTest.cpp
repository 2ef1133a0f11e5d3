// Windows stacked over one another: slides, dimming, closes and the game beneath.
#include "game/gui/popups/PresenterFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;
using Sounds = std::vector<std::string>;
using Labels = std::vector<std::string>;

// The whole life of a stack of two: the first window rises and brings the dimming, the second
// slides in from the right, and closing it runs the slide backwards. The dimming and the hold on
// the game last until the stack is empty.
TEST_F(PresenterTest, StackedWindowsSlideOverOneAnotherAndBackAsTheyClose) {
    auto& a = open("notEnoughMoney");
    EXPECT_EQ(takeSounds(), Sounds{"open"});
    EXPECT_EQ(a.alpha, 0);
    EXPECT_EQ(a.y, 290); // rises from 50 below the centre
    wait(300ms);
    EXPECT_FLOAT_EQ(a.y, 240);
    EXPECT_FLOAT_EQ(a.alpha, 1);
    // Alpha 1 is the full dimming but not solid black; PopupLookTest finds three tenths of the
    // game's colour showing through.
    EXPECT_FLOAT_EQ(presenter.mainBlackScreen().alpha, 1);
    EXPECT_FALSE(gameTakesTaps());

    auto& b = open("buyCoins");
    EXPECT_EQ(takeSounds(), Sounds{"nextpopup"});
    // One screen width right of the centre: 160 + 320.
    EXPECT_EQ(b.x, 480);
    EXPECT_EQ(b.lastPopup.get(), &a);
    wait(400ms);
    EXPECT_FLOAT_EQ(b.x, 160);
    EXPECT_FLOAT_EQ(a.x, -160);
    EXPECT_FLOAT_EQ(a.alpha, 1); // slid aside, still drawn
    EXPECT_EQ(stack(), (Labels{"A", "B"}));

    // Stays at -1 if the hook never runs, which the lower bound below would catch.
    int ranAfter = -1;
    const auto began = run.time();
    b.afterCloseTransition = [&] { ranAfter = int((run.time() - began) / 1ms); };
    bool aBack = false;
    a.backFromNextPopup = [&] { aBack = true; };
    // The tap goes through the real close button, which adds the button and close sounds; calling
    // popupEnded directly skips the button.
    tap(closeButtonAtCentre());
    EXPECT_EQ(takeSounds(), (Sounds{"button", "close"}));
    EXPECT_TRUE(aBack);
    wait(400ms);
    EXPECT_GE(ranAfter, 400);
    // The hook can only run on a frame, and a frame is about 17 ms, so 20 ms leaves room for one
    // late frame.
    EXPECT_LT(ranAfter, 420);
    EXPECT_FLOAT_EQ(a.x, 160);
    EXPECT_EQ(stack(), Labels{"A"});
    EXPECT_FLOAT_EQ(presenter.mainBlackScreen().alpha, 1);
    EXPECT_FALSE(gameTakesTaps());

    a.popupEnded();
    wait(200ms);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(presenter.popupGroup().numChildren(), 0);
    wait(160ms);
    EXPECT_FLOAT_EQ(presenter.mainBlackScreen().alpha, 0);
    EXPECT_TRUE(gameTakesTaps());
}

// With nothing beneath, a window closes by dropping for 200 ms. The dimming starts to fade only
// after that, so the game comes back in two steps.
TEST_F(PresenterTest, TheOnlyWindowDropsAndFadesThenTheDimmingGoes) {
    auto& a = open("notEnoughMoney");
    wait(300ms);
    int ranAfter = -1;
    const auto began = run.time();
    a.afterCloseTransition = [&] { ranAfter = int((run.time() - began) / 1ms); };
    a.popupEnded();
    steps(6); // 100 ms: halfway down
    EXPECT_GT(a.y, 240);
    EXPECT_LT(a.alpha, 1);
    wait(100ms);
    EXPECT_GE(ranAfter, 200);
    EXPECT_LT(ranAfter, 220);
    EXPECT_TRUE(a.removed());
    EXPECT_FLOAT_EQ(presenter.mainBlackScreen().alpha, 1); // fades after a 10 ms delay
    wait(160ms);
    EXPECT_FLOAT_EQ(presenter.mainBlackScreen().alpha, 0);
}

// Dimming is settled by the first window of the stack, while taps are held back as long as there
// is a window at all.
TEST_F(PresenterTest, AFirstWindowWithoutDimmingStillHoldsTheGame) {
    auto& a = open("askNameConfirmation", AskNameParams{"Bolt"});
    EXPECT_EQ(a.label, "Bolt");
    wait(300ms);
    EXPECT_EQ(presenter.mainBlackScreen().alpha, 0);
    EXPECT_FALSE(gameTakesTaps());
    // A second window never brings the dimming either.
    auto& b = open("notEnoughMoney");
    // Opened first, this same window would have brought the dimming.
    wait(400ms);
    EXPECT_EQ(presenter.mainBlackScreen().alpha, 0);
    b.popupEnded();
    wait(400ms);
    EXPECT_FALSE(gameTakesTaps());
    a.popupEnded();
    wait(200ms);
    EXPECT_TRUE(gameTakesTaps());
}

TEST_F(PresenterTest, OnlyTheWindowOnScreenTakesTaps) {
    auto& a = open("notEnoughMoney");
    wait(300ms);
    tap({160, 240});
    EXPECT_EQ(log, Labels{"A tapped"});

    // Covered: its close button is still under the finger as B starts to slide in.
    log.clear();
    auto& b = open("buyCoins");
    // No wait comes before these taps, so A is still near the centre and would answer if being
    // covered counted only after the slide.
    tap(closeButtonAtCentre());
    tap({150, 240});
    EXPECT_FALSE(a.closing());
    EXPECT_TRUE(log.empty());
    wait(400ms);
    tap({160, 240});
    EXPECT_EQ(log, Labels{"B tapped"});

    // Closing: B slides away over A as A comes back; neither the closing window nor its button answers.
    log.clear();
    b.popupEnded();
    tap({200, 240});
    EXPECT_TRUE(log.empty());
    wait(400ms);
    tap({160, 240});
    EXPECT_EQ(log, Labels{"A tapped"});
}

// Closing must be harmless to repeat: at once, in the middle of the slide and after removal. A
// repeat must not run the hook again or close A in its place.
TEST_F(PresenterTest, ASecondCloseOfOneWindowDoesNothing) {
    auto& a = open("notEnoughMoney");
    auto& b = open("buyCoins");
    wait(400ms);
    int closes = 0;
    b.afterCloseTransition = [&] { ++closes; };
    EXPECT_TRUE(b.popupEnded());
    EXPECT_TRUE(b.popupEnded());
    wait(100ms);
    b.popupEnded();
    wait(400ms);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(stack(), Labels{"A"});
    EXPECT_EQ(presenter.actualPopup(), &a);
    EXPECT_FALSE(a.removed());

    // A window already gone does nothing either.
    EXPECT_TRUE(b.removed());
    b.popupEnded();
    // Half a second outlasts a 400 ms slide, so a move started by mistake would show in A's
    // position.
    steps(30);
    EXPECT_EQ(stack(), Labels{"A"});
    EXPECT_FLOAT_EQ(a.x, 160);
}

// Both windows come from the same request, so a lookup by name could close the wrong one. The
// separate counters prove that each close reaches its own window and action.
TEST_F(PresenterTest, TwoWindowsOfOneNameAreTwoEntries) {
    int firstClosed = 0, secondClosed = 0;
    auto& first = open("genericError", AlertParams{[&] { ++firstClosed; }});
    auto& second = open("genericError", AlertParams{[&] { ++secondClosed; }});
    wait(400ms);
    second.popupEnded();
    wait(400ms);
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(firstClosed, 0);
    EXPECT_EQ(stack(), Labels{"A"});
    EXPECT_EQ(presenter.actualPopup(), &first);
    EXPECT_FLOAT_EQ(first.x, 160);
    EXPECT_FALSE(gameTakesTaps());
    EXPECT_FLOAT_EQ(presenter.mainBlackScreen().alpha, 1);

    first.popupEnded(); // nothing beneath now: it drops
    wait(200ms);
    EXPECT_EQ(firstClosed, 1);
    wait(160ms);
    EXPECT_TRUE(gameTakesTaps());
}

// The request is sent without AlertParams, so closing has no action to call and must still finish.
TEST_F(PresenterTest, AnAlertWithoutItsActionJustCloses) {
    auto& a = open("genericError");
    wait(300ms);
    tap(closeButtonAtCentre());
    wait(200ms);
    EXPECT_TRUE(a.removed());
    EXPECT_TRUE(stack().empty());
}

TEST_F(PresenterTest, ARequestDuringACloseSlidesInOverTheClosingWindow) {
    auto& a = open("notEnoughMoney");
    wait(300ms);
    a.popupEnded();
    // Three frames are 50 ms, a quarter of the way through A's drop.
    steps(3);
    auto& b = open("buyCoins");
    // The first open is A's own. B gets nextpopup because A, though closing, is still on screen.
    EXPECT_EQ(takeSounds(), (Sounds{"open", "nextpopup"}));
    wait(200ms);
    EXPECT_TRUE(a.removed());
    EXPECT_EQ(takeSounds(), Sounds{"nextpopup"}); // slides in once more when A has finished
    EXPECT_EQ(stack(), Labels{"B"});
    wait(400ms);
    EXPECT_FLOAT_EQ(b.x, 160);
    // A's end must not fade the dimming, since B has joined the stack in the meantime.
    EXPECT_FLOAT_EQ(presenter.mainBlackScreen().alpha, 1);
    tap({160, 240});
    EXPECT_EQ(log, Labels{"B tapped"});
}

// Suspending closes the window in the ordinary way, hook included, but remembers its request so
// that showSuspendedPopup can open it anew.
TEST_F(PresenterTest, SuspendedWindowComesBackWhenAsked) {
    auto& market = open("showFoodMarket");
    EXPECT_EQ(market.label, "food market");
    wait(300ms);
    int closes = 0;
    market.afterCloseTransition = [&] { ++closes; };
    run.events().send("suspendPopup");
    wait(200ms);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(stack().empty());
    // With the stack empty, this must not overwrite the remembered request, or the next line would
    // have nothing to reopen.
    run.events().send("suspendPopup"); // nothing on screen: nothing to do
    auto& again = open("showSuspendedPopup");
    EXPECT_EQ(again.label, "food market");
    // The window returns under its own request's name, not that of the request that brought it
    // back.
    EXPECT_EQ(again.name, "showFoodMarket");
}

} // namespace
} // namespace game::testing
