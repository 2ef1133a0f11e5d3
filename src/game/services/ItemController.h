// The player's things: products looked up in the catalog, what the player owns for good, the stock of
// food and potions, what each slot holds, and the four surprises in a gift.
#pragma once

#include "game/core/GlobalData.h"
#include "game/data/Catalog.h"
#include "game/services/GameHooks.h"
#include "game/services/PlayerAction.h"

#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// A line of the consumable stock.
struct StockRow {
    ProductId product_id = 0;
    int amount = 0;

    bool operator==(const StockRow&) const = default;
};

class ItemController {
public:
    /// The gifts draw ids 1 to 51: the foods below 45 come one at a time, the potions by one to three.
    static constexpr ProductId kGiftIds = 51;
    static constexpr ProductId kFirstPotion = 45;

    ItemController(DatabaseManager& database, GlobalData& data, PlayerAction& action, GameHooks hooks,
                   RandomInt randomInt);

    const Catalog& catalog() const { return catalog_; }
    std::optional<CatalogRow> getProductPropertiesByID(std::optional<ProductId> id) const;
    std::optional<CatalogRow> getProductPropertiesByDescription(std::string_view description) const;
    std::vector<CatalogRow> getProductsCatalogByStore(StoreId store) const;
    std::vector<CatalogRow> getProductsCatalogByCategory(std::string_view category) const;

    /// The owned products of a store, in the order they were bought.
    std::vector<ProductId> getProductsOwnedByStore(StoreId store) const;
    std::vector<StockRow> getConsumiblesOwnedByStore(StoreId store) const;
    bool checkIfUserOwnsProduct(ProductId id) const;
    /// Whether the stored slot holds the product.
    bool checkIfUserEquipedProductByIDAndPart(ProductId id, EquipSlot slot) const;

    /// A consumable adds `amount` units to its stock; anything else is owned once, whatever `amount` says.
    /// Neither charges nor equips. False when the write failed.
    bool addProduct(ProductId id, int amount);
    /// Uses up one unit; the last one removes the line.
    bool removeProductConsumibleByID(ProductId id);
    bool equipItem(ProductId id, EquipSlot slot);
    bool unEquipItem(EquipSlot slot);

    std::vector<CatalogRow> getRandomItemInfoArrayGift() const;

private:
    std::optional<StockRow> stockOf(ProductId id) const;
    void tellEquip(EquipSlot slot);

    DatabaseManager& database_;
    GlobalData& data_;
    PlayerAction& action_;
    GameHooks hooks_;
    RandomInt randomInt_;
    Catalog catalog_;
};

} // namespace game
