// The market's category tree: for each store and each category that opens a deeper page, the entries of
// its page in the order of their rows. An entry that is not itself a key of the tree is a leaf, whose page
// lists the catalog products of that category. The tree is constant; the owned-clothes window, which
// hides and adds entries, works on its own copy.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A row of a category page: what it opens (also the text key of its label) and its icon's name.
struct MarketEntry {
    std::string_view subcategoryName;
    std::string_view imgFile;
};

class MarketHierarchy {
public:
    /// The entries of a page, or nothing when `id` opens no category page (a leaf, "potions", anything).
    static std::optional<std::span<const MarketEntry>> getCategoryContent(std::string_view id);
    static bool isCategory(std::string_view id) { return getCategoryContent(id).has_value(); }
    /// Every page id of the tree, stores first.
    static std::vector<std::string_view> keys();
    /// The icon file of an entry, under the resources.
    static std::string iconFile(std::string_view imgFile);
};

} // namespace game
