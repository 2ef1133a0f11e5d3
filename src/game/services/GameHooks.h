// What the services are handed to reach the rest of the game: the event bus, the current scene and the
// analytics log. Each is a plain function, so that the services run the same in a test without a stage.
#pragma once

#include "game/core/GameScene.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// Sends a named event on the game's bus, with params or none.
using SendEvent = std::function<void(std::string_view name, std::any params)>;
/// The scene now current, or none.
using CurrentScene = std::function<GameScene*()>;
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;
using LogAnalytics = std::function<void(std::string_view event, const AnalyticsParams& params)>;
/// A whole number from `low` to `high`, both included.
using RandomInt = std::function<int(int low, int high)>;

/// The params of `MissionEvent`: what the player did, and how often.
struct MissionEventParams {
    std::string action;
    int amount = 1;
};

namespace events {
inline constexpr std::string_view notEnoughMoney = "notEnoughMoney";
inline constexpr std::string_view notEnoughEnergy = "notEnoughEnergy";
inline constexpr std::string_view newExperienceLevel = "newExperienceLevel";
inline constexpr std::string_view MissionEvent = "MissionEvent";
} // namespace events

struct GameHooks {
    SendEvent send;
    CurrentScene scene;
    LogAnalytics analytics;

    void sendEvent(std::string_view name, std::any params = {}) const {
        if (send)
            send(name, std::move(params));
    }
    /// Calls `call` on the current scene, when there is one.
    template <typename Call>
    void onScene(Call&& call) const {
        if (GameScene* current = scene ? scene() : nullptr)
            call(*current);
    }
    void logEvent(std::string_view name, const AnalyticsParams& params) const {
        if (analytics)
            analytics(name, params);
    }
};

} // namespace game
