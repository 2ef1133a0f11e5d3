// The records the account windows hand on: the pet the player chose to keep when an account already owns
// an older one, and what the auxiliary scene is entered for.
#pragma once

#include <string>

namespace game {

struct ZibuChoiceRecord {
    /// "actual" keeps the pet on this device; "previous" takes the older pet from the server.
    std::string selectedZibu;
    std::string oldZibuName;
    std::string oldZibuID;
    std::string facebookID;
    std::string facebookName;
};

/// Exactly one of the first two is set.
struct AuxSceneParams {
    /// Start the services again and enter a fresh home.
    bool reloadGame = false;
    /// The pet has left this device: say farewell and wipe the local progress.
    bool deleteDatabase = false;
    /// With `deleteDatabase`: another device took the pet.
    bool isForced = false;
};

} // namespace game
