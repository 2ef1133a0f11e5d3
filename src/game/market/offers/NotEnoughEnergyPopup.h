// The offer that comes when the pet is too tired to play: an energy potion for coins, paid and drunk as
// soon as the window has closed.
#pragma once

#include "game/market/offers/OfferNeeds.h"

#include <memory>
#include <optional>

namespace game {

class NotEnoughEnergyWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    std::optional<CatalogRow> potion;
    engine::Handle<engine::Group> imageGroup;
    engine::Handle<TwoLayerLabel> titleGroup;
    engine::Handle<engine::Group> infoGroup;
    engine::Handle<BitmapText> infoText;
    engine::Handle<engine::Group> buyButtonGroup;
    /// Set once the potion's price was found affordable.
    bool bought = false;
};

class NotEnoughEnergyPopup {
public:
    static constexpr float kSize = 180;
    static constexpr std::string_view kPotion = "potion_energy_60";
    static std::unique_ptr<NotEnoughEnergyWindow> newWindow(const OfferNeeds& needs);
};

} // namespace game
