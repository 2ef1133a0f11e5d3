// The pet's life stages, from the egg to the kid, and the names the rest of the game knows them by.
#pragma once

#include <optional>
#include <string_view>

namespace game {

enum class Stage { Egg, Baby, Toddler, Kid };

/// "egg", "baby", "toddler" or "kid".
std::string_view stageName(Stage stage);
std::optional<Stage> stageNamed(std::string_view name);

} // namespace game
