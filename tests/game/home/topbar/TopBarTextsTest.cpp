/*
 * Checks the functions that turn the bar's raw numbers into balance texts, bar lengths, colour
 * bands and text keys. They are called directly with plain values, so no game is started, and the
 * cases sit on both sides of each limit.
 */
#include "game/home/topbar/TopBarTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// The dot goes in once however long the number is: 1234567 gives "1234.567", with no second dot
// after the 1.
TEST(TopBarTextsTest, TheBalanceSetsApartOnlyItsLastThreeDigits) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1.000"}, {25400, "25.400"}, {1234567, "1234.567"},
    };
    for (const auto& [money, text] : cases)
        EXPECT_EQ(balanceText(money), text) << money;
}

// The scale is one hundredth more than the value, capped at 1: 0 gives 0.01, 20 gives 0.21, and
// both 99 and 100 give 1. Red ends at 20 and yellow at 45.
TEST(TopBarTextsTest, ABarIsNeverEmptyAndTurnsRedThenYellowThenGreen) {
    struct Case {
        int value;
        float scale;
        NeedBand band;
    };
    const Case cases[] = {
        {0, 0.01f, NeedBand::Red},     {20, 0.21f, NeedBand::Red},   {21, 0.22f, NeedBand::Yellow},
        {45, 0.46f, NeedBand::Yellow}, {46, 0.47f, NeedBand::Green}, {99, 1.f, NeedBand::Green},
        {100, 1.f, NeedBand::Green},
    };
    for (const auto& [value, scale, band] : cases) {
        EXPECT_FLOAT_EQ(needBarScale(value), scale) << value;
        EXPECT_EQ(needBand(value), band) << value;
    }
}

TEST(TopBarTextsTest, TheLastBackupReadsInSteps) {
    constexpr std::int64_t now = 1'800'000'000;
    // A stamp of 0 means no backup was made, whatever the clock says.
    EXPECT_EQ(lastSyncKey(0, now), "never");
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "a_moment_ago"},
        {59, "a_moment_ago"},
        {60, "minutes_ago"},
        {299, "minutes_ago"},
        {300, "hour_ago"},
        {3600, "few_hours"},
        {86400, "yesterday"},
        {199999, "yesterday"},
        {200000, "long_time_ago"},
        // A backup stamped ahead of this clock went up a moment ago, not never.
        {-500, "a_moment_ago"},
    };
    for (const auto& [elapsed, key] : cases)
        EXPECT_EQ(lastSyncKey(now - elapsed, now), key) << elapsed;
}

// Seconds are cut down to whole days, so 86399 is still day 0, and a creation time three days
// ahead gives 0, not -3. Only exactly 1 takes "day"; 21 takes "days".
TEST(TopBarTextsTest, TheAgeCountsWholeDaysAndNeverGoesNegative) {
    constexpr std::int64_t created = 1'800'000'000;
    EXPECT_EQ(ageInDays(created, created + 86399), 0);
    EXPECT_EQ(ageInDays(created, created + 86400), 1);
    EXPECT_EQ(ageInDays(created, created + 10 * 86400 + 5), 10);
    EXPECT_EQ(ageInDays(created, created - 3 * 86400), 0);
    const std::vector<std::pair<int, std::string_view>> words{
        {0, "days"}, {1, "day"}, {2, "days"}, {11, "days"}, {21, "days"}};
    for (const auto& [days, key] : words)
        EXPECT_EQ(daysKey(days), key) << days;
}

} // namespace
} // namespace game
