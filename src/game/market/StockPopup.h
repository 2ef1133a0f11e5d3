// The owned food or potions: a grid of square cells, one for each product the player has, with the number
// of units left. Tapping a cell closes the window and hands that product to the home's selector, ready to
// be dragged onto the pet; the last cell, "+", opens the market of the same store. A grid of six rows or
// more can be dragged.
#pragma once

#include "game/core/ClassManager.h"
#include "game/data/Catalog.h"
#include "game/gui/BitmapText.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/services/ItemController.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

/// A cell of an owned product.
class StockCell : public engine::Group {
public:
    StockCell(engine::Runtime& runtime, ClassManager& classes, const StockRow& owned,
              const CatalogRow& product);

    ProductId product_id = 0;
    std::string product_name;
    engine::Image& frame;
    engine::Image& picture;
    engine::Group& numberBadgeGroup;
    engine::Image& badge;
    BitmapText& amountLabel;
};

class StockPopup : public GenericWindow {
public:
    StockPopup(ClassManager& classes, StoreId store);
    static std::unique_ptr<StockPopup> newWindow(ClassManager& classes, std::string_view store);

    /// The badge's text: the amount, or "+9" above 9.
    static std::string amountText(int amount);
    /// Where cell `index` (from 1) stands from the centre of the visible area.
    static engine::Point cellPosition(int index, bool plusCell);

    StoreId stockSelected;
    std::vector<StockRow> itemStock;
    engine::Handle<StockCell> itemSelected;
    engine::Handle<engine::Group> buyMoreButton;
    /// What the plus cell is for, shown only while nothing is owned.
    engine::Handle<engine::Group> emptyNote;

    void loadItems();
    StockCell& loadItemButton(const StockRow& owned);
    bool selectItem(StockCell& cell);
    bool buyMore();
    bool moveContentItems(const engine::Touch& event);

private:
    void addEmptyNote();
    void afterClose();

    ClassManager& classes_;
    /// The market has been asked for once already.
    bool sentToMarket_ = false;
    float previousY_ = 0;
    float lowest_ = 0;
    engine::TweenHandle itemsTweener_;
};

} // namespace game
