#include "game/data/UserText.h"
#include "game/market/MarketButton.h"
#include "game/market/MarketFixture.h"
#include "game/market/MarketPopup.h"
#include "game/market/StockPopup.h"

namespace game::testing {
namespace {

// Searches only the page shown now, so look a row up again after each move; an id that is not on
// the page throws.
MarketCategoryRow& categoryRow(MarketPopup& market, std::string_view id) {
    return MarketTest::rowOf<MarketCategoryRow>(market.shownPage(), [id](const MarketCategoryRow& row) {
        return row.properties.subcategoryName == id;
    });
}

/// The ids of the rows on the page shown.
std::vector<std::string_view> shownRows(MarketPopup& market) {
    std::vector<std::string_view> ids;
    for (const auto* row : MarketTest::rowsOf<MarketCategoryRow>(market.shownPage()))
        ids.push_back(row->properties.subcategoryName);
    return ids;
}

TEST_F(MarketTest, ADoubleTapOnBackThatLandsOnTheStoreArrowRemovesEachPageOnce) {
    auto& market = open<MarketPopup>(popups::showFoodMarket);
    tap(categoryRow(market, "fruits"), 600);
    // The back button gives way to the left arrow at the root, under the same finger.
    doubleTap(*market.backCategoryButton);
    // The first tap goes from step 1 back to the root of the food store, and the second moves on
    // to the next store. One page left on the strip means that both pages left behind were
    // removed.
    EXPECT_EQ(market.navigationStepNum, 0);
    EXPECT_EQ(market.storeSelected, "houseStuff");
    EXPECT_EQ(market.pagesOnStrip(), 1);
    EXPECT_EQ(shownRows(market),
              (std::vector<std::string_view>{"plush", "phones", "sponges", "cameras", "wallpapers"}));
    EXPECT_EQ(market.marketLabel->text(), "Home");
}

TEST_F(MarketTest, BackTwiceDuringASlideLeavesTheRootWithItsRows) {
    auto& market = open<MarketPopup>(popups::showHouseStuffMarket);
    tap(categoryRow(market, "phones"), 600);
    tap(categoryRow(market, "phones_zibuphone"), 600);
    ASSERT_EQ(market.navigationStepNum, 2);
    // Both taps land on the point where the button stood before the first, and the second comes
    // while the first slide is still running. Together they must undo exactly two steps, from 2 to
    // 0.
    doubleTap(*market.backCategoryButton);
    EXPECT_EQ(market.navigationStepNum, 0);
    EXPECT_EQ(market.pagesOnStrip(), 1);
    EXPECT_EQ(shownRows(market).size(), 5u);
    EXPECT_EQ(market.navigationStepText, std::vector<std::string>{"houseStuff"});
    // An offset of 0 shows that the strip came to rest on the root page and did not stop partway
    // through a slide.
    EXPECT_EQ(market.itemDisplayGroup->x, 0);
}

TEST_F(MarketTest, ADoubleTapOnACategoryOpensItsPageOnce) {
    auto& market = open<MarketPopup>(popups::showFoodMarket);
    doubleTap(categoryRow(market, "fruits"));
    EXPECT_EQ(market.navigationStepNum, 1);
    EXPECT_EQ(market.navigationStepText, (std::vector<std::string>{"food", "fruits"}));
    // One step back must be enough to leave a single page; a page opened twice would leave another
    // on the strip.
    tap(*market.backCategoryButton, 600);
    EXPECT_EQ(market.pagesOnStrip(), 1);
}

TEST_F(MarketTest, ADoubleTapOnAStockCellChoosesOnceAndOnPlusOpensOneMarket) {
    auto& grid = open<StockPopup>(popups::showFoodStock);
    auto cells = rowsOf<StockCell>(grid.itemDisplayGroup.get());
    ASSERT_GE(cells.size(), 2u);
    // The id is copied before the taps because choosing closes the grid, and the cell should not
    // be read after that.
    const ProductId first = cells.front()->product_id;
    doubleTap(*cells.front());
    EXPECT_EQ(home().chosenForSelector, std::vector{first});
    EXPECT_TRUE(popupNames().empty());

    // The choice closed the first grid, so the plus cell is tried on a newly opened one. A second
    // market would show as a third name in the list.
    auto& again = open<StockPopup>(popups::showFoodStock);
    doubleTap(*again.buyMoreButton);
    EXPECT_EQ(popupNames(), (std::vector<std::string>{"showFoodStock", "showFoodMarket"}));
    // The market closes the grid with it, and the selector is refreshed.
    classes().get<PopupManager>().actualPopup()->popupEnded();
    // Closing takes time, hence the wait. The one choice counted below is from the first half of
    // the test: the refresh reaches the home without a product, so it is counted apart.
    wait(600);
    EXPECT_TRUE(popupNames().empty());
    EXPECT_EQ(home().chosenForSelector.size(), 1u);
    EXPECT_EQ(home().lowerBarRefreshes, 1);
}

TEST_F(MarketTest, AStockWithNothingOwnedSaysWhatThePlusCellIsFor) {
    const std::string potions = classes().get<UserText>().translate("StockEmptyPotions");
    auto& empty = open<StockPopup>(popups::showPotionsStock);
    ASSERT_TRUE(empty.itemStock.empty());
    EXPECT_TRUE(journey->state().find(potions) != std::string::npos) << journey->state();
    // The potions window has to be gone before the food one opens, since open() returns whichever
    // popup is current.
    empty.popupEnded();
    wait(600);
    // The food stock of a new player holds food: only its cells show.
    auto& food = open<StockPopup>(popups::showFoodStock);
    ASSERT_FALSE(food.itemStock.empty());
    EXPECT_FALSE(food.emptyNote);
    EXPECT_TRUE(journey->state().find(classes().get<UserText>().translate("StockEmptyFood")) ==
                std::string::npos);
}

// Indexes start at 1 and fill rows of four, 60 apart: index 20 is in the fifth row, at -132 + 4 *
// 60 = 108, and 21 starts the sixth at 168. The plus cell keeps a column step of 67, so in the
// fourth column it stands at -99 + 3 * 67 = 102, where a stock cell stands at 100.
TEST(StockGridTest, CellsStandInFourColumnsWithThePlusCellOnTheRegularPitch) {
    struct Case {
        int index;
        bool plus;
        engine::Point at;
    };
    for (const Case& c :
         {Case{1, false, {-99, -132}}, Case{4, true, {102, -132}}, Case{4, false, {100, -132}},
          Case{5, true, {-99, -72}}, Case{20, true, {102, 108}}, Case{21, true, {-99, 168}}}) {
        const auto at = StockPopup::cellPosition(c.index, c.plus);
        EXPECT_EQ(at.x, c.at.x) << c.index;
        EXPECT_EQ(at.y, c.at.y) << c.index;
    }
    // The amount has room for one digit, so 10 already reads "+9".
    EXPECT_EQ(StockPopup::amountText(9), "9");
    EXPECT_EQ(StockPopup::amountText(10), "+9");
}

// An effect without a need is experience, and its text replaces the food text listed before it. A
// change of 0 shows nothing. Health at 100 shows the word passed in, which appears once even when
// Food and Energy are at 100 too, while a smaller Food effect is still added after it.
TEST(MarketRowTextTest, TheEffectsSubtitleFollowsItsReplacementRules) {
    const std::string food(needGlyph(Need::Food));
    const std::string health(needGlyph(Need::Health));
    struct Case {
        std::vector<Effect> effects;
        std::string shown;
    };
    const std::vector<Case> cases{
        {{{Need::Food, 10}}, food + "+10 "},
        {{{Need::Food, 12}, {Need::Health, -4}}, food + "+12 " + health + "-4 "},
        {{{Need::Happiness, 0}}, ""},
        {{{std::nullopt, 5}}, "Exp +5"},
        {{{Need::Food, 10}, {std::nullopt, 5}}, "Exp +5"},
        {{{Need::Health, 100}, {Need::Food, 100}, {Need::Energy, 100}}, "ALL"},
        {{{Need::Health, 100}, {Need::Food, 10}}, "ALL" + food + "+10 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(effectsSubtitle(c.effects, "ALL"), c.shown);
}

} // namespace
} // namespace game::testing
