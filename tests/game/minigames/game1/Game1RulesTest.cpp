// What the float, the balls and each kind of scrolling piece do in minigame 1, on the real field: the
// throw from the contact, the steering, what a knock on each kind scores and counts, and nothing of one
// run (a falling poop, a slowed float, a ball squeezed out) left for the next.
#include "game/minigames/game1/Game1Fixture.h"

#include <cmath>
#include <numbers>

namespace game::testing {
namespace {

using namespace game1;

using namespace std::chrono_literals;

/// The ball's mass in the world's units: a disc of radius 16 points at density 0.1.
float ballMass() {
    const float radius = Game1Scene::kBallRadius / engine::kPointsPerMetre;
    return 0.1f * float(std::numbers::pi) * radius * radius;
}

/// The speed in points a second that an impulse gives the ball.
float speedOf(float impulse) {
    return impulse / ballMass() * engine::kPointsPerMetre;
}

class Game1Rules : public Game1Test {
protected:
    /// A run on the field, stopped still so that pieces can be knocked one at a time.
    Game1Scene& stillRun() {
        auto& field = enterGame();
        tapToPlay();
        field.pauseGame();
        return field;
    }
    /// Places a piece of a kind ahead on the field, in combo group `group` of the current level.
    Game1Object& place(const std::string& kind, std::string colour = {}, std::optional<int> group = {},
                       float x = 0, float y = 0) {
        auto& runner = game().runner();
        if (group)
            ++runner.levelGroups[runner.levelCount][*group];
        auto* object = runner.createObjectFromRow(
            {.x = x, .y = y - 284, .kind = kind, .color = std::move(colour), .group = group});
        EXPECT_NE(object, nullptr) << kind;
        return dynamic_cast<Game1Object&>(*object);
    }
    int counter(ChallengeCounter counter) { return bar().challengeProgress()[counter]; }
};

TEST_F(Game1Rules, TheFloatThrowsTheBallBackHarderTheHarderItFalls) {
    struct Case {
        float floatY; // where the float waits; the ball falls from the centre line
        float sideways;
    };
    for (const auto& [floatY, sideways] : std::vector<Case>{{0, 0}, {-40, 0.28f}}) {
        SCOPED_TRACE(floatY);
        auto& field = enterGame();
        tapToPlay();
        field.floatGroup().y = floatY;
        auto* falling = ball();
        ASSERT_NE(falling, nullptr);
        float before = 0;
        engine::Point after;
        for (int i = 0; i < 120; ++i) {
            const auto speed = falling->body.getLinearVelocity();
            if (speed.x > 0) {
                after = speed;
                break;
            }
            before = speed.x;
            waitMs(17);
        }
        ASSERT_GT(after.x, 0) << "thrown back up";
        EXPECT_LT(before, -200) << "it fell from the centre";
        // The whole rebound is the impulse, worked out from the speed it came in at.
        EXPECT_NEAR(after.x, before + speedOf(1.05f * (1 - before / 300)), 12);
        EXPECT_NEAR(after.y, speedOf(sideways), 2);
        journey.reset();
    }
}

TEST_F(Game1Rules, TheFloatFollowsTheFingerAlongTheLongSideWithinTheFieldAndStaysWhenLifted) {
    auto& field = enterGame();
    tapToPlay();
    auto& floater = field.floatGroup();
    // The ball hangs where it is, so that the run lasts.
    ball()->body.setGravityScale(0);
    ball()->body.setLinearVelocity(0, 0);
    press(20, 479);
    waitMs(17 * 3);
    EXPECT_GT(floater.y, 100) << "a few frames close most of the way";
    waitMs(1000);
    EXPECT_FLOAT_EQ(floater.y, 230) << "held 10 points inside the right edge";
    release(20, 479);
    waitMs(500);
    EXPECT_FLOAT_EQ(floater.y, 230);
    press(300, 1);
    waitMs(1000);
    EXPECT_TRUE(field.isTouching);
    EXPECT_FLOAT_EQ(floater.y, -230);
    EXPECT_FLOAT_EQ(floater.x, Game1Scene::kFloatX) << "only the long axis counts";
}

TEST_F(Game1Rules, ClearingEveryBrickOfAGroupIsOneCombo) {
    stillRun();
    auto& first = place("smallBrick", "red", 7, 0, 0);
    auto& second = place("smallBrick", "red", 7, 40, 0);
    auto& other = place("smallBrick", "red", 8, 80, 0);
    place("smallBrick", "red", 8, 120, 0);
    const int points = bar().points();
    first.onHit();
    first.onHit();
    EXPECT_EQ(bar().points(), points + 5) << "a popped brick counts once";
    EXPECT_EQ(counter(ChallengeCounter::combo), 0);
    second.onHit();
    EXPECT_EQ(bar().points(), points + 5 + 5 + 25);
    EXPECT_EQ(counter(ChallengeCounter::smallBrick), 2);
    EXPECT_EQ(counter(ChallengeCounter::combo), 1);
    other.onHit();
    EXPECT_EQ(counter(ChallengeCounter::combo), 1) << "its group still has a brick in another level";
    waitMs(100);
    EXPECT_FALSE(first.body.isActive()) << "a popped brick meets nothing more";
}

TEST_F(Game1Rules, ABigBrickBreaksOnItsThirdCountedKnockAndShakesTheScreen) {
    auto& field = stillRun();
    auto& brick = dynamic_cast<BigBrick&>(place("bigBrick"));
    const int points = bar().points();
    brick.onHit();
    waitMs(20);
    brick.onHit(); // within the settle of the first: the two are one knock
    waitMs(100);
    EXPECT_EQ(brick.numHits, 2);
    brick.onHit();
    waitMs(100);
    EXPECT_EQ(brick.numHits, 1);
    EXPECT_EQ(bar().points(), points);
    brick.onHit();
    waitMs(100);
    EXPECT_TRUE(brick.broken());
    EXPECT_FALSE(brick.body.isActive());
    EXPECT_EQ(bar().points(), points + 25);
    EXPECT_EQ(counter(ChallengeCounter::bigBrick), 1);
    EXPECT_EQ(field.runner().shouldMoveScreen, 1);
    waitMs(200);
    EXPECT_EQ(field.runner().shouldMoveScreen, 0);
}

TEST_F(Game1Rules, ABirdDropsAPoopAtEveryCalmKnockAndCountsOncePerPlacement) {
    auto& field = stillRun();
    auto& bird = dynamic_cast<Bird&>(place("bird", {}, {}, 100, 0));
    for (int knock = 0; knock < 3; ++knock) {
        bird.onHit();
        EXPECT_TRUE(bird.isAngry);
        bird.onHit(); // angry: nothing but the rebound
        waitMs(450);
        EXPECT_FALSE(bird.isAngry);
    }
    EXPECT_EQ(field.poopGroup().numChildren(), 3);
    EXPECT_FLOAT_EQ(field.poopGroup().child(0).x, 70) << "30 below the bird";
    EXPECT_EQ(counter(ChallengeCounter::enemy1), 1);
    bird.deactivate();
    auto& again = dynamic_cast<Bird&>(place("bird", {}, {}, 100, 0));
    again.onHit();
    EXPECT_EQ(counter(ChallengeCounter::enemy1), 2) << "placed again, it counts again";
}

TEST_F(Game1Rules, CoinsDiamondsAndTheExtraBallsPayAndCount) {
    auto& field = stillRun();
    auto& coin = place("coin");
    coin.onHit();
    EXPECT_EQ(bar().coins(), 1);
    EXPECT_EQ(counter(ChallengeCounter::coin), 1);
    waitMs(400);
    EXPECT_FALSE(coin.inPlay()) << "it parks when its shine has faded";

    auto* diamond = field.runner().getFreeObject("diamond");
    ASSERT_NE(diamond, nullptr);
    diamond->activateAndSetInPosition(0, -284);
    dynamic_cast<Game1Object*>(diamond)->onHit();
    EXPECT_EQ(counter(ChallengeCounter::diamond), 1);
    EXPECT_EQ(counter(ChallengeCounter::coin), 6) << "the counter takes the diamond's five at once";
    waitMs(300);
    EXPECT_EQ(bar().coins(), 1) << "the coins come when the frame has grown";
    waitMs(400);
    EXPECT_EQ(bar().coins(), 6);

    // The extra balls: up to three in play.
    struct Case {
        int before, after;
    };
    for (const auto& [before, after] : std::vector<Case>{{1, 3}, {2, 3}, {3, 3}}) {
        SCOPED_TRACE(before);
        while (field.ballCount() < before)
            field.createBall(0, 0);
        while (field.ballCount() > before)
            field.ballGroup().child(0).removeSelf();
        auto* powerup = field.runner().getFreeObject("powerup");
        ASSERT_NE(powerup, nullptr);
        powerup->activateAndSetInPosition(40, -284);
        dynamic_cast<Game1Object*>(powerup)->onHit();
        waitMs(50);
        EXPECT_EQ(field.ballCount(), after);
        waitMs(700);
        EXPECT_FALSE(powerup->inPlay());
    }
    EXPECT_EQ(counter(ChallengeCounter::powerup), 3);
}

TEST_F(Game1Rules, APoopOnTheFloatSlowsItAndNothingOfItOutlivesTheRun) {
    auto& field = enterGame();
    tapToPlay();
    field.dropPoop(-100, field.floatGroup().y);
    waitMs(400);
    EXPECT_FLOAT_EQ(field.playerVelocity, 0.3f);
    ASSERT_NE(field.poopImage(), nullptr);
    EXPECT_TRUE(field.poopImage()->isVisible);
    EXPECT_EQ(counter(ChallengeCounter::enemy3), 1);
    EXPECT_EQ(field.poopGroup().numChildren(), 0) << "gone once it landed";
    waitMs(2000);
    EXPECT_FLOAT_EQ(field.playerVelocity, 1);
    EXPECT_FALSE(field.poopImage()->isVisible);

    // Slowed, with a poop still falling, when the run is restarted.
    field.dropPoop(-100, field.floatGroup().y);
    waitMs(400);
    field.dropPoop(150, 200);
    field.cleanGame(true);
    EXPECT_EQ(field.poopGroup().numChildren(), 0);
    EXPECT_FLOAT_EQ(field.playerVelocity, 1);
    EXPECT_FALSE(field.poopImage()->isVisible);
    tapToPlay();
    field.dropPoop(-100, field.floatGroup().y);
    waitMs(1800);
    EXPECT_FLOAT_EQ(field.playerVelocity, 0.3f) << "the old slow-down ends nothing of this run";
}

TEST_F(Game1Rules, ABallSqueezedOutOfTheFieldSinksAndTheLastOneEndsTheRun) {
    auto& field = enterGame();
    tapToPlay();
    auto& second = field.createBall(0, 100);
    // The scroll pushed it through the left wall.
    second.setPosition(20, -300);
    waitMs(50);
    EXPECT_TRUE(second.isHitten);
    EXPECT_FALSE(field.gameOver) << "one ball is still afloat";
    ball(0)->setPosition(215, 0); // above the top wall
    waitMs(50);
    EXPECT_TRUE(ball(0)->isHitten);
    EXPECT_TRUE(field.gameOver);
    EXPECT_TRUE(bar().challengeFailed() || bar().challengeComplete());
    waitMs(2200);
    EXPECT_TRUE(endShown());
}

TEST_F(Game1Rules, AKnockUnderWayWhenTheRunIsCleanedReachesNothingOfTheNext) {
    auto& field = stillRun();
    auto& coin = place("coin");
    auto& diamond = place("diamond");
    auto& bird = dynamic_cast<Bird&>(place("bird", {}, {}, 100, 0));
    coin.onHit();
    diamond.onHit();
    bird.onHit();
    field.cleanGame(true);
    tapToPlay();
    field.pauseGame();
    const int coins = bar().coins();
    // The same pieces, placed again in the new run.
    coin.activateAndSetInPosition(0, -284);
    diamond.activateAndSetInPosition(40, -284);
    bird.activateAndSetInPosition(100, -284);
    EXPECT_FALSE(bird.isAngry);
    waitMs(800);
    EXPECT_TRUE(coin.inPlay()) << "the old fade does not park it";
    EXPECT_FLOAT_EQ(coin.alpha, 1);
    EXPECT_TRUE(diamond.inPlay());
    EXPECT_EQ(bar().coins(), coins) << "the old diamond pays nothing into this run";
}

TEST_F(Game1Rules, ASplashUnderWaySettlesThroughAPause) {
    auto& field = enterGame();
    tapToPlay();
    auto& second = field.createBall(0, 100);
    second.setPosition(-170, 100);
    waitMs(50);
    ASSERT_TRUE(second.isHitten);
    field.pauseGame();
    waitMs(2200);
    EXPECT_EQ(field.ballCount(), 1) << "the sunk ball is gone, the other still waits";
    EXPECT_FALSE(field.gameOver);
    EXPECT_FALSE(endShown());
}

} // namespace
} // namespace game::testing
