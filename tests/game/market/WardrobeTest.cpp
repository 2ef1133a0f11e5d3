/*
 * Follows owned garments through the wardrobe: which categories it lists, how a tap dresses the
 * pet, and how the unequip rows undress it. A garment is first given to the player, then the popup
 * is opened and its pages are walked, with the equipped slots and the home's count of dressings as
 * the result. The last part opens the clothes market after the wardrobe, to see that its pages are
 * unaffected.
 */
#include "game/market/ClothesStockPopup.h"
#include "game/market/MarketButton.h"
#include "game/market/MarketFixture.h"
#include "game/market/MarketPopup.h"

namespace game::testing {
namespace {

struct WardrobeTest : MarketTest {
    WardrobeTest() { data().userData.expLevel = 10; }

    /// The first `count` garments of a model, bought.
    std::vector<ProductId> own(std::string_view model, int count) {
        // Goes in catalog order, so the ids can be compared with the rows by index. It makes the
        // garments owned but not worn, and returns fewer than count if the model has fewer.
        std::vector<ProductId> owned;
        for (const CatalogRow& product : items().getProductsCatalogByCategory(model)) {
            if (int(owned.size()) == count)
                break;
            items().addProduct(product.product_id, 0);
            owned.push_back(product.product_id);
        }
        return owned;
    }
    static std::vector<std::string> shown(const ClothesStockPopup& wardrobe) {
        std::vector<std::string> ids;
        // Product rows are of another type and are left out, so a page of garments gives an empty
        // list.
        for (const auto* row : rowsOf<StockCategoryRow>(wardrobe.shownPage()))
            ids.push_back(row->properties.subcategoryName);
        return ids;
    }
    static StockCategoryRow& category(const ClothesStockPopup& wardrobe, std::string_view id) {
        return rowOf<StockCategoryRow>(wardrobe.shownPage(), [id](const StockCategoryRow& row) {
            return row.properties.subcategoryName == id;
        });
    }
};

TEST_F(WardrobeTest, OwnedGarmentsArePutOnAndTakenOffPageByPage) {
    const auto ears = own("ears_mouse", 2);
    auto& wardrobe = open<ClothesStockPopup>(popups::showClothesStock);
    // A new player owns the body colour it wears.
    EXPECT_EQ(shown(wardrobe), (std::vector<std::string>{"unequip", "body_color", "ear"}));
    EXPECT_FALSE(category(wardrobe, "unequip").unequipedImg->isVisible);

    tap(category(wardrobe, "ear"), 600);
    // Only models with an owned garment get a row, beside the one for taking off.
    EXPECT_EQ(shown(wardrobe), (std::vector<std::string>{"unequip", "ears_mouse"}));
    auto& takeOff = category(wardrobe, "unequip");
    EXPECT_EQ(takeOff.textLabel.text(), "Take off Ears");
    // On a slot's page the mark is visible while nothing is worn there. It goes once a garment is
    // on, and returns after the unequip tap below.
    EXPECT_TRUE(takeOff.unequipedImg->isVisible);

    tap(category(wardrobe, "ears_mouse"), 600);
    auto garments = rowsOf<StockProductRow>(wardrobe.shownPage());
    ASSERT_EQ(garments.size(), 2u);
    EXPECT_EQ(garments[0]->properties.product_id, ears[0]);
    tap(*garments[0]);
    tap(*garments[1]);
    // Both garments share one slot, so the second tap replaces the first and no unequip is needed
    // in between.
    EXPECT_EQ(data().productsEquiped[EquipSlot::Ear], ears[1]);
    EXPECT_FALSE(garments[0]->equipedIcon.isVisible);
    EXPECT_TRUE(garments[0]->equipGroup.isVisible);
    EXPECT_TRUE(garments[1]->equipedIcon.isVisible);
    EXPECT_EQ(home().dressings, 2);

    tap(*wardrobe.backCategoryButton, 600);
    EXPECT_EQ(wardrobe.marketLabel->text(), "Ears");
    EXPECT_FALSE(category(wardrobe, "unequip").unequipedImg->isVisible);
    tap(category(wardrobe, "unequip"));
    EXPECT_EQ(data().productsEquiped[EquipSlot::Ear], std::nullopt);
    // The row is looked up again because takeOff belonged to the page shown before the garments
    // were opened.
    EXPECT_TRUE(category(wardrobe, "unequip").unequipedImg->isVisible);
    // Two garments put on and one taken off: undressing counts as a dressing too.
    EXPECT_EQ(home().dressings, 3);

    begin();
    EXPECT_EQ(data().productsEquiped[EquipSlot::Ear], std::nullopt);
}

TEST_F(WardrobeTest, TakingEverythingOffLeavesTheBodyColourAndTheMarketKeepsItsPages) {
    const auto wing = own("wings_bird", 1);
    items().equipItem(wing[0], EquipSlot::Wing);
    const auto body = data().productsEquiped[EquipSlot::BodyColor];

    auto& wardrobe = open<ClothesStockPopup>(popups::showClothesStock);
    EXPECT_EQ(shown(wardrobe), (std::vector<std::string>{"unequip", "body_color", "wing"}));
    auto& all = category(wardrobe, "unequip");
    EXPECT_EQ(all.textLabel.text(), "Take everything off");
    tap(all);
    EXPECT_EQ(data().productsEquiped[EquipSlot::Wing], std::nullopt);
    EXPECT_EQ(data().productsEquiped[EquipSlot::BodyColor], body);
    // Unlike on a slot's page, the mark stays hidden here even after the wing has come off.
    EXPECT_FALSE(all.unequipedImg->isVisible);

    // The body colours' page lists them without an unequip row.
    tap(category(wardrobe, "body_color"), 600);
    EXPECT_TRUE(shown(wardrobe).empty());
    EXPECT_EQ(rowsOf<StockProductRow>(wardrobe.shownPage()).size(), 1u);
    wardrobe.popupEnded();
    wait(600);

    auto& market = open<MarketPopup>(popups::showClothesMarket);
    // The market still has its eight categories and begins with body_color, with no unequip row in
    // front.
    EXPECT_EQ(rowsOf<MarketCategoryRow>(market.shownPage()).size(), 8u);
    EXPECT_EQ(rowsOf<MarketCategoryRow>(market.shownPage()).front()->properties.subcategoryName,
              "body_color");
}

} // namespace
} // namespace game::testing
