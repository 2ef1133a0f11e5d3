// The pet's body on screen as a baby, a toddler or a kid. Every stage offers the same operations under the
// same names, so that the controller, the home and the minigames drive any stage alike; what the three
// stages share (the layers, breathing and the idle countdown, the blink cycle, the idle draw's frame,
// patting, minigame mode and the teardown) is written here once.
//
// The view's origin is the floor point under the pet's feet and the body lies at negative y. Its layers,
// bottom to top: `shadowGroup`, `characterGroup` (the touch area first, then the dirt overlay, then the
// stage's own parts), `plushGroup`, `bubblesGroup`, and the smoke that the controller adds outside
// minigames. A stage view is built with every part at rest and starts nothing until it is started.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/GlobalData.h"
#include "game/pet/PetArt.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class PlayerController;

/// A body that wears clothes and a body colour: the kid's view and its avatar.
class DressableBody {
public:
    virtual ~DressableBody() = default;
    /// The group of a clothes slot (`wingGroup` for the wing ...), or none where the body has no such slot.
    virtual engine::Group* slotGroup(EquipSlot /*slot*/) { return nullptr; }
    /// The parts that take the body colour: the basic set, or with `full` also the begging and game arms
    /// and the other bodies.
    virtual std::vector<engine::Painted*> bodyColorParts(bool /*full*/) { return {}; }
};

class PlayerStageView : public engine::Group, public DressableBody {
public:
    /// How a stage breathes: the body's swing and how far the shadow stays narrower than the body.
    struct Breath {
        float amplitude = 0.015f;
        float shadowOffset = 0;
        /// The baby counts down only while it is free and fires when the count reaches exactly 0; the
        /// others count on every breathing frame and fire on the first free frame below 0.
        bool countsOnlyWhenFree = false;
    };
    static constexpr double kAwakeBreath = 0.06;
    static constexpr double kAsleepBreath = 0.03;

    PlayerStageView(engine::Runtime& runtime, PetArt& art, Breath breath);

    // The layers, bottom to top.
    engine::Group& shadowGroup;
    engine::Image& shadowImage;
    engine::Group& characterGroup;
    /// 120 by 120 around (0, -50): invisible, hit-testable, and the only part that takes touches.
    engine::Rectangle& touchDetector;
    /// Its alpha is the dirt shown, 0 clean to 1 full.
    engine::Group& dirtyGroup;
    /// Baby and toddler keep it at (-30, 10), transparent and empty; the kid moves it into its body.
    engine::Group& plushGroup;
    engine::Group& bubblesGroup;
    /// Added on top by the controller outside minigames.
    engine::Handle<engine::Group> smokeGroup;

    /// The pet's controller, set right after the view is built; every operation reads its flags.
    PlayerController* controller = nullptr;
    /// Breathing phase: the angle is radiusVel * pi / 2.
    double radiusVel = 1;
    double breathVel = kAwakeBreath;
    /// Ends the begging; the controller cancels it when food comes.
    engine::TimerHandle askingFoodTimer;
    /// Leads into the open mouth when food comes near (toddler and kid); the controller cancels it when
    /// the food is taken away.
    engine::TweenHandle openMouthToEatTweener;
    engine::TimerHandle blinkTimer;

    // What the controller, the home and the minigames call.

    /// Breathing on, a first blink at once, the per-frame step, the shadow shown (hidden in a minigame).
    virtual void startAnimations();
    /// Recomputes the moods, then shows the face of the current one.
    virtual void updateFace() = 0;
    /// Minigame mode: no touch, the super-happy face, breathing, no shadow and no blinking.
    virtual void prepareViewForMiniGame();
    /// The pet freezes.
    virtual void minigamePaused();
    /// The per-frame step again, once however often it is called.
    virtual void minigameResumed();
    /// The patting face and the purr.
    virtual void startPatting();
    /// Back to the current face; the purr stops.
    virtual void endPatting();
    /// Food is near: the mouth opens and the pet stays animating until it eats or the food goes.
    virtual void openMouthToEat() = 0;
    virtual void openMouth() = 0;
    /// Back from the open mouth. The baby ends the animation (`animationEnd` when `onlyEnd`, else
    /// `animationEndAndCheckEvents`); toddler and kid leave that to the controller.
    virtual void closeMouth(bool onlyEnd) = 0;
    /// Chewing; calls the controller's `endedEat` when it is over.
    virtual void eat() = 0;
    virtual void showCheeks() = 0;
    virtual void hideCheeks() = 0;
    /// The refusal of food; nothing while animating.
    virtual void showNotHungryAnimation() = 0;
    /// Falls asleep (`isSleeping` on, slow breath, a Z every 800 ms); `instant` skips sounds and shows the
    /// sleeping pose almost at once.
    virtual void Sleep(bool instant) = 0;
    virtual void WakeUp(bool instant) = 0;
    /// The fart jump; sets `isAnimating` and `avoidEat`.
    virtual void showAnimationFart() = 0;
    virtual void showSuperHappyFace(bool unused = false) = 0;
    /// Releases the pet, then runs what is queued or refreshes the face.
    void animationEndAndCheckEvents();
    /// Stops everything that runs on the view and removes it.
    virtual void cleanAndDestroy();

    /// The minigame win pose (toddler and kid).
    virtual void showGameOverAnimation() {}
    /// A jump, a flip jump with `superHappy` (baby and toddler).
    virtual void showJumpAnimation(bool /*superHappy*/) {}
    // The closet poses belong to the kid; on the other stages they do nothing.
    virtual void startShopping() {}
    virtual void endShopping() {}
    virtual void setIWantThisFace() {}
    virtual void onBuySomething() {}

    /// How long the controller waits, after food was taken away, before it refreshes the face.
    virtual engine::Duration mouthSettleDelay() const { return engine::Duration(1); }

protected:
    // Inner steps, shared or the stage's own.

    /// A sick pet's thermometer pops in, squashed first; a healthy pet's shrinks away. A hiding still
    /// running when the pet falls sick again is stopped, so that it cannot fade the new one out.
    void showThermometer(engine::Node& thermometer, bool sick);

    /// Breathing on from the neutral phase, so that it resumes without a jump.
    void startBreathing();
    /// `avoidEat` and `isAnimating` off.
    void animationEnd();
    /// Re-arms the blink timer (2 to 5 s), then blinks when the pet is free for it.
    void blink();
    /// Whether the visible part of a blink may run now; each stage has its own list.
    virtual bool freeForBlink() const = 0;
    /// The visible blink: the face, the pupils to a random spot, the eyes closing and opening.
    virtual void showBlink();
    /// The eye groups a blink squeezes to 0.1 and opens again in 200 ms.
    virtual std::vector<engine::Node*> eyesToBlink() { return {}; }
    virtual void moveEyesToRandomDirection() {}
    /// The per-frame step: breathing and the idle countdown.
    virtual void enterFrame();
    /// Whatever else the stage moves on every frame, with the angle taken before the step.
    virtual void onFrame(double /*angle*/) {}
    /// None of isAnimating, isSleeping, isPatting, isEating, isMiniGame (the kid adds its own).
    virtual bool isFree() const;
    /// Resets the countdown and runs what is queued; only when nothing was, the stage draws an idle action.
    void randomAction();
    virtual void chooseIdleAction() = 0;
    /// A Z rising from the sleeping pet; `startZZZ` makes one every 800 ms until `stopZZZ`.
    virtual void createZZZ() {}
    void startZZZ();
    void stopZZZ();
    /// One of the three mouth-opening sounds.
    void playOpenMouthSound();
    void playSound(std::string_view id);
    void stopSound(std::string_view id);

    PlayerController& pet() const;
    PetArt& art() const { return art_; }
    int randomInt(int low, int high) const;

    engine::TimerHandle createZZZTimer;

private:
    PetArt& art_;
    Breath breath_;
    engine::FrameListener frames_;

private:
    std::array<engine::TweenHandle, 2> thermometerHide_;
};

} // namespace game
