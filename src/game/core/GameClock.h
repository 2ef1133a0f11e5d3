// The game's "now": the device clock corrected by what the game server said the time was. Until the server
// has answered, the correction is the one it gave last time, or none.
#pragma once

#include "engine/device/Clock.h"

#include <cstdint>

namespace game {

class GameClock {
public:
    explicit GameClock(const engine::Clock& device) : device_(device) {}

    /// Unix seconds, whole.
    std::int64_t getActualTime() const;
    /// The device clock alone, whole seconds.
    std::int64_t deviceTime() const;

    /// Learns the offset from the server's time; the first answer of a run counts.
    void setServerTime(std::int64_t serverUnixSeconds);
    /// Runs on an offset learned in an earlier run until the server answers in this one.
    void assumeOffset(std::int64_t offset);
    bool isSynced() const { return synced_; }
    /// Device time minus server time, seconds.
    std::int64_t offset() const { return offset_; }

private:
    const engine::Clock& device_;
    std::int64_t offset_ = 0;
    bool synced_ = false;
};

} // namespace game
