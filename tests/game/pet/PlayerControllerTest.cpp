/*
 * Checks how the pet's controller picks a stage and moods, queues care while an animation runs,
 * and frees the pet afterwards. The tests call the controller or send touches, let virtual time
 * pass, and then read its flags, its queue, the recorded events and the stored stats. StandInView
 * plays the stage view: it holds isAnimating while busy and hands the pet back after kBusy, which
 * lets the next queued action run. Several tests set isAnimating by hand to keep the queue
 * waiting, and must clear it before the queue can move.
 */
#include "PetFixture.h"

#include <random>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// A level with the three "saw" flags of the tutorial progress, and the stage they should lead to.
struct StageCase {
    int level;
    bool baby, toddler, kid;
    Stage expected;
};

// A stage needs both its level and its flag. Level 12 without the kid flag stays a toddler, and
// level 30 with no flags is still an egg. With all flags set the level decides: 10 gives the kid,
// 9 the toddler, 4 the baby.
TEST_F(PetFixture, StageFollowsTheStagedChangesNotTheLevelAlone) {
    for (const auto& [level, baby, toddler, kid, expected] : std::vector<StageCase>{
             {12, true, true, false, Stage::Toddler},
             {7, true, false, false, Stage::Baby},
             {30, false, false, false, Stage::Egg},
             {10, true, true, true, Stage::Kid},
             {9, true, true, true, Stage::Toddler},
             {4, true, true, true, Stage::Baby},
         }) {
        data.userData.expLevel = level;
        data.tutorial = {.zibu_baby_saw = baby, .zibu_toddler_saw = toddler, .zibu_kid_saw = kid};
        EXPECT_EQ(controller.getAge(), expected) << level << baby << toddler << kid;
    }
}

struct MoodCase {
    std::array<int, 5> needs; // health, food, energy, happiness, social
    std::string moods;        // the flags set, in the order below
    // How many times one check should send the mission event for all needs high and the one for
    // full energy.
    int allHigh, fullEnergy;
};

// Writes the flags as letters in the order of the table, so an expected string must keep that
// order: S, H, T, s, L, D, *, F. Case matters, as S is sick and s is sad.
std::string moodsOf(const PlayerController& pet) {
    std::string set;
    const std::pair<bool, char> flags[] = {
        {pet.isSick, 'S'},   {pet.isHungry, 'H'},      {pet.isTired, 'T'},      {pet.isSad, 's'},
        {pet.isLonely, 'L'}, {pet.isDisregarded, 'D'}, {pet.isSuperHappy, '*'}, {pet.isFullOfFood, 'F'}};
    for (const auto& [on, letter] : flags)
        if (on)
            set += letter;
    return set;
}

// The rows sit on the limits. A need of 29 sets its mood and 30 does not; food counts as full at
// 91 but not at 90; the super happy mood needs every need above 80, so five times 80 gives
// nothing. Three low needs do not make the pet disregarded, while all five below 30 do.
TEST_F(PetFixture, MoodsComeFromTheNeeds) {
    for (const auto& [needs, moods, allHigh, fullEnergy] : std::vector<MoodCase>{
             {{30, 30, 30, 30, 30}, "", 0, 0},
             {{29, 50, 50, 50, 50}, "S", 0, 0},
             {{50, 29, 29, 50, 29}, "HTL", 0, 0},
             {{50, 90, 50, 29, 50}, "s", 0, 0},
             {{50, 91, 91, 50, 50}, "F", 0, 1},
             {{80, 80, 80, 80, 80}, "", 0, 0},
             {{81, 95, 81, 81, 81}, "*F", 1, 0},
             {{100, 100, 100, 100, 100}, "*F", 1, 1},
             {{0, 10, 29, 1, 29}, "SHTsLD", 0, 0},
         }) {
        data.userStats.needs = needs;
        // Cleared for each row, so the counts below belong to a single check.
        sent.clear();
        // One controller serves all rows, so a check must also take back the moods that the row
        // before had set.
        controller.checkStats();
        EXPECT_EQ(moodsOf(controller), moods) << ::testing::PrintToString(needs);
        EXPECT_EQ(count("MissionEvent:allStatsHigh"), allHigh);
        EXPECT_EQ(count("MissionEvent:fullEnergy"), fullEnergy);
    }
}

// The fixture hands over a view for the baby only. Asking for the toddler or the kid has to throw
// a logic_error that names the stage, not return a pet without a view.
TEST_F(PetFixture, AStageWithoutItsViewCannotBeBuilt) {
    for (const Stage stage : {Stage::Toddler, Stage::Kid}) {
        try {
            controller.createView(false, stage);
            FAIL() << "built a " << stageName(stage);
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(stageName(stage)), std::string::npos) << error.what();
        }
    }
}

TEST_F(PetFixture, TheQueueWaitsForTheAnimationAndDropsEveryEntryOfAName) {
    controller.createView();
    controller.gameStarted();
    // Set by hand, with no animation behind it, so nothing clears it and the queue stays put until
    // the test does.
    controller.isAnimating = true;
    controller.addActionToQueue(PetAction::patting);
    controller.addActionToQueue(PetAction::patting);
    controller.addActionToQueue(PetAction::clean);
    controller.removeActionFromQueue(PetAction::patting);
    EXPECT_EQ(controller.actionQueue(), std::deque{PetAction::clean});

    // Off, on and off again while the pet is busy: the last switch is the one it obeys.
    controller.setSleeping(0, false);
    // The first argument is the light: 0 puts the pet to sleep and 1 wakes it. The second asks for
    // the change without animation. Each new switch takes the place of the one still waiting, so
    // sleep and wakeup never pile up.
    controller.setSleeping(1, false);
    controller.setSleeping(0, false);
    controller.removeActionFromQueue(PetAction::clean);
    EXPECT_EQ(controller.actionQueue(), std::deque{PetAction::sleep});
    // A busy pet makes the check return false and keeps its entry; the same call returns true and
    // takes the entry out once the pet is free.
    EXPECT_FALSE(controller.checkActionQueue());

    controller.isAnimating = false;
    EXPECT_TRUE(controller.checkActionQueue());
    EXPECT_TRUE(controller.actionQueue().empty());
    world.wait(3s);
    EXPECT_TRUE(controller.isSleeping) << "the light is off";

    // On, off and on again: the pet ends awake.
    controller.isAnimating = true;
    // The pet is asleep now, so this is the mirror of the first round: of three switches only the
    // last, wakeup, is left.
    controller.setSleeping(1, false);
    controller.setSleeping(0, false);
    controller.setSleeping(1, false);
    EXPECT_EQ(controller.actionQueue(), std::deque{PetAction::wakeup});
    controller.isAnimating = false;
    EXPECT_TRUE(controller.checkActionQueue());
    world.wait(3s);
    EXPECT_FALSE(controller.isSleeping);
    EXPECT_FALSE(controller.isAnimating);
}

TEST_F(PetFixture, ASleepingPetLetsTouchesThroughAndAPatEndsWithTheFinger) {
    auto& view = controller.createView();
    controller.gameStarted();
    bool below = false;
    // Put at index 0, behind the pet, so the floor gets a touch only when the pet lets it through.
    auto& floor = world.run.root().addAt<engine::Rectangle>(0, 320, 480);
    floor.setPosition(160, 240);
    // The assignment also returns true, so the floor takes the touch as handled.
    floor.onTouch([&below](const engine::Touch&) { return below = true; });
    view.setPosition(160, 300);
    const engine::Point onPet{160, 250};

    world.run.input().press(onPet, world.run.time());
    world.steps(1);
    EXPECT_TRUE(controller.isPatting);
    EXPECT_EQ(count("MissionEvent:petZibu"), 1);
    world.wait(1700ms);
    // Four of the children are the view's own layers; what is left over came with the pat.
    EXPECT_EQ(this->view().numChildren() - 4, 3) << "two hearts and the smoke above the layers";
    // The finger leaves the pet before it lifts. The pat must end all the same, or it would go on
    // without a finger.
    world.run.input().move({10, 10}, world.run.time());
    world.run.input().release({10, 10}, world.run.time());
    world.steps(1);
    EXPECT_FALSE(controller.isPatting) << "the pet kept the finger wherever it went";
    EXPECT_FALSE(below);

    controller.setSleeping(0, true);
    world.run.input().press(onPet, world.run.time());
    world.run.input().release(onPet, world.run.time());
    world.steps(1);
    EXPECT_TRUE(below);
    EXPECT_FALSE(controller.isPatting);
    EXPECT_TRUE(controller.actionQueue().empty());
}

TEST_F(PetFixture, ScrubbingADirtyPetCleansItOnceAndPays) {
    data.userStats.dirty = true;
    // The dirt is written to the database as well as to memory, so the stored value checked below
    // can only turn clean if the scrubbing saves it.
    database->updateValues({.table = "stats", .columns = {"dirty"}, .values = {1}});
    controller.createView();
    controller.gameStarted();
    EXPECT_EQ(float(view().dirtyGroup.alpha), 1);
    // The sponge's place is given relative to the pet: 100 to the side misses it, while 0 at the
    // same height hits it.
    controller.startUsingSponge(100, -200, 0);
    EXPECT_TRUE(controller.actionQueue().empty()) << "outside the pet the sponge does nothing";
    controller.startUsingSponge(0, -200, 0);
    EXPECT_TRUE(controller.isCleaning);
    // 375 moves, one frame each. They bring 25 wiping sounds, one for every 15 moves, and the pay
    // and the mission event come only once although the scrubbing is long.
    for (int move = 1; move <= 15 * 25; ++move) {
        controller.startUsingSponge(0, -200, move);
        world.steps(1);
    }
    EXPECT_FALSE(data.userStats.dirty);
    EXPECT_FALSE(storedStats().dirty);
    EXPECT_EQ(scene().coins, 4);
    EXPECT_EQ(count("MissionEvent:cleanZibu"), 1);
    EXPECT_EQ(float(view().dirtyGroup.alpha), 0);
    EXPECT_EQ(audio.times("clean1") + audio.times("clean2"), 25);
    controller.endUsingSponge();
    // Leaves the last bubbles time to vanish after the sponge is put down.
    world.wait(3s);
    EXPECT_EQ(view().bubblesGroup.numChildren(), 0);
    EXPECT_FALSE(controller.isAnimating);
}

// Feeding, refusing, patting, scrubbing, sleeping and waking interrupt one another in a random order; once
// the player lets go and the light is on, the pet always ends free and awake.
TEST_F(PetFixture, CareInAnyOrderLeavesThePetFree) {
    data.userStats.dirty = true;
    // Each seed fixes the test's own draws and is printed on failure, so a failing order can be
    // run again.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 draw(seed);
        controller.createView().setPosition(160, 300);
        controller.gameStarted();
        auto& input = world.run.input();
        const engine::Point onPet{160, 250};
        // Follows the finger, so that a press is never sent twice in a row and a release never
        // comes without its press.
        bool touching = false;
        int move = 0;
        for (int step = 0; step < 30; ++step) {
            switch (draw() % 9) {
            case 0: controller.isAboutToEat(); break;
            case 1: controller.eat(); break;
            case 2: controller.didNotEat(); break;
            case 3: controller.showNotHungryAnimation(); break;
            case 4:
                if (!touching)
                    input.press(onPet, world.run.time());
                touching = true;
                break;
            case 5:
                if (touching)
                    input.release(onPet, world.run.time());
                touching = false;
                break;
            case 6: controller.startUsingSponge(0, -200, move++); break;
            case 7: controller.endUsingSponge(); break;
            // Light on or off by a coin toss, and without animation one time in four.
            case 8: controller.setSleeping(int(draw() % 2), draw() % 4 == 0); break;
            }
            // From 0 to 499 ms, around the 400 ms of kBusy: the next action mostly lands in the
            // middle of an animation and sometimes after it.
            world.wait(engine::Duration(double(draw() % 500)));
        }
        if (touching)
            input.release(onPet, world.run.time());
        // Lets the release be handled before the other kinds of care are ended.
        world.steps(1);
        controller.endUsingSponge();
        // A waiting openMouth has to go first. Run after didNotEat, it would open the mouth again
        // and leave the pet busy, as openMouthToEat sets isAnimating and starts no timer to clear
        // it.
        controller.removeActionFromQueue(PetAction::openMouth);
        controller.didNotEat();
        controller.setSleeping(1, false);
        // Time for whatever is still queued or playing to finish, the waking included.
        world.wait(5s);
        EXPECT_FALSE(controller.isAnimating) << seed;
        EXPECT_FALSE(controller.isEating) << seed;
        EXPECT_FALSE(controller.isPatting) << seed;
        EXPECT_FALSE(controller.isCleaning) << seed;
        EXPECT_FALSE(controller.isSleeping) << seed;
        EXPECT_TRUE(controller.isBreathing) << seed;
        EXPECT_TRUE(controller.actionQueue().empty()) << seed;
        EXPECT_EQ(view().characterGroup.rotation, 0) << seed;
    }
}

TEST_F(PetFixture, ReleasingThePetInMidAnimationLeavesNothingRunning) {
    // The counts are taken after two frames and before the pet has a view; they are what cleanView
    // must come back to.
    world.steps(2);
    const auto before = world.run.counts();
    controller.createView();
    controller.gameStarted();
    controller.onPlayerTouch(view().touchDetector, {.phase = engine::TouchPhase::Began});
    world.wait(900ms);
    // Drops only the flag, without endPatting, and then starts a meal, sleep, cleaning and smoke
    // at the same moment, so that much is under way when the view goes.
    controller.isPatting = false;
    controller.eat();
    controller.setSleeping(0, false);
    controller.startCleaning();
    controller.showSmokeAndChangeSize();
    world.wait(100ms);
    // Without running tweens the comparisons below would prove nothing.
    ASSERT_GT(world.run.counts().tweens, before.tweens);

    controller.cleanView();
    world.steps(1);
    const auto after = world.run.counts();
    EXPECT_EQ(after.timers, before.timers);
    EXPECT_EQ(after.tweens, before.tweens);
    EXPECT_EQ(after.listeners, before.listeners);
    EXPECT_EQ(after.nodes, before.nodes);
    EXPECT_FALSE(controller.isPatting || controller.isCleaning || controller.isShopping ||
                 controller.isAnimating);
    world.wait(3s);
    // A callback that outlived the view could start a new timer later, so the count is taken again
    // after three seconds.
    EXPECT_EQ(world.run.counts().timers, before.timers);
}

TEST_F(PetFixture, AMealThatAQueuedPatPreemptsHasNoOutcome) {
    controller.createView();
    controller.gameStarted();
    ASSERT_TRUE(controller.eat());
    EXPECT_FALSE(controller.eat()) << "one meal at a time";
    // The pet is busy eating, so the pat is queued and isPatting stays false until the meal's
    // animation ends at 400 ms.
    controller.startPatting();
    EXPECT_FALSE(controller.isPatting);
    world.wait(StandInView::kBusy + 50ms);
    EXPECT_TRUE(controller.isPatting);
    EXPECT_FALSE(controller.isAnimating) << "no fart followed";
    // The dirt, like the fart, is an outcome of the meal and must not show when a pat takes its
    // place.
    EXPECT_EQ(view().dirtyGroup.alpha, 0.f);
}

// One meal in six leaves the pet dirty, one in three ends in a fart and one in six in a poo, which pops in
// 900 ms after the fart starts; the dirt and the poo come together one meal in thirty.
TEST_F(PetFixture, AMealMayLeaveThePetDirtyOrEndInAFartAndAPoo) {
    poo.createView(scene().view());
    controller.createView();
    controller.gameStarted();
    constexpr int kMeals = 300;
    int dirty = 0, poos = 0, dirtyWithPoo = 0, earlyPoos = 0;
    for (int meal = 0; meal < kMeals; ++meal) {
        // The dirt and the poos are wiped before each meal, so that every meal is counted by its
        // own outcome.
        data.userStats.dirty = false;
        view().dirtyGroup.alpha = 0;
        poo.cleanView();
        ASSERT_TRUE(controller.eat());
        // The meal ends at 400 ms and a fart starts then, so its poo is due at 1300 ms. This looks
        // at 1250 ms, when there must be none, and 100 ms later at 1350 ms, when it must be there.
        world.wait(StandInView::kBusy + 850ms);
        earlyPoos += int(poo.poos().size());
        world.wait(100ms);
        const bool pooed = !poo.poos().empty();
        poos += pooed;
        dirty += data.userStats.dirty;
        dirtyWithPoo += pooed && data.userStats.dirty;
        ASSERT_FALSE(controller.isEating || controller.isAnimating || controller.avoidEat);
    }
    EXPECT_EQ(earlyPoos, 0);
    EXPECT_NEAR(dirty, kMeals / 6.0, 25);
    EXPECT_NEAR(view().farts, kMeals / 3.0, 30);
    EXPECT_NEAR(poos, kMeals / 6.0, 25);
    EXPECT_GT(dirtyWithPoo, 0);
    EXPECT_LT(dirtyWithPoo, 25);
    // The loop resets the dirt only in memory, so one dirty meal is enough for the stored flag to
    // stay set.
    EXPECT_TRUE(storedStats().dirty) << "the dirt is stored";
}

TEST_F(PetFixture, AMinigameViewHasNoTouchNoSmokeAndHappyEyes) {
    auto& view = controller.createView(true);
    EXPECT_TRUE(controller.isMiniGame);
    EXPECT_FALSE(this->view().touchDetector.hasTouchHandler());
    EXPECT_FALSE(this->view().smokeGroup);
    EXPECT_EQ(this->view().happyFaces, 1);
    EXPECT_FALSE(this->view().shadowGroup.isVisible);
    (void)view;
    // A plain view after the minigame's must bring the smoke back and clear the flag.
    controller.createView();
    EXPECT_FALSE(controller.isMiniGame);
    EXPECT_TRUE(this->view().smokeGroup);
}

TEST_F(PetFixture, OnePatAtATimeAndNoneForAPetThatFellAsleep) {
    controller.createView();
    controller.gameStarted();

    controller.isAnimating = true;
    controller.startPatting();
    controller.startPatting();
    EXPECT_EQ(controller.actionQueue(), std::deque{PetAction::patting}) << "a second finger joins the first";

    // The light goes off while the pat waits: the pet sleeps, and the pat finds nothing to do.
    controller.setSleeping(0, true);
    // Clearing the flag does not run the queue by itself, so the loop below empties it until
    // nothing more can start.
    controller.isAnimating = false;
    while (controller.checkActionQueue())
        ;
    EXPECT_TRUE(controller.isSleeping);
    EXPECT_FALSE(controller.isPatting);

    // Ending a pat that never began must leave no entry behind.
    controller.endPatting();
    world.wait(1s);
    EXPECT_TRUE(controller.actionQueue().empty());
    EXPECT_FALSE(controller.isPatting);
}

TEST_F(PetFixture, FallingAsleepEndsAPatInProgress) {
    controller.createView();
    controller.gameStarted();
    controller.startPatting();
    ASSERT_TRUE(controller.isPatting);

    // With the pet free, addActionToQueue runs the sleep at once, so the pat is already over on
    // the next line.
    controller.isAnimating = false;
    controller.addActionToQueue(PetAction::sleep);
    EXPECT_FALSE(controller.isPatting);
    world.wait(2s);
    // The one event comes from the start of the pat; falling asleep must not send another.
    EXPECT_EQ(count("MissionEvent:petZibu"), 1);
}

} // namespace
} // namespace game::testing
