// What the home scene asks of the missions and of the closet, which live in other parts of the game. The
// home talks to them only through these, so one that is not plugged into the run is left out of the home.
#pragma once

#include "engine/display/Group.h"
#include "game/core/GlobalData.h"

namespace game {

/// The missions' part in the home: the board's data and the icon's life.
class HomeMissions {
public:
    virtual ~HomeMissions() = default;

    virtual void loadDatabaseData() = 0;
    virtual void getActiveMissions() = 0;
    /// The icon, built into the lower bar's place for it when the bar is built.
    virtual void createIcon(engine::Group& /*parent*/) {}
    /// The icon stops its animation while the light is off.
    virtual void stopIconAnimation() = 0;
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
