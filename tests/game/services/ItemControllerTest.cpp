/*
 * Checks the item service over a new player's progress file: stock in units, things owned for
 * good, equipped slots, catalog order and gifts. The tests change state through the service, then
 * compare its answers with the stored row or the data in memory, which must agree. Random choices
 * come from the fixture's queue of numbers, so a gift's content is known beforehand.
 */
#include "ServicesFixture.h"

namespace game::testing {
namespace {

using Items = ServicesFixture;

TEST_F(Items, TheStockCountsUnitsAndForgetsTheLast) {
    const ProductId cake = items().getProductsCatalogByCategory("desserts").front().product_id;
    items().addProduct(cake, 2);
    items().addProduct(cake, 3);
    const auto stock = items().getConsumiblesOwnedByStore(StoreId::Food);
    ASSERT_EQ(stock.size(), 3u);
    // Both additions end in one row, 2 + 3 = 5, placed after the two food rows a new player starts
    // with.
    EXPECT_EQ(stock.back(), (StockRow{cake, 5}));
    // Each call takes one unit, and the fifth removes the row itself instead of leaving it at 0.
    for (int unit = 0; unit < 5; ++unit)
        items().removeProductConsumibleByID(cake);
    EXPECT_EQ(items().getConsumiblesOwnedByStore(StoreId::Food).size(), 2u);
    EXPECT_TRUE(items().getConsumiblesOwnedByStore(StoreId::Potions).empty());
}

TEST_F(Items, ThingsForGoodAreOwnedOnce) {
    const auto hat = items().getProductsCatalogByCategory("ears_cat").front();
    // The amount is not counted for clothes: 4 and then 1 still make one owned row.
    items().addProduct(hat.product_id, 4);
    items().addProduct(hat.product_id, 1);
    EXPECT_EQ(items().getProductsOwnedByStore(StoreId::Clothes).size(), 2u) << "the body colour and the ears";
    EXPECT_TRUE(items().checkIfUserOwnsProduct(hat.product_id));
}

TEST_F(Items, SlotsHoldIdsAsTextAndEmptyToNothing) {
    const auto bunny = items().getProductPropertiesByDescription("houseStuff_plush_bunny").value();
    items().equipItem(bunny.product_id, EquipSlot::Plush);
    EXPECT_EQ(first("equiped")["plush"], sql::Value(std::to_string(bunny.product_id)));
    EXPECT_TRUE(items().checkIfUserEquipedProductByIDAndPart(bunny.product_id, EquipSlot::Plush));
    EXPECT_EQ(data.productsEquiped[EquipSlot::Plush], bunny.product_id);

    items().unEquipItem(EquipSlot::Plush);
    EXPECT_TRUE(first("equiped")["plush"].isNull());
    EXPECT_FALSE(data.productsEquiped[EquipSlot::Plush]);
    // Loading again proves that the stored null is read back as an empty slot, not as a product id
    // of 0.
    loadGlobalData(data, *database);
    EXPECT_FALSE(data.productsEquiped[EquipSlot::Plush]);
}

TEST_F(Items, ListsComeByLevelWithTheUnlockedFirst) {
    const auto potions = items().getProductsCatalogByStore(StoreId::Potions);
    ASSERT_EQ(potions.size(), 7u);
    EXPECT_FALSE(potions.front().level_req);
    // A row without a level counts as -1, so it must stand before one of level 0.
    EXPECT_TRUE(std::ranges::is_sorted(potions, {},
                                       [](const CatalogRow& row) { return row.level_req.value_or(-1); }));
    EXPECT_FALSE(items().getProductPropertiesByID(std::nullopt));
    EXPECT_FALSE(items().getProductPropertiesByID(999'999));
}

TEST_F(Items, AGiftHoldsFourDrawsWithUnitsForPotions) {
    // Used up in order: 1 and 1 are the first two gifts, then 45 with 3 units and 51 with 2. The
    // first two use no number for their amount, and a product may come twice.
    draws = {1, 1, 45, 3, 51, 2, 44};
    const auto gift = items().getRandomItemInfoArrayGift();
    ASSERT_EQ(gift.size(), 4u);
    EXPECT_EQ(gift[0].product_id, 1);
    EXPECT_EQ(gift[1].product_id, 1);
    EXPECT_EQ(gift[0].giftAmount, 1);
    EXPECT_EQ(gift[2].product_id, 45);
    EXPECT_EQ(gift[2].giftAmount, 3);
    EXPECT_EQ(gift[3].product_id, 51);
    EXPECT_EQ(gift[3].giftAmount, 2);
}

} // namespace
} // namespace game::testing
