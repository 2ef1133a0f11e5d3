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

/// The levels reached whose reward is not yet paid. The windows of one gain may be built all at once or
/// one by one, and the newest shows first; so every open window shows the lowest level still owed, and
/// each collect pays that level and moves the others on to the next.
class LevelUpRewards {
public:
    explicit LevelUpRewards(const GlobalData& data) : data_(data) {}

    /// Every level up to the stored one is paid: at start-up, and after a restore.
    void resetToStored() { paidUpTo_ = data_.userData.expLevel; }
    /// The level the open windows show now.
    int owedLevel() const;
    /// Pays the owed level: gives it, and shows the next one on the windows still open.
    int pay();
    void add(NewExperienceLevelPopup& window);

private:
    const GlobalData& data_;
    int paidUpTo_ = 0;
    std::vector<engine::Handle<NewExperienceLevelPopup>> windows_;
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
