#include "game/home/topbar/TopBarClass.h"

#include "game/home/topbar/TopBarView.h"
#include "game/services/StatsController.h"

namespace game {

TopBarClass::TopBarClass(ClassManager& classes) : Owner(classes.runtime()), classes_(classes) {}

TopBarView& TopBarClass::createView(engine::Group& parent) {
    if (auto* old = view_.get())
        old->removeSelf();
    auto& view = parent.add<TopBarView>(classes_, *this);
    view_ = view;
    return view.init();
}

TopBarView* TopBarClass::view() const {
    return view_.get();
}

void TopBarClass::creditOnLanding(std::int64_t amount) {
    // The money lands with the coin; the scene then shows it through its updateMoney.
    after(kCoinFlight, [this, amount] { classes_.get<StatsController>().addDeltaToMoney(amount); });
}

} // namespace game
