// The end of a minigame run, shown over the game: it records the run, pays its coins (twice for a VIP
// player), shows the pet on a badge with the score and a record mark, then the friends' ranking, and on
// next counts the pay up row by row and offers home, another run and the VIP offer. A run pays once,
// whatever is tapped twice.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/core/GameScene.h"
#include "game/minigames/MiniGameScene.h"

#include <memory>
#include <vector>

namespace game {

class BitmapText;
class GenericWindow;
class KitButton;
class RankingWindow;

class EndMiniGameOverlay : public GameScene {
public:
    static constexpr const char* kName = "scripts.minigames.EndMiniGameOverlay";

    EndMiniGameOverlay(engine::Runtime& runtime, ClassManager& classes);
    ~EndMiniGameOverlay() override;

    void create(engine::Group& view, const std::any& params) override;
    void willShow() override;
    void didShow() override;
    void willHide() override;
    void didHide() override;

    /// The analytics buckets of a run.
    static std::string timeBucket(int seconds);
    static std::string pointsBucket(int points);
    static std::string coinsBucket(int coins);

    // What tests look at and tap.
    const EndMiniGameParams& params() const { return params_; }
    std::int64_t paidTotal() const { return paidTotal_; }
    bool newRecord() const { return newRecord_; }
    bool isShowingReward() const { return isShowingReward_; }
    RankingWindow& ranking() const { return *ranking_; }
    GenericWindow& rewardWindow() const;
    engine::Group& recordGroup() const { return *recordGroup_; }
    const BitmapText& total() const { return *total_; }
    engine::Group& coinsRow() const { return *coinsRow_; }
    engine::Group& challengeRow() const { return *challengeRow_; }
    engine::Group& vipRow() const { return *vipRow_; }
    engine::Image& strikeLine() const { return *line_; }
    KitButton& homeButton() const { return *home_; }
    KitButton& vipButton() const { return *vip_; }
    KitButton& playAgainButton() const { return *playAgainButton_; }
    engine::Rectangle& invisibleBackground() const { return *invisibleBackground_; }

private:
    void buildResult(engine::Group& view);
    void buildRewardWindow(engine::Group& view);
    void record();
    void frame();
    void flyStar();
    void twinkleVipStars();
    void applyVipUpgrade();
    void next();
    void skip();
    void showTotal(std::int64_t amount);
    void goHome();
    void playAgain();
    bool vipLooks() const;

    ClassManager& classes_;
    EndMiniGameParams params_;
    std::int64_t runTotal_ = 0;
    std::int64_t paidTotal_ = 0;
    std::int64_t storedBest_ = 0;
    bool newRecord_ = false;
    bool vipWatch_ = false;
    bool playAgainChosen_ = false;
    bool leaving_ = false;
    bool nextTaken_ = false;
    bool isShowingReward_ = false;
    int frameCount_ = 0;
    engine::TimerHandle rewardTimer1_, rewardTimer2_, rewardTimer3_;
    engine::TweenHandle rewardTweener_;
    std::unique_ptr<RankingWindow> ranking_;
    std::unique_ptr<engine::FrameListener> perFrame_;

    engine::Handle<engine::Rectangle> invisibleBackground_;
    engine::Handle<engine::Image> flare_;
    engine::Handle<engine::Group> starsGroup_;
    engine::Handle<engine::Group> playerGroup_;
    engine::Handle<engine::Image> badge_;
    engine::Handle<engine::Group> pet_;
    engine::Handle<engine::Group> ribbonGroup_;
    std::vector<engine::Handle<BitmapText>> ribbonTexts_;
    engine::Handle<engine::Group> recordGroup_;
    engine::Handle<engine::Image> trophy_;
    engine::Handle<engine::Group> recordLabel_;
    engine::Handle<GenericWindow> rewardWindow_;
    engine::Handle<engine::Group> coinsRow_, challengeRow_, vipRow_, totalRow_;
    engine::Handle<BitmapText> coinsValue_, challengeValue_;
    engine::Handle<BitmapText> totalEdge_, total_;
    engine::Handle<engine::Image> vipBar_, line_, totalCoin_;
    engine::Handle<KitButton> home_, vip_, playAgainButton_;
    engine::Handle<engine::Image> vipStar1_, vipStar2_;
};

} // namespace game
