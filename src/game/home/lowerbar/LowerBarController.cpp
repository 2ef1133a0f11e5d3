/*
 * Switches the home's bottom bar from room to room and carries out its button presses. updateRoom
 * clears the previous room's tools, shows those of the new one and sets storeGoal, which
 * pressStore later reads to choose a market. The connection state works the same way:
 * checkConnection stores it and pressPhone acts on the stored value. Windows are requested through
 * the hooks, while scenes and overlays are reached through the runtime.
 */
#include "game/home/lowerbar/LowerBarController.h"

#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/core/ClassManager.h"
#include "game/data/DatabaseBuilder.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/popups/PopupTable.h"
#include "game/pet/PlayerController.h"
#include "game/services/ItemController.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <array>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr auto kSlide = 300ms;
constexpr float kCameraAboveMiddle = 76;
constexpr int kClothesLevel = 10;
constexpr int kMostMessagesShown = 9;

constexpr int kHall = 1;
constexpr int kKitchen = 2;
constexpr int kBathroom = 3;
constexpr int kBedroom = 4;

// Indexed by room number minus one, so the order has to follow kHall to kBedroom.
constexpr std::array kWallpaperSlots{EquipSlot::Hall, EquipSlot::Kitchen, EquipSlot::Bathroom,
                                     EquipSlot::Bedroom};

// Hides through alpha and leaves isVisible alone; updateRoom brings a tool back by setting its
// alpha to 1.
void hideTool(engine::Node& tool) {
    tool.alpha = 0;
}

} // namespace

// The isOnline function keeps a reference to the server manager, so the registry's services must
// outlive these needs and their copies.
LowerBarNeeds LowerBarNeeds::from(ClassManager& classes) {
    auto& server = classes.get<ServerManager>();
    return {.runtime = classes.runtime(),
            .data = classes.get<GlobalData>(),
            .kit = classes.get<GUIKit>(),
            .screen = classes.get<CustomFramework>(),
            .items = classes.get<ItemController>(),
            .stats = classes.get<StatsController>(),
            .pet = classes.get<PlayerController>(),
            .sounds = classes.get<SoundManager>(),
            .curtain = classes.get<SceneCurtain>(),
            .hooks = classes.get<GameHooks>(),
            .isOnline = [&server] { return server.getConnectionStatus(); }};
}

LowerBarController::LowerBarController(ClassManager& classes, engine::Group& parent)
    : LowerBarController(LowerBarNeeds::from(classes), parent) {}

// needs_ is declared before selectorBuilder_ and so is filled first; the builder then takes its
// own copy. The view comes last because it is handed this controller.
LowerBarController::LowerBarController(LowerBarNeeds needs, engine::Group& parent)
    : needs_(std::move(needs)), selectorBuilder_(needs_) {
    createView(parent);
}

// The view sits in the parent group and was given a reference to this controller, so it has to
// leave the group when the controller goes. The handle is tested because the view may already be
// gone.
LowerBarController::~LowerBarController() {
    if (view)
        view->removeSelf();
}

void LowerBarController::createView(engine::Group& parent) {
    if (view)
        view->removeSelf();
    view = parent.add<LowerBarView>(*this);
}

void LowerBarController::setLightPos(int pos) {
    needs_.stats.setLightPos(pos);
}

void LowerBarController::updateViewWithMessagesNum(int count) {
    auto& badge = *view->socialAlertsNumberGroup;
    badge.isVisible = count > 0;
    if (count > 0)
        view->numMessagesLabel->setText(count > kMostMessagesShown ? "+9" : std::to_string(count));
}

void LowerBarController::checkConnection() {
    // A missing isOnline function counts as offline.
    isOnline = needs_.isOnline && needs_.isOnline();
    view->socialAlertsGroup->alpha = isOnline ? 1.f : 0.5f;
    view->socialAlertsNumberGroup->alpha = isOnline ? 1.f : 0.f;
}

std::string LowerBarController::wallpaperTheme(int room) const {
    // Rooms outside 1 to 4 are clamped first, so the index stays within 0 to 3.
    const EquipSlot slot = kWallpaperSlots.at(std::clamp(room, kHall, kBedroom) - 1);
    auto row = needs_.items.getProductPropertiesByID(needs_.data.productsEquiped[slot]);
    // The starter wallpaper stands in when the equipped product is unknown, belongs to another
    // slot or has no colour. If that fails too, the theme is empty and updateDotsColor keeps the
    // present colours.
    if (!row || row->unique_part != slot || !row->color)
        if (const auto starter = starterItem(slot))
            row = needs_.items.getProductPropertiesByDescription(*starter);
    return row && row->color ? row->color->name : std::string();
}

void LowerBarController::updateDotsColor(int room) {
    room = std::clamp(room, kHall, kBedroom);
    // Spaces the marker 20 points a room around the centre: rooms 1 to 4 give -30, -10, 10 and 30.
    view->dot->x = (float(room) - 2.5f) * 20;
    const std::string theme = wallpaperTheme(room);
    if (theme.empty())
        return;
    const auto shadow = ColorList::wallpaperColor(theme).shadow;
    for (auto& dot : view->dots)
        dot->setFillColor(shadow.r, shadow.g, shadow.b);
}

// Going up, the item is made visible before it moves to toY. Going down, it returns to y 0 and is
// hidden only once the tween has ended, so the movement can be seen.
void LowerBarController::slide(engine::Group& item, float toY, bool up, engine::TweenHandle& handle) {
    if (up) {
        item.isVisible = true;
        handle = item.tween({.y = toY}, kSlide, engine::Ease::OutBack);
        return;
    }
    // The callback holds a handle instead of the reference, because the item may be removed before
    // the slide ends.
    engine::Handle<engine::Group> held(item);
    handle = item.tween({.y = 0}, kSlide, engine::Ease::InBack).then([held] {
        if (held)
            held->isVisible = false;
    });
}

void LowerBarController::updateRoom(int room) {
    room = std::clamp(room, kHall, kBedroom);
    room_ = room;
    LowerBarView& bar = *view;
    // Slides still running from the last room are cancelled before new ones start, so two tweens
    // don't pull the same tool towards different heights.
    spongeTweener.cancel();
    cameraTweener.cancel();
    bar.socialAlertsGroup->isVisible = false;
    bar.selector->isVisible = false;
    for (engine::Node* tool : std::initializer_list<engine::Node*>{
             bar.playButton.get(), bar.fridgeButton.get(), bar.bathroomWardrobeButton.get(),
             bar.wardrobeButton.get(), bar.lightBulbButton.get()})
        hideTool(*tool);

    // Negative y is up. With a middleY of 240 the camera rises to -164.
    const float cameraUp = -needs_.screen.middleY + kCameraAboveMiddle;
    slide(*bar.camera, cameraUp, room == kHall, cameraTweener);
    slide(*bar.sponge, LowerBarView::kSpongeRest.y, room == kBathroom, spongeTweener);

    switch (room) {
    case kHall:
        bar.socialAlertsGroup->isVisible = true;
        bar.playButton->alpha = 1;
        storeGoal = StoreId::HouseStuff;
        break;
    case kKitchen:
    case kBathroom: {
        const bool kitchen = room == kKitchen;
        (kitchen ? *bar.fridgeButton : *bar.bathroomWardrobeButton).alpha = 1;
        storeGoal = kitchen ? StoreId::Food : StoreId::Potions;
        auto& selector = *bar.selector;
        selector.isVisible = true;
        // Category and place are set before updateSelector, which reads the stock of that category
        // and loads the item at that place.
        selector.actualCategory = storeGoal;
        selector.actualItem = 1;
        selector.updateSelector();
        break;
    }
    default:
        bar.wardrobeButton->alpha = 1;
        bar.lightBulbButton->alpha = 1;
        storeGoal = StoreId::Clothes;
        break;
    }
}

void LowerBarController::updateLowerBar(std::optional<ProductId> product) {
    auto& selector = *view->selector;
    // room_ is checked as well as visibility, so a window closed in the hall or the bedroom
    // changes nothing here.
    if (!selector.isVisible || (room_ != kKitchen && room_ != kBathroom))
        return;
    if (product) {
        // The stock is read again first, because loadItemInSelector looks the product up in
        // itemStock to set the place the arrows continue from.
        selector.itemStock = needs_.items.getConsumiblesOwnedByStore(selector.actualCategory);
        selector.loadItemInSelector(*product);
    } else {
        selector.updateSelector();
    }
}

void LowerBarController::pressStore() {
    switch (storeGoal) {
    case StoreId::Food: openPopup(needs_.hooks, popups::showFoodMarket); break;
    case StoreId::Potions: openPopup(needs_.hooks, popups::showPotionsMarket); break;
    case StoreId::HouseStuff: openPopup(needs_.hooks, popups::showHouseStuffMarket); break;
    case StoreId::Clothes:
        // Level 9 gets the notice and level 10 the market; pressWardrobe applies the same limit.
        if (needs_.data.userData.expLevel < kClothesLevel)
            openPopup(needs_.hooks, popups::needLevel10);
        else
            openPopup(needs_.hooks, popups::showClothesMarket);
        break;
    }
}

void LowerBarController::pressFoodStock() {
    openPopup(needs_.hooks, popups::showFoodStock);
}

void LowerBarController::pressPotionsStock() {
    openPopup(needs_.hooks, popups::showPotionsStock);
}

void LowerBarController::pressWardrobe() {
    if (needs_.data.userData.expLevel < kClothesLevel)
        openPopup(needs_.hooks, popups::needLevel10);
    else
        openPopup(needs_.hooks, popups::showClothesStock);
}

void LowerBarController::pressPhone() {
    // Uses the result of the last checkConnection and makes no new check, so it is only as fresh
    // as that call.
    if (!isOnline) {
        openPopup(needs_.hooks, popups::noInternet);
        return;
    }
    auto& scenes = needs_.runtime.scenes();
    // A home set up alone, without the friends scene, has nowhere to send the phone.
    if (!scenes.has(kSocialScene))
        return;
    needs_.sounds.playSound("entersocial");
    // The scene change is passed to the curtain as a callback, not made here directly.
    needs_.curtain.showCurtain([&scenes] { scenes.gotoScene(kSocialScene); });
}

void LowerBarController::pressPad() {
    auto& scenes = needs_.runtime.scenes();
    // Likewise the pad, in a home built without the minigame chooser.
    if (scenes.has(kMiniGamesOverlay))
        scenes.showOverlay(kMiniGamesOverlay);
}

} // namespace game
