/*
 * Turns plain numbers into the digits, bar lengths, colour bands and text keys of the top bar. The
 * functions keep no state: callers pass in the time and translate the keys.
 */
#include "game/home/topbar/TopBarTexts.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::int64_t kDay = 86400;

// The last backup, by how many seconds ago it went up. The last step is a little over two days.
struct SyncStep {
    std::int64_t below;
    std::string_view key;
};
// Keep the limits rising, since lastSyncKey takes the first one above the elapsed time: 299
// seconds gives "minutes_ago", 300 gives "hour_ago".
constexpr SyncStep kSyncSteps[] = {
    {60, "a_moment_ago"}, {300, "minutes_ago"},  {3600, "hour_ago"},
    {kDay, "few_hours"},  {200000, "yesterday"},
};

} // namespace

std::string balanceText(std::int64_t money) {
    const bool negative = money < 0;
    // The sign is set aside before the digits are counted, or "-250" would count as four and
    // become "-.250".
    std::string digits = std::to_string(negative ? -money : money);
    if (digits.size() > 3)
        digits.insert(digits.size() - 3, ".");
    return negative ? "-" + digits : digits;
}

float needBarScale(int value) {
    return std::clamp(value * 0.01f + 0.01f, 0.01f, 1.f);
}

NeedBand needBand(int value) {
    if (value <= 20)
        return NeedBand::Red;
    if (value <= 45)
        return NeedBand::Yellow;
    return NeedBand::Green;
}

std::int64_t ageInDays(std::int64_t created, std::int64_t now) {
    return std::max<std::int64_t>(0, (now - created) / kDay);
}

std::string_view daysKey(std::int64_t days) {
    return days == 1 ? "day" : "days";
}

std::string_view lastSyncKey(std::int64_t lastSync, std::int64_t now) {
    if (lastSync == 0)
        return "never";
    // A backup stamped later than `now` counts as just made.
    const std::int64_t elapsed = std::max<std::int64_t>(0, now - lastSync);
    for (const auto& step : kSyncSteps)
        if (elapsed < step.below)
            return step.key;
    return "long_time_ago";
}

} // namespace game
