// The rows of the wardrobe's pages. A category row opens a slot or a model; the row at the head of every
// category page takes off what its slot holds (on the root, every removable garment at once) and shows a
// tick while the slot is empty; a product row puts an owned garment on, with a tick while it is worn.
#pragma once

#include "game/core/ClassManager.h"
#include "game/data/Catalog.h"
#include "game/gui/BitmapText.h"
#include "game/gui/TwoLayerLabel.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/gui/kit/KitButton.h"

#include <optional>
#include <string>

namespace game {

class ClothesStockPopup;

/// An entry of a wardrobe category page: a copy of a tree entry, or the row that takes a slot off.
struct StockEntry {
    std::string subcategoryName;
    std::string imgFile;
    bool isUnequipButton = false;
    bool isUnequipAllButton = false;
    /// The slot the unequip row empties: the page's id.
    std::string unique_part;
    bool hidden = false;
};

/// A row of a category page: a category, or the unequip row.
class StockCategoryRow : public KitButton {
public:
    StockCategoryRow(engine::Runtime& runtime, ClassManager& classes, ClothesStockPopup& window,
                     const StockEntry& entry);

    StockEntry properties;
    MarketButtonFrame& bg;
    engine::Image& icon;
    BitmapText& textLabel;
    engine::Image* arrowImg = nullptr;
    /// The unequip row's tick, shown while its slot is empty.
    engine::Image* unequipedImg = nullptr;

    void onTapCategory();
    void onTapUnequip();
    /// The unequip row hides its tick once its slot holds something.
    void updateUnequipButton();
    void tapAnimation();

private:
    std::optional<EquipSlot> slot() const;

    ClassManager& classes_;
    ClothesStockPopup& window_;
    engine::TweenHandle bounce_;
};

/// An owned garment on a model's or the body colours' page.
class StockProductRow : public KitButton {
public:
    StockProductRow(engine::Runtime& runtime, ClassManager& classes, ClothesStockPopup& window,
                    const CatalogRow& product);

    CatalogRow properties;
    bool isEquiped = false;
    MarketButtonFrame& bg;
    engine::Image& base;
    engine::Image& frame;
    TwoLayerLabel& titleGroup;
    engine::Group& equipGroup;
    engine::Image& equipedIcon;

    /// Shows the tick while the garment is worn, the equip tag otherwise.
    void update();
    void onTapEquipable();

private:
    ClassManager& classes_;
    ClothesStockPopup& window_;
};

} // namespace game
