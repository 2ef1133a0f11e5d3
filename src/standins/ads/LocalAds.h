// The video-ad network, run by ourselves: an ad is a short placeholder card in the game's window that
// sends the start, view and end events a real video would. Tests can make ads unavailable, make the start
// report an error, end an ad before it counts as seen, send events late or twice, or send nonsense.
#pragma once

#include "engine/motion/Owner.h"
#include "game/services/AdNetwork.h"
#include "standins/store/ModalCard.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standins {

struct AdFault {
    /// The start reports an error; nothing else follows.
    bool startError = false;
    /// The ad ends without the view event.
    bool skipView = false;
    /// Every event comes this many times.
    int copies = 1;
    engine::Duration delay{};
    /// An event of this type comes before the end.
    std::optional<std::string> nonsense;
};

class LocalAds : public game::AdNetwork {
public:
    /// How long the placeholder shows.
    static constexpr engine::Duration kLength = std::chrono::seconds(3);

    LocalAds() = default;
    ~LocalAds() override;

    void init(const game::StoreScreen& screen, const std::string& provider, const std::string& appId,
              OnEvent onEvent) override;
    void stop() override;
    bool isAdAvailable() const override { return started_ && available && !showing(); }
    void show(const std::string& adType, bool isBackButtonEnabled) override;

    // For tests.
    /// The cards' textures, when not the device's.
    engine::Textures* cardTextures = nullptr;
    bool available = true;
    std::optional<AdFault> fault;
    bool showing() const { return card_.get() != nullptr; }
    /// The events sent in this run, in order.
    const std::vector<std::string>& sent() const { return sent_; }

private:
    void send(const game::AdEvent& event, engine::Duration at);

    bool started_ = false;
    std::function<std::string(std::string_view)> translate_;
    OnEvent onEvent_;
    std::unique_ptr<engine::Owner> owner_;
    std::unique_ptr<ModalCards> cards_;
    engine::Handle<engine::Group> card_;
    std::vector<std::string> sent_;
};

} // namespace standins
