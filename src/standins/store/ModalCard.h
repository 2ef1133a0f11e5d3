// A plain card drawn above everything in the game's window, for the stand-ins of the device's own
// windows: the store's confirmation, its alerts and busy indicator, and the placeholder of a video ad.
// While a card is up, no tap or touch reaches the game under it.
#pragma once

#include "engine/Runtime.h"
#include "game/gui/GUIKit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace standins {

struct CardContent {
    std::string title;
    std::vector<std::string> lines;
    /// A loose picture shown between the title and the lines, `pictureSize` points large.
    std::string picture;
    engine::Size pictureSize{};
    /// Dressed as one of the game's own windows, in a wooden frame, rather than as a plain card.
    bool framed = false;
    /// Left to right; none makes a card that only its owner takes down.
    std::vector<std::string> buttons;
    /// The index of the button tapped; the card is gone by then.
    std::function<void(int)> onChoice;
};

/// The cards of one run, drawn with a kit of their own.
class ModalCards {
public:
    static constexpr float kWidth = 260;

    /// The cards' textures are the device's unless `textures` is given.
    explicit ModalCards(engine::Runtime& runtime, engine::Textures* textures = nullptr);
    ~ModalCards();
    ModalCards(const ModalCards&) = delete;
    ModalCards& operator=(const ModalCards&) = delete;

    /// Puts a card up on top of whatever shows, cards included.
    engine::Handle<engine::Group> show(const CardContent& content);
    void close(const engine::Handle<engine::Group>& card);
    /// Taps the button `index` of the topmost card with buttons, as the player would.
    bool choose(int index);
    int open() const;

private:
    struct Open {
        engine::Handle<engine::Group> card;
        std::function<void(int)> onChoice;
        int buttons = 0;
    };
    void chosen(engine::Group* card, int index);

    engine::Runtime& runtime_;
    engine::Textures* textures_;
    std::unique_ptr<game::GUIKit> kit_;
    std::vector<Open> open_;
};

} // namespace standins
