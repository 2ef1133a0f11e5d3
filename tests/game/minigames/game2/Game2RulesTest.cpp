// The submarine's rules on virtual time, on an emptied sea with things put right in its way: the lift and
// the fall, the shield's cycle, the crash and the end it brings, the rockets' rhythm, and what each thing
// pays when it is touched.
#include "game/gui/CustomFramework.h"
#include "game/gui/kit/KitButton.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/minigames/game2/Game2Fixture.h"
#include "game/minigames/game2/SeaHazards.h"
#include "game/minigames/game2/Submarine.h"

namespace game::testing {
namespace {

using namespace game2;

class Game2RulesTest : public Game2Test {
protected:
    /// A run begun, with the sea emptied: no level, so no marker and no rockets, until a test says.
    Game2Scene& startEmpty() {
        auto& field = enterGame();
        tapToPlay();
        field.runner().clean();
        return field;
    }
    /// A parked object of `kind` put into play right on the submarine.
    SeaObject& putOnSubmarine(const std::string& kind, const std::string& colour = {}) {
        auto& field = game();
        auto* object = dynamic_cast<SeaObject*>(field.runner().getFreeObject(kind, colour));
        if (!object)
            throw std::runtime_error("no parked " + kind);
        object->activateAndSetInPosition(submarine().x, submarine().y - field.runner().rules().rowOffset);
        object->body.setLinearVelocity(0, 0);
        object->onScreen();
        return *object;
    }
    void tapOn(const engine::Node& node) {
        const auto at = node.parent()->toStage({node.x, node.y});
        journey->play(fmt::format("tap {} {}\nwait 50", at.x, at.y));
    }
    int frames(const std::function<bool()>& until, int limit = 600) {
        int count = 0;
        while (!until() && count < limit) {
            journey->play("wait 16.667");
            ++count;
        }
        return count;
    }
};

TEST_F(Game2RulesTest, HoldingLiftsItToTheSurfaceAndLettingGoLetsItSinkToTheSeaBed) {
    auto& field = startEmpty();
    const float top = all().get<CustomFramework>().middleX - Submarine::kRadius;
    hold();
    waitMs(6000);
    EXPECT_NEAR(submarine().x, top, 1);
    EXPECT_GE(submarine().helixScaleFactor, 0.25f - 1e-4f) << "the propeller spins at its fastest";
    letGo();
    waitMs(4000);
    EXPECT_NEAR(submarine().x, -top, 1);
    EXPECT_LE(submarine().helixScaleFactor, 0.05f + 1e-4f);
    EXPECT_FALSE(field.gameOver);
}

TEST_F(Game2RulesTest, AShieldBlinksOutBeforeItEndsAndASecondPickupStartsItAgain) {
    auto& field = startEmpty();
    putOnSubmarine("powerup");
    waitMs(100);
    ASSERT_TRUE(submarine().shieldActive);
    EXPECT_EQ(bar().challengeProgress()[ChallengeCounter::powerup], 1);
    // Halo seen (1) or not (0), counted from the pickup.
    const std::vector<std::pair<int, float>> halo{{5400, 1}, {5700, 0}, {6200, 1},
                                                  {6700, 0}, {7200, 1}, {7700, 0}};
    int at = 100;
    for (const auto& [time, shown] : halo) {
        waitMs(time - at);
        at = time;
        EXPECT_FLOAT_EQ(submarine().halo().alpha, shown) << time;
    }
    // No halo now, yet still protected: the bomb blows up and the run goes on.
    putOnSubmarine("bomb");
    waitMs(200);
    EXPECT_FALSE(field.gameOver);
    EXPECT_EQ(bar().points(), 10);
    EXPECT_EQ(bar().challengeProgress()[ChallengeCounter::enemy2], 1);
    // A second pickup before the end gives a fresh 8.5 s.
    putOnSubmarine("powerup");
    waitMs(1000);
    EXPECT_TRUE(submarine().shieldActive) << "past the first shield's end";
    EXPECT_FLOAT_EQ(submarine().halo().alpha, 1);
    EXPECT_EQ(bar().challengeProgress()[ChallengeCounter::powerup], 2);
    // A pause holds what is left of it.
    bar().pauseGame();
    waitMs(20000);
    bar().pauseGame();
    EXPECT_TRUE(submarine().shieldActive);
    waitMs(7600);
    EXPECT_FALSE(submarine().shieldActive);
    putOnSubmarine("fish");
    waitMs(100);
    EXPECT_TRUE(field.gameOver);
}

TEST_F(Game2RulesTest, ACrashSinksTheSubmarineOutOfTheSeaSlowsEverythingButRocketsAndEndsTheRun) {
    auto& field = startEmpty();
    waitMs(3000);
    ASSERT_NEAR(submarine().x, -all().get<CustomFramework>().middleX + Submarine::kRadius, 1)
        << "on the sea bed";
    auto& coin = putOnSubmarine("coin");
    coin.y += 200;
    coin.body.setLinearVelocity(0, -30);
    hold();
    auto& fish = putOnSubmarine("fish");
    waitMs(100);
    ASSERT_TRUE(field.gameOver);
    EXPECT_TRUE(submarine().isHitten);
    EXPECT_TRUE(submarine().glass().isVisible);
    EXPECT_TRUE(submarine().body.isSensor());
    EXPECT_FLOAT_EQ(submarine().viewGroup().rotation, 70);
    EXPECT_TRUE(fish.isHitten) << "the fish that hit blows up too";
    EXPECT_EQ(bar().points(), 10);
    EXPECT_TRUE(bar().challengeFailed() || bar().challengeComplete());
    EXPECT_FLOAT_EQ(coin.body.getLinearVelocity().y, -10);
    // A rocket launched after the crash still flies at its own speed.
    field.createRocket();
    waitMs(100);
    const auto rockets = inPlay("rocket");
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_FLOAT_EQ(rockets.front()->body.getLinearVelocity().y, SeaRocket::kSpeed);
    // The finger still down no longer lifts it: it sinks through the sea bed.
    waitMs(1700);
    EXPECT_LT(submarine().x, -all().get<CustomFramework>().middleX);
    EXPECT_LT(submarine().body.getLinearVelocity().x, 0);
    EXPECT_FALSE(endShown());
    waitMs(300);
    EXPECT_TRUE(endShown());
    letGo();
}

TEST_F(Game2RulesTest, ANewRunStartsStillWhateverTheSinkingWreckWasDoing) {
    auto& field = startEmpty();
    putOnSubmarine("bomb");
    waitMs(2200);
    ASSERT_TRUE(endShown());
    ASSERT_LT(submarine().body.getLinearVelocity().x, -50) << "the wreck was sinking fast";
    // Play again: the field is cleaned under the curtain.
    tapOn(dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay()).ranking().nextButton());
    waitMs(2800);
    tapOn(dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay()).playAgainButton());
    waitMs(3000);
    ASSERT_FALSE(endShown());
    EXPECT_FLOAT_EQ(submarine().x, 0);
    EXPECT_FLOAT_EQ(submarine().body.getLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(submarine().viewGroup().rotation, 90);
    EXPECT_FALSE(submarine().glass().isVisible);
    tapToPlay();
    EXPECT_FALSE(field.gameOver);
    EXPECT_FALSE(submarine().body.isSensor());
    EXPECT_GT(submarine().x, -40) << "it starts its run from the middle, not from a dive";
}

TEST_F(Game2RulesTest, RocketsComeFromTheSecondLevelEveryFifteenSecondsOverTheLevel) {
    auto& field = enterGame();
    tapToPlay();
    auto& runner = field.runner();
    EXPECT_EQ(runner.levelCount, 1);
    EXPECT_FALSE(field.rocketTimer.active()) << "the first level launches no rocket";
    // Levels come faster than they would by themselves, to read each interval.
    const std::vector<std::pair<int, int>> intervals{{2, 7500}, {3, 5000}, {6, 2500}, {8, 2000}, {12, 2000}};
    for (const auto& [level, ms] : intervals) {
        while (runner.levelCount < level)
            runner.createNextLevel();
        runner.clean();
        waitMs(ms - 50);
        EXPECT_TRUE(inPlay("rocket").empty()) << level;
        waitMs(100);
        EXPECT_EQ(inPlay("rocket").size(), 1u) << level;
        EXPECT_EQ(field.warningGroup().numChildren(), 1) << "its sign is up";
        waitMs(1800);
        EXPECT_EQ(field.warningGroup().numChildren(), ms > 1800 ? 0 : 1) << level;
    }
}

TEST_F(Game2RulesTest, EachThingTouchedPaysItsOwnWayAndBurstsForItsOwnTime) {
    auto& field = startEmpty();
    // Burst lengths in frames, from the touch to the object parked.
    struct Case {
        std::string kind;
        std::string colour;
        int burst;
        int points;
        ChallengeCounter counter;
    };
    putOnSubmarine("powerup");
    waitMs(600);
    const std::vector<Case> cases{{"bubble", "red", 18, 5, ChallengeCounter::smallBrick},
                                  {"fish", "", 25, 10, ChallengeCounter::enemy1},
                                  {"bomb", "", 32, 10, ChallengeCounter::enemy2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const int points = bar().points();
        const int counted = bar().challengeProgress()[c.counter];
        auto& object = putOnSubmarine(c.kind, c.colour);
        const int took = frames([&object] { return !object.inPlay(); });
        EXPECT_NEAR(took, c.burst + 1, 2);
        EXPECT_EQ(bar().points(), points + c.points);
        EXPECT_EQ(bar().challengeProgress()[c.counter], counted + 1);
        EXPECT_FALSE(field.gameOver) << "under the shield";
    }
    // A diamond counts at once and pays its five coins with its ring, 600 ms later.
    const int coins = bar().coins();
    putOnSubmarine("diamond");
    waitMs(300);
    EXPECT_EQ(bar().challengeProgress()[ChallengeCounter::diamond], 1);
    EXPECT_EQ(bar().coins(), coins);
    waitMs(400);
    EXPECT_EQ(bar().coins(), coins + 5);
    putOnSubmarine("coin");
    waitMs(100);
    EXPECT_EQ(bar().coins(), coins + 6);
}

TEST_F(Game2RulesTest, PoppingAWholeGroupBringsItsHiddenPiecesIntoReach) {
    auto& field = enterGame();
    auto& runner = field.runner();
    // Levels are drawn until the first opener comes: its yellow group hides a prize beyond the sea bed.
    tapToPlay();
    while (runner.lastLevel != 1) {
        runner.clean();
        runner.createNextLevel();
    }
    const int level = runner.levelCount;
    std::vector<SeaObject*> hidden;
    for (auto* object : inPlay("powerup"))
        hidden.push_back(object);
    for (auto* object : inPlay("diamond"))
        hidden.push_back(object);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_FLOAT_EQ(hidden.front()->x, -240);
    EXPECT_EQ(runner.levelGroups[level][1], 5);
    const int points = bar().points();
    for (auto* bubble : inPlay("bubble"))
        if (bubble->group == 1)
            bubble->onHit();
    EXPECT_EQ(bar().points(), points + 5 * 5 + 10);
    EXPECT_EQ(bar().challengeProgress()[ChallengeCounter::combo], 1);
    waitMs(500);
    EXPECT_FLOAT_EQ(hidden.front()->x, -50) << "it slid across to its own place";
    EXPECT_TRUE(hidden.front()->isOnScreen);
}

} // namespace
} // namespace game::testing
