// The window that congratulates the player on a new experience level, says what the level means for the
// pet's growth and pays the level's coins. One window comes for every level reached; when one gain crosses
// several levels, each level shows and pays its own window in turn.
#pragma once

#include "game/core/ClassManager.h"
#include "game/core/GlobalData.h"
#include "game/gui/builders/GenericWindow.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace game {

/// Which level the next level-up window is for. The stats service has already stored the highest level
/// by the time the windows are asked for, so each window takes the level after the last one shown.
class LevelUpRewards {
public:
    explicit LevelUpRewards(const GlobalData& data) : data_(data) {}

    /// The levels up to the stored one are paid: at start-up, and after a restore.
    void resetToStored() { shownUpTo_ = data_.userData.expLevel; }
    /// The level of the window now being built.
    int nextLevel();

private:
    const GlobalData& data_;
    int shownUpTo_ = 0;
};

class NewExperienceLevelPopup {
public:
    static constexpr float kSize = 168;

    /// The coins a level pays.
    static std::int64_t rewardFor(int level);
    /// The text that says what the level means for the pet.
    static std::string_view stageTextKey(int level);

    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);
};

} // namespace game
