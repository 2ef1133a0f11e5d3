/*
 * Shows the player's owned clothes as pages of categories that lead down to products, with a
 * footer holding the page's name and a back arrow. The constructor collects the owned products,
 * builds the footer and loads the first page. loadButtons then fills a page for the current
 * category, with either category rows or product rows, and leaves out what leads to nothing owned.
 * backStep returns to the page before and puts the footer right.
 */
#include "game/market/ClothesStockPopup.h"

#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/market/MarketHierarchy.h"
#include "game/services/ItemController.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::string_view kRoot = "clothes";
constexpr float kViewportY = -20;
constexpr float kFooterY = 158;
constexpr float kBackX = -112;
constexpr float kBackSize = 40;
constexpr float kPlateHalfWidth = 90;
constexpr float kPlateHeight = 36;
constexpr float kLabelRoom = 168;
constexpr float kLabelSize = 24;

constexpr float kCategorySpacing = 50;
constexpr float kCategoryOffset = -170;
constexpr float kProductSpacing = 70;
constexpr float kProductOffset = -186;

} // namespace

ClothesStockPopup::ClothesStockPopup(ClassManager& classes)
    : PagedWindow(classes, std::string(kRoot), engine::Ease::InOutExpo) {
    // Once the window has closed, the handle to the unequip row is dropped and scrolling is
    // stopped.
    afterCloseTransition = [this] {
        unequipButton.reset();
        stopScrolling();
    };
    // Collected before loadButtons runs, because leadsToOwned searches this list to decide which
    // categories appear. An id without properties is skipped.
    auto& items = classes.get<ItemController>();
    for (ProductId id : items.getProductsOwnedByStore(StoreId::Clothes))
        if (auto product = items.getProductPropertiesByID(id))
            productsOwned.push_back(std::move(*product));

    insertViewport(kViewportY);
    auto& kit = classes.get<GUIKit>();
    auto& sheets = kit.sheets();
    auto& footer = add<engine::Group>();
    footer.y = kFooterY;
    lowerNavigationGroup = &footer;
    auto& plateLeft = footer.add<engine::Image>(sheets.frame("homesocialcommonatlas", "bar_mid"),
                                                kPlateHalfWidth, kPlateHeight);
    plateLeft.x = -kPlateHalfWidth / 2;
    auto& plateRight = footer.add<engine::Image>(sheets.frame("homesocialcommonatlas", "bar_mid"),
                                                 kPlateHalfWidth, kPlateHeight);
    plateRight.x = kPlateHalfWidth / 2;
    // Both halves use one picture, mirrored here; centred on -45 and 45, they meet in the middle.
    plateRight.xScale = -1;
    marketLabel =
        &kit.newBitmapText(footer, {.font = std::string(regularFont), .fontSize = kLabelSize, .y = -2});
    backCategoryButton =
        &footer.add<engine::Image>(sheets.frame("globalatlas", "back"), kBackSize, kBackSize);
    backCategoryButton->x = kBackX;
    // The tap is taken even on the first page, where the arrow is hidden and there is no step to
    // go back.
    backCategoryButton->onTap([this](const engine::Tap&) {
        if (backCategoryButton->isVisible && navigationStepNum > 0)
            backStep();
        return true;
    });
    // These calls come last because they write to the label and the back arrow, which must exist
    // by then.
    setLabel(kRoot);
    loadButtons();
}

std::unique_ptr<ClothesStockPopup> ClothesStockPopup::newWindow(ClassManager& classes) {
    return std::make_unique<ClothesStockPopup>(classes);
}

// True if an owned product lies directly in this category or in one of its immediate
// subcategories. It looks no deeper, so a further level in the hierarchy would need a recursive
// search here.
bool ClothesStockPopup::leadsToOwned(std::string_view subcategoryName) const {
    auto owns = [this](std::string_view leaf) {
        return std::ranges::any_of(productsOwned,
                                   [leaf](const CatalogRow& product) { return product.category_id == leaf; });
    };
    if (owns(subcategoryName))
        return true;
    if (const auto below = MarketHierarchy::getCategoryContent(subcategoryName))
        return std::ranges::any_of(*below,
                                   [&owns](const MarketEntry& entry) { return owns(entry.subcategoryName); });
    return false;
}

void ClothesStockPopup::loadButtons() {
    MarketPage& page = beginPage();
    updateLowerBar();

    int index = 0;
    if (const auto entries = MarketHierarchy::getCategoryContent(category)) {
        isCategory = true;
        // A copy, so that the market's pages keep every entry and no unequip row.
        std::vector<StockEntry> shown;
        // The unequip row always heads a category page, even if no other row follows. On the root
        // page it is marked as unequipping everything; elsewhere it carries the category as the
        // part.
        shown.push_back({.subcategoryName = "unequip",
                         .imgFile = "remove",
                         .isUnequipButton = true,
                         .isUnequipAllButton = category == kRoot,
                         .unique_part = category});
        for (const MarketEntry& entry : *entries)
            shown.push_back({.subcategoryName = std::string(entry.subcategoryName),
                             .imgFile = std::string(entry.imgFile),
                             .hidden = !leadsToOwned(entry.subcategoryName)});
        for (const StockEntry& entry : shown) {
            // Skipped before the index is raised, so hidden entries leave no gaps between the
            // rows.
            if (entry.hidden)
                continue;
            auto& row = page.add<StockCategoryRow>(classes_, *this, entry);
            placeRow(row, ++index, kCategorySpacing, kCategoryOffset);
            if (entry.isUnequipButton)
                unequipButton = row;
        }
    } else {
        isCategory = false;
        const auto& items = classes_.get<ItemController>();
        // A category without entries of its own is a leaf: its catalog is listed, and ownership is
        // asked of ItemController anew instead of being read from productsOwned.
        for (const CatalogRow& product : items.getProductsCatalogByCategory(category)) {
            if (!items.checkIfUserOwnsProduct(product.product_id))
                continue;
            auto& row = page.add<StockProductRow>(classes_, *this, product);
            placeRow(row, ++index, kProductSpacing, kProductOffset);
        }
    }
    slideToShownPage();
}

void ClothesStockPopup::backStep() {
    stopScrolling();
    classes_.get<SoundManager>().playSound("buttonnav");
    leavePage();
    // Checked after leavePage, so it is the step arrived at that counts.
    if (navigationStepNum == 0)
        unequipButton.reset();
    updateLowerBar();
    // Replaces the name updateLowerBar has just written; with no step text left, the category's
    // name stays.
    if (!navigationStepText.empty())
        setLabel(navigationStepText.back());
}

void ClothesStockPopup::updateLowerBar() {
    backCategoryButton->isVisible = navigationStepNum != 0;
    setLabel(category);
}

void ClothesStockPopup::setLabel(std::string_view pageId) {
    // Back to full size before measuring, or the shrinking done for a long name would carry over
    // to the next one. A name 210 wide is then scaled by 168 / 210 = 0.8.
    marketLabel->setScale(1);
    marketLabel->setText(classes_.get<UserText>().translate(pageId));
    if (marketLabel->width() > kLabelRoom)
        marketLabel->setScale(kLabelRoom / marketLabel->width());
}

void ClothesStockPopup::dressThePet() const {
    // Without a current scene there is no pet to dress, and the call does nothing.
    if (GameScene* scene = classes_.currentScene())
        scene->applyZibuPersonalization();
}

} // namespace game
