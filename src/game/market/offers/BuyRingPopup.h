// The ring shop of the friends scene: one ring for real money, with the player's balance, which pops when
// a bought ring arrives. The window stays open so that the player can buy another.
#pragma once

#include "game/market/offers/OfferNeeds.h"

#include <memory>

namespace game {

class BuyRingWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    /// The scene the shop opened over: the friends scene.
    GameScene* parentScene = nullptr;
    engine::Handle<engine::Group> infoGroup;
    engine::Handle<BitmapText> numRingsLabel;
    engine::Handle<TwoLayerLabel> titleGroup;
    engine::Handle<engine::Group> buyButtonGroup;
};

class BuyRingPopup {
public:
    static constexpr float kSize = 160;
    static std::unique_ptr<BuyRingWindow> newWindow(const OfferNeeds& needs);
};

} // namespace game
