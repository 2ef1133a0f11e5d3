// The thank-you window after VIP was bought: the VIP badge on a star burst, and one button, the only way
// out.
#pragma once

#include "game/market/offers/OfferNeeds.h"

#include <memory>

namespace game {

class AfterBuyVipWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    engine::Handle<engine::Image> starsBack;
    engine::Handle<engine::Image> vipBadge;
    engine::Handle<TwoLayerLabel> titleText;
    engine::Handle<BitmapText> windowText;
    engine::Handle<KitButton> acceptButton;
};

class AfterBuyVipPopup {
public:
    static constexpr float kSize = 160;
    static std::unique_ptr<AfterBuyVipWindow> newAfterBuyVipWindow(const OfferNeeds& needs);
};

} // namespace game
