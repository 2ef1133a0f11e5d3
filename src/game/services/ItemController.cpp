/*
 * Looks products up in the catalog and keeps the player's belongings in three tables:
 * `productsOwned` for things owned for good, `consumiblesOwned` for stock and `equiped` for the
 * slots. Ownership and stock are read from the database at each call, while the equipped items are
 * also held in the shared `GlobalData`. Equipping and unequipping therefore write the table first,
 * then the shared copy, and then have the current scene told through `PlayerAction`. The gift draw
 * only picks products and stores nothing.
 */
#include "game/services/ItemController.h"

#include "game/data/ProgressRows.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

// The ceiling of a stock line. It fits an `int`, so a 64-bit amount clamped to it can be narrowed
// without loss.
constexpr int kMostInStock = 1'000'000'000;

} // namespace

ItemController::ItemController(DatabaseManager& database, GlobalData& data, PlayerAction& action,
                               GameHooks hooks, RandomInt randomInt)
    : database_(database), data_(data), action_(action), hooks_(std::move(hooks)),
      randomInt_(std::move(randomInt)), catalog_(database) {}

std::optional<CatalogRow> ItemController::getProductPropertiesByID(std::optional<ProductId> id) const {
    // An empty id gives no product, so callers may pass on an id that could not be read from a
    // row.
    return id ? catalog_.byId(*id) : std::nullopt;
}

std::optional<CatalogRow>
ItemController::getProductPropertiesByDescription(std::string_view description) const {
    return catalog_.byDescription(description);
}

std::vector<CatalogRow> ItemController::getProductsCatalogByStore(StoreId store) const {
    return catalog_.byStore(store);
}

std::vector<CatalogRow> ItemController::getProductsCatalogByCategory(std::string_view category) const {
    return catalog_.byCategory(category);
}

std::vector<ProductId> ItemController::getProductsOwnedByStore(StoreId store) const {
    std::vector<ProductId> owned;
    for (const auto& row : database_.getValues({.table = "productsOwned"})) {
        const auto id = productIdOf(row["product_id"]);
        // A found product implies that `id` holds a value, which is what makes `*id` valid below.
        // Rows whose product is no longer in the catalog are left out.
        if (const auto product = getProductPropertiesByID(id); product && product->store_id == store)
            owned.push_back(*id);
    }
    return owned;
}

std::vector<StockRow> ItemController::getConsumiblesOwnedByStore(StoreId store) const {
    std::vector<StockRow> stock;
    for (const auto& row : database_.getValues({.table = "consumiblesOwned"})) {
        const auto id = productIdOf(row["product_id"]);
        // The clamp works on 64 bits before the cast; a missing amount becomes 0 and the line is
        // then dropped by the `amount > 0` test.
        const int amount =
            static_cast<int>(std::clamp<std::int64_t>(row["amount"].integer().value_or(0), 0, kMostInStock));
        if (const auto product = getProductPropertiesByID(id);
            product && product->store_id == store && amount > 0)
            stock.push_back({*id, amount});
    }
    return stock;
}

bool ItemController::checkIfUserOwnsProduct(ProductId id) const {
    return database_
        .getFirst({.table = "productsOwned", .conditionColumn = "product_id", .conditionValue = id})
        .has_value();
}

bool ItemController::checkIfUserEquipedProductByIDAndPart(ProductId id, EquipSlot slot) const {
    // Each slot is a column of `equiped`, so the id is looked for in that slot's column alone.
    // This asks the table, not the copy in `GlobalData`.
    return database_
        .getFirst({.table = "equiped", .conditionColumn = std::string(slotName(slot)), .conditionValue = id})
        .has_value();
}

// No value means there is no line at all; a line that holds 0 still comes back, and `addProduct`
// then updates it instead of inserting a second one.
std::optional<StockRow> ItemController::stockOf(ProductId id) const {
    const auto row = database_.getFirst(
        {.table = "consumiblesOwned", .conditionColumn = "product_id", .conditionValue = id});
    if (!row)
        return std::nullopt;
    return StockRow{id, static_cast<int>(std::clamp<std::int64_t>((*row)["amount"].integer().value_or(0), 0,
                                                                  kMostInStock))};
}

bool ItemController::addProduct(ProductId id, int amount) {
    const auto product = catalog_.byId(id);
    if (!product)
        return false;
    if (!product->is_consumible)
        return database_.insertValues({.table = "productsOwned", .columns = {"product_id"}, .values = {id}});
    if (const auto stock = stockOf(id)) {
        // Adding in 64 bits keeps the sum from overflowing before it is clamped: 999,999,999 and 5
        // more give 1,000,000,000. A negative amount stops at 0, so 3 and -5 give 0, and the line
        // stays.
        const int total =
            static_cast<int>(std::clamp<std::int64_t>(std::int64_t{stock->amount} + amount, 0, kMostInStock));
        return database_.updateValues({.table = "consumiblesOwned",
                                       .conditionColumn = "product_id",
                                       .conditionValue = id,
                                       .columns = {"amount"},
                                       .values = {total}});
    }
    return database_.insertValues({.table = "consumiblesOwned",
                                   .columns = {"product_id", "amount"},
                                   .values = {id, std::clamp(amount, 0, kMostInStock)}});
}

bool ItemController::removeProductConsumibleByID(ProductId id) {
    const auto stock = stockOf(id);
    // Nothing to use up counts as success; false is left for a failed write.
    if (!stock)
        return true;
    if (stock->amount > 1) {
        return database_.updateValues({.table = "consumiblesOwned",
                                       .conditionColumn = "product_id",
                                       .conditionValue = id,
                                       .columns = {"amount"},
                                       .values = {stock->amount - 1}});
    }
    return database_.deleteValues(
        {.table = "consumiblesOwned", .conditionColumn = "product_id", .conditionValue = id});
}

void ItemController::tellEquip(EquipSlot slot) {
    // The scene is looked up when the told function runs, not when it is handed over. It captures
    // `this`, so the controller must still exist then.
    action_.tell([this, slot] { hooks_.onScene([slot](GameScene& scene) { scene.updateEquip(slot); }); });
}

bool ItemController::equipItem(ProductId id, EquipSlot slot) {
    // An item already in the slot needs neither a write nor a scene update.
    if (data_.productsEquiped[slot] == id)
        return true;
    const bool stored = database_.updateValues(
        {.table = "equiped", .columns = {std::string(slotName(slot))}, .values = {std::to_string(id)}});
    // A failed write leaves the shared copy and the scene with the old item, so they keep matching
    // the table.
    if (!stored)
        return false;
    data_.productsEquiped[slot] = id;
    tellEquip(slot);
    return true;
}

bool ItemController::unEquipItem(EquipSlot slot) {
    const bool stored = database_.updateValues(
        {.table = "equiped", .columns = {std::string(slotName(slot))}, .values = {sql::Value()}});
    if (!stored)
        return false;
    data_.productsEquiped[slot].reset();
    tellEquip(slot);
    return true;
}

std::vector<CatalogRow> ItemController::getRandomItemInfoArrayGift() const {
    std::vector<CatalogRow> gift;
    for (int draw = 0; draw < 4; ++draw) {
        // The draws are independent, so a product can come twice. An id missing from the catalog
        // is skipped without another draw, and the gift may then hold fewer than four.
        const ProductId id = randomInt_(1, static_cast<int>(kGiftIds));
        auto product = catalog_.byId(id);
        if (!product)
            continue;
        product->giftAmount = id < kFirstPotion ? 1 : randomInt_(1, 3);
        gift.push_back(std::move(*product));
    }
    return gift;
}

} // namespace game
