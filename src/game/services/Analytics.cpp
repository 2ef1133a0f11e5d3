/*
 * Holds events logged before init and sends them in order once the key arrives; later ones go
 * straight to log_, and early ones beyond kMostWaiting are dropped.
 */
#include "game/services/Analytics.h"

namespace game {

void Analytics::init(const std::string& key) {
    if (started_)
        return;
    started_ = true;
    log_.init(key);
    for (const auto& [name, params] : waiting_)
        log_.logEvent(name, params);
    waiting_.clear();
}

void Analytics::logEvent(std::string_view name, const AnalyticsParams& params) {
    if (started_) {
        log_.logEvent(name, params);
        return;
    }
    if (waiting_.size() < kMostWaiting)
        waiting_.emplace_back(std::string(name), params);
}

} // namespace game
