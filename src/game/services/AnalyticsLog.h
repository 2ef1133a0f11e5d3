// Where the game's business events go: named events with their params, after the service was started
// with the build's key.
#pragma once

#include "game/services/GameHooks.h"

#include <string>
#include <string_view>

namespace game {

class AnalyticsLog {
public:
    virtual ~AnalyticsLog() = default;
    /// The key is the build's own; it is never written anywhere.
    virtual void init(const std::string& key) = 0;
    virtual void logEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

} // namespace game
