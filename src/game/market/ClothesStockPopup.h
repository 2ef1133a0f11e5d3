// The kid's wardrobe: the clothes part of the market's category tree, showing only what the player owns,
// page by page. The player puts owned garments on or takes them off without coins, and the pet under the
// window changes at each tap.
#pragma once

#include "game/gui/BitmapText.h"
#include "game/market/PagedWindow.h"
#include "game/market/StockButton.h"

#include <memory>
#include <vector>

namespace game {

class ClothesStockPopup : public PagedWindow {
public:
    explicit ClothesStockPopup(ClassManager& classes);
    static std::unique_ptr<ClothesStockPopup> newWindow(ClassManager& classes);

    /// The slots that the root's unequip row empties, in order; the body colour and the hat stay.
    static constexpr std::array kRemovableSlots{EquipSlot::Wing,    EquipSlot::Antenna, EquipSlot::Ear,
                                                EquipSlot::Sticker, EquipSlot::Glass,   EquipSlot::Tale,
                                                EquipSlot::Belly};

    /// Every owned garment, read when the window opened.
    std::vector<CatalogRow> productsOwned;
    /// The unequip row of the category page last built.
    engine::Handle<StockCategoryRow> unequipButton;

    void loadButtons() override;
    void backStep() override;
    void updateLowerBar() override;

    /// Whether an entry of a category page leads to something owned.
    bool leadsToOwned(std::string_view subcategoryName) const;
    /// Tells the home to dress the kid as equipped now.
    void dressThePet() const;

    engine::Group* lowerNavigationGroup = nullptr;
    BitmapText* marketLabel = nullptr;
    engine::Image* backCategoryButton = nullptr;

private:
    void setLabel(std::string_view pageId);
};

} // namespace game
