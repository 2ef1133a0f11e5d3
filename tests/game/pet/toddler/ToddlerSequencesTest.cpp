// The toddler's sequences hold the pet for as long as they should, and hand it back the way they should.
#include "../baby/StageViewFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct ToddlerSequences : StageViewTest {
    PlayerToddlerView& toddler() {
        // Started without the home's instant waking, whose idle move would take the pet first.
        build(Stage::Toddler);
        pet.gameStarted();
        // Keeps idle moves out of the tests' waits, which are timed to within 100 ms or less in
        // places.
        pet.actionCounter = 1'000'000;
        wait(300ms);
        return dynamic_cast<PlayerToddlerView&>(*pet.stageView());
    }
};

TEST_F(ToddlerSequences, BeggingHoldsThePetAndAPatWaitingForItStartsWhenTheArmSettles) {
    PlayerToddlerView& view = toddler();
    view.askForFood();
    pet.startPatting();
    // The pat is not refused but queued, since begging has taken the pet.
    EXPECT_FALSE(pet.isPatting);
    wait(1250ms);
    EXPECT_TRUE(pet.isAnimating);
    wait(100ms);
    EXPECT_FALSE(pet.isAnimating);
    // Begging ends between 1250 and 1350 ms, yet the pat does not start in the same moment: it
    // follows by 1750 ms, once the arm has settled.
    EXPECT_FALSE(pet.isPatting);
    wait(400ms);
    EXPECT_TRUE(pet.isPatting);
    EXPECT_TRUE(heard("zibu_purr"));
}

TEST_F(ToddlerSequences, FoodDroppedWhileBeggingGoesStraightToChewingAndTheMealEndsAfter1800Ms) {
    PlayerToddlerView& view = toddler();
    view.askForFood();
    wait(500ms);
    ASSERT_TRUE(pet.eat());
    // Checked without a wait: the begging arm has to vanish with the bite, not fade out over the
    // chewing.
    EXPECT_EQ(view.hungryArm.alpha, 0);
    // Brackets the 1800 ms: still eating at 1750, done at 1850.
    wait(1750ms);
    EXPECT_TRUE(pet.isEating);
    wait(100ms);
    EXPECT_FALSE(pet.isEating);
    EXPECT_TRUE(heard("zibu_chewing"));
}

TEST_F(ToddlerSequences, ClosingTheMouthLeavesThePetTakenUntilTheControllerLetsGo) {
    PlayerToddlerView& view = toddler();
    pet.isAboutToEat();
    wait(400ms);
    view.closeMouth(true);
    wait(500ms);
    // The view alone just closes the mouth. Freeing the pet is the controller's part, which
    // didNotEat does below.
    EXPECT_TRUE(pet.isAnimating);
    pet.didNotEat();
    wait(50ms);
    EXPECT_FALSE(pet.isAnimating);
}

TEST_F(ToddlerSequences, FallingAsleepAgainStopsAWakingInProgress) {
    PlayerToddlerView& view = toddler();
    pet.setSleeping(0, true);
    wait(300ms);
    view.WakeUp(false);
    wait(100ms);
    // Called on the view 100 ms into the waking; what remains of the waking must not free the pet
    // or speed up its breath afterwards.
    view.Sleep(true);
    wait(500ms);
    EXPECT_TRUE(pet.isSleeping);
    EXPECT_DOUBLE_EQ(view.breathVel, PlayerStageView::kAsleepBreath);
    EXPECT_FALSE(pet.isAnimating);
}

TEST_F(ToddlerSequences, TheWinKeepsThePetTakenAndBreathingAgain) {
    // Built directly and not through toddler(), which would start the pet as the home does.
    PlayerStageView& view = build(Stage::Toddler, true);
    view.showGameOverAnimation();
    wait(1500ms);
    EXPECT_TRUE(pet.isAnimating);
    EXPECT_TRUE(pet.isBreathing);
    EXPECT_TRUE(heard("zibu_happyjump"));
}

} // namespace
} // namespace game::testing
