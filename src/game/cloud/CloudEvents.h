// What the server services say on the bus when the player has to choose: the names of the requests that
// open a window, and the records those windows are handed.
#pragma once

#include "game/core/GlobalData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

namespace events {
/// Another device holds the linked account: the game on this one ends. No params.
inline constexpr std::string_view deviceConflict = "deviceConflict";
/// The social-network account already has an older pet: an AccountConflictRecord.
inline constexpr std::string_view accountConflict = "accountConflict";
/// The pet to be restored lives on another device: DidNotTransferParams.
inline constexpr std::string_view didNotTransfer = "didNotTransfer";
} // namespace events

/// The player's account and the older pet it already owns on the server.
struct AccountConflictRecord {
    std::string facebookID;
    std::string facebookName;
    std::string oldZibuID;
    std::string oldZibuName;
    int oldExpLevel = 0;
    std::int64_t oldCreationDate = 0;
    EquipRow oldEquipArray;
};

/// The choice offered when the pet to be restored is held by another device.
struct DidNotTransferParams {
    /// Take the pet from the other device anyway.
    std::function<void()> continueRestore;
    /// Give the restore up.
    std::function<void()> cancel;
};

/// Keeping the current pet under the account's older server id.
struct KeepActualZibuRecord {
    std::string oldZibuID;
    std::string newZibuID;
    std::string facebookID;
    std::string facebookName;
    std::string newDeviceID;
    std::string newDeviceName;
};

} // namespace game
