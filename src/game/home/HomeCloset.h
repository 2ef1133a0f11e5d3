// What the home asks of the closet, the stage in which the kid tries clothes on. The home reaches it only
// through this, and goes without it while none is plugged into the run.
#pragma once

#include "engine/display/Group.h"
#include "game/data/Catalog.h"

namespace game {

/// The closet stage in which the kid tries clothes on.
class HomeCloset {
public:
    virtual ~HomeCloset() = default;

    virtual engine::Group& createView(engine::Group& parent) = 0;
    /// Opens on the category of a clothes product.
    virtual void loadContentInView(const CatalogRow& product) = 0;
    virtual void removeCloset() = 0;
};

} // namespace game
