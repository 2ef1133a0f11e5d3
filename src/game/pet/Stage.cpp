/*
 * Turns stages into names and back through one table indexed by the enum's value, so the table and
 * the enum must keep the same order.
 */
#include "game/pet/Stage.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, 4> kNames{"egg", "baby", "toddler", "kid"};

} // namespace

std::string_view stageName(Stage stage) {
    return kNames[static_cast<int>(stage)];
}

std::optional<Stage> stageNamed(std::string_view name) {
    for (int i = 0; i < int(kNames.size()); ++i)
        if (kNames[i] == name)
            return static_cast<Stage>(i);
    return std::nullopt;
}

} // namespace game
