// Reading what the server and the social network send about players, leniently and once: a number may
// come as text, a record may be missing or of the wrong kind, and whatever is out of range becomes its
// default. Only the social services include this; they include the whole JSON header themselves.
#pragma once

#include "game/cloud/SocialTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game::replies {

using nlohmann::json;

/// The reply decoded, or a discarded value.
json decode(std::string_view body);
/// A whole number, or digits as text, from `low` to `high`.
std::optional<std::int64_t> integerOf(const json& value, std::int64_t low, std::int64_t high);
/// A text, or the decimal text of a whole number.
std::optional<std::string> idOf(const json& value);
/// A text; anything else is empty.
std::string textOf(const json& value);
/// true, 1 or "1", "true"; anything else is false.
bool flagOf(const json& value);
/// The member `key` of an object, or null.
const json& member(const json& object, std::string_view key);

/// The first row of a JSON array of `equiped` rows; slots with anything but a product id stay empty.
EquipRow equipOf(const json& text);
/// The equipment as one row object, the form the friends table and the server keep it in.
std::string equipText(const EquipRow& equip);
/// The best scores from a JSON text of `minigames` rows: "minigame1" to "minigame4" of the first row.
std::array<std::int64_t, kMinigameCount> bestScoresOf(std::string_view minigames);

} // namespace game::replies
