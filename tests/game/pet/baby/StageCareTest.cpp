// For the baby and the toddler alike: whatever care the player gives, in whatever order and however it
// cuts into what runs, the pet ends up free and at rest; and a view released in the middle of any of it
// leaves nothing running.
#include "StageViewFixture.h"

#include <fmt/format.h>

#include <functional>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Each TEST_P below runs once for every stage given at the end, with GetParam() naming the stage
// to build.
struct StageCare : StageViewTest, ::testing::WithParamInterface<Stage> {
    // At most one cast succeeds, so the call reaches whichever view is up.
    void beg() {
        if (auto* baby = dynamic_cast<PlayerBabyView*>(pet.stageView()))
            baby->askForFood();
        if (auto* toddler = dynamic_cast<PlayerToddlerView*>(pet.stageView()))
            toddler->askForFood();
    }
    /// A few scrubs of the sponge over the pet, one move a step.
    void scrub(int moves) {
        for (int move = 1; move <= moves; ++move) {
            pet.startUsingSponge(0, -200, move);
            // A step after each move spreads the scrubbing over time, as a dragging finger would.
            machine.steps(1);
        }
    }
    /// What the player and the pet's own moods can start, by name.
    std::vector<std::pair<std::string, std::function<void()>>> care() {
        PlayerStageView& view = *pet.stageView();
        return {
            {"feed",
             [this] {
                 pet.isAboutToEat();
                 wait(300ms);
                 pet.eat();
             }},
            {"take the food away",
             [this] {
                 pet.isAboutToEat();
                 wait(300ms);
                 pet.didNotEat();
             }},
            {"refuse", [this] { pet.showNotHungryAnimation(); }},
            {"beg", [this] { beg(); }},
            {"pat",
             [this] {
                 pet.startPatting();
                 wait(700ms);
                 pet.endPatting();
             }},
            {"scrub",
             [this] {
                 pet.setDirty();
                 scrub(40);
                 pet.endUsingSponge();
             }},
            {"sleep", [this] { pet.setSleeping(0, false); }},
            {"wake", [this] { pet.setSleeping(1, false); }},
            {"jump", [&view] { view.showJumpAnimation(false); }},
            {"flip", [&view] { view.showJumpAnimation(true); }},
            {"fart", [&view] { view.showAnimationFart(); }},
        };
    }
    /// The player stops touching and switches the light on; whatever idle move starts meanwhile finishes.
    void letSettle() {
        pet.endPatting();
        pet.endUsingSponge();
        pet.setSleeping(1, false);
        wait(4s);
        pet.actionCounter = 1'000'000;
        wait(4s);
    }
};

// All cares share one view, so whatever one leaves behind would also meet the next.
TEST_P(StageCare, EachCareEndsWithThePetFreeAndAtRest) {
    home(GetParam());
    for (const auto& [name, give] : care()) {
        SCOPED_TRACE(name);
        give();
        letSettle();
        EXPECT_TRUE(freeAndResting());
        EXPECT_TRUE(pet.actionQueue().empty());
    }
}

TEST_P(StageCare, CareInterruptingItselfInRandomOrderEndsFreeAndAtRest) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        // Seeded before the view is built, so a failing seed can be run again with the same cares
        // and the same pauses between them.
        run.random().seed(seed);
        home(GetParam());
        auto kinds = care();
        for (int turn = 0; turn < 25; ++turn) {
            const auto& [name, give] = kinds[run.randomInt(0, int(kinds.size()) - 1)];
            SCOPED_TRACE(name);
            give();
            // A pause of 0 to 1200 ms lets the next care cut in at once, midway or after the end.
            wait(engine::Duration(run.randomInt(0, 1200)));
        }
        letSettle();
        EXPECT_TRUE(freeAndResting());
        EXPECT_TRUE(pet.actionQueue().empty());
        pet.cleanView();
    }
}

TEST_P(StageCare, ReleasingTheViewMidwayLeavesNothingRunning) {
    machine.steps(1);
    // The baseline is taken before any view exists; after each release the counts must come back
    // to exactly this.
    const engine::LiveCounts before = counts();
    home(GetParam());
    // Used for names and number only. Its callbacks belong to the view built above, which the
    // first pass replaces, so the loop takes a fresh list after each home().
    const auto kinds = care();
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        // Cut in early, in the middle and late.
        for (engine::Duration cut : {50ms, 400ms, 900ms}) {
            SCOPED_TRACE(fmt::format("{} cut after {} ms", kinds[kind].first, cut.count()));
            home(GetParam());
            care()[kind].second();
            // Counts from the care's return: feeding has already waited 300 ms of its own by then.
            wait(cut);
            pet.cleanView();
            machine.steps(1);
            const engine::LiveCounts after = counts();
            EXPECT_EQ(after.timers, before.timers);
            EXPECT_EQ(after.tweens, before.tweens);
            EXPECT_EQ(after.listeners, before.listeners);
            EXPECT_EQ(after.nodes, before.nodes);
        }
    }
}

TEST_P(StageCare, AMinigameViewBreathesHappilyWithoutTouchOrBlinkAndOnlyOnce) {
    PlayerStageView& view = build(GetParam(), true);
    EXPECT_FALSE(view.touchDetector.hasTouchHandler());
    EXPECT_FALSE(view.shadowGroup.isVisible);
    view.minigameResumed();
    view.minigameResumed();
    // Read after both resumes. Ten steps must then add ten breaths' worth; a breath started twice
    // would add twenty.
    const double phase = view.radiusVel;
    machine.steps(10);
    EXPECT_NEAR(view.radiusVel, phase + 10 * PlayerStageView::kAwakeBreath, 1e-9);
    EXPECT_FALSE(view.blinkTimer.active());
    view.minigamePaused();
    // After the pause ten more steps must add nothing.
    machine.steps(10);
    EXPECT_NEAR(view.radiusVel, phase + 10 * PlayerStageView::kAwakeBreath, 1e-9);
}

TEST_P(StageCare, InstantSleepIsSilentAndLetsOffAZEvery800MsNeverMoreThanThree) {
    PlayerStageView& view = home(GetParam());
    // Drops what was heard while the home was set up, so the silence check covers the falling
    // asleep and the sleep.
    audio.heard.clear();
    pet.setSleeping(0, true);
    EXPECT_TRUE(pet.isSleeping);
    auto zs = [&view] {
        int count = 0;
        for (int i = 0; i < view.numChildren(); ++i)
            count += view.child(i).name == "z";
        return count;
    };
    wait(100ms);
    EXPECT_EQ(zs(), 1);
    int most = 0;
    // Samples six seconds, time for about seven more z's, at intervals far shorter than the 800 ms
    // between them. The peak must reach three and not pass it.
    for (int i = 0; i < 60; ++i) {
        wait(100ms);
        most = std::max(most, zs());
    }
    EXPECT_EQ(most, 3);
    EXPECT_DOUBLE_EQ(view.breathVel, PlayerStageView::kAsleepBreath);
    EXPECT_TRUE(audio.heard.empty());
    pet.setSleeping(1, true);
    // Long enough for the last z to fade, with none added after waking.
    wait(2100ms);
    EXPECT_EQ(zs(), 0);
    EXPECT_DOUBLE_EQ(view.breathVel, PlayerStageView::kAwakeBreath);
}

// Names each run after its stage instead of a number, so a failure tells which pet it concerns.
INSTANTIATE_TEST_SUITE_P(Stages, StageCare, ::testing::Values(Stage::Baby, Stage::Toddler),
                         [](const auto& stage) { return std::string(stageName(stage.param)); });

} // namespace
} // namespace game::testing
