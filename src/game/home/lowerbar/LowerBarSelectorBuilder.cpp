/*
 * Shows one consumable at a time from the player's stock and lets it be dragged onto the pet. The
 * arrows step through itemStock, and each step replaces the item node with a new one. The builder
 * handles the item's touches: a drag alerts the pet, and a release either slides the item back or
 * starts a meal. A meal is booked after a short fade, and then the selector reloads its stock. One
 * meal at a time can be pending.
 */
#include "game/home/lowerbar/LowerBarSelectorBuilder.h"

#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/pet/PlayerController.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <algorithm>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr engine::Size kBackground{79, 64};
constexpr engine::Size kArrow{45, 45};
constexpr engine::Point kRightArrow{60, 2};
constexpr float kItemSize = 64;
constexpr auto kSlideBack = 200ms;

/// The finger must rise this far before the pet opens its mouth.
constexpr float kNoticeRise = 40;
/// The drop zone, in the selector's coordinates: around the screen's middle column, over the pet.
constexpr float kZoneHalfWidth = 40;
// With a middleY of 240, the zone runs from y -260 to y -90, both ends excluded.
constexpr float kZoneAboveMiddle = 20;
constexpr float kZoneBelowMiddle = 150;

std::string itemPicture(const CatalogRow& row) {
    return "assets/graphics/shop/items/" + row.img_folder + "/" + row.img_file.value_or("") + ".png";
}

} // namespace

SelectorItem::SelectorItem(engine::Runtime& runtime, const engine::Picture& picture, CatalogRow row,
                           LowerBarSelector& owner)
    : Image(runtime, picture, kItemSize, kItemSize), array(std::move(row)), selector(owner) {}

LowerBarSelector::LowerBarSelector(engine::Runtime& runtime, LowerBarSelectorBuilder& builder)
    : Group(runtime), builder_(builder) {}

// Reads the stock afresh and rebuilds the item shown. The arrows disappear with fewer than two
// products, and an empty stock leaves no item.
void LowerBarSelector::updateSelector() {
    itemStock = builder_.needs().items.getConsumiblesOwnedByStore(actualCategory);
    if (item)
        item->removeSelf();
    const float arrows = itemStock.size() < 2 ? 0.f : 1.f;
    leftArrow->alpha = arrows;
    rightArrow->alpha = arrows;
    if (itemStock.empty())
        return;
    // Keeps the place valid after the stock has shrunk: place 3 of a stock now holding 2 becomes
    // 2. The empty case must return earlier, since the upper bound would then be below the lower
    // one.
    actualItem = std::clamp(actualItem, 1, int(itemStock.size()));
    loadItemInSelector(itemStock[actualItem - 1].product_id);
}

void LowerBarSelector::loadItemInSelector(ProductId product) {
    if (item)
        item->removeSelf();
    const auto row = builder_.needs().items.getProductPropertiesByID(product);
    if (!row)
        return;
    // Places count from 1. A product that is not in itemStock is still shown, but the place stays
    // as it was.
    for (int place = 1; place <= int(itemStock.size()); ++place)
        if (itemStock[place - 1].product_id == product)
            actualItem = place;
    item = builder_.createItemInSelector(*row, *this);
}

void LowerBarSelector::moveSelectorItem(int direction) {
    builder_.needs().sounds.playSound("buttonnav");
    actualItem += direction;
    if (itemStock.empty())
        return;
    // Wraps at both ends: with 3 products, a step right from 3 goes to 1 and a step left from 1
    // goes to 3.
    if (actualItem > int(itemStock.size()))
        actualItem = 1;
    else if (actualItem < 1)
        actualItem = int(itemStock.size());
    loadItemInSelector(itemStock[actualItem - 1].product_id);
}

LowerBarSelectorBuilder::LowerBarSelectorBuilder(LowerBarNeeds needs)
    : Owner(needs.runtime), needs_(std::move(needs)) {}

LowerBarSelector& LowerBarSelectorBuilder::createSelector(engine::Group& parent) {
    auto& sheets = needs_.kit.sheets();
    auto& selector = parent.add<LowerBarSelector>(*this);
    selector.add<engine::Image>(sheets.frame("playsceneatlas", "slide_bg"), kBackground.width,
                                kBackground.height);
    const auto addArrow = [&](int direction) -> engine::Image& {
        auto& arrow = selector.add<engine::Image>(sheets.frame("globalatlas", "slide_arrow"), kArrow.width,
                                                  kArrow.height);
        // One picture serves both arrows: direction -1 puts it at x -60 and mirrors it through a
        // negative xScale.
        arrow.setPosition(kRightArrow.x * float(direction), kRightArrow.y);
        arrow.xScale = float(direction);
        arrow.onTap([&selector, direction](const engine::Tap&) {
            selector.moveSelectorItem(direction);
            return true;
        });
        return arrow;
    };
    selector.leftArrow = addArrow(-1);
    selector.rightArrow = addArrow(+1);
    return selector;
}

SelectorItem& LowerBarSelectorBuilder::createItemInSelector(const CatalogRow& row,
                                                            LowerBarSelector& selector) {
    auto& item = selector.add<SelectorItem>(needs_.kit.sheets().picture(itemPicture(row)), row, selector);
    item.setPosition(kItemRest.x, kItemRest.y);
    item.onTouch([this, &item](const engine::Touch& touch) { return onItemTouch(item, touch); });
    return item;
}

bool LowerBarSelectorBuilder::onItemTouch(SelectorItem& item, const engine::Touch& touch) {
    auto& pet = needs_.pet;
    auto* parent = item.parent();
    // The touch is converted to the parent's coordinates, the same ones as the item's x and y, so
    // finger movement can be added to them directly.
    const engine::Point at = parent ? parent->toLocal(touch.at) : touch.at;
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        needs_.runtime.input().setFocus(&item, touch.id);
        item.isFocus = true;
        item.previous = at;
        item.initY = at.y;
        // Decided once, as the drag begins, and kept until release. Only food can be refused;
        // potions are not subject to the hunger check.
        item.isRejected = item.array.store_id == StoreId::Food && !pet.checkIfWantsFood();
        item.zibuIsAware = false;
        break;
    case engine::TouchPhase::Moved:
        // Without focus from an earlier Began, moves and releases have no effect.
        if (!item.isFocus)
            break;
        item.x += at.x - item.previous.x;
        item.y += at.y - item.previous.y;
        item.previous = at;
        // The rise is measured from where the finger went down, as y falls going up: from 2 to -39
        // is 41, enough to pass 40. zibuIsAware limits the alert to once a drag. If the pet is
        // busy animating or jumping, a later move can still trigger it.
        if (item.initY - at.y > kNoticeRise && !item.zibuIsAware && !item.isRejected && !pet.isAnimating &&
            !pet.isJumping) {
            item.zibuIsAware = true;
            pet.isAboutToEat();
        }
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        if (item.isFocus) {
            item.isFocus = false;
            needs_.runtime.input().setFocus(nullptr, touch.id);
            release(item);
        }
        break;
    }
    return true;
}

bool LowerBarSelectorBuilder::inDropZone(engine::Point at) const {
    const float middleY = needs_.screen.middleY;
    return at.x > -kZoneHalfWidth && at.x < kZoneHalfWidth && at.y > -(middleY + kZoneAboveMiddle) &&
           at.y < -(middleY - kZoneBelowMiddle);
}

// Settles a finished drag. The queued mouth opening is dropped first, whatever the outcome.
// Outside the zone the item slides back, and the pet reacts only if it had been alerted; inside, a
// refused food gets the not-hungry animation, and anything else is offered as a meal.
void LowerBarSelectorBuilder::release(SelectorItem& item) {
    auto& pet = needs_.pet;
    pet.removeActionFromQueue(PetAction::openMouth);
    if (!inDropZone({item.x, item.y})) {
        slideBack(item);
        if (!item.isRejected && item.zibuIsAware)
            pet.didNotEat();
        return;
    }
    if (item.isRejected) {
        pet.showNotHungryAnimation();
        slideBack(item);
        return;
    }
    // The pending flag is tested first, so eat() is not called while an earlier meal is still
    // waiting to be booked.
    if (mealPending_ || !pet.eat()) {
        slideBack(item);
        return;
    }
    // The meal counts on the builder's clock, not the item's: an arrow tap or a room change during the fade
    // removes the item, never the meal.
    mealPending_ = true;
    // Removes the touch handler so that the fading item cannot be dragged and released a second
    // time.
    item.onTouch({});
    item.tween({.alpha = 0}, kFade, engine::Ease::OutExpo);
    LowerBarSelector& selector = item.selector;
    engine::Handle<LowerBarSelector> shown(selector);
    // The row is copied because the item may be gone when the time is up. The selector is held by
    // a handle for the same reason: without it the meal is still booked, and only the reload is
    // skipped.
    after(kFade, [this, row = item.array, shown] {
        mealPending_ = false;
        if (shown)
            playerEatsItem(row, *shown);
        else
            needs_.stats.eatItem(row);
    });
}

void LowerBarSelectorBuilder::slideBack(SelectorItem& item) {
    item.tween({.x = kItemRest.x, .y = kItemRest.y}, kSlideBack, engine::Ease::OutExpo);
}

void LowerBarSelectorBuilder::playerEatsItem(const CatalogRow& row, LowerBarSelector& selector) {
    // The meal is booked before updateSelector reads the stock, so the reload works from the state
    // after the meal.
    needs_.stats.eatItem(row);
    if (selector.item && selector.item->array.product_id == row.product_id && selector.item->alpha == 0.f)
        selector.item->removeSelf();
    selector.updateSelector();
}

} // namespace game
