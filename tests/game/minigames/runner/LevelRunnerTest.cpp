// The level runner on a small game of the test's own: pools built once and parked, levels placed from a
// table and scrolled off the field, objects recycled between runs, and nothing of one placement reaching
// the next.
#include "engine/display/DrawList.h"
#include "game/minigames/runner/MiniGameFixture.h"
#include "game/minigames/runner/RunnerScene.h"
#include "game/minigames/runner/RunnerTables.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Runs the level runner inside a minimal scene whose rules, levels and objects are small enough to
// work out by hand. The scene builds the pooled objects once; the runner then moves them between a
// buffer group, where they are parked, and an object group, where they are in play. Starting a run
// places a level, the marker's exit from the field brings the next, and cleaning parks everything
// again. Tests fix the random choice of level through lastLevel and let game time pass with
// waitMs, so the distances and speeds in the tables decide how long each wait must be.
constexpr std::uint16_t kObjects = 64;
constexpr std::uint16_t kExit = 4;
constexpr std::uint16_t kAdvisor = 128;

// The values are chosen to be easy to trace: a row's y is raised by 284 when placed, and the speed
// stops growing at -80. The count of a pool is per colour, so three bricks in two colours make six
// objects.
RunnerRules probeRules() {
    return {.gravity = {-12, 0},
            .rowOffset = 284,
            .advisorRow = {0, 0},
            .advisorCategory = kAdvisor,
            .advisorMask = kExit,
            .speedLimit = -80,
            .exit = {.name = "leftSensor",
                     .across = 384,
                     .along = 10,
                     .beyondEdge = 5,
                     .category = kExit,
                     .mask = kObjects | kAdvisor},
            .numHitsAtPlacement = 3,
            .pools = {{.kind = "brick", .count = 3, .colors = {"red", "blue"}},
                      {.kind = "coin", .count = 4},
                      {.kind = "powerup", .count = 1},
                      {.kind = "diamond", .count = 1}}};
}

// Level 1 has a combo group of two and a piece close to the left edge; level 2 is two coins.
std::vector<Level> probeLevels() {
    return {{{.x = 50, .y = 0, .kind = "brick", .color = "red", .group = 1},
             {.x = -50, .y = 0, .kind = "brick", .color = "red", .group = 1},
             {.x = 0, .y = 40, .kind = "coin"},
             {.x = 10, .y = -480, .kind = "brick", .color = "blue"}},
            {{.x = 0, .y = 0, .kind = "coin"}, {.x = 0, .y = 40, .kind = "special"}}};
}

// Counts its resets, so a test can tell that a placement prepared the object again.
class ProbeObject : public RunnerObject {
public:
    using RunnerObject::RunnerObject;
    void reset() override { ++resets; }
    int resets = 0;
};

class ProbeRunnerGame : public RunnerScene {
public:
    ProbeRunnerGame(engine::Runtime& runtime, ClassManager& classes,
                    std::vector<Level> levels = probeLevels(), RunnerRules rules = probeRules())
        : RunnerScene(runtime, classes, 1, std::move(rules), std::move(levels)) {}

    // Called for each pooled object while the pools are built. The level marker does not come
    // through here, which is why `built` is one less than the number of objects in the pool.
    RunnerObject& buildObject(engine::Group& parking, const std::string& kind,
                              const std::string& color) override {
        ++built;
        auto& object = parking.add<ProbeObject>(kind, color);
        object.add<engine::Rectangle>(20.f, 20.f);
        // The mask meets only the exit sensor, whose own mask includes kObjects. Without that pair
        // no object would be noticed leaving the field and parked.
        object.body = world().addBody(object, {.type = engine::BodyType::Kinematic,
                                               .shapes = {engine::Shape::box(20, 20)},
                                               .isSensor = true,
                                               .category = kObjects,
                                               .mask = kExit});
        return object;
    }
    void cleanPlayField() override { createPetView(); }

    int built = 0;
};

class LevelRunnerTest : public MiniGameTest {
protected:
    // The levels are copied into the factory, because the scene manager keeps it after this call
    // has returned.
    ProbeRunnerGame& enterGame(std::vector<Level> levels = probeLevels()) {
        return enter<ProbeRunnerGame>([levels](engine::Runtime& runtime, ClassManager& registry) {
            return std::make_unique<ProbeRunnerGame>(runtime, registry, levels);
        });
    }
    // A snapshot in the order of placement, with the marker in it. The pointers stay good after an
    // object is parked, since objects are moved between groups and not destroyed.
    static std::vector<RunnerObject*> inPlay(LevelRunner& runner) {
        std::vector<RunnerObject*> objects;
        for (int i = 0; i < runner.objectGroup().numChildren(); ++i)
            objects.push_back(dynamic_cast<RunnerObject*>(&runner.objectGroup().child(i)));
        return objects;
    }
    static void expectParked(LevelRunner& runner, int count) {
        EXPECT_EQ(runner.objectGroup().numChildren(), 0);
        // Fatal, because the loop below indexes the buffer up to `count`.
        ASSERT_EQ(runner.bufferGroup().numChildren(), count);
        for (int i = 0; i < count; ++i) {
            auto& object = dynamic_cast<RunnerObject&>(runner.bufferGroup().child(i));
            EXPECT_FALSE(object.isVisible) << object.kind();
            EXPECT_FALSE(object.body.isActive()) << object.kind();
            EXPECT_FLOAT_EQ(object.y, LevelRunner::kParkedY);
            EXPECT_FALSE(object.group);
        }
    }
    /// Level 1 placed first, by having level 2 drawn last.
    void startOnLevelOne(ProbeRunnerGame& game) {
        // With two levels and no level following itself, calling 2 the last one leaves only level
        // 1 to be drawn.
        game.runner().lastLevel = 2;
        game.restartGame();
    }
};

constexpr int kPooled = 3 * 2 + 4 + 1 + 1 + 1; // with the level marker

TEST_F(LevelRunnerTest, PoolsAreBuiltOnceAndParked) {
    auto& game = enterGame();
    EXPECT_EQ(game.built, kPooled - 1);
    expectParked(game.runner(), kPooled);
    EXPECT_EQ(game.runner().levelAdvisor().alpha, 1.f) << "the marker has nothing to show anyway";
}

TEST_F(LevelRunnerTest, ALevelIsPlacedFromItsRowsWithTheMarkerOnItsStartLine) {
    auto& game = enterGame();
    startOnLevelOne(game);
    auto& runner = game.runner();
    EXPECT_EQ(runner.lastLevel, 1);
    EXPECT_EQ(runner.levelCount, 1);
    EXPECT_FLOAT_EQ(runner.gameVelocity, -30);
    EXPECT_EQ(runner.levelGroups[1][1], 2);

    const auto objects = inPlay(runner);
    // Four rows and the marker. Fatal, since the comparison below indexes the list.
    ASSERT_EQ(objects.size(), 5u);
    // Placed on top, in table order, the marker last.
    struct Expected {
        const char* kind;
        const char* color;
        float x, y;
        std::optional<int> group;
    };
    // Each y is the row's own plus 284: the coin goes from 40 to 324 and the blue brick from -480
    // to -196. The marker stands on the start line itself, 0 + 284.
    const std::vector<Expected> expected{{"brick", "red", 50, 284, 1},
                                         {"brick", "red", -50, 284, 1},
                                         {"coin", "", 0, 324, {}},
                                         {"brick", "blue", 10, -196, {}},
                                         {"levelAdvisor", "", 0, 284, {}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i]->kind(), expected[i].kind);
        EXPECT_EQ(objects[i]->color, expected[i].color);
        EXPECT_FLOAT_EQ(objects[i]->x, expected[i].x);
        EXPECT_FLOAT_EQ(objects[i]->y, expected[i].y);
        EXPECT_EQ(objects[i]->group, expected[i].group);
        EXPECT_TRUE(objects[i]->isVisible);
        EXPECT_TRUE(objects[i]->body.isActive());
        EXPECT_FLOAT_EQ(objects[i]->body.getLinearVelocity().y, -30);
        EXPECT_EQ(objects[i]->level, 1);
        EXPECT_EQ(objects[i]->numHits, 3);
    }
    EXPECT_EQ(dynamic_cast<ProbeObject*>(objects[0])->resets, 1);
    // The marker rides along unseen: no speck crosses the screen with each level.
    engine::DrawList drawn;
    runner.levelAdvisor().draw(drawn, engine::Transform{}, 1);
    EXPECT_TRUE(drawn.quads().empty());
    // What was not placed stays parked, the oldest parked first.
    EXPECT_EQ(runner.bufferGroup().numChildren(), kPooled - 5);
    // Three red bricks were built and two are in play, so one is still free. A colour without a
    // pool gives null, which a caller has to expect.
    EXPECT_EQ(runner.getFreeObject("brick", "red")->color, "red");
    EXPECT_EQ(runner.getFreeObject("brick", "green"), nullptr);
}

TEST_F(LevelRunnerTest, SpeedGrowsWithEveryLevelUpToItsLimitAndLevelsNeverRepeat) {
    auto& game = enterGame();
    game.restartGame();
    auto& runner = game.runner();
    int previous = runner.lastLevel;
    // The speed is -27 less 3 for each level: level 2 gives -33 and level 17 gives -78. Level 18
    // would give -81 and is held at the limit of -80.
    const std::vector<std::pair<int, float>> speeds{{2, -33}, {17, -78}, {18, -80}, {40, -80}};
    for (const auto& [level, speed] : speeds) {
        while (runner.levelCount < level) {
            runner.createNextLevel();
            EXPECT_NE(runner.lastLevel, previous);
            previous = runner.lastLevel;
        }
        EXPECT_FLOAT_EQ(runner.gameVelocity, speed) << level;
        // Whatever is left of earlier levels goes at the new speed too.
        for (auto* object : inPlay(runner))
            EXPECT_FLOAT_EQ(object->body.getLinearVelocity().y, speed) << object->kind();
    }
    // A new run does not begin on the level the last one ended on.
    game.restartGame();
    EXPECT_NE(runner.lastLevel, previous);
    EXPECT_EQ(runner.levelCount, 1);
    EXPECT_FLOAT_EQ(runner.gameVelocity, -30);
}

TEST_F(LevelRunnerTest, EachSidewaysGameBuildsItsPoolsAndReachesItsTopSpeedOnItsOwnLevel) {
    struct Case {
        RunnerRules rules;
        int pooled;
        int fastestFrom;
        float fastest;
    };
    const std::vector<Case> cases{
        {game1Rules(), 138, 18, -80}, {game2Rules(), 134, 31, -120}, {game3Rules(), 178, 58, -200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fastestFrom);
        auto& game = enter<ProbeRunnerGame>([&c](engine::Runtime& runtime, ClassManager& registry) {
            // Two empty levels are enough here: they can take turns, and only the pools and the
            // speed are being looked at.
            return std::make_unique<ProbeRunnerGame>(runtime, registry, std::vector<Level>{{}, {}}, c.rules);
        });
        EXPECT_EQ(game.built, c.pooled);
        EXPECT_EQ(game.runner().exitSensor().name, c.rules.exit.name);
        game.restartGame();
        auto& runner = game.runner();
        // Stops one level short of the limit. Speeds are negative, so the greater value checked
        // next is the slower one.
        while (runner.levelCount < c.fastestFrom - 1)
            runner.createNextLevel();
        EXPECT_GT(runner.gameVelocity, c.fastest);
        runner.createNextLevel();
        EXPECT_FLOAT_EQ(runner.gameVelocity, c.fastest);
        runner.createNextLevel();
        EXPECT_FLOAT_EQ(runner.gameVelocity, c.fastest);
    }
}

TEST_F(LevelRunnerTest, ObjectsLeavingTheFieldAreParkedAndTheMarkerBringsTheNextLevel) {
    auto& game = enterGame();
    startOnLevelOne(game);
    auto& runner = game.runner();
    // Held by pointer, as it will no longer be found among the objects in play once it is parked.
    auto* nearEdge = inPlay(runner)[3];
    // Its far edge has 64 points to go past the sensor, at 30 a second.
    waitMs(2500);
    // 64 points at 30 a second take about 2.1 s, within the 2.5 s waited.
    EXPECT_FALSE(nearEdge->inPlay());
    EXPECT_FALSE(nearEdge->isVisible);
    EXPECT_EQ(runner.levelCount, 1);
    EXPECT_EQ(&runner.bufferGroup().child(runner.bufferGroup().numChildren() - 1), nearEdge)
        << "parked last, so taken last";

    // The start line travels 284 + 240 + 10 points before the next level comes: about 17.8 s.
    waitMs(14500);
    // 17.0 s into the run, just short of the 534 / 30 = 17.8 s the marker needs. The next wait
    // brings it to 18.5 s.
    EXPECT_EQ(runner.levelCount, 1);
    waitMs(1500);
    EXPECT_EQ(runner.levelCount, 2);
    EXPECT_EQ(runner.lastLevel, 2);
    EXPECT_FLOAT_EQ(runner.gameVelocity, -33);
    // The marker has been placed again on the start line at 284 and has come down for well under a
    // second, so it must still be high up.
    EXPECT_GT(runner.levelAdvisor().y, 200);

    // After the end no level follows the marker.
    game.endRun(10s);
    // At 33 points a second the marker needs about 16.2 s for its 534 points, so it has left the
    // field well within this wait.
    waitMs(18000);
    EXPECT_EQ(runner.levelCount, 2);
}

TEST_F(LevelRunnerTest, CleaningParksEverythingAndTheNextRunStartsFromTheSamePool) {
    auto& game = enterGame();
    startOnLevelOne(game);
    waitMs(500);
    // Placed while level 1 is still on the field, so the clean has objects of two levels to gather
    // in.
    game.runner().createNextLevel();
    game.cleanGame(true);
    expectParked(game.runner(), kPooled);
    EXPECT_TRUE(game.runner().levelGroups.count(1)) << "the counters go with a new run, not a clean";

    game.restartGame();
    // Level 2 was the last one placed, so the new run gets level 1 and its one combo group. A
    // larger size would mean counters left over from the run before.
    EXPECT_EQ(game.runner().levelGroups.size(), 1u);
    EXPECT_EQ(game.built, kPooled - 1);
    // Whatever is in play is missing from the buffer, so the sum stays the same as long as no
    // object is lost or built anew.
    EXPECT_EQ(game.runner().bufferGroup().numChildren() + game.runner().objectGroup().numChildren(), kPooled);
}

TEST_F(LevelRunnerTest, PiecesHungOnAComboGroupWaitOutOfReachUntilItIsCleared) {
    // Two bricks of group 1, with a coin hung on the group beyond the top edge.
    Level hiding{{.x = 50, .y = 0, .kind = "brick", .color = "red", .group = 1},
                 {.x = -50, .y = 0, .kind = "brick", .color = "red", .group = 1},
                 {.x = 240,
                  .y = 0,
                  .kind = LevelRunner::kAfterGroup,
                  .group = 1,
                  .hidden = {{.x = -30, .y = 60, .kind = "coin"}}}};
    auto& game = enterGame({hiding, {{.kind = "coin"}}});
    startOnLevelOne(game);
    auto& runner = game.runner();
    EXPECT_EQ(runner.levelGroups[1][1], 2) << "the hanging row is no piece of its group";
    // The hanging row came third, and its coin takes that place. It waits at the row's x of 240,
    // at a height of 0 + 60 + 284 = 344, and takes its own x of -30 once the group is cleared.
    auto* coin = inPlay(runner)[2];
    ASSERT_EQ(coin->kind(), "coin");
    EXPECT_FLOAT_EQ(coin->x, 240);
    EXPECT_FLOAT_EQ(coin->y, 344);
    EXPECT_FALSE(coin->group);
    EXPECT_FALSE(coin->isOnScreen);

    // Returns how many pieces of the group are left: 1 after the first brick and 0 after the
    // second.
    EXPECT_EQ(runner.breakGroupPiece(1, 1), 1);
    // Both the group and the level have to match. Group numbers start over in each level, so the
    // number alone could free pieces of another one.
    runner.activateAfterGroup(1, 2);
    waitMs(500);
    EXPECT_FLOAT_EQ(coin->x, 240) << "another level's group";
    EXPECT_EQ(runner.breakGroupPiece(1, 1), 0);
    runner.activateAfterGroup(1, 1);
    waitMs(500);
    EXPECT_TRUE(coin->isOnScreen);
    EXPECT_FLOAT_EQ(coin->x, -30);

    // Parked, it forgets the group it hung on.
    coin->deactivate();
    EXPECT_FALSE(coin->afterGroup);
    EXPECT_FALSE(coin->isOnScreen);
}

TEST_F(LevelRunnerTest, NothingPendingOnAnObjectReachesItsNextPlacement) {
    auto& game = enterGame();
    startOnLevelOne(game);
    auto& runner = game.runner();
    auto* brick = inPlay(runner)[0];
    int lateCalls = 0;
    int effectEnds = 0;
    // A park asked for by a contact, and a hit effect under way, when the run is cleaned.
    runner.later(*brick, LevelRunner::kContactDelay, [&](RunnerObject& object) {
        ++lateCalls;
        object.deactivate();
    });
    // Two more kinds of pending work, a timer and a tween on the object itself, both still running
    // when the clean comes.
    brick->after(200ms, [&] { ++effectEnds; });
    brick->tween({.alpha = 0}, 300ms);
    game.cleanGame(true);
    startOnLevelOne(game);
    // Fatal, because with the brick still parked the checks below would prove nothing about a new
    // placement.
    ASSERT_TRUE(brick->inPlay()) << "placed again by the new run";
    // Longer than the contact delay, the 200 ms timer and the 300 ms tween, so anything that
    // survived the clean would show by now.
    waitMs(400);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(effectEnds, 0);
    EXPECT_TRUE(brick->inPlay());
    EXPECT_FLOAT_EQ(brick->alpha, 1);

    // A late call for the current placement still comes.
    runner.later(*brick, LevelRunner::kContactDelay, [&](RunnerObject&) { ++lateCalls; });
    waitMs(50);
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(LevelRunnerTest, AShakeEndsWithTheRunAndLeavesTheStageWhereItWas) {
    auto& game = enterGame();
    game.restartGame();
    auto& runner = game.runner();
    runner.shakeScreen(1000ms);
    runner.shakeScreen(1500ms);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        waitMs(17);
        // The offset may be zero at a single step, so one step away from zero during the half
        // second is enough.
        moved = moved || game.view().x != 0;
        EXPECT_LE(std::abs(game.view().x), 2.f);
    }
    EXPECT_TRUE(moved);
    // Paused mid-shake and cleaned: the stage goes back, and the shakes of that run are forgotten.
    game.pauseGame();
    game.cleanGame(true);
    EXPECT_EQ(game.view().x, 0);
    // Counts the shakes under way. Both were still running, and the clean has to bring the count
    // to zero without waiting for their ends.
    EXPECT_EQ(runner.shouldMoveScreen, 0);
    game.restartGame();
    runner.shakeScreen(2000ms);
    // The earlier shakes had about 490 and 990 ms left, so both ends would fall within this wait,
    // while the new shake of 2000 ms is still going. A leftover end would take the count below 1.
    waitMs(1600);
    EXPECT_EQ(runner.shouldMoveScreen, 1) << "an earlier run's shake ending does not end this one";

    // Leaves the scene in the middle of the shake. The stage is shared with the next scene, which
    // must not start out shifted.
    scenes().gotoScene(EmptyScene::kName);
    waitMs(100);
    EXPECT_EQ(scenes().stage().x, 0);
}

TEST_F(LevelRunnerTest, PauseStopsTheFieldAndTheStepsAndResumeRestartsThem) {
    auto& game = enterGame();
    startOnLevelOne(game);
    auto* coin = inPlay(game.runner())[2];
    waitMs(500);
    game.pauseGame();
    // The field must stand still at exactly this height for the whole pause.
    const float pausedAt = coin->y;
    EXPECT_FALSE(game.gameLoopRunning());
    waitMs(1000);
    EXPECT_FLOAT_EQ(coin->y, pausedAt);
    game.pauseGame();
    EXPECT_TRUE(game.gameLoopRunning());
    waitMs(1000);
    // One second at 30 points a second, with 2 points allowed for where the steps fall. A field
    // that caught up on the paused second would be about 60 points down.
    EXPECT_NEAR(coin->y, pausedAt - 30, 2);
}

} // namespace
} // namespace game::testing
