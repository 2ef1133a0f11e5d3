// The offer that comes when a coin price cannot be paid: one coin pack for real money, with a swinging
// sign of its coins, and a way into the whole coin shop.
#pragma once

#include "game/market/offers/OfferNeeds.h"

#include <memory>

namespace game {

class NotEnoughMoneyWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    engine::Handle<TwoLayerLabel> titleGroup;
    engine::Handle<BitmapText> infoText;
    engine::Handle<engine::Group> imageGroup;
    engine::Handle<engine::Group> buyButtonGroup;
    engine::Handle<PriceLabel> priceLabel;
    engine::Handle<KitButton> moreOptionsButton;
    engine::Handle<engine::Group> signGroup;
    engine::TweenHandle moneySignTweener;
};

class NotEnoughMoneyPopup {
public:
    static constexpr float kSize = 180;
    /// The pack offered.
    static constexpr std::string_view kPack = "zibu.inapps.coins.basic2";
    static std::unique_ptr<NotEnoughMoneyWindow> newWindow(const OfferNeeds& needs);
};

} // namespace game
