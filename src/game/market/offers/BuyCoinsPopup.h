// The coin shop: five coin packs sold for real money and, when a video is ready, twenty coins for
// watching one. The window stays open after a purchase; the store pays the coins in.
#pragma once

#include "game/market/offers/OfferNeeds.h"

#include <memory>

namespace game {

/// One row of the coin shop: a pack, or the free video.
class CoinShopRow : public KitButton {
public:
    CoinShopRow(engine::Runtime& runtime, KitButtons& buttons) : KitButton(runtime, buttons) {}

    /// The pack the row sells; none on the video row.
    const StoreProduct* content = nullptr;
    engine::Handle<TwoLayerLabel> nameGroup;
    engine::Handle<BitmapText> detailLabel;
    engine::Handle<PriceLabel> priceGroup;
    engine::Handle<engine::Image> bestChoiceImg;
};

class BuyCoinsPopup {
public:
    static constexpr float kSize = 256;
    static constexpr float kFirstRowY = -128;
    static constexpr float kRowSpacing = 70;
    static constexpr int kVideoCoins = 20;

    static std::unique_ptr<GenericWindow> newWindow(const OfferNeeds& needs);
    /// The rows, top to bottom.
    static std::vector<CoinShopRow*> rows(const GenericWindow& window);
};

} // namespace game
