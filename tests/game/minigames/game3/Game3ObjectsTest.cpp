// What each thing of the lava cave does when it is hit or taken, on a quiet field where only what the test
// places is in play: bricks that crack and burst, stones that glow and leave prizes, flies that wake and
// chase, dragons that count every hit, and the coins, gems and power-ups the ship flies over.
#include "game/minigames/game3/Game3Fixture.h"

#include <map>

namespace game::testing {
namespace {

using namespace game3;
using C = ChallengeCounter;

// Far from the ship's line of fire, so that its own bullets stay out of the way.
constexpr engine::Point kAside{110, 60};

// Each test starts with the run already going, so the field and the ship's gun carry on during any
// wait. The waits are therefore part of what is tested: they set which squash, burst or fade has
// ended by the time of the next check.
class Game3ObjectsTest : public Game3Test {
protected:
    void SetUp() override {
        enterQuietGame();
        tapToPlay();
    }
    /// A hit, and the squash that follows it.
    void hit(Game3Object& object, std::string_view hitter, int ms = 50) {
        // The wait matters as much as the hit. A brick ignores hits while it is squashed, so two
        // calls without a pause could count as one; a shorter `ms` must still outlast the squash
        // of the object under test.
        object.onHit(hitter);
        waitMs(ms);
    }
};

TEST_F(Game3ObjectsTest, ASmallBrickCracksAtTheFirstSmallBulletAndBurstsAtTheSecondOrAtOneBigBullet) {
    auto& brick = placeOnScreen<SmallBrick>("smallBrick", kAside, "red");
    // Both hits land with no time between them, so the second falls within the squash of the
    // first. numHits counts down from kHits, so the 1 expected below means one hit left, not one
    // hit taken.
    brick.onHit(kSmallBullet);
    brick.onHit(kSmallBullet);
    waitMs(50);
    EXPECT_EQ(brick.numHits, 1) << "a second hit during the squash counts for nothing";
    EXPECT_TRUE(brick.body.isActive());
    hit(brick, kSmallBullet);
    EXPECT_TRUE(brick.isHitten);
    EXPECT_FALSE(brick.body.isActive());
    EXPECT_EQ(bar().points(), 5);
    EXPECT_EQ(counter(C::smallBrick), 1);
    // The body goes off and the points are paid at the burst's start, but the brick is in play
    // until the burst has run out. Only after that can the pool hand it out again whole.
    waitMs(400);
    EXPECT_FALSE(brick.inPlay()) << "the burst's end parks it";

    auto& other = placeOnScreen<SmallBrick>("smallBrick", kAside, "red");
    EXPECT_EQ(other.numHits, SmallBrick::kHits) << "a brick comes back from the pool whole";
    hit(other, kBigBullet);
    EXPECT_TRUE(other.isHitten);
    EXPECT_EQ(bar().points(), 10);

    // Made straight from a row at y 0, without placeOnScreen, so the brick has not yet come fully
    // on screen. Even a big bullet, which burst the brick before it in one hit, must leave this
    // one alone.
    auto& entering = dynamic_cast<SmallBrick&>(
        *game().runner().createObjectFromRow({.x = kAside.x, .y = 0, .kind = "smallBrick", .color = "blue"}));
    hit(entering, kBigBullet);
    EXPECT_FALSE(entering.isHitten) << "not yet fully on screen";
}

TEST_F(Game3ObjectsTest, TheLastBrickOfAGroupPaysTheComboWithItsBadgeAndGroupsAreCountedPerStretch) {
    auto& runner = game().runner();
    // The bricks are placed by hand, so their group has to be filled in by hand too: the first
    // index is the stretch, the second the group, the value how many bricks it still needs. Two
    // here match the two bricks placed below with group 1.
    runner.levelGroups[runner.levelCount][1] = 2;
    runner.levelGroups[runner.levelCount + 1][1] = 1;
    auto& first = placeOnScreen<SmallBrick>("smallBrick", kAside, "green", 1);
    auto& last = placeOnScreen<SmallBrick>("smallBrick", {kAside.x, kAside.y + 40}, "green", 1);
    hit(first, kBigBullet);
    EXPECT_EQ(counter(C::combo), 0);
    hit(last, kBigBullet);
    // Two bricks at 5 each and 25 for the combo make 35.
    EXPECT_EQ(bar().points(), 5 + 5 + 25);
    EXPECT_EQ(counter(C::combo), 1);
    ASSERT_EQ(game().badges().numChildren(), 1);
    waitMs(1200);
    EXPECT_EQ(game().badges().numChildren(), 0) << "the badge shrinks away";
    // Group 1 of the next stretch is another group.
    EXPECT_EQ(runner.levelGroups[runner.levelCount + 1][1], 1);
}

TEST_F(Game3ObjectsTest, AStoneGlowsWithEveryHitAndBreaksAtTenSmallBulletsTwoBigOnesOrFiveAndOne) {
    // A small bullet takes 1 and a big one 5, and each way adds up to 10: ten times 1, twice 5, or
    // five times 1 and then 5.
    const std::vector<std::vector<std::string_view>> ways{
        std::vector<std::string_view>(10, kSmallBullet),
        {kBigBullet, kBigBullet},
        {kSmallBullet, kSmallBullet, kSmallBullet, kSmallBullet, kSmallBullet, kBigBullet}};
    int broken = 0;
    for (const auto& hits : ways) {
        SCOPED_TRACE(hits.size());
        auto& stone = placeOnScreen<BigBrick>("bigBrick", kAside);
        // Follows the stone's remaining hits apart from the stone itself, to work out the glow.
        // After one small bullet 9 are left and the glow is 0.1; after five it is 0.5, and the big
        // one that follows brings it to 1.
        int left = BigBrick::kHits;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            // Checked before each hit, so a stone that breaks too early fails here at the index of
            // the hit.
            EXPECT_TRUE(stone.body.isActive()) << i;
            hit(stone, hits[i]);
            left -= hits[i] == kBigBullet ? 5 : 1;
            EXPECT_NEAR(stone.glow(), std::min(1.f, 1 - 0.1f * float(left)), 1e-4f) << i;
        }
        // Points and counters run on through all three ways in the same run, so the totals are
        // compared with the stones broken so far: 10, 20, then 30 points.
        ++broken;
        EXPECT_FALSE(stone.body.isActive());
        EXPECT_EQ(counter(C::bigBrick), broken);
        EXPECT_EQ(bar().points(), 10 * broken);
        waitMs(500);
        EXPECT_FALSE(stone.inPlay());
        game().runner().clean();
    }
}

TEST_F(Game3ObjectsTest, AboutHalfTheStonesLeaveACoinAFifthAPowerUpAFifthADiamondAndATenthAFly) {
    std::map<std::string, int> prizes;
    constexpr int kStones = 300;
    for (int i = 0; i < kStones; ++i) {
        auto& stone = placeOnScreen<BigBrick>("bigBrick", kAside);
        // Two big bullets take 5 each and break the stone; the 40 ms between them let the second
        // one count.
        hit(stone, kBigBullet, 40);
        hit(stone, kBigBullet, 40);
        // A prize appears where its stone stood, so it is told from other things in play by an x
        // less than 1 away from the stone's.
        for (auto* object : inPlay())
            if (object != &stone && std::abs(object->x - stone.x) < 1) {
                ++prizes[object->kind()];
                EXPECT_TRUE(object->isOnScreen) << "a prize comes alive at once";
            }
        game().runner().clean();
    }
    // The shares add up to 1, so a broken stone is expected to leave one prize. With 300 stones
    // the tolerance of 0.07 is 21 prizes: about 129 to 171 coins pass. Fewer stones would need a
    // wider tolerance.
    const std::map<std::string, double> expected{
        {"coin", 0.5}, {"powerup", 0.2}, {"diamond", 0.2}, {"smallEnemy", 0.1}};
    for (const auto& [kind, share] : expected)
        EXPECT_NEAR(double(prizes[kind]) / kStones, share, 0.07) << kind;
}

TEST_F(Game3ObjectsTest, AFlyWakesAtTheFirstSmallBulletChasesTheShipAndDiesFiveBulletsLater) {
    auto& fly = placeOnScreen<Fly>("smallEnemy", kAside);
    hit(fly, kSmallBullet);
    EXPECT_TRUE(fly.isAwake());
    EXPECT_EQ(counter(C::enemy2), 1);
    // Height on the screen runs along x here, so coming down towards the ship shows as a smaller
    // x.
    const auto before = fly.x;
    waitMs(300);
    EXPECT_LT(fly.x, before) << "it closes in on the ship, below it";
    // These four and the one after them are the five that kill. The bullet that woke the fly is
    // not among them.
    for (int i = 0; i < 4; ++i)
        hit(fly, kSmallBullet);
    EXPECT_TRUE(fly.isAwake());
    hit(fly, kSmallBullet, 60);
    EXPECT_TRUE(fly.isDying());
    EXPECT_FALSE(fly.body.isActive());
    EXPECT_EQ(counter(C::enemy3), 0) << "its points come when the burst ends";
    waitMs(450);
    EXPECT_EQ(counter(C::enemy3), 1);
    EXPECT_EQ(bar().points(), 10);
    EXPECT_FALSE(fly.inPlay());
}

TEST_F(Game3ObjectsTest, ABigBulletKillsASleepingFlyAtOnceWithoutWakingItAndItsBodyStaysForTheBurst) {
    auto& fly = placeOnScreen<Fly>("smallEnemy", kAside);
    hit(fly, kBigBullet);
    EXPECT_TRUE(fly.isDying());
    EXPECT_EQ(counter(C::enemy2), 0);
    // Small bullets switch the body off as soon as the fly starts dying; the big one does not.
    EXPECT_TRUE(fly.body.isActive());
    waitMs(450);
    EXPECT_EQ(counter(C::enemy3), 1);
}

TEST_F(Game3ObjectsTest, ADragonScoresEveryHitWhateverHitsItAndStaysOnTheField) {
    auto& dragon = placeOnScreen<Dragon>("bigEnemy", kAside);
    // Only 20 ms apart, yet all three count, and the big bullet is worth the same single point as
    // a small one.
    for (auto hitter : {kSmallBullet, kBigBullet, kSmallBullet})
        hit(dragon, hitter, 20);
    EXPECT_EQ(counter(C::enemy1), 3);
    EXPECT_EQ(bar().points(), 3);
    waitMs(1000);
    EXPECT_TRUE(dragon.inPlay());
    EXPECT_TRUE(dragon.body.isActive());
}

TEST_F(Game3ObjectsTest, ACoinPaysAtEveryTouchWhileItFadesAndADiamondPaysFiveOnceAMomentLater) {
    auto& coin = placeOnScreen<Coin>("coin", kAside);
    coin.onHit();
    waitMs(100);
    coin.onHit();
    EXPECT_EQ(bar().coins(), 2);
    waitMs(400);
    EXPECT_FALSE(coin.inPlay());

    auto& diamond = placeOnScreen<Diamond>("diamond", kAside);
    diamond.onHit();
    diamond.onHit();
    EXPECT_EQ(bar().coins(), 2) << "the diamond's coins come 10 ms later";
    EXPECT_EQ(counter(C::diamond), 1);
    // The counter takes the diamond's five at once, while the bar still shows 2 and reaches 7 only
    // after the delay. The second touch adds nothing to either.
    EXPECT_EQ(counter(C::coin), 2 + 5);
    waitMs(50);
    EXPECT_EQ(bar().coins(), 7);
    EXPECT_FALSE(diamond.body.isActive());
    waitMs(3000);
    EXPECT_FALSE(diamond.inPlay()) << "the fountain has fallen away";
}

TEST_F(Game3ObjectsTest, TheShipTakesWhatItTouchesAndAPowerUpGivesItBigBullets) {
    const auto ship = game().shipPosition();
    placeOnScreen<Coin>("coin", ship);
    auto& powerup = placeOnScreen<PowerUp>("powerup", {ship.x, ship.y + 40});
    waitMs(100);
    EXPECT_EQ(bar().coins(), 1);
    EXPECT_EQ(counter(C::powerup), 1);
    EXPECT_TRUE(game().ship().activePowerup());
    EXPECT_FALSE(powerup.body.isActive());
    EXPECT_FALSE(game().gameOver);
    waitMs(800);
    EXPECT_FALSE(powerup.inPlay());
}

TEST_F(Game3ObjectsTest, ASmallBulletStopsAtItsFirstTargetAndABigOnePiercesAllButAStone) {
    // Ahead of the ship, in its line of fire, all on screen: a solid brick, a small brick, a dragon, a stone.
    const auto ship = game().shipPosition();
    auto& solid = placeOnScreen<SolidBrick>("solidBrick", {ship.x, ship.y + 120});
    auto& brick = placeOnScreen<SmallBrick>("smallBrick", {ship.x, ship.y + 170}, "blue");
    auto& stone = placeOnScreen<BigBrick>("bigBrick", {ship.x, ship.y + 280});
    // The gun fires by itself, about three small bullets a second, so several have met the solid
    // brick by now.
    waitMs(1500);
    EXPECT_EQ(brick.numHits, SmallBrick::kHits) << "the solid brick stops the small bullets";
    EXPECT_EQ(stone.numHits, BigBrick::kHits);

    game().ship().activatePowerup();
    waitMs(1100);
    EXPECT_EQ(counter(C::smallBrick), 1) << "the big bullet went through the solid brick";
    EXPECT_LT(stone.numHits, BigBrick::kHits) << "and on into the stone";
    EXPECT_TRUE(solid.inPlay());
    // Bullets fly towards greater y, so one that had passed the stone would show a y beyond the
    // stone's.
    for (auto* bullet : inPlay<Bullet>())
        EXPECT_LT(bullet->y, stone.y) << "no big bullet passes a stone";
}

} // namespace
} // namespace game::testing
