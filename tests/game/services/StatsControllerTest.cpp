/*
 * Checks how the five needs change with time and how experience, coins, meals, potions and
 * purchases act on the player. Time is counted in two ways: setupStats() charges the seconds away
 * by the clock, while updateLoop() counts its own calls, and both are run over tables of cases.
 * Results are compared in memory and in the file, since the two must not part, even when a write
 * fails. The events heard by the fixture show what was announced and in which order.
 */
#include "ServicesFixture.h"

namespace game::testing {
namespace {

using Stats = ServicesFixture;
using Needs = std::array<int, 5>;

// Each period loses one percent of its level 0 length per level: 540 becomes 486 at level 10 and
// 270 at level 50. Halves are kept, as 210 at level 25 gives 157.5.
TEST(StatsPeriods, ShortenWithTheLevelOfTheStart) {
    using P = std::array<double, 5>;
    EXPECT_EQ(StatsController::decayPeriods(0), (P{540, 210, 270, 360, 680}));
    EXPECT_EQ(StatsController::decayPeriods(10), (P{486, 189, 243, 324, 612}));
    EXPECT_EQ(StatsController::decayPeriods(25), (P{405, 157.5, 202.5, 270, 510}));
    EXPECT_EQ(StatsController::decayPeriods(50), (P{270, 105, 135, 180, 340}));
}

// One absence: the seconds away, the light (0 is dark) and the needs expected afterwards. A
// negative time is a clock set back.
struct Absence {
    const char* name;
    std::int64_t seconds;
    int lightPos;
    Needs needs;
    bool dirty;
};

class CatchUp : public ServicesFixture, public ::testing::WithParamInterface<Absence> {};

TEST_P(CatchUp, CountsTheTimeAway) {
    const auto& absence = GetParam();
    // The light has to be set before the catch-up, because it decides whether the third need falls
    // or rises.
    stats().setLightPos(absence.lightPos, true);
    clock.advance(static_cast<double>(absence.seconds));
    stats().setupStats();
    EXPECT_EQ(data.userStats.needs, absence.needs);
    EXPECT_EQ(stats().zibuShouldBeDirty, absence.dirty);
    EXPECT_EQ(storedStats().needs, absence.needs);
    // The time of the last change moves to now, so the same absence is not charged again at the
    // next start.
    EXPECT_EQ(storedStats().lastStatChange, gameClock.getActualTime());
    EXPECT_EQ(data.userStats.lastStatChange, gameClock.getActualTime());
}

// All needs start at 50 and lose the whole periods that passed: 7200 / 210 is 34, which leaves 16.
// In the dark the third need gains a point per 60 seconds instead: -100 / 60 rounds down to -2,
// giving 48. Dirt needs more than 7200 seconds. The two cases of years check the limits 0 and 100:
// 10^12 / 210 is about 4.8 billion points, too many for a 32-bit int, so the limit has to apply
// before any narrowing.
INSTANTIATE_TEST_SUITE_P(
    Absences, CatchUp,
    ::testing::Values(Absence{"TwoHours", 7200, 1, {37, 16, 24, 30, 40}, false},
                      Absence{"JustOverTwoHours", 7201, 1, {37, 16, 24, 30, 40}, true},
                      Absence{"FourHoursInTheDark", 14400, 0, {24, 0, 100, 10, 29}, true},
                      // A clock set back: rounding toward minus infinity gives a point back.
                      Absence{"ClockSetBack", -100, 1, {51, 51, 51, 51, 51}, false},
                      Absence{"ClockSetBackInTheDark", -100, 0, {51, 51, 48, 51, 51}, false},
                      Absence{"YearsAhead", 1'000'000'000'000, 1, {0, 0, 0, 0, 0}, true},
                      Absence{"YearsBack", -1'000'000'000'000, 1, {100, 100, 100, 100, 100}, false}),
    [](const auto& test) { return std::string(test.param.name); });

struct Ticks {
    const char* name;
    bool minigame;
    int lightPos;
    int ticks;
    Needs needs;
};

// Runs a number of ticks after a single jump of the clock. The needs follow the count of ticks,
// while the stored time follows the clock, hence kStart + 1000 whatever the count.
class Tick : public ServicesFixture, public ::testing::WithParamInterface<Ticks> {};

TEST_P(Tick, MovesEachNeedByItsRule) {
    const auto& run = GetParam();
    stats().setLightPos(run.lightPos, true);
    data.isPlayingMinigame = run.minigame;
    stats().init();
    clock.advance(1000);
    for (int tick = 0; tick < run.ticks; ++tick)
        stats().updateLoop();
    EXPECT_EQ(data.userStats.needs, run.needs);
    EXPECT_EQ(storedStats().needs, run.needs);
    EXPECT_EQ(storedStats().lastStatChange, kStart + 1000);
}

// At home the catch-up periods hold: 540 ticks cost the second need 540 / 210 = 2 points. In a
// minigame the fourth need gains 3 a tick (4 ticks give 62), the third loses one every 2 ticks,
// and the second loses one point in 420 ticks instead of two. In the dark the third need rises by
// one in 60 ticks even during a minigame.
INSTANTIATE_TEST_SUITE_P(Runs, Tick,
                         ::testing::Values(Ticks{"HomeFoodPeriod", false, 1, 210, {50, 49, 50, 50, 50}},
                                           Ticks{"HomeHealthPeriod", false, 1, 540, {49, 48, 48, 49, 50}},
                                           Ticks{"HomeInTheDark", false, 0, 120, {50, 50, 52, 50, 50}},
                                           Ticks{"MinigameFourTicks", true, 1, 4, {50, 50, 48, 62, 50}},
                                           Ticks{"MinigameLong", true, 1, 420, {50, 49, 0, 100, 50}},
                                           Ticks{"MinigameInTheDark", true, 0, 60, {50, 50, 51, 100, 50}}),
                         [](const auto& test) { return std::string(test.param.name); });

// 33 ticks of 3 points give 99; the next would give 102 and is held at 100.
TEST_F(Stats, HappinessFillsInThirtyFourMinigameTicks) {
    data.userStats[Need::Happiness] = 0;
    data.isPlayingMinigame = true;
    for (int tick = 0; tick < 33; ++tick)
        stats().updateLoop();
    EXPECT_EQ(data.userStats[Need::Happiness], 99);
    stats().updateLoop();
    EXPECT_EQ(data.userStats[Need::Happiness], 100);
}

TEST_F(Stats, LevelsAreReachedOneThresholdAtATime) {
    stats().addExperience(25);
    EXPECT_EQ(data.userData.expLevel, 3);
    // One call that passes three thresholds sends one event per level, not a single one for the
    // last.
    EXPECT_EQ(sent, (std::vector<std::string>(3, "newExperienceLevel")));
    EXPECT_EQ(stats().getExperiencePercent(), 25);
    EXPECT_EQ(storedUser().exp, 25);
    EXPECT_EQ(storedUser().expLevel, 3);

    struct Case {
        std::int64_t exp;
        int level;
        int percent;
    };
    for (const auto& [exp, level, percent] : {Case{369, 9, 98}, Case{370, 10, 0}, Case{60699, 49, 99},
                                              Case{60700, 50, 100}, Case{1'000'000'000, 50, 100}}) {
        // The argument is a difference, so the current total is subtracted to arrive exactly at
        // `exp`. The pairs 369/370 and 60699/60700 lie on both sides of a threshold, and the
        // percentage reaches 100 only at the top level.
        stats().addExperience(exp - data.userData.exp);
        EXPECT_EQ(data.userData.expLevel, level) << exp;
        EXPECT_EQ(stats().getExperiencePercent(), percent) << exp;
    }
    // One event for each of the 50 levels; the experience gained past the top adds none.
    EXPECT_EQ(sent.size(), 50u);
}

TEST_F(Stats, CoinsAndEnergyAreCheckedBeforeTheyAreSpent) {
    // Brings the coins to exactly 10, whatever the player started with. Spending is a negative
    // amount, and spending the last coin is allowed.
    stats().addDeltaToMoney(10 - data.userData.money);
    EXPECT_TRUE(stats().checkIfEnoughMoney(-10));
    EXPECT_FALSE(stats().addDeltaToMoney(-11));
    EXPECT_EQ(sent, std::vector<std::string>{"notEnoughMoney"});
    EXPECT_EQ(storedUser().money, 10);
    EXPECT_TRUE(stats().addDeltaToMoney(-10));
    EXPECT_EQ(storedUser().money, 0);

    // Energy must be above 25 to play. Only the refusal sends an event, so the two refusals of
    // this test make two events.
    data.userStats[Need::Energy] = 25;
    EXPECT_FALSE(stats().checkIfEnoughEnergyToPlay());
    data.userStats[Need::Energy] = 26;
    EXPECT_TRUE(stats().checkIfEnoughEnergyToPlay());
    EXPECT_EQ(sent.back(), "notEnoughEnergy");
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(Stats, AMealFeedsAndTeaches) {
    const auto apple = items().getProductPropertiesByDescription("food_fruits_3").value();
    auto meal = apple;
    // An effect without a need counts as experience: 2 of the meal and 1 of this effect make the 3
    // expected below. Food would reach 110 and stops at 100.
    meal.effects_ifconsum = {{Need::Food, 20}, {std::nullopt, 1}};
    meal.experience = 2;
    data.userStats[Need::Food] = 90;
    clock.advance(60);

    ASSERT_TRUE(stats().eatItem(meal));
    EXPECT_EQ(data.userStats[Need::Food], 100);
    EXPECT_EQ(storedStats()[Need::Food], 100);
    EXPECT_EQ(storedStats().lastStatChange, kStart + 60);
    EXPECT_EQ(storedUser().exp, 3);
    EXPECT_EQ(items().getConsumiblesOwnedByStore(StoreId::Food)[1].amount, 2);
    EXPECT_EQ(sent, (std::vector<std::string>{"MissionEvent:anyfood"}));
}

TEST_F(Stats, PotionsTellTheMissionsWhatTheyWere) {
    for (const ProductId id : {48, 51, 46}) {
        sent.clear();
        stats().applyConsumible(items().getProductPropertiesByID(id).value());
        // A potion may also raise the level on the way, which depends on the experience gathered
        // so far, so that event is dropped before counting. Of the three only 46 sends no second
        // event of its own kind.
        std::erase(sent, "newExperienceLevel");
        EXPECT_EQ(sent.at(0), "MissionEvent:anypotion");
        EXPECT_EQ(sent.size(), id == 46 ? 1u : 2u) << id;
    }
    EXPECT_GT(data.userStats[Need::Social], 50);
}

TEST_F(Stats, APurchaseTakesTheCoinsOnlyWithTheGoods) {
    const auto teddyOwned = items().getProductsOwnedByStore(StoreId::HouseStuff).size();
    const auto bunny = items().getProductPropertiesByDescription("houseStuff_plush_bunny").value();
    breakWritesOf("productsOwned");
    // The goods are handed over inside the call. When their write fails, payFor returns false and
    // coins, slot and ownership must be as before, in memory and in the file.
    EXPECT_FALSE(stats().payFor(bunny.price, [&] {
        items().addProduct(bunny.product_id, 0);
        items().equipItem(bunny.product_id, EquipSlot::Plush);
    }));
    EXPECT_EQ(data.userData.money, 500);
    EXPECT_EQ(storedUser().money, 500);
    EXPECT_NE(data.productsEquiped[EquipSlot::Plush], bunny.product_id);
    EXPECT_EQ(readEquip(first("equiped"))[EquipSlot::Plush], data.productsEquiped[EquipSlot::Plush]);
    EXPECT_EQ(items().getProductsOwnedByStore(StoreId::HouseStuff).size(), teddyOwned);

    database->progress()->executeScript("DROP TRIGGER broken_insert; DROP TRIGGER broken_update;");
    // The amount is 0, yet the bunny is owned afterwards: things for good are not counted in
    // units.
    EXPECT_TRUE(stats().payFor(bunny.price, [&] { items().addProduct(bunny.product_id, 0); }));
    EXPECT_EQ(storedUser().money, 500 - bunny.price);
    EXPECT_TRUE(items().checkIfUserOwnsProduct(bunny.product_id));
}

TEST_F(Stats, AMealThatCannotBeStoredLeavesTheStock) {
    const auto apple = items().getProductPropertiesByDescription("food_fruits_1").value();
    breakWritesOf("stats");
    EXPECT_FALSE(stats().eatItem(apple));
    EXPECT_EQ(items().getConsumiblesOwnedByStore(StoreId::Food).front(), (StockRow{apple.product_id, 1}));
    // The need raised by the meal must be taken back in memory too, or it would differ from the
    // file until the next load.
    EXPECT_EQ(data.userStats, storedStats());
    EXPECT_TRUE(sent.empty()) << "nothing is told of a meal that did not happen";
}

} // namespace
} // namespace game::testing
