// What the lower bar draws: the bar along the bottom with its store button, the room's tools (the phone
// with its mail badge, the minigame pad, the stock buttons, the light bulb, the selector), the camera and
// the sponge that rise out of it in their rooms, the room dots above it and a place for the missions icon.
// The phone, camera and sponge are drawn from the products equipped in their slots.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/gui/BitmapText.h"
#include "game/gui/kit/KitButton.h"
#include "game/home/lowerbar/LowerBarNeeds.h"
#include "game/home/lowerbar/LowerBarSelectorBuilder.h"

#include <array>

namespace game {

class LowerBarController;

/// The bedroom's light switch: two pictures, and a lock that lets it switch once every 2 seconds.
class LightBulbButton : public KitButton {
public:
    using KitButton::KitButton;
    /// 1 while the light is on.
    int isOn = 1;
    bool isActive = true;
    engine::Handle<engine::Image> lightOn;
};

class LowerBarView : public engine::Group {
public:
    // The three slots on the bar, and where the room dots and the selector stand.
    static constexpr float kLeftSlot = -118;
    static constexpr float kRightSlot = 118;
    static constexpr float kDotsY = -54;
    static constexpr engine::Point kSpongeRest{-90, -80};
    static constexpr float kCameraX = 110;
    static constexpr float kSpongeRestScale = 0.8f;

    LowerBarView(engine::Runtime& runtime, LowerBarController& controller);

    // From the bottom up.
    engine::Handle<engine::Group> spongeGroup;
    engine::Handle<engine::Group> sponge;
    engine::Handle<engine::Group> cameraGroup;
    engine::Handle<engine::Group> camera;
    engine::Handle<engine::Group> navigatorGroup;
    engine::Handle<engine::Group> dotsGroup;
    std::array<engine::Handle<engine::Image>, 4> dots;
    engine::Handle<engine::Image> dot;
    engine::Handle<engine::Image> barImage;
    engine::Handle<KitButton> storeButton;
    /// The home puts the missions icon here, near the screen's top left corner.
    engine::Handle<engine::Group> missionsGroup;
    engine::Handle<engine::Group> socialAlertsGroup;
    engine::Handle<KitButton> socialButtonImg;
    engine::Handle<engine::Group> socialAlertsNumberGroup;
    engine::Handle<BitmapText> numMessagesLabel;
    engine::Handle<KitButton> playButton;
    engine::Handle<KitButton> fridgeButton;
    engine::Handle<KitButton> bathroomWardrobeButton;
    engine::Handle<KitButton> wardrobeButton;
    engine::Handle<LightBulbButton> lightBulbButton;
    engine::Handle<LowerBarSelector> selector;

    /// Draw the equipped item again, after an equipment change.
    void loadPhoneImage();
    void loadSpongeImage();
    void loadCamera();
    /// Switches the light, unless the bulb switched it less than 1.9 s ago. The home's dark overlay calls
    /// this too.
    void toggleLight();

private:
    void build();
    KitButton& newIconButton(std::string_view frame, engine::Size size, float x, std::function<void()> press);
    void createLightBulb();
    engine::Group& createSpongeInView();
    bool onSpongeTouch(engine::Group& held, const engine::Touch& touch);

    LowerBarController& controller_;
    LowerBarNeeds& needs_;
    /// The scene that hears the sponge and the camera: the one current when the bar was built.
    GameScene* scene_ = nullptr;
    int spongeMoves_ = 0;
    engine::Point spongeFinger_;
};

} // namespace game
