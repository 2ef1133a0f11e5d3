// The products that come with the game, read from the resource database into typed rows. The JSON of the
// effects and the colour is decoded here, once, so the rest of the game never sees it.
#pragma once

#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

enum class StoreId { Food, Potions, HouseStuff, Clothes };
std::string_view storeName(StoreId store); // "food", "potions", "houseStuff", "clothes"
std::optional<StoreId> storeNamed(std::string_view name);

/// One entry of a consumable's effects: a need, or experience when `need` is empty.
struct Effect {
    std::optional<Need> need;
    int amount = 0;

    bool operator==(const Effect&) const = default;
};

/// A palette colour that tints the product's picture.
struct ProductColor {
    std::string name;
    double alpha = 1;

    bool operator==(const ProductColor&) const = default;
};

struct CatalogRow {
    ProductId product_id = 0;
    std::string description;
    std::string product_name;
    StoreId store_id = StoreId::Food;
    std::string category_id;
    std::int64_t price = 0;
    std::optional<int> level_req;
    bool is_consumible = false;
    /// In the order they were written; empty when the product has none.
    std::vector<Effect> effects_ifconsum;
    int experience = 0;
    std::optional<ProductColor> color;
    std::optional<EquipSlot> unique_part;
    std::optional<std::string> img_file;
    std::string img_folder;
    /// Set by the gift draw only.
    std::optional<int> giftAmount;

    bool operator==(const CatalogRow&) const = default;
};

class Catalog {
public:
    explicit Catalog(const DatabaseManager& database, LogLine log = {});

    std::optional<CatalogRow> byId(ProductId id) const;
    std::optional<CatalogRow> byDescription(std::string_view description) const;
    /// Sorted by level, products without a level first, then in the catalog's own order.
    std::vector<CatalogRow> byStore(StoreId store) const;
    std::vector<CatalogRow> byCategory(std::string_view category) const;

private:
    std::vector<CatalogRow> select(std::string_view where, const sql::Values& values) const;

    const DatabaseManager& database_;
    LogLine log_;
};

/// A catalog row as the resource database holds it; nothing for a row the game cannot use.
std::optional<CatalogRow> readCatalogRow(const sql::Row& row, const LogLine& log);

} // namespace game
