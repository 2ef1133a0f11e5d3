/*
 * Plays an ad as a timed script: show() puts up a card and queues the events and the card's
 * closing on owner_, and send() delivers each event to the listener given to init(). card_ marks
 * an ad in progress, and isAdAvailable() refuses a second one until it is cleared.
 */
#include "standins/ads/LocalAds.h"

namespace standins {

LocalAds::~LocalAds() {
    LocalAds::stop();
}

void LocalAds::init(const game::StoreScreen& screen, const std::string&, const std::string&,
                    OnEvent onEvent) {
    // A repeated init() first drops the card, timers' owner and listener of the run before.
    stop();
    started_ = true;
    translate_ = screen.translate;
    onEvent_ = std::move(onEvent);
    owner_ = std::make_unique<engine::Owner>(screen.runtime);
    cards_ = std::make_unique<ModalCards>(screen.runtime, cardTextures);
}

void LocalAds::stop() {
    card_ = {};
    cards_.reset();
    owner_.reset();
    onEvent_ = {};
    started_ = false;
}

void LocalAds::show(const std::string&, bool) {
    if (!isAdAvailable())
        return;
    const AdFault spoil = fault.value_or(AdFault{});
    auto text = [this](std::string_view key, const char* fallback) {
        return translate_ ? translate_(key) : std::string(fallback);
    };
    card_ = cards_->show({.title = text("ad_placeholder_title", "Advertisement"),
                          .lines = {text("ad_placeholder_message", "A video would play here.")},
                          .picture = "assets/graphics/interface/ad_screen.png",
                          .pictureSize = {180, 112},
                          .framed = true});
    send({.type = "adStart", .isError = spoil.startError}, spoil.delay);
    if (spoil.startError) {
        // The card closes one step after the error event is due, and the return keeps view and end
        // events from being queued.
        owner_->after(spoil.delay + engine::kStep, [this] {
            cards_->close(card_);
            card_ = {};
        });
        return;
    }
    // With no delay, the extra event is due at 1.5 s, and view, closing and end at 3 s.
    if (spoil.nonsense)
        send({.type = *spoil.nonsense}, spoil.delay + kLength / 2);
    if (!spoil.skipView)
        send({.type = "adView"}, spoil.delay + kLength);
    owner_->after(spoil.delay + kLength, [this] {
        cards_->close(card_);
        card_ = {};
    });
    send({.type = "adEnd"}, spoil.delay + kLength);
}

void LocalAds::send(const game::AdEvent& event, engine::Duration at) {
    // A count of zero or less still sends the event once.
    const int copies = fault ? std::max(fault->copies, 1) : 1;
    for (int copy = 0; copy < copies; ++copy)
        owner_->after(at, [this, event] {
            // Recorded even when nobody listens. The event is captured by value because the
            // caller's temporary is gone by now.
            sent_.push_back(event.type);
            if (onEvent_)
                onEvent_(event);
        });
}

} // namespace standins
