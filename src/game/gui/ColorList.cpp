/*
 * Finds a palette entry by its catalog name, with one linear search shared by both tables.
 */
#include "game/gui/ColorList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

namespace {
template <typename Entry, std::size_t N>
const Entry& find(const std::array<Entry, N>& table, std::string_view name, const char* what) {
    // The match is exact, case included. The result refers into a static table, so callers may
    // hold it for the whole run.
    const auto found = std::ranges::find(table, name, &Entry::name);
    if (found == table.end())
        throw std::out_of_range(std::string("no ") + what + " colour \"" + std::string(name) + "\"");
    return *found;
}
} // namespace

const ItemColor& ColorList::itemColor(std::string_view name) {
    return find(itemColors, name, "item");
}

const WallpaperColor& ColorList::wallpaperColor(std::string_view name) {
    return find(wallpaperColors, name, "wallpaper");
}

} // namespace game
