// The VIP offer: VIP status, a ring and 500 coins for real money. In its forced form it comes before play
// goes on and offers an ad to watch instead of a close button; bought, it closes and thanks the player.
#pragma once

#include "game/gui/popups/PopupTable.h"
#include "game/market/offers/OfferNeeds.h"

#include <memory>

namespace game {

class VipWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    bool isForced = false;
    engine::Handle<TwoLayerLabel> titleText;
    engine::Handle<engine::Group> infoGroup;
    engine::Handle<engine::Group> buyButtonGroup;
    engine::Handle<LoadingLabel> loadingGroup;
    engine::Handle<KitButton> watchVideoButton;

    /// Back to offering: the buy button and the way out that the purchase hid.
    void showOffer(bool shown);
};

class VipPopup {
public:
    static constexpr float kForcedSize = 198;
    static constexpr float kPlainSize = 160;
    static std::unique_ptr<VipWindow> newWindow(const OfferNeeds& needs, const VipOptions& options);
};

} // namespace game
