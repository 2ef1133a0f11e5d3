// The consumable selector in the middle of the lower bar: one owned food (kitchen) or potion (bathroom) at a
// time, two arrows to browse the stock, and the shown item, which the player drags up onto the pet to feed
// it. A meal the pet takes counts once, when the item has faded, whatever the player taps meanwhile.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/data/Catalog.h"
#include "game/home/lowerbar/LowerBarNeeds.h"
#include "game/services/ItemController.h"

#include <optional>
#include <vector>

namespace game {

class LowerBarSelector;
class LowerBarSelectorBuilder;

/// The dragged consumable: its picture, its catalog row and the state of the drag.
class SelectorItem : public engine::Image {
public:
    SelectorItem(engine::Runtime& runtime, const engine::Picture& picture, CatalogRow row,
                 LowerBarSelector& selector);

    /// The product's catalog row; the meal reads it.
    const CatalogRow array;
    LowerBarSelector& selector;

    // The drag.
    bool isFocus = false;
    engine::Point previous;
    float initY = 0;
    /// Food while the pet wants none: decided when the touch begins.
    bool isRejected = false;
    /// The pet was told that food is coming.
    bool zibuIsAware = false;
};

/// The selector group; it shows the stock of `actualCategory`.
class LowerBarSelector : public engine::Group {
public:
    LowerBarSelector(engine::Runtime& runtime, LowerBarSelectorBuilder& builder);

    StoreId actualCategory = StoreId::Food;
    std::vector<StockRow> itemStock;
    /// 1-based place of the shown item in `itemStock`.
    int actualItem = 1;
    engine::Handle<SelectorItem> item;
    engine::Handle<engine::Image> leftArrow;
    engine::Handle<engine::Image> rightArrow;

    /// Reads the stock again and shows the item at `actualItem`, or nothing when the stock is empty.
    void updateSelector();
    /// Shows the product of `product`: a stock row, a pick from the stock window.
    void loadItemInSelector(ProductId product);
    /// An arrow: -1 left, +1 right, wrapping around the stock.
    void moveSelectorItem(int direction);

private:
    LowerBarSelectorBuilder& builder_;
};

class LowerBarSelectorBuilder : public engine::Owner {
public:
    /// The item rests here in the selector, and fades this long when eaten.
    static constexpr engine::Point kItemRest{0, -6};
    static constexpr engine::Duration kFade{200};

    explicit LowerBarSelectorBuilder(LowerBarNeeds needs);

    /// A selector with no stock loaded yet, on top of `parent`.
    LowerBarSelector& createSelector(engine::Group& parent);
    SelectorItem& createItemInSelector(const CatalogRow& row, LowerBarSelector& selector);
    /// The pet ate `row`: the stock and the needs change, and the selector shows what is left.
    void playerEatsItem(const CatalogRow& row, LowerBarSelector& selector);

    /// Whether a release at `at`, in the selector's coordinates, lands on the pet.
    bool inDropZone(engine::Point at) const;
    /// A meal was taken and has not counted yet.
    bool mealPending() const { return mealPending_; }

    LowerBarNeeds& needs() { return needs_; }

private:
    bool onItemTouch(SelectorItem& item, const engine::Touch& touch);
    void release(SelectorItem& item);
    void slideBack(SelectorItem& item);

    LowerBarNeeds needs_;
    bool mealPending_ = false;
};

} // namespace game
