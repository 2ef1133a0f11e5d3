// What the home scene asks of the widgets it builds around the pet: the lower action bar, the top bar,
// the missions and the closet. The home makes each of them anew at every entry and talks to them only
// through these, so a widget that is not plugged into the run is simply left out of the home.
#pragma once

#include "engine/display/Group.h"
#include "game/core/GlobalData.h"

#include <optional>
#include <vector>

namespace game {

/// The action bar along the bottom, with the room dots, the room's tools and the missions icon.
class HomeLowerBar {
public:
    virtual ~HomeLowerBar() = default;

    /// Builds the bar into `parent`; the missions icon comes with it.
    virtual engine::Group& createView(engine::Group& parent) = 0;
    virtual engine::Group* view() const = 0;
    /// The tools of a room, 1 to 4.
    virtual void updateRoom(int room) = 0;
    /// The dots mark a room and take the shadow colour of its wallpaper.
    virtual void updateDotsColor(int room) = 0;
    /// The unread-mail badge: hidden at 0, "+9" above 9.
    virtual void updateViewWithMessagesNum(int count) = 0;
    /// Dims the phone and hides the badge while offline.
    virtual void checkConnection() = 0;
    /// The light bulb's switch; it ignores calls within its own lock.
    virtual void toggleLight() = 0;
    /// The consumable selector shows that product, or reloads its stock without one; nothing in rooms
    /// without a selector.
    virtual void updateSelector(std::optional<ProductId> product) = 0;
    /// The equipped phone, sponge or camera is drawn again.
    virtual void loadPhoneImage() = 0;
    virtual void loadSpongeImage() = 0;
    virtual void loadCamera() = 0;
    /// The camera group and the missions icon, out of the photo or back.
    virtual void setCameraShown(bool shown) = 0;
    /// What fades while the pet grows: the camera group, the sponge group, the room dots and the missions
    /// icon.
    virtual std::vector<engine::Node*> growthFaders() = 0;
    /// The missions icon stops its animation while the light is off.
    virtual void stopMissionsAnimation() = 0;
    /// The bar's y at rest.
    virtual float restingY() const = 0;
};

/// The bar along the top with the money and the five needs.
class HomeTopBar {
public:
    virtual ~HomeTopBar() = default;

    virtual engine::Group& createView(engine::Group& parent) = 0;
    virtual engine::Group* view() const = 0;
    /// The five need bars are drawn again.
    virtual void updateView() = 0;
    /// The money is shown again, with a bump when coins were gained.
    virtual void updateMoney(bool gained) = 0;
    /// A coin flies from a point of the scene to the money, which then takes `amount`.
    virtual void newFloatingCoinFromPosXAndPosY(int amount, float x, float y) = 0;
    /// The bar's y at rest.
    virtual float restingY() const = 0;
};

/// The missions' part in the home: the board's data and the icon's life.
class HomeMissions {
public:
    virtual ~HomeMissions() = default;

    virtual void loadDatabaseData() = 0;
    virtual void getActiveMissions() = 0;
    virtual void cleanIcon() = 0;
};

/// The closet stage in which the kid tries clothes on.
class HomeCloset {
public:
    virtual ~HomeCloset() = default;

    virtual engine::Group& createView(engine::Group& parent) = 0;
    /// Opens on the category of a clothes product.
    virtual void loadContentInView(ProductId product) = 0;
    virtual void removeCloset() = 0;
};

} // namespace game
