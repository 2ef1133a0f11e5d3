// The challenge's reward and the results of a run lie on light panels: measured on the screen as drawn,
// each stands out from its panel.
#include "game/data/UserText.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/minigames/hud/TestGameScene.h"
#include "journeys/Contrast.h"

namespace game::testing {
namespace {

// Plays minigame 4 up to two moments, the wait for the tap and the reward window after the
// ranking, and measures there how well words stand out from the panel behind them. The end is
// opened by hand with fixed figures, so the words to look for are known beforehand.
class MiniGameWordsStandOut : public MiniGameJourneyTest {};

TEST_F(MiniGameWordsStandOut, TheRewardOnTheChallengePanelAndTheResultsOnTheRewardWindow) {
    enter(4);
    journey->play("wait 1500");
    journeys::expectWordsStandOut(*journey, bar().challengeGroup(), bar().rewardText().text());

    startRun();
    bar().pauseGame();
    game().gameOver = true;
    scenes().showOverlay(
        EndMiniGameOverlay::kName,
        EndMiniGameParams{
            .money = 17, .points = 1250, .secondsPlaying = 40, .minigameNum = 4, .challengeReward = 50});
    journey->play("wait 4500");
    auto& overlay = dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay());
    tapOn(overlay.ranking().nextButton());
    journey->play("wait 3000");
    const auto& texts = classes().get<UserText>();
    // Labels come from the game's own translations and the total is read off the window, so this
    // measures contrast and not the sum. The two amounts are looked for with a space on either
    // side.
    for (const std::string& word : {texts.translate("EndMinigameEarnedCoins"), std::string(" 17 "),
                                    texts.translate("EndMinigameChallenge"), std::string(" 50 "),
                                    texts.translate("EndMinigameTotal"), overlay.total().text()})
        journeys::expectWordsStandOut(*journey, overlay.rewardWindow(), word);
}

} // namespace
} // namespace game::testing
