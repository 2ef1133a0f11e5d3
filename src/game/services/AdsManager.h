// The video ads and the moments the game interrupts the player: rewarded videos (coins in the coin shop)
// and videos without reward, the game muted while one plays, and, when the home shows or a minigame ends,
// either the ask for a store rating or the VIP offer, spaced by the app's running time.
#pragma once

#include "engine/Runtime.h"
#include "game/core/App.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalData.h"
#include "game/core/Module.h"
#include "game/services/AdNetwork.h"
#include "game/services/GameHooks.h"

#include <functional>
#include <string>

namespace game {

/// The params of `showVIP`. A forced offer comes with a video and has no close button: the window offers
/// its own way out.
struct ShowVipParams {
    bool isForced = false;
};

namespace events {
inline constexpr std::string_view rateThisApp = "rateThisApp";
inline constexpr std::string_view showVIP = "showVIP";
} // namespace events

struct AdsSetup {
    engine::Runtime& runtime;
    const App& app;
    GlobalData& data;
    const GameClock& clock;
    /// None in a build without ads.
    AdNetwork* network;
    GameHooks hooks;
    std::function<std::string(std::string_view key)> translate;
};

class AdsManager : public Module {
public:
    static constexpr const char* kProvider = "vungle";
    static constexpr const char* kAdType = "intersitial";
    /// Seconds of running time between two VIP offers.
    static constexpr int kOfferSpacing = 180;
    /// Three days between two rating asks.
    static constexpr std::int64_t kRatePeriod = 259200;
    /// Both come only to a player above this level.
    static constexpr int kLevelThreshold = 5;
    static constexpr int kVideoCoins = 20;

    explicit AdsManager(AdsSetup setup);
    ~AdsManager() override;

    /// Once per run, right after the server's service.
    void init();

    /// Shows a rewarded video when one is ready; `onReward` once it was seen. Otherwise `onUnavailable`
    /// at once.
    void showIncentivizedVideo(std::function<void()> onReward, const std::function<void()>& onUnavailable);
    void showNotIncentivizedVideo();
    /// Whether a video could be shown now.
    bool isAdReady() const { return adAvailable(); }
    /// The rating ask or the VIP offer, when either is due; the end of a minigame never asks for a rating.
    void checkForAds(bool suppressRatingAsk = false);
    /// The next VIP offer waits 180 s of running time from now.
    void resetCounter();

    /// Whole seconds since launch.
    int runningSeconds() const;

private:
    bool adAvailable() const;
    void onAdEvent(const AdEvent& event);

    AdsSetup setup_;
    bool initialized_ = false;
    bool rewardPending_ = false;
    std::function<void()> onReward_;
};

} // namespace game
