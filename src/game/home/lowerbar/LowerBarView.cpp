/*
 * Builds the lower bar's display tree once, from the constructor, and redraws parts of it on
 * request. Creation order is drawing order, so the sponge and camera groups come before the bar
 * picture that covers them. Button presses go to the controller, while sponge drags and camera
 * taps go straight to the scene found at build time, which may be null. The phone, camera and
 * sponge take the same path: find the equipped row, then draw it. A reload replaces their display
 * objects, so reach them through the handles and keep no references.
 */
#include "game/home/lowerbar/LowerBarView.h"

#include "game/data/DatabaseBuilder.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/home/lowerbar/LowerBarController.h"
#include "game/services/ItemController.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr engine::Size kBar{384, 75};
// Half of kBar's height, so the bar's lower side meets the edge it is placed from. Change the two
// together.
constexpr float kBarAboveBottom = 37.5f;
constexpr engine::Size kStockIcon{59, 71};
constexpr engine::Size kStoreIcon{66, 71};
constexpr engine::Size kPad{87, 56};
constexpr engine::Size kBulb{80, 80};
constexpr float kBulbY = -10;
constexpr float kBulbRaisedY = -50;
constexpr float kSelectorY = 3;
constexpr float kDotSize = 10;
constexpr float kCurrentDotSize = 7;
constexpr float kDotGap = 20;

constexpr engine::Point kPhone{3, -5};
constexpr float kPhoneSize = 71;
constexpr float kPhoneShadowX = 2;
constexpr const char* kPhoneShadow = "assets/graphics/shop/items/houseStuff/phones/mobile_shadow.png";
constexpr engine::Point kBadge{30, -32};
constexpr float kBadgeSize = 26;
constexpr float kBadgeFontSize = 12;
constexpr float kCameraSize = 64;
constexpr float kCameraAboveMiddle = 76;
constexpr float kSpongeSize = 100;

// The missions icon stands below the top bar, at the left edge of the content.
constexpr engine::Point kMissionsIcon{34, 96};

// The light bulb's lock and its little jump after a switch.
constexpr auto kBulbLock = 2000ms;
// The rise starts at 1600 ms and takes 300 ms, so the lock ends at 1900 ms, just as the bulb is up
// and may drop.
constexpr auto kToggleLock = 1900ms;
constexpr auto kBulbRiseDelay = 1600ms;
constexpr auto kBulbRise = 300ms;
constexpr auto kBulbDrop = 500ms;

constexpr auto kSpongeGrow = 500ms;
constexpr auto kSpongeBack = 200ms;

/// The catalog row of what `slot` holds, or of the slot's starter item when it holds nothing we can draw.
std::optional<CatalogRow> equippedItem(const LowerBarNeeds& needs, EquipSlot slot) {
    auto row = needs.items.getProductPropertiesByID(needs.data.productsEquiped[slot]);
    // The slot check matters because an id can name a product of another part: a sponge's row in
    // the phone slot falls through to the starter.
    if (row && row->unique_part == slot)
        return row;
    if (const auto starter = starterItem(slot))
        return needs.items.getProductPropertiesByDescription(*starter);
    // Without a starter either, callers draw no item; the phone still gets its shadow and its tap.
    return std::nullopt;
}

/// A house item's picture: one image, or a base with its colour frame above.
void addHouseItem(LowerBarNeeds& needs, engine::Group& parent, const CatalogRow& row, float size,
                  bool tintSingleImage) {
    auto& sheets = needs.kit.sheets();
    const std::string folder = "assets/graphics/shop/items/" + row.img_folder + "/";
    engine::Image* tinted = nullptr;
    // An empty file name counts as no file, so the row is drawn from its two-part folder.
    if (row.img_file && !row.img_file->empty()) {
        auto& image = parent.add<engine::Image>(sheets.picture(folder + *row.img_file + ".png"), size, size);
        // A single picture keeps its own colours unless the caller asks for tinting. The sponge
        // asks; the phone and the camera do not.
        if (tintSingleImage)
            tinted = &image;
    } else {
        parent.add<engine::Image>(sheets.picture(folder + "base.png"), size, size);
        tinted = &parent.add<engine::Image>(sheets.picture(folder + "frame.png"), size, size);
    }
    // Only the frame of a two-part item is coloured, never its base. A row without a colour leaves
    // the pictures as they are.
    if (tinted && row.color)
        applyItemColor(*tinted, ColorList::itemColor(row.color->name));
}

} // namespace

LowerBarView::LowerBarView(engine::Runtime& runtime, LowerBarController& controller)
    : Group(runtime), controller_(controller), needs_(controller.needs()) {
    build();
}

void LowerBarView::build() {
    const auto& screen = needs_.screen;
    auto& sheets = needs_.kit.sheets();
    // Must come before the missions group is placed, since that reads this view's y.
    setPosition(screen.middleX, screen.top - kBarAboveBottom);

    spongeGroup = add<engine::Group>();
    cameraGroup = add<engine::Group>();

    navigatorGroup = add<engine::Group>();
    navigatorGroup->y = kDotsY;
    dotsGroup = navigatorGroup->add<engine::Group>();
    for (int i = 0; i < 4; ++i) {
        dots[i] = dotsGroup->add<engine::Image>(sheets.frame("globalatlas", "nav_dot"), kDotSize, kDotSize);
        // Centres the four dots: x is -30, -10, 10 and 30.
        dots[i]->x = (float(i + 1) - 2.5f) * kDotGap;
    }
    dot = navigatorGroup->add<engine::Image>(sheets.frame("globalatlas", "nav_dot"), kCurrentDotSize,
                                             kCurrentDotSize);
    // The current-room dot starts over the first dot, at -30.
    dot->x = -1.5f * kDotGap;

    barImage =
        add<engine::Image>(sheets.frame("homesocialcommonatlas", "bottom_bar"), kBar.width, kBar.height);
    storeButton = newIconButton("store", kStoreIcon, kRightSlot, [this] { controller_.pressStore(); });

    missionsGroup = add<engine::Group>();
    // Turns a screen position into one relative to the bar by taking off the bar's own. With the
    // bar at y 442.5, the icon's y is 96 - 442.5 = -346.5.
    missionsGroup->setPosition(kMissionsIcon.x - screen.middleX, kMissionsIcon.y - y);

    socialAlertsGroup = add<engine::Group>();
    socialAlertsGroup->x = kLeftSlot;
    socialAlertsNumberGroup = socialAlertsGroup->add<engine::Group>();
    socialAlertsNumberGroup->setPosition(kBadge.x, kBadge.y);
    socialAlertsNumberGroup->add<engine::Image>(sheets.frame("globalatlas", "badge"), kBadgeSize, kBadgeSize);
    numMessagesLabel = needs_.kit.newBitmapText(
        *socialAlertsNumberGroup,
        {.font = "ZibuRegular", .fontSize = kBadgeFontSize, .width = kBadgeSize, .text = "0"});
    const auto badgeText = ColorList::badgeTextColor;
    numMessagesLabel->setFillColor(badgeText.r, badgeText.g, badgeText.b);
    socialAlertsNumberGroup->isVisible = false;
    // The badge group has to exist by now, because loadPhoneImage puts it back on top of the
    // phone.
    loadPhoneImage();

    playButton = newIconButton("pad", kPad, 0, [this] { controller_.pressPad(); });
    // This button, the next two and the phone share the left slot, and none of them is hidden
    // here.
    fridgeButton = newIconButton("icon2", kStockIcon, kLeftSlot, [this] { controller_.pressFoodStock(); });
    bathroomWardrobeButton =
        newIconButton("icon3", kStockIcon, kLeftSlot, [this] { controller_.pressPotionsStock(); });
    wardrobeButton = newIconButton("icon4", kStockIcon, kLeftSlot, [this] { controller_.pressWardrobe(); });

    loadCamera();
    loadSpongeImage();
    createLightBulb();

    selector = controller_.selectorBuilder().createSelector(*this);
    selector->y = kSelectorY;

    // The hook is optional. A null scene only means that camera taps and sponge drags are reported
    // to nobody.
    scene_ = needs_.hooks.scene ? needs_.hooks.scene() : nullptr;
}

KitButton& LowerBarView::newIconButton(std::string_view frame, engine::Size size, float atX,
                                       std::function<void()> press) {
    auto& button = needs_.kit.buttons().newEmptyButton(*this);
    button.add<engine::Image>(needs_.kit.sheets().frame("playsceneatlas", frame), size.width, size.height);
    button.x = atX;
    button.nowTap = [press = std::move(press)](KitButton&) { press(); };
    return button;
}

void LowerBarView::createLightBulb() {
    auto& sheets = needs_.kit.sheets();
    auto& bulb = add<LightBulbButton>(needs_.kit.buttons());
    bulb.y = kBulbY;
    bulb.add<engine::Image>(sheets.frame("playsceneatlas", "light_off"), kBulb.width, kBulb.height);
    bulb.lightOn =
        bulb.add<engine::Image>(sheets.frame("playsceneatlas", "light_on"), kBulb.width, kBulb.height);
    // Any stored value but 0 counts as on. The lit picture lies above the dark one, so its alpha
    // of 1 or 0 is all that changes between the states.
    bulb.isOn = needs_.data.userStats.lightPos == 0 ? 0 : 1;
    bulb.lightOn->alpha = float(bulb.isOn);
    bulb.restoreOnTap = false;
    // Two locks work together. The button's own lasts 2000 ms and the one in toggleLight 1900 ms,
    // so the shorter has ended by the time the button takes taps again.
    bulb.nowTap = [this](KitButton& pressed) {
        pressed.deactivate();
        engine::Handle<KitButton> held(pressed);
        pressed.after(kBulbLock, [held] {
            if (held)
                held->activate();
        });
        toggleLight();
    };
    lightBulbButton = bulb;
}

void LowerBarView::toggleLight() {
    LightBulbButton& bulb = *lightBulbButton;
    // Guards the calls that do not pass through the button and so miss its lock.
    if (!bulb.isActive)
        return;
    bulb.isActive = false;
    bulb.isOn = bulb.isOn == 1 ? 0 : 1;
    controller_.setLightPos(bulb.isOn);
    bulb.lightOn->alpha = float(bulb.isOn);
    bulb.tween({.y = kBulbRaisedY}, kBulbRise, {.ease = engine::Ease::OutExpo, .delay = kBulbRiseDelay});
    // Lock and drop share one timer: the bulb is switchable again while it still falls, until
    // about 2400 ms after the switch.
    bulb.after(kToggleLock, [&bulb] {
        bulb.isActive = true;
        bulb.tween({.y = kBulbY}, kBulbDrop, engine::Ease::OutBounce);
    });
}

void LowerBarView::loadPhoneImage() {
    // The handle is empty on the first call, from build.
    if (socialButtonImg)
        socialButtonImg->removeSelf();
    auto& phone = needs_.kit.buttons().newEmptyButton(*socialAlertsGroup);
    phone.setPosition(kPhone.x, kPhone.y);
    phone.overrideSound.reset();
    phone.add<engine::Image>(needs_.kit.sheets().picture(kPhoneShadow), kPhoneSize, kPhoneSize).x =
        kPhoneShadowX;
    if (const auto row = equippedItem(needs_, EquipSlot::Phone))
        addHouseItem(needs_, phone, *row, kPhoneSize, false);
    phone.nowTap = [this](KitButton&) { controller_.pressPhone(); };
    socialButtonImg = phone;
    // Inserting the badge again moves it above the phone just added, which would otherwise cover
    // it.
    socialAlertsGroup->insert(*socialAlertsNumberGroup);
}

void LowerBarView::loadCamera() {
    cameraGroup->removeChildren();
    auto& group = cameraGroup->add<engine::Group>();
    if (const auto row = equippedItem(needs_, EquipSlot::Camera))
        addHouseItem(needs_, group, *row, kCameraSize, false);
    const bool inHall = needs_.data.actualRoom == 1;
    // In the hall, room 1, the y is counted from the bar up past the screen's middle: with middleY
    // 240 it is -240 + 76 = -164.
    group.setPosition(kCameraX, inHall ? -needs_.screen.middleY + kCameraAboveMiddle : 0);
    // Outside the hall the camera waits inside the bar, out of reach.
    group.isVisible = inHall;
    group.onTap([this](const engine::Tap&) {
        if (scene_)
            scene_->takePhoto();
        return true;
    });
    camera = group;
}

void LowerBarView::loadSpongeImage() {
    spongeGroup->removeChildren();
    sponge = createSpongeInView();
}

engine::Group& LowerBarView::createSpongeInView() {
    auto& held = spongeGroup->add<engine::Group>();
    if (const auto row = equippedItem(needs_, EquipSlot::Sponge))
        addHouseItem(needs_, held, *row, kSpongeSize, true);
    held.setScale(kSpongeRestScale);
    const bool inBathroom = needs_.data.actualRoom == 3;
    // In the bathroom, room 3, the sponge stands at its rest place; elsewhere it is hidden at the
    // bar's height.
    held.setPosition(kSpongeRest.x, inBathroom ? kSpongeRest.y : 0);
    held.isVisible = inBathroom;
    held.onTouch([this, &held](const engine::Touch& touch) { return onSpongeTouch(held, touch); });
    return held;
}

bool LowerBarView::onSpongeTouch(engine::Group& held, const engine::Touch& touch) {
    auto& input = needs_.runtime.input();
    // Measured in the parent group, the space of held.x and held.y, so the sponge's changing scale
    // does not distort the drag.
    const engine::Point at = spongeGroup->toLocal(touch.at);
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        // Focus keeps this finger's touch with the sponge when it slides off the picture. It is
        // given back below with the same touch id.
        input.setFocus(&held, touch.id);
        // Stops a slide back still under way, which would pull against the finger.
        held.cancelTweens();
        spongeMoves_ = 0;
        spongeFinger_ = at;
        held.tween({.scale = 1}, kSpongeGrow, engine::Ease::OutExpo);
        break;
    case engine::TouchPhase::Moved:
        // Moves by the finger's step since the last event, so the sponge does not jump to centre
        // itself under the finger.
        held.x += at.x - spongeFinger_.x;
        held.y += at.y - spongeFinger_.y;
        spongeFinger_ = at;
        // The scene hears the new position and the number of moves before this one: 0 on the first
        // move of a drag, then 1, 2 and so on.
        if (scene_)
            scene_->startUsingSponge(held.x, held.y, spongeMoves_);
        ++spongeMoves_;
        break;
    case engine::TouchPhase::Ended:
    // A cancelled touch ends like a lifted finger; otherwise the focus would stay taken and the
    // scene would not hear the end.
    case engine::TouchPhase::Cancelled:
        held.cancelTweens();
        held.tween({.x = kSpongeRest.x, .y = kSpongeRest.y, .scale = kSpongeRestScale}, kSpongeBack,
                   engine::Ease::OutExpo);
        spongeMoves_ = 0;
        input.setFocus(nullptr, touch.id);
        if (scene_)
            scene_->endUsingSponge();
        break;
    }
    return true;
}

} // namespace game
