// The window that congratulates the player on a new experience level, says what the level means for the
// pet's growth and pays the level's coins. One window comes for every level reached; when one gain crosses
// several levels, each level shows and pays its own window in turn, from the lowest up.
#pragma once

#include "game/core/ClassManager.h"
#include "game/core/GlobalData.h"
#include "game/gui/BitmapText.h"
#include "game/gui/TwoLayerLabel.h"
#include "game/gui/builders/GenericWindow.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

class NewExperienceLevelPopup;

/// The levels reached whose windows have not been given yet. The windows of one gain are built in the
/// same moment, and the newest shows first; so once they are all built, each takes its own level from the
/// top down, the lowest still owed first, and the player sees and collects them in turn from the lowest up.
class LevelUpRewards {
public:
    explicit LevelUpRewards(const GlobalData& data) : data_(data) {}

    /// Every level up to the stored one has had its window: at start-up, and after a restore.
    void resetToStored() { givenUpTo_ = data_.userData.expLevel; }
    /// The lowest level reached that no window has taken yet, or the stored level when there is none.
    int nextLevel() const;
    /// A window was built; it takes its level once every window of the moment is built.
    void add(NewExperienceLevelPopup& window);
    /// Gives each window built since the last call its own level, the window on top the lowest.
    void settle();

private:
    const GlobalData& data_;
    int givenUpTo_ = 0;
    std::vector<engine::Handle<NewExperienceLevelPopup>> waiting_;
};

class NewExperienceLevelPopup : public GenericWindow {
public:
    static constexpr float kSize = 168;

    NewExperienceLevelPopup(engine::Runtime& runtime, ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    /// The coins a level pays.
    static std::int64_t rewardFor(int level);
    /// The text that says what the level means for the pet.
    static std::string_view stageTextKey(int level);

    /// Shows that level, its text and its reward.
    void showLevel(int level);
    /// The window's own level, logged as reached.
    void takeLevel(int level);
    /// The collect: pays on the first tap only.
    void getReward();
    int shownLevel() const { return level_; }

private:
    ClassManager& classes_;
    TwoLayerLabel* levelText_ = nullptr;
    BitmapText* windowText_ = nullptr;
    BitmapText* rewardText_ = nullptr;
    int level_ = 0;
    bool paid_ = false;
};

} // namespace game
