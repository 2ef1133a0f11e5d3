// The ship on a quiet field: how it follows the finger, how its gun fires with and without the power-up,
// that the gun lives through a run flown at the right edge, what the crash does, and that the next run
// starts with nothing of the last one left over.
#include "game/core/GlobalData.h"
#include "game/gui/kit/KitButton.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/minigames/game3/Game3Fixture.h"
#include "journeys/StageBox.h"

#include <set>

namespace game::testing {
namespace {

using namespace game3;

class Game3ShipTest : public Game3Test {
protected:
    void SetUp() override {
        enterQuietGame();
        tapToPlay();
    }
    struct Shots {
        int small = 0;
        int big = 0;
    };
    /// The bullets fired while `ms` go by, watched frame by frame.
    Shots shotsDuring(int ms) {
        std::set<std::pair<const Bullet*, int>> seen;
        std::set<std::pair<const Bullet*, int>> before;
        for (auto* bullet : inPlay<Bullet>())
            before.insert({bullet, bullet->placement()});
        Shots shots;
        for (int t = 0; t < ms; t += 16) {
            for (auto* bullet : inPlay<Bullet>()) {
                const std::pair<const Bullet*, int> key{bullet, bullet->placement()};
                if (before.contains(key) || !seen.insert(key).second)
                    continue;
                ++(bullet->isBig() ? shots.big : shots.small);
            }
            waitMs(16);
        }
        return shots;
    }
    void tapOn(const engine::Node& node) {
        const auto at = node.parent()->toStage({node.x, node.y});
        journey->play(fmt::format("tap {} {}\nwait 50", at.x, at.y));
    }
    EndMiniGameOverlay& overlay() { return dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay()); }
    /// Next on the overlay, the pay counted, then play again and the new run's tap.
    void playAgain() {
        tapOn(overlay().ranking().nextButton());
        waitMs(2800);
        tapOn(overlay().playAgainButton());
        waitMs(2500);
        tapToPlay();
    }
    /// The ship runs into a solid brick laid on it.
    void crash() {
        const auto ship = game().shipPosition();
        placeOnScreen<SolidBrick>("solidBrick", {ship.x, ship.y + 10});
        waitMs(50);
    }
};

TEST_F(Game3ShipTest, TheShipFollowsTheFingersTravelEasedStaysInTheFieldAndStopsWhenTheFingerLifts) {
    const auto start = game().shipPosition();
    const auto down = onStage({start.x + 100, start.y + 100}); // anywhere on the screen
    press(down);
    waitMs(50);
    EXPECT_FLOAT_EQ(game().ship().x, start.x) << "no jump to the finger";
    move({down.x + 60, down.y + 120});
    waitMs(50);
    EXPECT_GT(game().ship().x, start.x);
    EXPECT_LT(game().ship().x, start.x + 60) << "eased";
    waitMs(1500);
    EXPECT_NEAR(game().ship().x, start.x + 60, 0.5f);
    EXPECT_NEAR(game().ship().y, start.y + 120, 0.5f);

    move({down.x + 900, down.y + 900});
    waitMs(2000);
    EXPECT_FLOAT_EQ(game().ship().x, game().shipCeiling());
    EXPECT_FLOAT_EQ(game().ship().y, all().get<CustomFramework>().middleY - Ship::kEndMargin);

    move({down.x - 900, down.y});
    waitMs(100);
    release({down.x - 900, down.y});
    const float lifted = game().ship().x;
    waitMs(1000);
    EXPECT_FLOAT_EQ(game().ship().x, lifted);
}

// Steered to the top of the screen, at either end of the field, the ship's body stops below the bar's score,
// coins and need bars; from there a small bullet still reaches a brick of the top row.
TEST_F(Game3ShipTest, TheShipStopsBelowTheBarAndStillReachesTheTopRow) {
    const auto start = game().shipPosition();
    const float middleY = all().get<CustomFramework>().middleY;
    for (const float along : {-middleY, middleY}) {
        const auto down = onStage(start);
        press(down);
        waitMs(50);
        const auto far = onStage({start.x + 600, start.y + along});
        move(far);
        waitMs(2500);
        release(far);
        const auto& ship = game().ship();
        const engine::Point corners[] = {onStage({ship.x + Ship::kRadius, ship.y - Ship::kRadius}),
                                         onStage({ship.x - Ship::kRadius, ship.y + Ship::kRadius})};
        const engine::Box body{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                               std::abs(corners[1].x - corners[0].x), std::abs(corners[1].y - corners[0].y)};
        for (const engine::Node* part :
             {static_cast<const engine::Node*>(&bar().pointsText()),
              static_cast<const engine::Node*>(bar().coinsText().parent()),
              static_cast<const engine::Node*>(bar().barFill(0).parent()->parent()),
              static_cast<const engine::Node*>(bar().barFill(4).parent()->parent())})
            EXPECT_FALSE(body.overlaps(journeys::stageBox(*part)))
                << "with the ship at " << ship.x << ", " << ship.y;
        EXPECT_GT(ship.x + 10, 140 - 16) << "a small bullet meets a brick at the top row";
        press(onStage({ship.x, ship.y}));
        waitMs(50);
        move(onStage(start));
        waitMs(2500);
        release(onStage(start));
    }
}

TEST_F(Game3ShipTest, TheGunFiresThreeSmallBulletsASecondOrOneBigOneWhileAPowerUpLastsAndAPauseKeepsItsTime) {
    auto shots = shotsDuring(3000);
    EXPECT_NEAR(shots.small, 9, 1);
    EXPECT_EQ(shots.big, 0);

    game().ship().activatePowerup();
    shots = shotsDuring(2000);
    EXPECT_NEAR(shots.big, 2, 1);
    EXPECT_EQ(shots.small, 0);

    bar().pauseGame();
    ASSERT_TRUE(game().isGamePaused);
    shots = shotsDuring(3000);
    EXPECT_EQ(shots.small + shots.big, 0) << "nothing fires while paused";
    bar().pauseGame();
    waitMs(3500);
    EXPECT_TRUE(game().ship().activePowerup()) << "5.5 s of the 6 have run";
    waitMs(1000);
    EXPECT_FALSE(game().ship().activePowerup());
    shots = shotsDuring(1000);
    EXPECT_GE(shots.small, 2);
}

TEST_F(Game3ShipTest, BulletsFiredBeyondTheRightEdgeGoBackToThePoolSoTheGunNeverDies) {
    auto& ship = game().ship();
    ship.y = all().get<CustomFramework>().middleY - Ship::kEndMargin;
    waitMs(8000); // 24 shots, twice the pool
    EXPECT_LE(inPlay<Bullet>(kSmallBullet).size(), 1u);
    ship.y = Ship::kStart.y;
    EXPECT_GE(shotsDuring(1000).small, 2) << "the gun still fires";

    // With every small bullet in flight somewhere, a shot is skipped and the run goes on.
    auto& runner = game().runner();
    for (int i = 0; i < 40; ++i) {
        while (auto* bullet = runner.getFreeObject(std::string(kSmallBullet)))
            bullet->activateAndSetInPosition(0, -1500);
        waitMs(50);
    }
    EXPECT_EQ(shotsDuring(1000).small, 0);
    EXPECT_FALSE(game().gameOver);
}

TEST_F(Game3ShipTest, TheCrashFlashesShakesSlowsTheFieldFailsTheChallengeAndTheEndComesTwoSecondsLater) {
    auto& coin = placeOnScreen<Coin>("coin", {100, 0});
    crash();
    EXPECT_TRUE(game().gameOver);
    EXPECT_TRUE(game().ship().isHitten);
    EXPECT_TRUE(bar().challengeFailed() || bar().challengeComplete());
    EXPECT_GT(float(game().hitGroup().alpha), 0.8f);
    EXPECT_FLOAT_EQ(game().ship().viewGroup().rotation, 70);
    EXPECT_LT(game().ship().body.getLinearVelocity().x, 0) << "the wreck sinks";
    EXPECT_FLOAT_EQ(coin.body.getLinearVelocity().y, Game3Scene::kSinkingField);
    EXPECT_GT(game().runner().shouldMoveScreen, 0);

    // What the wreck drifts into still pays.
    coin.onHit();
    waitMs(900);
    EXPECT_FLOAT_EQ(game().hitGroup().alpha, 0);
    EXPECT_EQ(game().runner().shouldMoveScreen, 0);
    EXPECT_EQ(bar().coins(), 1);
    const auto shotsAfter = shotsDuring(500);
    EXPECT_EQ(shotsAfter.small + shotsAfter.big, 0) << "the gun is silent";
    waitMs(400);
    EXPECT_FALSE(endShown());
    waitMs(300);
    EXPECT_TRUE(endShown());
    EXPECT_TRUE(game().isGamePaused);
}

TEST_F(Game3ShipTest, CrashingIntoASmallBrickBurstsItAndPaysAfterTheChallengeHasFailed) {
    const auto ship = game().shipPosition();
    placeOnScreen<SmallBrick>("smallBrick", {ship.x, ship.y + 20}, "yellow");
    waitMs(100);
    EXPECT_TRUE(game().gameOver);
    EXPECT_EQ(counter(ChallengeCounter::smallBrick), 1);
    EXPECT_EQ(bar().points(), 5);
}

TEST_F(Game3ShipTest, TheNextRunStartsCleanWhateverTheLastOneLeftOnTheScreen) {
    // A stone breaking, a combo badge, big bullets and the crash, all at once.
    auto& stone = placeOnScreen<BigBrick>("bigBrick", {110, 60});
    stone.onHit(kBigBullet);
    waitMs(50);
    stone.onHit(kBigBullet);
    game().showCombo(onStage({0, 0}));
    game().ship().activatePowerup();
    crash();
    waitMs(2200);
    ASSERT_TRUE(endShown());
    playAgain();
    ASSERT_FALSE(endShown());
    ASSERT_FALSE(game().gameOver);

    EXPECT_FLOAT_EQ(game().hitGroup().alpha, 0);
    EXPECT_EQ(game().runner().shouldMoveScreen, 0);
    EXPECT_FLOAT_EQ(game().view().x, 0);
    EXPECT_EQ(game().badges().numChildren(), 0);
    EXPECT_FALSE(game().ship().activePowerup());
    EXPECT_FALSE(game().ship().isHitten);
    EXPECT_FLOAT_EQ(game().ship().viewGroup().rotation, 90);
    EXPECT_LT(std::abs(game().ship().x - Ship::kStart.x), 1.f);
    for (auto* object : inPlay())
        EXPECT_FALSE(object->kind() == SolidBrick::kName) << "the old run's bricks are parked";

    // The stone comes back whole and stays in play; its old explosion does not end it.
    BigBrick* taken = nullptr;
    for (int i = 0; i < 4 && taken != &stone; ++i)
        taken = &placeOnScreen<BigBrick>("bigBrick", {110, 60 - 70 * float(i)});
    ASSERT_EQ(taken, &stone) << "the pool gives the same stone";
    auto& again = *taken;
    EXPECT_EQ(again.numHits, BigBrick::kHits);
    EXPECT_FLOAT_EQ(again.glow(), 0);
    waitMs(600);
    EXPECT_TRUE(again.inPlay());
    EXPECT_TRUE(again.body.isActive());
}

} // namespace
} // namespace game::testing
