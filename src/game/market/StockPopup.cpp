/*
 * Shows the owned consumables of one store in a grid of four columns, followed by a plus cell that
 * leads to the market. Tapping an item only records its cell and starts the close; afterClose then
 * hands the product to the scene's lower bar. The constructor does all the building, and scrolling
 * is attached only when the grid outgrows its viewport. itemSelected and sentToMarket_ keep later
 * taps from starting a second action.
 */
#include "game/market/StockPopup.h"

#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/popups/PopupTable.h"

#include <cmath>

namespace game {
namespace {
using namespace std::chrono_literals;

constexpr float kWindowSize = 256;
constexpr float kGridHeight = 336;
constexpr float kGridY = -2;
constexpr float kTopShadowY = -165;
constexpr float kBottomShadowY = 161;
constexpr float kCellSize = 57;
constexpr float kPictureSize = 48;
constexpr float kBadgeSize = 20;
constexpr float kBadgeOffset = 23;
constexpr float kPlusSize = 26;
constexpr float kDragArea = 300;
constexpr float kPull = 0.15f;
constexpr engine::Duration kSpringTime = 500ms;
constexpr int kColumns = 4;
constexpr float kRowPitch = 60;
constexpr float kFirstRow = -192;
// With nothing owned, a panel under the plus cell says what it is for.
constexpr float kEmptyNoteTop = -82;
constexpr float kEmptyNoteHeight = 80;
constexpr float kEmptyNoteWidth = 220;

engine::Image& cellFrame(engine::Group& cell, Sheets& sheets) {
    return cell.add<engine::Image>(sheets.frame("globalatlas", "bar_square"), kCellSize, kCellSize);
}

} // namespace

// Identity and picture come from the catalog row, and only the amount comes from the stock row.
// numberBadgeGroup has to be initialised before the badge and the amount label, which are added to
// it.
StockCell::StockCell(engine::Runtime& runtime, ClassManager& classes, const StockRow& owned,
                     const CatalogRow& product)
    : Group(runtime), product_id(product.product_id), product_name(product.product_name),
      frame(cellFrame(*this, classes.get<GUIKit>().sheets())),
      picture(add<engine::Image>(
          classes.get<GUIKit>().sheets().picture("assets/graphics/shop/items/" + product.img_folder + "/" +
                                                 product.img_file.value_or("") + ".png"),
          kPictureSize, kPictureSize)),
      numberBadgeGroup(add<engine::Group>()),
      badge(numberBadgeGroup.add<engine::Image>(classes.get<GUIKit>().sheets().frame("globalatlas", "num"),
                                                kBadgeSize, kBadgeSize)),
      amountLabel(
          classes.get<GUIKit>().newBitmapText(numberBadgeGroup, {.font = std::string(regularFont),
                                                                 .fontSize = 14,
                                                                 .width = 40,
                                                                 .text = StockPopup::amountText(owned.amount),
                                                                 .y = -1})) {
    // Centred 23 points right and down, the 20-point badge reaches 33 while the 57-point frame
    // ends at 28.5, so it overlaps the lower right corner and sticks out by 4.5.
    numberBadgeGroup.setPosition(kBadgeOffset, kBadgeOffset);
}

StockPopup::StockPopup(ClassManager& classes, StoreId store)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kWindowSize,
                    WindowColor::Blue),
      stockSelected(store), classes_(classes) {
    afterCloseTransition = [this] { afterClose(); };
    // Should the window above close alone, the plus cell works again.
    backFromNextPopup = [this] { sentToMarket_ = false; };

    classes.get<GUIBuilder>().insertItemContainerInWindowWithSize(*this, kGridHeight);
    itemContainer->y = kGridY;
    topShadow->y = kTopShadowY;
    bottomShadow->y = kBottomShadowY;
    // Comes last because it fills the container and the shadow group set up above.
    loadItems();
}

// A name that matches no store opens the food stock.
std::unique_ptr<StockPopup> StockPopup::newWindow(ClassManager& classes, std::string_view store) {
    return std::make_unique<StockPopup>(classes, storeNamed(store).value_or(StoreId::Food));
}

// 9 is shown as "9", while 10 and above become "+9", which keeps the text short enough for the
// badge.
std::string StockPopup::amountText(int amount) {
    return amount > 9 ? "+9" : std::to_string(amount);
}

// index counts from 1, so a remainder of 0 means the fourth column; that is why its x stands first
// in the array. Index 1 gives (67 - 166, 60 - 192) = (-99, -132), index 4 gives (100, -132) and
// index 5 starts the second row at (-99, -72). A plus cell in the fourth column is moved to 102.
engine::Point StockPopup::cellPosition(int index, bool plusCell) {
    static constexpr std::array<float, kColumns> columns{266, 67, 134, 201};
    float x = columns[index % kColumns] - 166;
    if (index % kColumns == 0 && plusCell)
        x += 2;
    const float row = std::ceil(float(index) / kColumns);
    return {x, kRowPitch * row + kFirstRow};
}

void StockPopup::loadItems() {
    itemStock = classes_.get<ItemController>().getConsumiblesOwnedByStore(stockSelected);
    int index = 0;
    for (const StockRow& owned : itemStock) {
        StockCell& cell = loadItemButton(owned);
        const auto at = cellPosition(++index, false);
        cell.setPosition(at.x, at.y);
        cell.onTap([this, &cell](const engine::Tap&) { return selectItem(cell); });
    }

    // The plus cell takes the index after the last item, so it is present even with no stock, and
    // then sits at index 1.
    auto& plus = itemDisplayGroup->add<engine::Group>();
    cellFrame(plus, classes_.get<GUIKit>().sheets());
    plus.add<engine::Image>(classes_.get<GUIKit>().sheets().frame("globalatlas", "plus"), kPlusSize,
                            kPlusSize);
    const auto at = cellPosition(++index, true);
    plus.setPosition(at.x, at.y);
    plus.onTap([this](const engine::Tap&) { return buyMore(); });
    buyMoreButton = plus;

    if (itemStock.empty())
        addEmptyNote();

    // Measured after the last cell is placed. Five rows span about 4 * 60 + 57 = 297 and fit into
    // 336, while six span about 357, so scrolling starts at 20 items plus the plus cell. A grid
    // that fits gets no detector, and its shadows are hidden.
    if (itemDisplayGroup->height() > kGridHeight) {
        auto& detector = itemContainer->add<TouchDetector>(kDragArea, kDragArea);
        detector.isVisible = false;
        detector.isHitTestable = true;
        touchDetector = detector;
        detector.onTouch([this](const engine::Touch& touch) { return moveContentItems(touch); });
    } else {
        shadowGroup->isVisible = false;
    }
}

void StockPopup::addEmptyNote() {
    auto& kit = classes_.get<GUIKit>();
    auto& panel = classes_.get<GUIBuilder>().createEmbossedSquareWithSize(*this, kEmptyNoteHeight);
    panel.y = kGridY + kEmptyNoteTop;
    const char* key = stockSelected == StoreId::Potions ? "StockEmptyPotions" : "StockEmptyFood";
    auto& text = kit.newBitmapText(panel, {.font = std::string(regularFont),
                                           .fontSize = 15,
                                           .width = kEmptyNoteWidth,
                                           .lineHeight = 19,
                                           .text = classes_.get<UserText>().translate(key)});
    const auto ink = ColorList::boldBlueText;
    text.setFillColor(ink.r, ink.g, ink.b);
    // Lines hang from the text's position: centre what they draw on the panel.
    const engine::Box drawn = text.bounds();
    // The text is measured before it is moved. If its lines span -9 to 29, their middle is 10 and
    // y becomes 40 - 10 = 30.
    text.y = kEmptyNoteHeight / 2 - (drawn.y + drawn.height / 2);
    emptyNote = panel;
}

// An id that the catalog does not know still gets a cell, built from a default row.
StockCell& StockPopup::loadItemButton(const StockRow& owned) {
    const auto product = classes_.get<ItemController>().getProductPropertiesByID(owned.product_id);
    return itemDisplayGroup->add<StockCell>(classes_, owned, product.value_or(CatalogRow{}));
}

bool StockPopup::selectItem(StockCell& cell) {
    // The first cell tapped is the one chosen; taps during the close change nothing.
    if (itemSelected || closing())
        return true;
    // Has to be set before the close starts, since afterClose reads it to learn what was chosen.
    itemSelected = cell;
    return popupEnded();
}

// sentToMarket_ stops a quick second tap from opening another market on top; backFromNextPopup
// clears it. The other two tests ignore the tap once an item is chosen or the window is closing.
bool StockPopup::buyMore() {
    if (sentToMarket_ || itemSelected || closing())
        return true;
    sentToMarket_ = true;
    if (stockSelected == StoreId::Potions)
        openPopup(classes_, popups::showPotionsMarket);
    else
        openPopup(classes_, popups::showFoodMarket);
    return true;
}

bool StockPopup::moveContentItems(const engine::Touch& event) {
    engine::Group* grid = itemDisplayGroup.get();
    TouchDetector* detector = touchDetector.get();
    if (!grid || !detector)
        return false;
    engine::Input& input = runtime().input();
    switch (event.phase) {
    case engine::TouchPhase::Began: {
        input.setFocus(detector, event.id);
        previousY_ = event.at.y;
        const int cells = grid->numChildren();
        const float rows = std::ceil(float(cells) / kColumns);
        // The count is checked so that child(0) is not asked of an empty group.
        const float cellHeight = cells > 0 ? grid->child(0).height() : 0;
        // With 22 cells there are 6 rows; if the first cell measures 57, the limit is -342 + 300 -
        // 20 = -62.
        lowest_ = -(rows * cellHeight) + kDragArea - 20;
        itemsTweener_.cancel();
        break;
    }
    case engine::TouchPhase::Moved: {
        if (input.focus(event.id) != detector)
            break;
        itemsTweener_.cancel();
        const float delta = event.at.y - previousY_;
        // Past either limit the grid follows at 0.15 of the finger's movement, so a 20-point drag
        // moves it 3 points.
        const bool beyond = grid->y > 0 || grid->y < lowest_;
        grid->y = std::round(grid->y + (beyond ? kPull * delta : delta));
        previousY_ = event.at.y;
        break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        if (input.focus(event.id) != detector)
            break;
        // Only a grid beyond a limit is sprung back. Inside the limits it stays where the finger
        // left it, with no coasting.
        if (grid->y > 0)
            itemsTweener_ = grid->tween({.y = 0}, kSpringTime, engine::Ease::OutExpo);
        else if (grid->y < lowest_)
            itemsTweener_ = grid->tween({.y = lowest_}, kSpringTime, engine::Ease::OutExpo);
        input.setFocus(nullptr, event.id);
        break;
    }
    return true;
}

// Closing without a choice leaves itemSelected empty, and the scene's lower bar is then not
// touched.
void StockPopup::afterClose() {
    StockCell* chosen = itemSelected.get();
    if (!chosen)
        return;
    if (GameScene* scene = classes_.currentScene())
        scene->updateLowerBar(chosen->product_id);
}

} // namespace game
