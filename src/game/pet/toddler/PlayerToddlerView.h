// The pet as a toddler: the baby's bean grown taller, on two feet, with little arms, a sprout in bud and
// a face put together from one of three bodies, one of five mouth pieces and one of three eye sets. The
// tree, the faces, the blink and the idle draw live in PlayerToddlerView.cpp; the jumps, the mouth and the
// meal in ToddlerMoves.cpp; begging, the refusal, patting, sleep, the minigame poses and the teardown in
// ToddlerCare.cpp.
#pragma once

#include "game/pet/PlayerStageView.h"

#include <array>

namespace game {

class PlayerToddlerView : public PlayerStageView {
public:
    PlayerToddlerView(engine::Runtime& runtime, PetArt& art);

    /// The eye sets: the two open eyes, the smile arcs, the closed eyes, or none.
    enum class Eyes { none, normal, smile, sleep };

    // The faces. A mouth number 0 shows no mouth piece (bodies 2 and 3 carry their own open mouth).
    void updateFace() override;
    void setFaceAndBody(int mouth, int body);
    void setEyes(Eyes set, bool settle = false);
    void resetEyes(bool animate = false);
    void showSickOrHealthyFace();
    void showSadOrNormalFace();
    void showIfTiredOrNotFace();
    void showSuperHappyFace(bool unused = false) override;
    void showDisregardedFace();

    // Jumps, the mouth and the meal.
    void showAnimationFart() override;
    void showJumpAnimation(bool flip) override;
    void openMouthToEat() override;
    void openMouth() override;
    void closeMouth(bool onlyEnd) override;
    void eat() override;
    void showCheeks() override;
    void hideCheeks() override;

    // Hunger, patting, sleep and the minigames.
    void showNotHungryAnimation() override;
    void askForFood();
    void startPatting() override;
    void endPatting() override;
    void prepareViewForMiniGame() override;
    void showGameOverAnimation() override;
    void Sleep(bool instant) override;
    void WakeUp(bool instant) override;
    void cleanAndDestroy() override;

    // The parts, back to front.
    engine::Group& fartGroup;
    engine::Image& fartImage;
    engine::Image& hungryArm;
    engine::Image& leftArm2;
    engine::Image& rightArm2;
    engine::Image& gameArm;
    engine::Image& body3;
    engine::Image& body2;
    engine::Image& body1;
    engine::Image& mouth5;
    engine::Image& mouth4;
    engine::Image& mouth3;
    engine::Image& mouth2;
    engine::Image& mouth1;
    engine::Image& cheecks;
    engine::Image& dirtyImage1;
    engine::Image& dirtyImage2;
    engine::Image& dirtyImage3;
    engine::Group& thermometerGroup;
    engine::Image& thermometerImage;
    engine::Group& eyesGroup;

    /// One open eye, bottom to top; the right one's lids are mirrored.
    struct OpenEye {
        engine::Group& group;
        engine::Image& eyeBag;
        engine::Image& eyeBall;
        engine::Group& pupilGroup;
        engine::Image& pupil;
        engine::Image& pupilShine1;
        engine::Image& pupilShine2;
        engine::Image& upperLid;
        engine::Image& eyeLids;
    };
    OpenEye eyeLeft;
    OpenEye eyeRight;
    engine::Image& eyeLeftSmile;
    engine::Image& eyeRightSmile;
    engine::Image& eyeLeftSleep;
    engine::Image& eyeRightSleep;
    engine::Image& leftArm;
    engine::Image& rightArm;

    engine::TimerHandle animationEndTimer;
    engine::TimerHandle chewingTimer;
    std::array<engine::TweenHandle, 5> askForFoodTweener;
    engine::TimerHandle releaseFoodTimer;
    std::array<engine::TimerHandle, 7> createCrumbsTimer;
    engine::TweenHandle pattTweener1, pattTweener2;
    std::array<engine::TweenHandle, 9> sleepTweener;
    /// The tweens of a waking in progress, which falling asleep again stops.
    std::vector<engine::TweenHandle> wakeUpTweener;

private:
protected:
    bool freeForBlink() const override;
    std::vector<engine::Node*> eyesToBlink() override { return {&eyeLeft.group, &eyeRight.group}; }
    void moveEyesToRandomDirection() override;
    void onFrame(double angle) override;
    void chooseIdleAction() override;
    void createZZZ() override;

private:
    OpenEye makeEye(float eyeX, float side);
    void putThermometer(float tilt, float thermoX, float thermoY);
    void cancelBegging();

    void jumpFart();
    void goUpOnJump();
    void goUpOnJumpSuperHappy();
    void goDownAfterJump();
    void goDownAfterHappyJump();
    void touchGround();
    void chewing();
    void createEatingCrumbs();
    void releaseFood();
    void stopAsking();
    void cancelSleepTransitions();
    void FallAsleep(bool instant);
    void Awake();
};

} // namespace game
