// The home's action bar along the bottom of the screen. The home builds one at each entry and drives it:
// the tools of the room shown, the room dots, the mail badge and the connection state, the light, and the
// consumable selector. Its buttons open the market and stock windows, the friends scene and the minigame
// chooser; the sponge and the camera call the home back through the current-scene interface.
//
//     LowerBarController bar(classes, layer);   // builds the bar in `layer`
//     bar.updateDotsColor(room);
//     bar.updateRoom(room);
#pragma once

#include "engine/motion/Tweens.h"
#include "game/home/lowerbar/LowerBarNeeds.h"
#include "game/home/lowerbar/LowerBarSelectorBuilder.h"
#include "game/home/lowerbar/LowerBarView.h"

#include <optional>
#include <string>

namespace game {

class LowerBarController {
public:
    static constexpr const char* kMiniGamesOverlay = "scripts.scenes.MiniGamesOverlay";
    static constexpr const char* kSocialScene = "scripts.scenes.SocialScene";

    LowerBarController(ClassManager& classes, engine::Group& parent);
    LowerBarController(LowerBarNeeds needs, engine::Group& parent);
    ~LowerBarController();
    LowerBarController(const LowerBarController&) = delete;
    LowerBarController& operator=(const LowerBarController&) = delete;

    /// The bar: it stands 37.5 points above the bottom of the content, in the middle.
    engine::Handle<LowerBarView> view;
    /// The connection as `checkConnection` last found it; the phone reads it.
    bool isOnline = false;
    /// What the store button opens in the room shown.
    StoreId storeGoal = StoreId::Food;

    /// Builds the bar in `parent`; the constructor does it once.
    void createView(engine::Group& parent);
    /// Switches the light through the stats service, which tells the home.
    void setLightPos(int pos);
    /// The unread mail: hidden at 0, "+9" above 9.
    void updateViewWithMessagesNum(int count);
    void checkConnection();
    /// The room dots show `room` and take the shadow colour of its wallpaper.
    void updateDotsColor(int room);
    /// The tools of `room` (1 hall, 2 kitchen, 3 bathroom, 4 bedroom); the selector starts at its first item.
    void updateRoom(int room);
    /// A market or stock window closed: only in the kitchen and the bathroom, the selector shows `product`,
    /// or reloads its stock without one.
    void updateLowerBar(std::optional<ProductId> product = std::nullopt);

    /// The wallpaper theme of `room`; the starter one when the slot holds no wallpaper of that room.
    std::string wallpaperTheme(int room) const;

    // What the buttons do.
    void pressStore();
    void pressFoodStock();
    void pressPotionsStock();
    void pressWardrobe();
    void pressPhone();
    void pressPad();

    LowerBarNeeds& needs() { return needs_; }
    LowerBarSelectorBuilder& selectorBuilder() { return selectorBuilder_; }
    /// The room whose tools are shown; 0 before the first `updateRoom`.
    int room() const { return room_; }

private:
    void slide(engine::Group& item, float toY, bool up, engine::TweenHandle& handle);

    LowerBarNeeds needs_;
    LowerBarSelectorBuilder selectorBuilder_;
    engine::TweenHandle spongeTweener;
    engine::TweenHandle cameraTweener;
    int room_ = 0;
};

} // namespace game
