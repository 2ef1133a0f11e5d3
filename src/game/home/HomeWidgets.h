// What the home scene asks of the missions, which live in another part of the game. The home talks to them
// only through this, so missions that are not plugged into the run are left out of the home.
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

} // namespace game
