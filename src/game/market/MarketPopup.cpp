/*
 * Fills the shared paged frame with the rows of one store at a time and keeps a footer in step
 * with the depth. The constructor builds the viewport and the footer before it calls loadButtons,
 * which writes to both. A deeper page is opened by setting category and calling loadButtons;
 * backStep goes up, and changeStore works only at the root. The inherited category, storeSelected
 * and navigationStepNum carry the state between these calls.
 */
#include "game/market/MarketPopup.h"

#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/market/MarketButton.h"
#include "game/market/MarketHierarchy.h"
#include "game/services/ItemController.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <set>

namespace game {
namespace {

constexpr float kViewportY = -20;
constexpr float kFooterY = 158;
constexpr float kArrowX = 112;
constexpr float kArrowSize = 45;
constexpr float kBackSize = 40;
constexpr float kPlateHalfWidth = 90;
constexpr float kPlateHeight = 36;
/// The footer label shrinks to stay on its plate.
constexpr float kLabelRoom = 168;
constexpr float kLabelSize = 24;

constexpr int kClothesLevel = 10;
constexpr std::string_view kTextureGlobal = "globalatlas";
constexpr std::string_view kTextureHome = "homesocialcommonatlas";

// Row n of a category page sits at 50n - 170, so the first rows are at -120 and -70. Product rows
// sit at 70n - 186, starting at -116 and -46.
constexpr float kCategorySpacing = 50;
constexpr float kCategoryOffset = -170;
constexpr float kProductSpacing = 70;
constexpr float kProductOffset = -186;

} // namespace

MarketPopup::MarketPopup(ClassManager& classes, std::string_view store)
    : PagedWindow(classes, std::string(store), engine::Ease::OutExpo) {
    closeOthersOnEnd = true;
    afterCloseTransition = [this] { afterClose(); };
    insertViewport(kViewportY);

    auto& kit = classes.get<GUIKit>();
    auto& sheets = kit.sheets();
    auto& footer = add<engine::Group>();
    footer.y = kFooterY;
    lowerNavigationGroup = &footer;
    auto& plateLeft =
        footer.add<engine::Image>(sheets.frame(kTextureHome, "bar_mid"), kPlateHalfWidth, kPlateHeight);
    // Each half is 90 wide and set 45 off centre, so the two meet at 0 and the plate runs from -90
    // to 90. The right half is the same frame mirrored.
    plateLeft.x = -kPlateHalfWidth / 2;
    auto& plateRight =
        footer.add<engine::Image>(sheets.frame(kTextureHome, "bar_mid"), kPlateHalfWidth, kPlateHeight);
    plateRight.x = kPlateHalfWidth / 2;
    plateRight.xScale = -1;
    marketLabel =
        &kit.newBitmapText(footer, {.font = std::string(regularFont), .fontSize = kLabelSize, .y = -2});

    leftArrow =
        &footer.add<engine::Image>(sheets.frame(kTextureGlobal, "slide_arrow"), kArrowSize, kArrowSize);
    leftArrow->setPosition(-kArrowX, 0);
    leftArrow->xScale = -1;
    leftArrow->onTap([this](const engine::Tap&) {
        changeStore(-1);
        return true;
    });
    rightArrow =
        &footer.add<engine::Image>(sheets.frame(kTextureGlobal, "slide_arrow"), kArrowSize, kArrowSize);
    rightArrow->setPosition(kArrowX, 0);
    rightArrow->onTap([this](const engine::Tap&) {
        changeStore(1);
        return true;
    });
    backCategoryButton =
        &footer.add<engine::Image>(sheets.frame(kTextureGlobal, "back"), kBackSize, kBackSize);
    backCategoryButton->setPosition(-kArrowX, 0);
    // backStep does not check the depth itself, so this handler keeps it from running at the root,
    // where the depth would drop to -1.
    backCategoryButton->onTap([this](const engine::Tap&) {
        if (backCategoryButton->isVisible && navigationStepNum > 0)
            backStep();
        return true;
    });
    setLabel(storeSelected);
    loadButtons();
}

std::unique_ptr<MarketPopup> MarketPopup::newWindow(ClassManager& classes, std::string_view store) {
    return std::make_unique<MarketPopup>(classes, store);
}

std::vector<std::string_view> MarketPopup::storeCycle(int expLevel) {
    if (expLevel >= kClothesLevel)
        return {"houseStuff", "food", "potions", "clothes"};
    return {"houseStuff", "food", "potions"};
}

// Walks the tree with `pages` as a stack of pages still to read. A store without category pages,
// such as potions, gives an empty span and adds nothing. `seen` drops repeated icons, not repeated
// pages, so the walk ends only because the tree has no cycles.
std::vector<std::filesystem::path> MarketPopup::pageIcons(int expLevel) {
    std::vector<std::string_view> pages = storeCycle(expLevel);
    std::set<std::string> seen;
    std::vector<std::filesystem::path> icons;
    while (!pages.empty()) {
        const auto page = pages.back();
        pages.pop_back();
        for (const MarketEntry& entry :
             MarketHierarchy::getCategoryContent(page).value_or(std::span<const MarketEntry>{})) {
            if (MarketHierarchy::isCategory(entry.subcategoryName))
                pages.push_back(entry.subcategoryName);
            // insert copies the name into `seen`, so `icon` is still whole when it is moved into
            // the result.
            if (std::string icon = MarketHierarchy::iconFile(entry.imgFile); seen.insert(icon).second)
                icons.emplace_back(std::move(icon));
        }
    }
    return icons;
}

void MarketPopup::prefetchIcons(ClassManager& classes) {
    classes.get<GUIKit>().sheets().prefetch({}, pageIcons(classes.get<GlobalData>().userData.expLevel));
}

void MarketPopup::loadButtons() {
    // This comes first because it settles navigationStepNum, which the footer update, placeRow and
    // the final slide all read.
    MarketPage& page = beginPage();
    updateLowerBar();

    const auto entries = MarketHierarchy::getCategoryContent(category);
    isCategory = entries.has_value();
    int index = 0;
    if (isCategory) {
        for (const MarketEntry& entry : *entries) {
            auto& row = page.add<MarketCategoryRow>(classes_, *this, entry);
            placeRow(row, ++index, kCategorySpacing, kCategoryOffset);
        }
    } else {
        const auto& items = classes_.get<ItemController>();
        const auto store = storeNamed(storeSelected);
        // Potions has no category pages, so its root is already a product page and is filled by
        // store. Any other leaf is filled by its category.
        const auto products = store == StoreId::Potions ? items.getProductsCatalogByStore(StoreId::Potions)
                                                        : items.getProductsCatalogByCategory(category);
        for (const CatalogRow& product : products) {
            auto& row = page.add<MarketProductRow>(classes_, product);
            placeRow(row, ++index, kProductSpacing, kProductOffset);
        }
    }
    slideToShownPage();
}

void MarketPopup::backStep() {
    stopScrolling();
    classes_.get<SoundManager>().playSound("buttonnav");
    leavePage();
    updateLowerBar();
    // updateLowerBar has just labelled the footer with category, which still names the page that
    // was left. leavePage has dropped that id from navigationStepText, so the last entry is the
    // page now shown.
    if (!navigationStepText.empty())
        setLabel(navigationStepText.back());
}

// Wraps at both ends: with three stores, -1 from index 0 gives (-1 % 3 + 3) % 3 = 2. The added
// count is needed because % keeps the sign of a negative left operand. A store outside the cycle,
// such as clothes below level 10, counts as index 0.
void MarketPopup::changeStore(int direction) {
    if (navigationStepNum != 0)
        return;
    const auto cycle = storeCycle(classes_.get<GlobalData>().userData.expLevel);
    const auto found = std::ranges::find(cycle, storeSelected);
    const int count = int(cycle.size());
    const int at = found == cycle.end() ? 0 : int(found - cycle.begin());
    const int next = ((at + direction) % count + count) % count;
    navigationStepNum = 0;
    storeSelected = std::string(cycle[next]);
    // Equality with storeSelected is what makes beginPage clear the strip and build a root page
    // instead of going one deeper.
    category = storeSelected;
    loadButtons();
    classes_.get<SoundManager>().playSound("buttonnav");
}

// The left arrow and the back button share one spot, so exactly one of them is visible at a time.
void MarketPopup::updateLowerBar() {
    const bool root = navigationStepNum == 0;
    leftArrow->isVisible = root;
    rightArrow->isVisible = root;
    backCategoryButton->isVisible = !root;
    setLabel(category);
}

void MarketPopup::setLabel(std::string_view pageId) {
    marketLabel->setFontSize(kLabelSize);
    marketLabel->setText(classes_.get<UserText>().translate(pageId));
    // A label measuring 210 is scaled by 168 / 210 = 0.8. One that fits is set back to 1, because
    // the same text object serves page after page.
    if (marketLabel->width() > kLabelRoom)
        marketLabel->setScale(kLabelRoom / marketLabel->width());
    else
        marketLabel->setScale(1);
}

void MarketPopup::afterClose() {
    runtime().tweens().cancelTag("feedbackTweener");
    stopScrolling();
    if (GameScene* scene = classes_.currentScene())
        scene->updateLowerBar();
}

} // namespace game
