/*
 * Gives the server's time as the device clock minus an offset, which the first server answer fixes
 * for the run.
 */
#include "game/core/GameClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

std::int64_t GameClock::deviceTime() const {
    // A clock that reports nonsense must not overflow what is computed from it.
    const double now = std::floor(device_.unixNow());
    constexpr double limit = 1e15;
    // Tested before the cast, because converting NaN to an integer is undefined.
    if (!std::isfinite(now))
        return 0;
    return static_cast<std::int64_t>(std::clamp(now, -limit, limit));
}

std::int64_t GameClock::getActualTime() const {
    return deviceTime() - offset_;
}

namespace {
constexpr std::int64_t kLimit = 1'000'000'000'000'000;
}

void GameClock::setServerTime(std::int64_t serverUnixSeconds) {
    if (synced_)
        return;
    // With the device at 1000 and the server at 940 the offset is 60, so getActualTime returns
    // 940.
    offset_ = deviceTime() - std::clamp(serverUnixSeconds, -kLimit, kLimit);
    synced_ = true;
}

void GameClock::assumeOffset(std::int64_t offset) {
    if (!synced_)
        offset_ = std::clamp(offset, -kLimit, kLimit);
}

} // namespace game
