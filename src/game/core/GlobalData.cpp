/*
 * Translates needs and equipment slots to their column names and back, using one table per enum
 * for both directions.
 */
#include "game/core/GlobalData.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 5> kNeedNames{"health", "food", "energy", "happiness", "social"};
// An entry's place is its EquipSlot value: "hat" stands at index 8, as Hat does. A missing name
// would shift the later ones and leave an empty entry at the end, which slotNamed would then match
// to empty text.
constexpr std::array<std::string_view, kEquipSlotCount> kSlotNames{
    "sponge",  "camera", "phone", "plush",   "hall", "kitchen", "bathroom", "bedroom",   "hat",
    "antenna", "belly",  "glass", "sticker", "ear",  "wing",    "tale",     "body_color"};

// The match is exact, case included.
template <typename Enum, std::size_t N>
std::optional<Enum> named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t index = 0; index < N; ++index) {
        if (names[index] == name)
            return static_cast<Enum>(index);
    }
    return std::nullopt;
}

} // namespace

std::string_view needName(Need need) {
    return kNeedNames.at(static_cast<std::size_t>(need));
}

std::optional<Need> needNamed(std::string_view name) {
    return named<Need>(kNeedNames, name);
}

std::string_view slotName(EquipSlot slot) {
    return kSlotNames.at(static_cast<std::size_t>(slot));
}

std::optional<EquipSlot> slotNamed(std::string_view name) {
    return named<EquipSlot>(kSlotNames, name);
}

} // namespace game
