/*
 * Reads products from the catalog table of the resource database and turns each row into a checked
 * CatalogRow. The lookups pass their condition to select, which runs the query and hands each row
 * to readCatalogRow; that drops rows it cannot identify and clamps or defaults the other values.
 * Nothing is cached, so each lookup queries again. Without a resource database the lookups find
 * nothing.
 */
#include "game/data/Catalog.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

namespace game {
namespace {

// The index serves as the StoreId value in both directions, so the order must follow that enum.
constexpr std::array<std::string_view, 4> kStoreNames{"food", "potions", "houseStuff", "clothes"};

std::vector<Effect> effectsOf(const std::optional<std::string>& text) {
    std::vector<Effect> effects;
    if (!text)
        return effects;
    // The last argument turns a parse error into a value that is not an object, so broken JSON
    // gives no effects. The ordered type keeps the effects in the order of the text, where plain
    // json would sort the keys.
    const auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!json.is_object())
        return effects;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_number())
            continue;
        const double amount = std::clamp(value.get<double>(), -1e6, 1e6);
        const auto need = needNamed(key);
        // Experience is no need, so its effect carries an empty one: {"food": 20, "experience": 5,
        // "other": 1} gives two effects, the second without a need.
        if (need || key == "experience")
            effects.push_back({need, static_cast<int>(std::lround(amount))});
    }
    return effects;
}

std::optional<ProductColor> colorOf(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("color") || !json["color"].is_string())
        return std::nullopt;
    // Only the color name is required; without a numeric alpha the field keeps ProductColor's own
    // default.
    ProductColor color{.name = json["color"].get<std::string>()};
    if (json.contains("alpha") && json["alpha"].is_number())
        color.alpha = std::clamp(json["alpha"].get<double>(), 0.0, 1.0);
    return color;
}

std::optional<std::string> textOf(const sql::Value& value) {
    return value.isNull() ? std::nullopt : value.text();
}

} // namespace

std::string_view storeName(StoreId store) {
    return kStoreNames.at(static_cast<std::size_t>(store));
}

std::optional<StoreId> storeNamed(std::string_view name) {
    for (std::size_t index = 0; index < kStoreNames.size(); ++index) {
        if (kStoreNames[index] == name)
            return static_cast<StoreId>(index);
    }
    return std::nullopt;
}

std::optional<CatalogRow> readCatalogRow(const sql::Row& row, const LogLine& log) {
    const auto id = row["product_id"].integer();
    // A null store becomes empty text, which matches no store name, so the row is refused below.
    const auto store = storeNamed(row["store_id"].text().value_or(""));
    if (!id || !store) {
        log(fmt::format("The catalog row {} has no id or no known store",
                        row["description"].text().value_or("?")));
        return std::nullopt;
    }
    // Numbers are clamped while still 64 bits wide, so a large one cannot wrap when cast to int:
    // an experience of 5,000,000,000 becomes 1,000,000. A missing price or experience counts as 0.
    CatalogRow product{
        .product_id = *id,
        .description = row["description"].text().value_or(""),
        .product_name = row["product_name"].text().value_or(""),
        .store_id = *store,
        .category_id = row["category_id"].text().value_or(""),
        .price = std::clamp<std::int64_t>(row["price"].integer().value_or(0), 0, 1'000'000'000),
        .level_req = std::nullopt,
        .is_consumible = row["is_consumible"].integer().value_or(0) == 1,
        .effects_ifconsum = effectsOf(textOf(row["effects_ifconsum"])),
        .experience =
            static_cast<int>(std::clamp<std::int64_t>(row["experience"].integer().value_or(0), 0, 1'000'000)),
        .color = colorOf(textOf(row["color"])),
        .unique_part = slotNamed(row["unique_part"].text().value_or("")),
        .img_file = textOf(row["img_file"]),
        .img_folder = row["img_folder"].text().value_or(""),
    };
    // A row without a level keeps nullopt, which stays distinct from level 0.
    if (const auto level = row["level_req"].integer())
        product.level_req = static_cast<int>(std::clamp<std::int64_t>(*level, 0, 1000));
    if (product.img_file && product.img_file->empty())
        product.img_file.reset();
    return product;
}

Catalog::Catalog(const DatabaseManager& database, LogLine log)
    : database_(database), log_(orConsole(std::move(log))) {}

// The condition goes into the SQL as it stands and may carry ORDER BY or LIMIT; variable parts
// belong in `values`, bound to the placeholders.
std::vector<CatalogRow> Catalog::select(std::string_view where, const sql::Values& values) const {
    std::vector<CatalogRow> products;
    const auto* resources = database_.resources();
    if (!resources)
        return products;
    try {
        for (const auto& row :
             resources->query(fmt::format("SELECT * FROM catalog WHERE {}", where), values)) {
            if (auto product = readCatalogRow(row, log_))
                products.push_back(std::move(*product));
        }
    } catch (const sql::Error& error) {
        // Products read before the error are still returned.
        log_(fmt::format("Reading the catalog failed: {}", error.what()));
    }
    return products;
}

std::optional<CatalogRow> Catalog::byId(ProductId id) const {
    // The limit applies before the row is checked, so a refused row gives nullopt.
    auto found = select("product_id = ? LIMIT 1", {id});
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

std::optional<CatalogRow> Catalog::byDescription(std::string_view description) const {
    auto found = select("description = ? LIMIT 1", {description});
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

// NULL comes first in SQLite's ascending order, and the row id keeps the catalog's own order among equals.
std::vector<CatalogRow> Catalog::byStore(StoreId store) const {
    return select("store_id = ? ORDER BY level_req, rowid", {storeName(store)});
}

std::vector<CatalogRow> Catalog::byCategory(std::string_view category) const {
    // Sorted as in byStore: levels 3, NULL and 1 come out as NULL, 1, 3.
    return select("category_id = ? ORDER BY level_req, rowid", {category});
}

} // namespace game
