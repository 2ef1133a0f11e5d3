// The frame over every minigame run: the score, the coins, the pet's five needs, the pause button with its
// menu, the dark tap-to-play screen and the panel that shows the run's challenge and how it ended. The
// object lives for the whole app run; each game scene builds its view, which dies with the scene.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/core/Module.h"
#include "game/minigames/Challenges.h"
#include "game/minigames/MiniGameScene.h"

#include <optional>

namespace game {

class BitmapText;
class KitButton;

/// Where the score, the coins, the pause button and the need bars stand in the view's coordinates, and how
/// big they are drawn.
struct HudStripLayout {
    engine::Point score, coins, pause;
    float barsX = 0, barsY = 0, barsScale = 1;
    float scoreSize = 24, coinSize = 23, pauseSize = 45;
};

class MiniGameTopBarClass : public Module, public MiniGameHud, public engine::Owner {
public:
    explicit MiniGameTopBarClass(ClassManager& classes);

    /// Builds the view for game `gameNum` on top of `parent` (turned for the sideways games), dropping the
    /// one there was, and resets the run.
    engine::Group& newMiniGameTopBarWithRotationForGameNum(engine::Group& parent, bool rotated,
                                                           int gameNum) override;

    /// The dark tap-to-play screen, a new challenge, and the curtain opens.
    void setupNewGame() override;
    /// Zero score, coins and challenge.
    void reset() override;
    void addPoints(int n) override;
    void addCoins(int n) override;
    void addChallengeEvent(ChallengeCounter counter) override;
    /// 20 or 50 once the challenge is met, else 0.
    int getChallengeReward() const override;
    void pickRandomChallengeForGameNum(int gameNum);
    /// Slides the panel in with the medal, or the cross when `failed`, then out again.
    void showChallengeAnimated(bool failed) override;
    void showChallenge();
    void hideChallenge();
    /// Pauses or resumes the current game, only once its run has started and while it is not over.
    void pauseGame() override;
    /// The pause menu's restart: under the curtain, with enough energy.
    void restartGame();
    /// The pause menu's home: nothing is paid.
    void backToHome();
    /// Redraws the five need bars.
    void updateView() override;

    int points() const override { return points_; }
    int coins() const override { return coins_; }
    bool challengeComplete() const override { return challengeComplete_; }
    bool challengeFailed() const override { return challengeFailed_; }
    void setChallengeFailed(bool failed) override { challengeFailed_ = failed; }
    /// The drawn row's place in its game's list, from 1; 0 when none.
    int challengeNum = 0;

    int gameNum() const { return gameNum_; }
    const ChallengeRow* challengeRequirements() const { return challenge_ ? &*challenge_ : nullptr; }
    const ChallengeProgress& challengeProgress() const { return progress_; }
    bool runStarted() const { return runStarted_; }
    bool tapArmed() const { return tapArmed_; }
    engine::Group* view() const { return view_.get(); }

    /// How far the score, the coins and the need bars reach down from the view's top edge: what lies
    /// deeper is clear of them.
    float stripDepth() const override;

    // Where the panel rests, in the view's coordinates.
    float onScreenPosY() const;
    float onHidePosY() const;
    float pausePosY() const;

    // What tests look at.
    engine::Group& challengeGroup() const { return *challengeGroup_; }
    engine::Group& pauseGroup() const { return *pauseGroup_; }
    engine::Rectangle& blackScreen() const { return *blackScreen_; }
    engine::Image& pauseButton() const { return *pauseButton_; }
    engine::Node& instructions() const;
    const BitmapText& pointsText() const { return *pointsText_; }
    const BitmapText& coinsText() const { return *coinsText_; }
    const BitmapText& challengeText() const { return *challengeText_; }
    const BitmapText& rewardText() const { return *rewardText_; }
    engine::Image& medal() const { return *medal_; }
    engine::Image& cross() const { return *cross_; }
    engine::Image& hole() const { return *hole_; }
    engine::Rectangle& barFill(int need) const { return *fills_[std::size_t(need)]; }
    KitButton& homeButton() const { return *homeButton_; }
    KitButton& playButton() const { return *playButton_; }
    KitButton& restartButton() const { return *restartButton_; }

private:
    void buildScreen(engine::Group& view);
    void buildPauseMenu(engine::Group& view);
    void buildScore(engine::Group& view);
    void buildPauseButton(engine::Group& view);
    void buildChallengePanel(engine::Group& view);
    void buildBars(engine::Group& view);
    void place();
    void checkChallenge();
    bool onScreenTap();
    void cancelPanelMotion();
    MiniGameScene* scene() const;

    ClassManager& classes_;
    /// Where the parts of the view stand; chosen with the view.
    HudStripLayout layout_;
    int points_ = 0;
    int coins_ = 0;
    bool challengeComplete_ = false;
    bool challengeFailed_ = false;
    int gameNum_ = 1;
    bool rotated_ = false;
    std::optional<ChallengeRow> challenge_;
    ChallengeProgress progress_;
    bool runStarted_ = false;
    bool tapArmed_ = false;
    engine::TweenHandle fade_;
    engine::TweenHandle tweener1_, tweener2_, tweener3_;
    engine::TimerHandle hideTimer_;

    engine::Handle<engine::Group> view_;
    engine::Handle<engine::Rectangle> blackScreen_;
    engine::Handle<engine::Group> instructions_;
    engine::Handle<engine::Group> pauseGroup_;
    engine::Handle<KitButton> homeButton_, playButton_, restartButton_;
    engine::Handle<engine::Group> pointsGroup_;
    engine::Handle<BitmapText> pointsEdge_, pointsText_;
    engine::Handle<engine::Group> coinsGroup_;
    engine::Handle<engine::Image> coinImage_;
    engine::Handle<BitmapText> coinsEdge_, coinsText_;
    engine::Handle<engine::Image> pauseButton_;
    engine::Handle<engine::Group> challengeGroup_;
    engine::Handle<engine::Image> hole_, medal_, cross_;
    engine::Handle<BitmapText> challengeText_, rewardEdge_, rewardText_;
    engine::Handle<engine::Group> barsGroup_;
    std::array<engine::Handle<engine::Group>, 5> fillGroups_;
    std::array<engine::Handle<engine::Rectangle>, 5> fills_;
};

} // namespace game
