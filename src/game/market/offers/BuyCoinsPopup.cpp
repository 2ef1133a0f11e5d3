/*
 * Fills a scrolling list with rows: the free video first if one is ready, then the packs the store
 * knows, in the order of products::coins. The item container has to be in the window before the
 * first row, because addRow appends to the list group that hangs in it. Both kinds of row get
 * their face from addRowFace and differ in what a tap starts, a video or a purchase. Scrolling is
 * attached last, when the rows are in place.
 */
#include "game/market/offers/BuyCoinsPopup.h"

#include "engine/display/Shapes.h"
#include "game/gui/ColorList.h"
#include "game/gui/popups/PopupTable.h"
#include "game/market/LabelOnLightRow.h"

#include <string>

namespace game {
namespace {

constexpr float kListHeight = 360;
constexpr float kShownHeight = 332;
constexpr float kListY = -3;
constexpr float kShadowInset = 5;
constexpr float kRowWidth = 256;
// Rows lie kRowSpacing, 70, apart, so 6 units stay free between one row's 64 and the next.
constexpr float kRowHeight = 64;
constexpr float kIconX = -94;
/// The amount and the word under it start in one column, right of the divider.
constexpr float kTextLeft = -52;
constexpr float kNameWidth = 170;
constexpr float kDetailWidth = 90;

// Lays out what the video row and the pack rows share, and stores the labels in the row's handles.
// Positions count from the row's centre: with a width of 256 the left edge is at -128 and the
// right edge at 128.
void addRowFace(const OfferNeeds& needs, CoinShopRow& row, const std::string& icon, const std::string& title,
                const std::string& detail, const std::string& price) {
    auto& sheets = needs.kit.sheets();
    // The list scrolls as far as its rows' heights reach, taking each as tall as the first: a row holds its
    // whole slot, the gap under its frame included, so that the last row scrolls fully into view.
    auto& slot = row.add<engine::Rectangle>(kRowWidth, BuyCoinsPopup::kRowSpacing);
    slot.isVisible = false;
    auto& frame = needs.buttons.newMarketButtonFrameOfSizeAndColor(row, MarketFrameSize::Large);
    frame.setPosition(0, 0);
    row.add<engine::Image>(sheets.picture(icon), 64, 64).x = kIconX;

    auto& name = needs.kit.newTwoLayerLabel(row, {.text = title,
                                                  .fontSize = 26,
                                                  .color = ColorList::boldBlueText,
                                                  .width = kNameWidth,
                                                  .align = TextAlign::Left});
    // A label is placed by its centre, so half its width is added to the column: -52 + 170 / 2 =
    // 33 here and -52 + 90 / 2 = -7 for the detail. Both left-aligned texts then start at -52.
    name.setPosition(kTextLeft + kNameWidth / 2, -9);
    readsOnLightRow(name);
    row.nameGroup = name;
    auto& detailLabel = needs.kit.newBitmapText(row, {.font = "ZibuRegular",
                                                      .fontSize = 14,
                                                      .width = kDetailWidth,
                                                      .align = TextAlign::Left,
                                                      .text = detail,
                                                      .x = kTextLeft + kDetailWidth / 2,
                                                      .y = 16});
    detailLabel.setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);
    row.detailLabel = detailLabel;
    auto& tag = needs.buttons.newRealMoneyLabelWithAmount(row, price);
    tag.setPosition(kRowWidth / 2 - 50, kRowHeight / 2 - 14);
    row.priceGroup = tag;
}

// Appends a bare row and places it by its index. The row is already counted when y is worked out,
// hence the minus one: the first lands at -128, the second at -58. Any other child in the list
// would take up a slot too. The list group is used without a test, so the container must exist by
// now.
CoinShopRow& addRow(const OfferNeeds& needs, GenericWindow& window) {
    auto& list = *window.itemDisplayGroup;
    auto& row = list.add<CoinShopRow>(needs.kit.buttons());
    row.y = BuyCoinsPopup::kFirstRowY + BuyCoinsPopup::kRowSpacing * float(list.numChildren() - 1);
    return row;
}

void createShowVideoButton(const OfferNeeds& needs, GenericWindow& window) {
    auto& row = addRow(needs, window);
    addRowFace(needs, row, "assets/graphics/coins/video.png", std::to_string(BuyCoinsPopup::kVideoCoins),
               needs.translate("BuyCoinsPopupCoins"), needs.translate("BuyCoinsPopupFree"));
    // onShowAdButtonTap
    row.onTap = [needs](KitButton&) {
        needs.playSound("positive");
        // The coins are added in the reward action, not on the tap. Both actions carry their own
        // copy of needs and nothing of the row or the window, so they do not depend on the shop
        // still being open when the video ends.
        needs.shop.showIncentivizedVideo([needs] { needs.stats.addDeltaToMoney(BuyCoinsPopup::kVideoCoins); },
                                         [needs] { needs.hooks.sendEvent("noMoreVideos"); });
    };
}

// The position is the pack's place in products::coins, counted from 1, and picks the picture: 3
// gives coin3.png. It does not decide where the row stands; addRow does that.
void createButtonWithCoinsAmountInPositionWithPriceString(const OfferNeeds& needs, GenericWindow& window,
                                                          const StoreProduct& product, int position) {
    auto& row = addRow(needs, window);
    // Points at the caller's record, not at a copy, so the record has to live as long as the row.
    row.content = &product;
    addRowFace(needs, row, "assets/graphics/coins/coin" + std::to_string(position) + ".png",
               coinAmountText(product.onPurchase.amount.value_or(0)), needs.translate("BuyCoinsPopupCoins"),
               product.priceString);
    if (product.productId == products::bestCoins) {
        auto& best =
            row.add<engine::Image>(needs.kit.sheets().picture("assets/graphics/coins/best.png"), 47, 47);
        // Inside the list's clipping, over the picture's corner.
        best.setPosition(-kRowWidth / 2 + 24, -kRowHeight / 2 + 16);
        row.bestChoiceImg = best;
    }
    // onCoinButtonTap
    const std::string id = product.productId;
    row.onTap = [needs, id](KitButton&) {
        needs.playSound("positive");
        // The id was copied into the handler, so a later tap does not need the product reference.
        // No actions are passed, so nothing in this window changes when the purchase succeeds or
        // fails.
        needs.shop.purchaseProduct(id, {}, {});
    };
}

} // namespace

std::unique_ptr<GenericWindow> BuyCoinsPopup::newWindow(const OfferNeeds& needs) {
    auto window = needs.builder.newGenericWindowWithSizeAndColor(kSize, WindowColor::Green);
    needs.builder.insertItemContainerInWindowWithSize(*window, kListHeight);
    window->itemContainer->setHeight(kShownHeight);
    window->itemContainer->y = kListY;
    // The shadows follow the shortened height of 332, not the 360 the container was made with: the
    // top one lies at -3 - 166 + 5 = -164, the bottom one at -3 + 166 - 5 = 158.
    window->topShadow->y = kListY - kShownHeight / 2 + kShadowInset;
    window->bottomShadow->y = kListY + kShownHeight / 2 - kShadowInset;
    window->shadowGroup->isVisible = true;

    // Asked once, while the window is built; a video that becomes ready later adds no row. With
    // the video row in the first slot, the packs start at -58 instead of -128.
    if (needs.shop.isVideoReady())
        createShowVideoButton(needs, *window);
    int position = 1;
    for (const std::string_view id : products::coins) {
        if (const StoreProduct* product = needs.shop.getProductInfo(id))
            createButtonWithCoinsAmountInPositionWithPriceString(needs, *window, *product, position);
        // Counts unknown packs too, so that a picture stays tied to its pack. If the second pack
        // is missing, the third still shows coin3.png but moves up into the free slot.
        ++position;
    }
    needs.builder.insertMovementBehaviourInWindow(*window);
    return window;
}

// Children of other types are skipped, and a window without a list gives an empty result. The
// order is that in which addRow appended the rows. The pointers do not own the rows and are good
// only while the window keeps them.
std::vector<CoinShopRow*> BuyCoinsPopup::rows(const GenericWindow& window) {
    std::vector<CoinShopRow*> found;
    if (!window.itemDisplayGroup)
        return found;
    const auto& list = *window.itemDisplayGroup;
    for (int i = 0; i < list.numChildren(); ++i)
        if (auto* row = dynamic_cast<CoinShopRow*>(&list.child(i)))
            found.push_back(row);
    return found;
}

} // namespace game
