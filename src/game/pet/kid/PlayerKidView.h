// The pet at its last stage, the kid: a soft suit with an opening for its face, arms and feet that swing
// from their hinges, slots for the clothes it wears, and a plush it hugs in its sleep. It breathes, blinks,
// shows its mood, jumps and screams by itself, and eats, begs, purrs, sleeps, shops and cheers when the
// game asks.
//
// Nine faces and four suit outlines lie on top of each other and exactly one of each shows; the clothes,
// the sticker, the dirt and the little flower on the hood follow the outline shown. Animations move and
// turn the slot groups, never what is in them, so clothes follow every pose.
#pragma once

#include "game/pet/PlayerStageView.h"
#include "game/pet/kid/KidParts.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace game {

class PlayerKidView : public PlayerStageView {
public:
    PlayerKidView(engine::Runtime& runtime, PetArt& art);

    // The body, in drawing order: what lies behind the suit, the suit, what lies on it.
    engine::Group& fartGroup;
    engine::Image& fartImage;
    engine::Group& wingGroup;
    engine::Group& antennaGroup;
    engine::Group& earGroup;
    engine::Group& taleGroup;
    engine::Image& footLeft;
    engine::Image& footRight;
    engine::Image& tongue;
    /// The arm raised in victory.
    engine::Image& armGame;
    /// The arms raised on the right and on the left.
    engine::Image& arm2;
    /// The begging arm.
    engine::Image& hungryArm;
    engine::Image& cheek2;
    std::array<engine::Image*, kid::kFaceCount> faces;
    std::array<engine::Image*, kid::kBodyCount> bodies;
    /// The flower on the hood, which follows the suit's outline.
    engine::Image& suitEye;
    engine::Group& bellyGroup;
    engine::Group& stickerGroup;
    engine::Image& dirtyImage1_2;
    engine::Image& dirtyImage3;
    engine::Image& dirtyImage4;
    engine::Image& cheek1;
    engine::Group& eyesGroup;
    kid::Eye eyeLeft;
    kid::Eye eyeRight;
    engine::Image& eyeLeftSmile;
    engine::Image& eyeRightSmile;
    engine::Image& eyeLeftSleep;
    engine::Image& eyeRightSleep;
    engine::Image& arm1;
    /// The arm at rest.
    engine::Image& arm;
    engine::Image& thermometer;
    engine::Group& glassGroup;

    /// The face shown last, 1 to 9.
    int actualFace = 1;
    /// The face that closing the mouth goes back to; none until the mouth first opens or the kid wakes.
    std::optional<int> faceBeforeOpenMouth;

    // Faces and eyes.

    /// Shows exactly that face (1 to 9) and that outline (1 to 4), with everything that follows them.
    void setFaceAndBody(int face, int body);
    /// The smiling eyes, or the open ones; with `settle` the eyes also glide back to their height.
    void smileyEyes(bool smile, bool settle);
    /// The open eyes at their resting look, where they are.
    void resetEyes();

    // The stage view's operations.

    void updateFace() override;
    void showSuperHappyFace(bool unused = false) override;
    void showAnimationFart() override;
    void prepareViewForMiniGame() override;
    void startPatting() override;
    void endPatting() override;
    void openMouthToEat() override;
    void openMouth() override;
    void closeMouth(bool onlyEnd = false) override;
    void eat() override;
    void showCheeks() override;
    void hideCheeks() override;
    void showNotHungryAnimation() override;
    void Sleep(bool instant) override;
    void WakeUp(bool instant) override;
    void showGameOverAnimation() override;
    void startShopping() override;
    void endShopping() override;
    void setIWantThisFace() override;
    void onBuySomething() override;
    void cleanAndDestroy() override;

    // What it does by itself, also started from outside in tests and by the idle draw.

    void showHappyJumpAnimation();
    void showScreamAnimation();
    void askForFood();

    // The wardrobe's view of the kid.

    engine::Group* slotGroup(EquipSlot slot) override;
    std::vector<engine::Painted*> bodyColorParts(bool full) override;

protected:
    bool freeForBlink() const override;
    std::vector<engine::Node*> eyesToBlink() override;
    void moveEyesToRandomDirection() override;
    void enterFrame() override;
    bool isFree() const override;
    void chooseIdleAction() override;
    void createZZZ() override;

private:
    engine::Image& addBodyPart(const kid::Part& part);
    engine::Group& addSlot(const kid::Slot& slot);
    engine::Image& addDirt(const kid::Part& part);
    engine::Group& addEyes();
    std::array<engine::Image*, kid::kFaceCount> addFaces();
    std::array<engine::Image*, kid::kBodyCount> addBodies();
    engine::Image& addEyePart(const kid::Part& part);

    // Mood faces.
    void showSickOrHealthyFace();
    void showIfTiredOrNotFace();
    void showSadOrNormalFace();
    void showDisregardedFace();
    void stare(kid::Eye& eye, float groupX, float pupilX);

    // Jumps.
    void jumpFart();
    void goDownAfterFartJump();
    void goUpOnHappyJump();
    void goDownAfterHappyJump();
    void fallFromJump(float flap);
    void touchGround();

    // Care.
    void chewing();
    void createEatingCrumbs();
    void releaseFood();
    void stopAsking();
    void stopBegging();
    void FallAsleep(bool instant);
    void cancelSleepTransitions();
    void showSleepingEyes(bool sleeping);

    // Scream.
    void startScream();
    void stopScream();
    /// The victory pose once the crouch is over: mouth open, the game arm up.
    void cheer();

    /// A tween of the kid's, tagged so that releasing the pet ends it.
    engine::TweenHandle move(engine::Node& node, const engine::TweenTo& to, int ms,
                             engine::Ease ease = engine::Ease::Linear, int delayMs = 0);
    /// Starts every line of a pose at once.
    void play(std::initializer_list<kid::Move> moves);
    /// A one-shot timer of the view's, `ms` from now.
    engine::TimerHandle later(int ms, std::function<void()> action);

    engine::TweenHandle eyesTweener;
    engine::TimerHandle chewingTimer;
    std::vector<engine::TimerHandle> createCrumbsTimer;
    engine::TimerHandle releaseFoodTimer;
    std::array<engine::TweenHandle, 5> askForFoodTweener;
    std::array<engine::TweenHandle, 7> pattTweener;
    std::array<engine::TweenHandle, 7> sleepTweener;
    engine::TimerHandle screamTimer;
};

} // namespace game
