// The game's analytics: started with the build's key during the entry, it passes every business event to
// the analytics log. Events that come before the start wait for it, a bounded number of them.
#pragma once

#include "game/core/Module.h"
#include "game/services/AnalyticsLog.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace game {

class Analytics : public Module {
public:
    static constexpr std::size_t kMostWaiting = 64;

    explicit Analytics(AnalyticsLog& log) : log_(log) {}

    /// Once per run; later calls do nothing.
    void init(const std::string& key);
    void logEvent(std::string_view name, const AnalyticsParams& params = {});
    /// What the services' hooks call.
    LogAnalytics hook() {
        return [this](std::string_view name, const AnalyticsParams& params) { logEvent(name, params); };
    }

private:
    AnalyticsLog& log_;
    bool started_ = false;
    std::vector<std::pair<std::string, AnalyticsParams>> waiting_;
};

} // namespace game
