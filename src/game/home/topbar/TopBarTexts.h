// What the top bar writes, worked out apart from drawing it: the balance with its one thousands dot, the
// length and colour of a need bar, the pet's age and how long ago the last backup went up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The balance as the money button shows it: "999", "1.000"; only the last three digits are set apart, so
/// a million reads "1000.000".
std::string balanceText(std::int64_t money);

/// How full a need's bar is drawn: 1 % at 0, full from 99 on.
float needBarScale(int value);

/// The colour band of a need: red when it needs care, yellow when it soon will, green when it is fine.
enum class NeedBand { Red, Yellow, Green };
NeedBand needBand(int value);

/// Whole days from the pet's creation to `now`, never below 0 (a clock set back, a creation time from
/// another device).
std::int64_t ageInDays(std::int64_t created, std::int64_t now);
/// The text key of the word after an age of `days`: "day" for one, else "days".
std::string_view daysKey(std::int64_t days);

/// The text key for the time since the last backup: "never" before the first, else from "a_moment_ago"
/// to "long_time_ago".
std::string_view lastSyncKey(std::int64_t lastSync, std::int64_t now);

} // namespace game
