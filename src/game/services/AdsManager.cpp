/*
 * Plays video ads, pays their rewards and decides when to interrupt the player with a rating ask
 * or a VIP offer. init gives the network one callback, onAdEvent, and the outcome of a show call
 * comes back through it. rewardPending_ and onReward_ carry the kind of video from that call to
 * its "adView" event. The offers are spaced by secondsToShowAds, a point in running time kept in
 * the shared data.
 */
#include "game/services/AdsManager.h"

#include <cmath>

namespace game {

AdsManager::AdsManager(AdsSetup setup) : setup_(std::move(setup)) {}

AdsManager::~AdsManager() {
    // The network's callback captures this object, so the network is stopped before it goes.
    if (initialized_ && setup_.network)
        setup_.network->stop();
}

void AdsManager::init() {
    if (initialized_)
        return;
    initialized_ = true;
    if (!setup_.network)
        return;
    setup_.network->init({.runtime = setup_.runtime, .translate = setup_.translate}, kProvider,
                         setup_.app.vungleID, [this](const AdEvent& event) { onAdEvent(event); });
}

int AdsManager::runningSeconds() const {
    return static_cast<int>(std::floor(setup_.runtime.time().count() * 0.001));
}

bool AdsManager::adAvailable() const {
    return initialized_ && setup_.network && setup_.network->isAdAvailable();
}

void AdsManager::showIncentivizedVideo(std::function<void()> onReward,
                                       const std::function<void()>& onUnavailable) {
    if (!adAvailable()) {
        if (onUnavailable)
            onUnavailable();
        return;
    }
    rewardPending_ = true;
    onReward_ = std::move(onReward);
    setup_.network->show(kAdType, false);
}

void AdsManager::showNotIncentivizedVideo() {
    if (setup_.app.isSimulator || !adAvailable())
        return;
    // Events never arrive inside a call, so clearing the reward after show is still in time for
    // "adView".
    setup_.network->show(kAdType, false);
    rewardPending_ = false;
    onReward_ = {};
}

void AdsManager::checkForAds(bool suppressRatingAsk) {
    const auto& user = setup_.data.userData;
    const auto& stats = setup_.data.userStats;
    if (user.expLevel <= kLevelThreshold)
        return;
    // A due rating ask ends the check, so the VIP offer waits for a later call.
    if (stats.lastVersionRated < setup_.app.version &&
        stats.lastTimeAskedRate + kRatePeriod < setup_.clock.getActualTime() && !suppressRatingAsk) {
        setup_.hooks.sendEvent(events::rateThisApp);
        return;
    }
    // The bound itself is still too early: with 180 stored, the offer comes from second 181.
    if (user.isVIP || runningSeconds() <= setup_.data.secondsToShowAds)
        return;
    resetCounter();
    if (!setup_.app.isSimulator && adAvailable()) {
        setup_.hooks.sendEvent(events::showVIP, ShowVipParams{.isForced = true});
        setup_.hooks.logEvent("VipAdForcedWithVideo", {});
    } else {
        setup_.hooks.sendEvent(events::showVIP, ShowVipParams{.isForced = false});
        setup_.hooks.logEvent("VipAdForcedWithoutVideo", {});
    }
}

void AdsManager::resetCounter() {
    setup_.data.secondsToShowAds = runningSeconds() + kOfferSpacing;
}

void AdsManager::onAdEvent(const AdEvent& event) {
    auto& audio = setup_.runtime.platform().audio;
    if (event.type == "adStart") {
        if (!event.isError)
            audio.setMasterVolume(0);
    } else if (event.type == "adView") {
        if (rewardPending_) {
            // The state is emptied before the reward runs, so a reward that starts another video
            // does not have its new state wiped.
            auto reward = std::exchange(onReward_, {});
            rewardPending_ = false;
            if (reward)
                reward();
            setup_.hooks.logEvent("VideoAdForMoney", {});
            setup_.hooks.sendEvent(events::MissionEvent,
                                   MissionEventParams{.action = "videoForMoney", .amount = 1});
        } else {
            setup_.hooks.logEvent("VideoAdForced", {});
        }
    } else if (event.type == "adEnd") {
        audio.setMasterVolume(1);
    }
}

} // namespace game
