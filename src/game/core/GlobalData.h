// The one shared record of a run: the player's first rows of `user`, `stats`, `equiped` and `tutorial` as
// they were last stored, plus the flags that live only while the game runs. Whoever changes a field that
// mirrors a column also stores it; this record never writes anything itself.
#pragma once

#include "game/core/BuildSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The five needs, in the order the game always takes them.
enum class Need { Health, Food, Energy, Happiness, Social };
inline constexpr std::array kNeeds{Need::Health, Need::Food, Need::Energy, Need::Happiness, Need::Social};
/// The column and JSON name of a need: "health", "food"...
std::string_view needName(Need need);
std::optional<Need> needNamed(std::string_view name);

/// A slot of the `equiped` row, each also a column of that table.
enum class EquipSlot {
    Sponge,
    Camera,
    Phone,
    Plush,
    Hall,
    Kitchen,
    Bathroom,
    Bedroom,
    Hat,
    Antenna,
    Belly,
    Glass,
    Sticker,
    Ear,
    Wing,
    Tale,
    BodyColor,
};
inline constexpr int kEquipSlotCount = 17;
/// The column name: "sponge", "camera"... "body_color".
std::string_view slotName(EquipSlot slot);
std::optional<EquipSlot> slotNamed(std::string_view name);

using ProductId = std::int64_t;

struct UserRow {
    std::optional<std::string> zibuUserID;
    std::optional<std::string> facebookID;
    std::optional<std::string> facebookName;
    std::int64_t facebookNumFriends = 0;
    std::optional<std::string> zibuName;
    int version = 10100;
    std::int64_t created = 0;
    std::string timePlayed = "0";
    std::int64_t lastSync = 0;
    std::int64_t money = 500;
    bool isVIP = false;
    std::int64_t exp = 0;
    int expLevel = 0;
    /// The ring balance: learned from the game server, never stored.
    std::optional<int> numRings;

    bool operator==(const UserRow&) const = default;
};

struct StatsRow {
    std::array<int, 5> needs{50, 50, 50, 50, 50};
    int lastLocation = 1;
    std::int64_t lastStatChange = 0;
    bool dirty = false;
    int lightPos = 1;
    std::array<bool, 4> poo{};
    int lastVersionRated = 0;
    std::int64_t lastTimeAskedRate = 0;

    int& operator[](Need need) { return needs[static_cast<int>(need)]; }
    int operator[](Need need) const { return needs[static_cast<int>(need)]; }
    bool operator==(const StatsRow&) const = default;
};

/// What each slot holds; an empty slot holds nothing.
struct EquipRow {
    std::array<std::optional<ProductId>, kEquipSlotCount> slots{};

    std::optional<ProductId>& operator[](EquipSlot slot) { return slots[static_cast<int>(slot)]; }
    const std::optional<ProductId>& operator[](EquipSlot slot) const { return slots[static_cast<int>(slot)]; }
    bool operator==(const EquipRow&) const = default;
};

struct TutorialRow {
    int tutorial_step = 0;
    bool zibu_baby_saw = false;
    bool zibu_toddler_saw = false;
    bool zibu_kid_saw = false;
    bool social_tutorial_saw = false;

    bool operator==(const TutorialRow&) const = default;
};

struct GlobalData {
    UserRow userData;
    StatsRow userStats;
    EquipRow productsEquiped;
    TutorialRow tutorial;

    /// The room shown, 1 hall, 2 kitchen, 3 bathroom, 4 bedroom.
    int actualRoom = 1;
    /// The pet is a baby up to this level, and a toddler up to the next.
    static constexpr int maxExpLevelBaby = 5;
    static constexpr int maxExpLevelToddler = 10;
    bool isPlayingMinigame = false;
    /// Seconds of uptime after which the VIP offer may come next.
    int secondsToShowAds = 120;
    int secondsPlayingMinigames = 0;
    /// 90 while a sideways minigame runs.
    int gameRotation = 0;
    /// Shared with the game server to sign requests: the build's setting, which every signed request uses.
    std::string secString = settings::kSigningString;
};

} // namespace game
