// The game's tap button: a group that answers a tap with a sound, a squash that springs back, and the
// caller's handlers. Every button of every screen shares one tap lock, so only one press runs at a time:
// a tap during another press, on this button or any other, does nothing and goes on to what lies beneath.
//
// `nowTap` runs as soon as a press counts, while the button springs (a window's close button closes its
// window that way); `onTap` runs when the spring is over. In both the button is inactive and the lock is
// taken. A press cut short by hiding or removing the button frees the lock at once and skips `onTap`.
#pragma once

#include "engine/display/Group.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

class KitButtons;

class KitButton : public engine::Group {
public:
    using Handler = std::function<void(KitButton&)>;

    KitButton(engine::Runtime& runtime, KitButtons& buttons);

    /// Called when the press animation ends. A tap counts only when this or `nowTap` is set.
    Handler onTap;
    /// Called at once when a press counts, before the press animation starts.
    Handler nowTap;
    /// Played first on a press; none for a silent press.
    std::optional<std::string> overrideSound = "button";
    /// Played on a press after `overrideSound`.
    std::optional<std::string> sound;
    /// False: the button stays inactive after its press until `activate` or `showButton`.
    bool restoreOnTap = true;
    /// False: no squash, and the press ends a millisecond later.
    bool animateOnTap = true;

    void activate() { active_ = true; }
    void deactivate() { active_ = false; }
    bool active() const { return active_; }
    /// From the counted tap until the press ends.
    bool pressing() const { return pressing_; }

    /// Frees the tap lock, whichever button holds it, and takes presses again when `restoreOnTap` is set.
    void restore();
    void hideButton();
    void showButton();
    /// Fades out after a short pause; the button stays visible at alpha 0.
    void hideButtonWithAnim();
    /// Pops in from a squeezed shape `delay` plus 50 ms from now and takes presses once it has. Callers hide
    /// the button first, so that it takes no press before it has popped in.
    void showButtonWithAnim(engine::Duration delay = engine::Duration::zero());

protected:
    void end() override;

private:
    bool press();
    /// Stops the button's own tweens; a press stopped this way frees the lock.
    void cancelOwnTweens();

    KitButtons& buttons_;
    bool active_ = true;
    bool pressing_ = false;
    engine::TweenHandle press_;
    engine::TweenHandle fade_;
    engine::TweenHandle pop_;
};

} // namespace game
