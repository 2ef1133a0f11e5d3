/*
 * Checks what a kit button does with a press from the tap to the end of its spring. A tap takes a
 * lock shared by the kit's buttons, plays the sounds and runs nowTap at once; onTap follows when
 * the 200 ms spring is over, and by then the lock is free for the next press. The tests then vary
 * one thing at a time: no handler, no animation, no restoring, or a button hidden or removed
 * halfway. Since the lock is shared, several of them check that it is free again at the end.
 */
#include "KitFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;
using Buttons = KitFixture;

constexpr engine::Point kLeft{100, 100};
// 100 points from kLeft, so that faces 40 wide never overlap and a tap hits one button only.
constexpr engine::Point kRight{200, 100};

TEST_F(Buttons, OnePressAtATimeAcrossAllButtons) {
    int beneath = 0;
    // Laid down before the buttons, so it lies under them and counts the taps they let through.
    floor(beneath);
    KitButton& first = buttonAt(kLeft.x, kLeft.y);
    KitButton& second = buttonAt(kRight.x, kRight.y);
    int firstTaps = 0, secondTaps = 0;
    first.onTap = [&](KitButton&) { ++firstTaps; };
    second.onTap = [&](KitButton&) { ++secondTaps; };

    tap(kLeft);
    EXPECT_TRUE(kit.buttons().tapLock().taken());
    tap(kLeft);
    tap(kRight);
    // Of the three taps the first is taken by the button and the other two are let through: one on
    // the pressed button itself, one on its neighbour.
    EXPECT_EQ(beneath, 2) << "taps during the press go through to what lies beneath";
    EXPECT_EQ(firstTaps, 0) << "onTap waits for the spring";

    wait(200ms);
    EXPECT_EQ(firstTaps, 1);
    EXPECT_FALSE(kit.buttons().tapLock().taken());
    EXPECT_TRUE(first.active());
    EXPECT_FLOAT_EQ(first.xScale, 1);

    tap(kRight);
    wait(200ms);
    EXPECT_EQ(secondTaps, 1) << "the lock is free once the press is over";
    EXPECT_EQ(beneath, 2);
}

TEST_F(Buttons, NowTapActsAtOnceWhileTheButtonSprings) {
    KitButton& button = buttonAt(kLeft.x, kLeft.y);
    std::vector<std::string> calls;
    button.nowTap = [&](KitButton& pressed) {
        calls.push_back("now");
        // By the time nowTap runs the button is already inactive and squashed, so the handler sees
        // the press in progress.
        EXPECT_FALSE(pressed.active());
        EXPECT_FLOAT_EQ(pressed.xScale, 0.8f);
        EXPECT_FLOAT_EQ(pressed.yScale, 1.2f);
    };
    button.onTap = [&](KitButton&) { calls.push_back("then"); };

    tap(kLeft);
    EXPECT_EQ(calls, std::vector<std::string>{"now"});
    wait(150ms);
    EXPECT_EQ(calls.size(), 1u);
    // 150 ms is still within the spring and 210 ms just after it.
    wait(60ms);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "then"}));
}

TEST_F(Buttons, PressSoundsPlayInOrder) {
    struct Case {
        std::optional<std::string> overrideSound;
        std::optional<std::string> sound;
        std::vector<std::string> played;
    };
    // The rows cover both sounds set, either one alone, and neither. With both, overrideSound
    // comes first and sound is added to it, not replaced by it.
    const std::vector<Case> cases{
        {"button", std::nullopt, {"button"}},
        {"button", "close", {"button", "close"}},
        {std::nullopt, "open", {"open"}},
        {std::nullopt, std::nullopt, {}},
    };
    for (const Case& each : cases) {
        KitButton& button = buttonAt(kLeft.x, kLeft.y);
        // The handler may be empty but has to be there: a button without handlers takes no taps
        // and so plays nothing.
        button.onTap = [](KitButton&) {};
        button.overrideSound = each.overrideSound;
        button.sound = each.sound;
        recording.played.clear();
        tap(kLeft);
        EXPECT_EQ(recording.played, each.played) << each.sound.value_or("-");
        // Lets the press finish and free the shared lock before the button goes, so that the next
        // round starts with a free one.
        wait(250ms);
        button.removeSelf();
    }
}

TEST_F(Buttons, AButtonWithoutHandlersLetsEveryTapThrough) {
    int beneath = 0;
    floor(beneath);
    KitButton& button = buttonAt(kLeft.x, kLeft.y);
    tap(kLeft);
    tap(kLeft);
    EXPECT_EQ(beneath, 2);
    EXPECT_TRUE(recording.played.empty());
    EXPECT_FALSE(kit.buttons().tapLock().taken());

    int taps = 0;
    button.onTap = [&](KitButton&) { ++taps; };
    // Now there is a handler, so it is the inactive state alone that lets the tap through.
    button.deactivate();
    tap(kLeft);
    EXPECT_EQ(beneath, 3) << "an inactive button does not take the tap either";
}

TEST_F(Buttons, WithoutRestoreTheButtonWaitsToBeActivated) {
    KitButton& button = buttonAt(kLeft.x, kLeft.y);
    int taps = 0;
    button.onTap = [&](KitButton&) { ++taps; };
    button.restoreOnTap = false;
    tap(kLeft);
    wait(250ms);
    // Ignored because the button was not made active again after the first press, although the
    // lock is free.
    tap(kLeft);
    wait(250ms);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(kit.buttons().tapLock().taken()) << "the lock is freed all the same";

    button.activate();
    tap(kLeft);
    wait(250ms);
    EXPECT_EQ(taps, 2);
}

TEST_F(Buttons, WithoutAnimationThePressEndsAtTheNextStep) {
    KitButton& button = buttonAt(kLeft.x, kLeft.y);
    int taps = 0;
    button.onTap = [&](KitButton& pressed) {
        ++taps;
        EXPECT_FLOAT_EQ(pressed.xScale, 1);
    };
    button.animateOnTap = false;
    tap(kLeft);
    EXPECT_FLOAT_EQ(button.xScale, 1);
    // Even without a spring, onTap does not run inside the tap; it takes one step more.
    steps(1);
    EXPECT_EQ(taps, 1);
}

TEST_F(Buttons, APressCutShortFreesTheLock) {
    KitButton& hidden = buttonAt(kLeft.x, kLeft.y);
    int hiddenTaps = 0;
    hidden.onTap = [&](KitButton&) { ++hiddenTaps; };
    tap(kLeft);
    // Hiding the button in the middle of its spring ends the press: the lock is freed at once,
    // onTap is dropped and the button stays inactive.
    hidden.hideButton();
    EXPECT_FALSE(kit.buttons().tapLock().taken());
    wait(250ms);
    EXPECT_EQ(hiddenTaps, 0) << "onTap of a press cut short never runs";
    EXPECT_FALSE(hidden.active());

    // A window whose close button removes the window within the press.
    auto& window = stage().add<engine::Group>();
    KitButton& close = kit.buttons().newEmptyButton(window);
    close.add<engine::Rectangle>(40.f, 40.f);
    close.setPosition(kRight.x, kRight.y);
    // The button leaves with its window while its own handler is still running, so the lock has to
    // be freed without the spring ever ending.
    close.nowTap = [&window](KitButton&) { window.removeSelf(); };
    tap(kRight);
    EXPECT_FALSE(kit.buttons().tapLock().taken());

    KitButton& other = buttonAt(kLeft.x, kLeft.y + 100);
    int otherTaps = 0;
    other.onTap = [&](KitButton&) { ++otherTaps; };
    tap({kLeft.x, kLeft.y + 100});
    wait(250ms);
    EXPECT_EQ(otherTaps, 1) << "every other button works at once afterwards";
}

TEST_F(Buttons, AHandlerThatHidesItsButtonLeavesItActiveButInvisible) {
    KitButton& button = buttonAt(kLeft.x, kLeft.y);
    button.onTap = [](KitButton& pressed) { pressed.hideButton(); };
    tap(kLeft);
    wait(250ms);
    // Here the spring has already ended when the button is hidden, so it comes out active, unlike
    // the press cut short above.
    EXPECT_TRUE(button.active());
    EXPECT_FALSE(button.isVisible);
    EXPECT_FALSE(kit.buttons().tapLock().taken());
}

TEST_F(Buttons, APoppedInButtonTakesPressesOnlyOnceItHasPopped) {
    KitButton& button = buttonAt(kLeft.x, kLeft.y);
    int taps = 0;
    button.onTap = [&](KitButton&) { ++taps; };
    button.hideButton();
    button.showButtonWithAnim(100ms);
    EXPECT_FLOAT_EQ(button.xScale, 0.2f);
    EXPECT_FLOAT_EQ(button.yScale, 1.8f);

    wait(140ms);
    EXPECT_FLOAT_EQ(button.alpha, 0);
    // Brackets the start of the pop-in: nothing at 140 ms, something at 170 ms.
    wait(30ms);
    EXPECT_GT(button.alpha, 0) << "it shows 150 ms later";

    // Brings the time to 320 ms after the call, when the spring is still running. The second round
    // taps at 360 ms and the press counts, so the button becomes ready between the two.
    wait(150ms);
    tap(kLeft);
    wait(250ms);
    EXPECT_EQ(taps, 0) << "no press before the spring ends";

    button.hideButton();
    button.showButtonWithAnim(100ms);
    wait(360ms);
    tap(kLeft);
    wait(250ms);
    EXPECT_EQ(taps, 1);
}

TEST_F(Buttons, AFadedOutButtonStaysVisibleAtNoAlpha) {
    KitButton& button = buttonAt(kLeft.x, kLeft.y);
    button.hideButtonWithAnim();
    EXPECT_FALSE(button.active());
    wait(140ms);
    EXPECT_FLOAT_EQ(button.alpha, 1);
    // The fade has not begun at 140 ms and is complete by 260 ms. Only alpha changes, so code that
    // asks isVisible cannot tell that the button has faded.
    wait(120ms);
    EXPECT_FLOAT_EQ(button.alpha, 0);
    EXPECT_TRUE(button.isVisible);
}

} // namespace
} // namespace game::testing
