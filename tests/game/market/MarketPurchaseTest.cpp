/*
 * Plays the market the way a player does: open a store, tap down through its category pages, tap a
 * product row, then compare the row, the coins, the owned items and the calls that reached the
 * home. The popup changes the same state that data() and items() show. A begin() inside a test
 * starts the game again, so the checks after it are about what was stored. Rows belong to the page
 * on show, so each is looked up after the tap that leads to its page.
 */
#include "game/market/MarketButton.h"
#include "game/market/MarketFixture.h"
#include "game/market/MarketPopup.h"

namespace game::testing {
namespace {

constexpr ProductId kApple = 1;
// A new player has the white one in place already.
constexpr ProductId kBlueZibuphone = 202;
constexpr ProductId kPinkZibuphone = 203;

// Searches only the page shown now, so the page that holds the category has to be open first. The
// id is captured as a view, not as a copy of its letters.
MarketCategoryRow& categoryRow(MarketPopup& market, std::string_view id) {
    return MarketTest::rowOf<MarketCategoryRow>(market.shownPage(), [id](const MarketCategoryRow& row) {
        return row.properties.subcategoryName == id;
    });
}
MarketProductRow& productRow(MarketPopup& market, ProductId id) {
    return MarketTest::rowOf<MarketProductRow>(
        market.shownPage(), [id](const MarketProductRow& row) { return row.properties.product_id == id; });
}

TEST_F(MarketTest, AFoodIsBoughtOneUnitAPressAndEatenAndBothOutliveARestart) {
    auto& market = open<MarketPopup>(popups::showFoodMarket);
    tap(categoryRow(market, "fruits"), 600);
    ASSERT_EQ(market.navigationStepNum, 1);
    auto& apple = productRow(market, kApple);
    ASSERT_FALSE(apple.isLocked);
    // No stock entry counts as zero, so the later checks have a number to add to even if the
    // player never had an apple.
    const int had = stockOf(kApple).value_or(0);

    tap(apple);
    // A second press while the first still springs is not a second purchase.
    doubleTap(apple);
    // Three presses make two purchases, one from tap and one from doubleTap. At 8 coins each, 500
    // - 16 leaves 484.
    EXPECT_EQ(data().userData.money, 500 - 2 * 8);
    EXPECT_EQ(stockOf(kApple), had + 2);
    EXPECT_TRUE(apple.priceGroup->isVisible);
    EXPECT_EQ(apple.subtitleLabel.text(), effectsSubtitle(apple.properties.effects_ifconsum, "x"));

    ASSERT_TRUE(stats().eatItem(*items().getProductPropertiesByID(kApple)));
    EXPECT_EQ(stockOf(kApple), had + 1);

    market.popupEnded();
    wait(600);
    // Two purchases, a meal and the close together give a single refresh of the lower bar.
    EXPECT_EQ(home().lowerBarRefreshes, 1);

    begin();
    EXPECT_EQ(data().userData.money, 484);
    EXPECT_EQ(stockOf(kApple), had + 1);
}

TEST_F(MarketTest, AHouseItemIsBoughtAndPutInPlaceAndTheTickMovesAcrossThePage) {
    auto& market = open<MarketPopup>(popups::showHouseStuffMarket);
    tap(categoryRow(market, "phones"), 600);
    tap(categoryRow(market, "phones_zibuphone"), 600);
    auto& pink = productRow(market, kPinkZibuphone);
    auto& blue = productRow(market, kBlueZibuphone);

    tap(blue);
    // Each phone costs 150: 500 - 150 = 350 here, and 200 after the pink one.
    EXPECT_EQ(data().userData.money, 350);
    EXPECT_EQ(data().productsEquiped[EquipSlot::Phone], kBlueZibuphone);
    EXPECT_TRUE(blue.equipedIcon->isVisible);
    EXPECT_FALSE(blue.priceGroup->isVisible);
    EXPECT_EQ(home().equipped, std::vector{EquipSlot::Phone});

    tap(pink);
    EXPECT_EQ(data().userData.money, 200);
    EXPECT_TRUE(pink.equipedIcon->isVisible);
    EXPECT_FALSE(blue.equipedIcon->isVisible);
    EXPECT_TRUE(blue.equipGroup->isVisible);

    // Owned: equipping again is free; tapping the one in place changes nothing.
    tap(blue);
    tap(blue);
    EXPECT_EQ(data().userData.money, 200);
    EXPECT_EQ(data().productsEquiped[EquipSlot::Phone], kBlueZibuphone);
    // Four taps but three changes: blue, pink, blue. The last tap hit the phone already in place
    // and told the home nothing.
    EXPECT_EQ(home().equipped.size(), 3u);

    begin();
    EXPECT_EQ(data().userData.money, 200);
    EXPECT_EQ(data().productsEquiped[EquipSlot::Phone], kBlueZibuphone);
    EXPECT_TRUE(items().checkIfUserOwnsProduct(kPinkZibuphone));
    EXPECT_TRUE(items().checkIfUserOwnsProduct(kBlueZibuphone));
}

TEST_F(MarketTest, LockedRowsShowTheLevelAndIgnoreTaps) {
    auto& market = open<MarketPopup>(popups::showHouseStuffMarket);
    tap(categoryRow(market, "cameras"), 600);
    auto& funky = categoryRow(market, "cameras_funky");
    ASSERT_TRUE(funky.isLocked);
    EXPECT_EQ(funky.minLevel, 25);
    EXPECT_EQ(funky.level_reqLabel->text(), "From level 25");
    EXPECT_FALSE(funky.arrowImg.isVisible);
    tap(funky, 600);
    EXPECT_EQ(market.navigationStepNum, 1);

    // A category opens as soon as one product is within reach, and its locked products stay locked.
    tap(categoryRow(market, "cameras_zibucam"), 600);
    auto& locked = productRow(market, 304);
    ASSERT_TRUE(locked.isLocked);
    EXPECT_EQ(locked.subtitleLabel.text(), "Level 2");
    EXPECT_TRUE(locked.lockedIcon->isVisible);
    // A locked row has no price tag object at all, so priceGroup may be null and has to be checked
    // before it is read. The equip group does exist and is merely hidden.
    EXPECT_EQ(locked.priceGroup, nullptr);
    EXPECT_FALSE(locked.equipGroup->isVisible);
    tap(locked);
    EXPECT_EQ(data().userData.money, 500);
    EXPECT_FALSE(items().checkIfUserOwnsProduct(304));
}

TEST_F(MarketTest, TooFewCoinsAsksForTheShortfallWindowAndChangesNothing) {
    // 500 - 495 leaves 5 coins, short of the 8 for an apple and of the 150 for the phone further
    // down.
    ASSERT_TRUE(stats().addDeltaToMoney(-495));
    auto& market = open<MarketPopup>(popups::showFoodMarket);
    tap(categoryRow(market, "fruits"), 600);
    auto& apple = productRow(market, kApple);
    const auto had = stockOf(kApple);
    tap(apple);
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"showFoodMarket", "notEnoughMoney"}));
    EXPECT_EQ(data().userData.money, 5);
    EXPECT_EQ(stockOf(kApple), had);
    EXPECT_EQ(apple.feedbackLabel.alpha, 0);

    begin();
    auto& house = open<MarketPopup>(popups::showHouseStuffMarket);
    tap(categoryRow(house, "phones"), 600);
    tap(categoryRow(house, "phones_zibuphone"), 600);
    // The slot is already filled at this point, so the refused purchase is checked against this
    // phone and not against an empty slot.
    const auto phone = data().productsEquiped[EquipSlot::Phone];
    auto& blue = productRow(house, kBlueZibuphone);
    tap(blue);
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"showHouseStuffMarket", "notEnoughMoney"}));
    EXPECT_TRUE(blue.priceGroup->isVisible);
    EXPECT_EQ(data().userData.money, 5);
    EXPECT_FALSE(items().checkIfUserOwnsProduct(kBlueZibuphone));
    EXPECT_EQ(data().productsEquiped[EquipSlot::Phone], phone);
}

TEST_F(MarketTest, AGarmentAsksTheHomeForTheClosetOnIt) {
    data().userData.expLevel = 10;
    auto& market = open<MarketPopup>(popups::showClothesMarket);
    tap(categoryRow(market, "ear"), 600);
    tap(categoryRow(market, "ears_mouse"), 600);
    const auto rows = rowsOf<MarketProductRow>(market.shownPage());
    ASSERT_FALSE(rows.empty());
    auto& first = *rows.front();
    EXPECT_EQ(first.equipLabel->text(), "Try on");
    tap(first);
    EXPECT_EQ(home().closetOpenedOn, std::vector{first.properties.product_id});
    EXPECT_EQ(data().userData.money, 500);
}

TEST_F(MarketTest, TheStoreArrowsCycleThroughTheStoresTheLevelOpens) {
    auto& market = open<MarketPopup>(popups::showPotionsMarket);
    EXPECT_EQ(market.navigationStepNum, 0);
    EXPECT_FALSE(market.isCategory);
    EXPECT_TRUE(market.rightArrow->isVisible);
    EXPECT_FALSE(market.backCategoryButton->isVisible);
    tap(*market.rightArrow, 600);
    EXPECT_EQ(market.storeSelected, "houseStuff");
    tap(*market.leftArrow, 600);
    tap(*market.leftArrow, 600);
    EXPECT_EQ(market.storeSelected, "food");
    EXPECT_EQ(market.marketLabel->text(), "Food");
    EXPECT_EQ(market.pagesOnStrip(), 1);

    // The level rises while the window stays open, and the arrows follow it. At the starting level
    // one press right of potions gave houseStuff; now the second press right of food stops at
    // clothes.
    data().userData.expLevel = 10;
    tap(*market.rightArrow, 600);
    tap(*market.rightArrow, 600);
    EXPECT_EQ(market.storeSelected, "clothes");
}

} // namespace
} // namespace game::testing
