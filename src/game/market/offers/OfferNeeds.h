// What the windows that sell coins, rings, VIP and the energy potion reach: the kit and its builders, the
// texts and sounds, the player's record and wallet, the events and the scene, and the counter where
// real money changes hands.
#pragma once

#include "game/core/GlobalData.h"
#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/services/GameHooks.h"
#include "game/services/ItemController.h"
#include "game/services/ProductsDelegate.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The store and the video ads, as the shop windows use them.
class ShopCounter {
public:
    virtual ~ShopCounter() = default;

    /// The product's record, the same on every call; none for an unknown id.
    virtual const StoreProduct* getProductInfo(std::string_view productId) const = 0;
    /// Each action is called at most once; either may be empty.
    virtual void purchaseProduct(const std::string& productId, std::function<void()> onComplete,
                                 std::function<void()> onFail) = 0;
    /// A rewarded video could be shown now, on a build that shows them.
    virtual bool isVideoReady() const = 0;
    virtual void showIncentivizedVideo(std::function<void()> onReward, std::function<void()> onNone) = 0;
    virtual void showNotIncentivizedVideo() = 0;
};

struct OfferNeeds {
    engine::Runtime& runtime;
    GUIKit& kit;
    const GUIBuilder& builder;
    const GUIButtonBuilder& buttons;
    const UserText& texts;
    SoundManager* sounds;
    GlobalData& data;
    StatsController& stats;
    const ItemController& items;
    GameHooks hooks;
    ShopCounter& shop;
    /// Asks the game server for the ring balance again.
    std::function<void()> reloadRings;

    std::string translate(std::string_view key) const { return texts.translate(key); }
    void playSound(std::string_view id) const {
        if (sounds)
            sounds->playSound(id);
    }
    GameScene* currentScene() const { return hooks.scene ? hooks.scene() : nullptr; }
    /// A blue or green frame of `size` inside its caps, for a window with fields of its own.
    template <typename Window>
    std::unique_ptr<Window> newWindow(float size, WindowColor color = WindowColor::Blue) const {
        return std::make_unique<Window>(runtime, kit.sheets(), currentScene(), size, color);
    }
    void setColor(BitmapText& text, engine::Color color) const {
        text.setFillColor(color.r, color.g, color.b);
    }
};

/// The long green buy bar of the offers: a plain tap target with its words and an orange or green tag.
struct BuyBar {
    engine::Group& group;
    TwoLayerLabel& textLabel;
    PriceLabel& priceLabel;
};
enum class PriceKind { RealMoney, Coins };
BuyBar newBuyBar(const OfferNeeds& needs, engine::Group& parent, const std::string& text,
                 const std::string& price, PriceKind kind);

namespace products {
inline constexpr std::string_view coins[] = {"zibu.inapps.coins.basic", "zibu.inapps.coins.basic2",
                                             "zibu.inapps.coins.basic3", "zibu.inapps.coins.basic4",
                                             "zibu.inapps.coins.basic5"};
inline constexpr std::string_view bestCoins = "zibu.inapps.coins.basic3";
inline constexpr std::string_view ring = "zibu.inapps.rings.pack1";
inline constexpr std::string_view vip = "zibu.inapps.vip.pack1";
} // namespace products

/// A coin amount with a dot before its last three digits: 2000 reads 2.000, 999 stays 999.
std::string coinAmountText(std::int64_t amount);
/// The ring balance as the ring button shows it: "+9" above 9, 0 while it is unknown.
std::string ringCountText(std::optional<int> rings);

} // namespace game
