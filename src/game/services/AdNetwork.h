// The video-ad network as the game uses it: started once with the build's application id, asked whether
// an ad is ready, told to show one, and telling back when the ad started, when it counted as seen and
// when it ended.
#pragma once

#include "game/services/StorePlatform.h"

#include <functional>
#include <string>

namespace game {

/// One event of a shown ad: "adStart", "adView" or "adEnd"; an "adStart" may carry an error.
struct AdEvent {
    std::string type;
    bool isError = false;
};

class AdNetwork {
public:
    using OnEvent = std::function<void(const AdEvent&)>;

    virtual ~AdNetwork() = default;

    /// Starts the network for one run; events go to `onEvent`, later, never inside a call.
    virtual void init(const StoreScreen& screen, const std::string& provider, const std::string& appId,
                      OnEvent onEvent) = 0;
    /// The run is ending: an ad on screen goes and sends nothing more.
    virtual void stop() = 0;
    virtual bool isAdAvailable() const = 0;
    virtual void show(const std::string& adType, bool isBackButtonEnabled) = 0;
};

} // namespace game
