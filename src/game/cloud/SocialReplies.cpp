/*
 * Turns loosely typed JSON into the game's own values without throwing on malformed text. `decode`
 * and `member` yield a discarded or null value when something is missing, and the converters map
 * those to an empty optional or a default, so calls can be chained without checks in between. The
 * row readers build on this through `firstRow`.
 */
#include "game/cloud/SocialReplies.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

namespace game::replies {

namespace {

// Static, so that `member` can return a reference to null that outlives the call.
const json& nothing() {
    static const json kNull;
    return kNull;
}

/// The first row of an array given as JSON text (or as the array itself).
json firstRow(const json& value) {
    json rows = value.is_string() ? decode(value.get<std::string>()) : value;
    if (rows.is_array() && !rows.empty() && rows.front().is_object())
        return rows.front();
    // A bare object counts as the row itself, which lets `equipOf` read back what `equipText`
    // writes.
    if (rows.is_object())
        return rows;
    return json::object();
}

} // namespace

json decode(std::string_view body) {
    // The last argument turns parse exceptions off; bad text gives a discarded value, which is
    // neither array nor object.
    return json::parse(body, nullptr, false);
}

std::optional<std::int64_t> integerOf(const json& value, std::int64_t low, std::int64_t high) {
    std::int64_t number = 0;
    if (value.is_number_integer())
        number = value.get<std::int64_t>();
    else if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        number = static_cast<std::int64_t>(value.get<std::uint64_t>());
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be digits, with an optional minus: `12` passes, while `12a` stops
        // early and is refused, as is a number too large for 64 bits.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            return std::nullopt;
    } else
        return std::nullopt;
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

std::optional<std::string> idOf(const json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.dump();
    return std::nullopt;
}

std::string textOf(const json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool flagOf(const json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return value.get<std::int64_t>() == 1;
    return value.is_string() &&
           (value.get_ref<const std::string&>() == "1" || value.get_ref<const std::string&>() == "true");
}

// A found member is a reference into `object`, so `object` must outlive its use. A missing key and
// a null one look alike.
const json& member(const json& object, std::string_view key) {
    if (!object.is_object())
        return nothing();
    const auto found = object.find(key);
    return found == object.end() ? nothing() : *found;
}

EquipRow equipOf(const json& text) {
    const json row = firstRow(text);
    EquipRow equip;
    for (int index = 0; index < kEquipSlotCount; ++index) {
        const auto slot = static_cast<EquipSlot>(index);
        // The lower bound of 1 makes zero and negative ids empty slots.
        equip[slot] = integerOf(member(row, slotName(slot)), 1, std::numeric_limits<std::int32_t>::max());
    }
    return equip;
}

std::string equipText(const EquipRow& equip) {
    json row = json::object();
    for (int index = 0; index < kEquipSlotCount; ++index) {
        const auto slot = static_cast<EquipSlot>(index);
        // Ids go out as text and empty slots as null, both of which `equipOf` accepts.
        row[std::string(slotName(slot))] = equip[slot] ? json(std::to_string(*equip[slot])) : json();
    }
    return row.dump();
}

std::array<std::int64_t, kMinigameCount> bestScoresOf(std::string_view minigames) {
    const json row = firstRow(decode(minigames));
    std::array<std::int64_t, kMinigameCount> scores{};
    // Keys count from 1 and the array from 0: `"minigame2": "350"` sets `scores[1]` to 350, while
    // -3 gives 0.
    for (int game = 0; game < kMinigameCount; ++game)
        scores[game] = integerOf(member(row, "minigame" + std::to_string(game + 1)), 0,
                                 std::numeric_limits<std::int32_t>::max())
                           .value_or(0);
    return scores;
}

} // namespace game::replies
