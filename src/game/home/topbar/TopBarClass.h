// The module that owns the top bar: one view at a time, built by the screen that shows it. It lives for the
// run, so that a coin still flying when its screen goes is paid all the same.
#pragma once

#include "engine/display/Group.h"
#include "game/core/ClassManager.h"
#include "game/core/Module.h"

#include <cstdint>

namespace game {

class TopBarView;

class TopBarClass : public Module, public engine::Owner {
public:
    /// How long a coin flies from where it was earned into the balance.
    static constexpr engine::Duration kCoinFlight = std::chrono::milliseconds(500);

    explicit TopBarClass(ClassManager& classes);

    /// Removes the view there is and builds a new one on top of `parent`, folded, at its place.
    TopBarView& createView(engine::Group& parent);
    /// The view built last, while it is on screen.
    TopBarView* view() const;

    /// Pays `amount` once the coin launched now lands, whatever happens to the screen meanwhile.
    void creditOnLanding(std::int64_t amount);

private:
    ClassManager& classes_;
    engine::Handle<TopBarView> view_;
};

} // namespace game
