/*
 * Turns a tap into one guarded press. The tap handler claims the shared lock, plays the sounds,
 * switches the button off and squashes it; a tween then springs it back, and restore() frees the
 * lock. While pressing_ is set, this button is the one holding the lock, and hiding or removing it
 * checks that flag to give the lock back early. The show and hide methods change alpha, visibility
 * and the active flag together.
 */
#include "game/gui/kit/KitButton.h"

#include "game/gui/kit/KitButtons.h"

namespace game {

namespace {
using namespace std::chrono_literals;

constexpr engine::Duration kSquashTime = 200ms;
constexpr engine::Duration kNoSquashTime = 1ms;
constexpr float kSquashX = 0.8f;
constexpr float kSquashY = 1.2f;

constexpr engine::Duration kPopLead = 50ms;
constexpr engine::Duration kPopFade = 20ms;
constexpr engine::Duration kPopSpring = 200ms;
constexpr float kPopX = 0.2f;
constexpr float kPopY = 1.8f;

constexpr engine::Duration kHidePause = 150ms;
constexpr engine::Duration kHideFade = 100ms;
} // namespace

KitButton::KitButton(engine::Runtime& runtime, KitButtons& buttons) : Group(runtime), buttons_(buttons) {
    Node::onTap([this](const engine::Tap&) { return press(); });
}

bool KitButton::press() {
    TapLock& lock = buttons_.tapLock();
    if ((!onTap && !nowTap) || !active_ || lock.taken())
        return false;
    lock.take();
    pressing_ = true;
    if (overrideSound)
        buttons_.playSound(*overrideSound);
    if (sound)
        buttons_.playSound(*sound);
    deactivate();
    press_.cancel();
    fade_.cancel();
    pop_.cancel();

    const engine::Duration pressTime = animateOnTap ? kSquashTime : kNoSquashTime;
    xScale = animateOnTap ? kSquashX : 1;
    yScale = animateOnTap ? kSquashY : 1;
    if (nowTap) {
        // Runs a copy, since the handler may replace nowTap or remove the button while it is still
        // running.
        const Handler now = nowTap;
        now(*this);
    }
    // The handler may have hidden or removed the button, which ended the press.
    if (!pressing_ || removed())
        return true;
    press_ = tween({.xScale = 1, .yScale = 1}, pressTime, engine::Ease::OutBack).then([this] {
        if (onTap) {
            const Handler tapped = onTap;
            tapped(*this);
        }
        restore();
    });
    return true;
}

void KitButton::restore() {
    buttons_.tapLock().free();
    pressing_ = false;
    if (restoreOnTap)
        activate();
}

void KitButton::cancelOwnTweens() {
    press_.cancel();
    fade_.cancel();
    pop_.cancel();
    // Without this check, hiding an idle button would free the lock held by another button's
    // press.
    if (pressing_) {
        pressing_ = false;
        buttons_.tapLock().free();
    }
}

void KitButton::hideButton() {
    cancelOwnTweens();
    deactivate();
    alpha = 0;
    isVisible = false;
}

void KitButton::showButton() {
    alpha = 1;
    isVisible = true;
    activate();
}

void KitButton::hideButtonWithAnim() {
    cancelOwnTweens();
    deactivate();
    fade_ = tween({.alpha = 0}, kHideFade, {.delay = kHidePause});
}

void KitButton::showButtonWithAnim(engine::Duration delay) {
    // With a delay of 100 ms both tweens start at 150 ms, the fade ends at 170 ms and the button
    // takes presses at 350 ms.
    const engine::Duration start = delay + kPopLead;
    xScale = kPopX;
    yScale = kPopY;
    alpha = 0;
    isVisible = true;
    fade_ = tween({.alpha = 1}, kPopFade, {.delay = start});
    pop_ = tween({.xScale = 1, .yScale = 1}, kPopSpring, {.ease = engine::Ease::OutBack, .delay = start})
               .then([this] { activate(); });
}

void KitButton::end() {
    if (pressing_) {
        pressing_ = false;
        buttons_.tapLock().free();
    }
    Group::end();
}

} // namespace game
