// The pet as a baby: a small bean of a body with two big eyes, a mouth that opens wide for food, full
// cheeks while it chews, a thermometer when it is sick, a fart cloud and its shadow. The faces, the blink
// and the idle draw live in PlayerBabyView.cpp; what the baby acts out (the mouth, begging, the meal, the
// refusal, sleep, the jumps, the roll and the minigame mode) in BabyAnimations.cpp.
#pragma once

#include "game/pet/PlayerStageView.h"

#include <array>

namespace game {

class PlayerBabyView : public PlayerStageView {
public:
    PlayerBabyView(engine::Runtime& runtime, PetArt& art);

    /// The eye sets of the baby's face.
    enum class Eyes { Normal, Happy, Sleeping, Sad, Fart };

    // The faces.
    void updateFace() override;
    void showSuperHappyFace(bool unused = false) override;
    void setEyes(Eyes kind);
    void resetEyes();
    void showSickOrHealthyFace();
    void showDisregardedFace();
    void showSadOrNormalFace();
    void showIfTiredOrNotFace();

    // What it acts out.
    void openMouthToEat() override;
    void openMouth() override;
    void closeMouth(bool onlyEnd) override;
    void askForFood();
    void eat() override;
    void showCheeks() override;
    void hideCheeks() override;
    void showNotHungryAnimation() override;
    void Sleep(bool instant) override;
    void WakeUp(bool instant) override;
    void showAnimationFart() override;
    void showJumpAnimation(bool superHappy) override;
    /// Rolls out to the index's place beyond the screen's edge (1: 260, 2: 500, 3: -260, 4: -500) while
    /// the eyes turn by `turn`, then comes back rolling or jumping.
    void showRollOverAnimationToPositionWithRotation(int index, float turn);
    void cleanAndDestroy() override;
    engine::Duration mouthSettleDelay() const override { return std::chrono::milliseconds(200); }

    // The parts, back to front.
    engine::Group& fartGroup;
    engine::Image& fartImage;
    engine::Group& bodyGroup;
    engine::Image& bodyImage;
    engine::Image& cheeksImage;
    engine::Image& dirtyImage;
    engine::Group& thermometerGroup;
    engine::Image& thermometerImage;
    engine::Group& disregardedMouthGroup;
    engine::Image& disregardedMouthImage;
    /// The small frown of the sad face, over the smile painted on the body.
    engine::Group& sadMouthGroup;
    engine::Image& sadMouthImage;
    engine::Group& eyesGroup;
    engine::Group& openEyesGroup;

    /// One open eye, its bag below, its heavy lids and, when sad, its drooping lid with a tear on top.
    struct OpenEye {
        engine::Group& group;
        engine::Image& eyeBag;
        engine::Image& eyeBall;
        engine::Group& pupilGroup;
        engine::Image& pupilImage;
        engine::Image& pupilShine1;
        engine::Image& pupilShine2;
        engine::Image& eyeLids;
        engine::Image& sadLid;
    };
    OpenEye leftEye;
    OpenEye rightEye;
    engine::Group& happyEyesGroup;
    engine::Image& happyEyeLeft;
    engine::Image& happyEyeRight;
    engine::Group& sleepingEyesGroup;
    engine::Image& sleepingEyeLeft;
    engine::Image& sleepingEyeRight;
    engine::Group& fartEyesGroup;
    engine::Image& fartEyes;
    engine::Group& mouthGroup;
    engine::Image& mouthImage;
    engine::Image& tongueImage;

    /// The six tweens of the last mouth opening or closing.
    std::vector<engine::TweenHandle> openCloseMouthTweener;
    engine::TimerHandle chewingTimer;
    engine::TimerHandle animationEndTimer;
    engine::TweenHandle sleepTweener1, sleepTweener2, sleepTweener3;

private:
protected:
    bool freeForBlink() const override;
    std::vector<engine::Node*> eyesToBlink() override { return {&openEyesGroup}; }
    void moveEyesToRandomDirection() override;
    void onFrame(double angle) override;
    void chooseIdleAction() override;
    void createZZZ() override;

private:
    OpenEye makeEye(float eyeX, float side);
    void hideFlatMouth(engine::Duration time);
    /// The frown shows with the sad eyes, except under the flat mouth of a disregarded pet.
    void showSadMouth(bool shown);

    bool sadFace_ = false;

    // The steps of the animations.
    void cancelOpenCloseTransitions();
    void chewing();
    void onEndNotHungryAnimation();
    void cancelSleepTransitions();
    void FallAsleep(bool instant);
    void Awake();
    void jumpFart();
    void goDownAfterJump();
    void touchGround();
    void goUpOnJump();
    void goUpOnJumpSuperHappy();
    void goDownAfterHappyJump();
    void goBackAfterRollOver();
    void rollBackAfterRollOver();
};

} // namespace game
