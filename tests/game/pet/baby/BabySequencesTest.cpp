// The baby's sequences hold the pet for as long as they should, and hand it back the way they should.
#include "StageViewFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct BabySequences : StageViewTest {
    PlayerBabyView& baby() {
        // Started without the home's instant waking, whose idle move would take the pet first.
        build(Stage::Baby);
        pet.gameStarted();
        pet.actionCounter = 1'000'000;
        wait(300ms);
        return dynamic_cast<PlayerBabyView&>(*pet.stageView());
    }
};

TEST_F(BabySequences, ARefusalDuringAnotherAnimationChangesNothing) {
    PlayerBabyView& view = baby();
    view.showJumpAnimation(false);
    wait(200ms);
    const float scale = view.characterGroup.xScale;
    pet.showNotHungryAnimation();
    EXPECT_TRUE(heard("zibu_fulloffood"));
    EXPECT_EQ(view.sleepingEyesGroup.alpha, 0);
    EXPECT_EQ(view.characterGroup.xScale, scale);
}

TEST_F(BabySequences, FoodDroppedWhileBeggingCancelsTheBeggingsCloseAndChews) {
    PlayerBabyView& view = baby();
    view.askForFood();
    wait(500ms);
    ASSERT_TRUE(pet.eat());
    wait(1000ms);
    // The begging's close would have ended the animation with a queue check at 1500 ms; the meal owns it.
    EXPECT_TRUE(pet.isEating);
    wait(850ms);
    EXPECT_FALSE(pet.isEating);
}

TEST_F(BabySequences, ARollToTheFarRightComesBackAndTheSomersaultTurnsTheRightWay) {
    PlayerBabyView& view = baby();
    view.showJumpAnimation(true);
    wait(700ms);
    EXPECT_GT(view.characterGroup.rotation, 0);
    wait(2000ms);
    view.characterGroup.x = 40;
    view.showJumpAnimation(true);
    wait(700ms);
    EXPECT_LT(view.characterGroup.rotation, 0);
    wait(2000ms);
    EXPECT_EQ(view.characterGroup.x, 0);
}

TEST_F(BabySequences, InAMinigameALandingKeepsThePetTakenAndClosingKeepsTheHappyEyes) {
    auto& view = dynamic_cast<PlayerBabyView&>(build(Stage::Baby, true));
    view.showJumpAnimation(false);
    wait(2000ms);
    EXPECT_TRUE(pet.isAnimating);
    EXPECT_TRUE(pet.avoidEat);
    view.openMouth();
    wait(400ms);
    view.closeMouth(false);
    wait(400ms);
    EXPECT_EQ(view.happyEyesGroup.alpha, 1);
    EXPECT_EQ(view.leftEye.group.alpha, 0);
}

} // namespace
} // namespace game::testing
