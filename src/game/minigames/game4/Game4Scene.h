// The column puzzle: pieces hang in seven columns under a night sky, the pet below carries them from one
// column to another, and lines of three pop. The board's rules live apart in rules/; this scene draws
// what they decide, keeps the board busy while it is shown, and follows the run flow of every minigame.
#pragma once

#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/minigames/MiniGameScene.h"
#include "game/minigames/game4/Game4Decor.h"
#include "game/minigames/game4/Game4Factory.h"
#include "game/minigames/game4/rules/BoardRules.h"
#include "game/minigames/game4/rules/PetDrag.h"

#include <memory>
#include <optional>

namespace game::game4 {

class Game4Scene : public MiniGameScene {
public:
    static constexpr const char* kName = "scripts.minigames.Game4Scene";
    static constexpr int kMinigameNum = 4;

    Game4Scene(engine::Runtime& runtime, ClassManager& classes);
    ~Game4Scene() override;

    const BoardRules& rules() const { return rules_; }
    /// For setting up a position by hand: change the board, then `showBoardAsItIs`.
    BoardRules& rules() { return rules_; }
    /// Every piece in a cell is shown there at once, and every other piece goes back to the pool.
    void showBoardAsItIs();
    /// A piece's view, by its id in the rules.
    BoardObject& piece(int id) const { return factory_->piece(id); }
    /// The board is showing a move; taps wait for it.
    bool isProcessing() const;
    bool runStarted() const { return runStarted_; }
    int shakeCount() const { return shakeCount_; }
    Game4Decor& decor() { return *decor_; }
    engine::Group& boardGroup() const { return *gameGroup_; }
    engine::Node& touchArea() const { return *touchArea_; }
    engine::Group* pet() const { return pet_.get(); }

private:
    void buildGame(engine::Group& view) override;
    void prepareFirstRun() override;
    void startListening() override;
    void stopListening() override;
    void resetRun() override;
    void startRun() override;
    void cleanField() override;
    void cleanForNextRun() override;
    void stopRun() override;

    bool onTouch(const engine::Touch& touch);
    void onTap();
    void frame();
    void tremble();
    void idleStep();
    void placePet();
    void followPet();

    /// Shows what the rules just did; `push` for a new row.
    void play(bool push);
    void showTake(int id);
    void showDip(int id);
    void showRelease(const BoardEvent& event);
    void showLaser(const BoardEvent& event);
    void showEntering(int id, int column, int row, engine::Duration at);
    void showGameOver();
    void busyFor(engine::Duration length);
    void at(engine::Duration when, std::function<void()> action);

    struct Score {
        std::size_t afterEvent;
        int points = 0;
        int coins = 0;
        std::optional<ChallengeCounter> counter;
    };
    void record(Score score);

    GUIKit& kit_;
    /// The timers of what is being shown of the board; a new run drops them.
    engine::Owner playback_;
    BoardRules rules_;
    PetDrag drag_{rules_};
    std::unique_ptr<Game4Decor> decor_;
    std::unique_ptr<Game4Factory> factory_;
    std::vector<Score> scores_;

    engine::Handle<engine::Group> poolGroup_, gameGroup_, petGroup_;
    engine::Handle<engine::Group> pet_;
    engine::Handle<engine::Rectangle> touchArea_;
    engine::FrameListener frameListener_{*this, [this] { frame(); }};

    bool runStarted_ = false;
    engine::RunTime busyUntil_{};
    int shakeCount_ = 0;
    int trembleFrames_ = 0;
    float boardRestX_ = 0;
};

} // namespace game::game4
