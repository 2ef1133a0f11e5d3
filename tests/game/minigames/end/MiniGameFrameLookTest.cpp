// What the bar over a run and the end of a run look like, sideways and upright, in each language. Set
// ZIBU_LOOK_DIR to keep the pictures.
#include "game/cloud/ServerManager.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/minigames/hud/TestGameScene.h"

#include <cstdlib>

namespace game::testing {
namespace {

// Takes minigames 1 and 4 through one visit per language and saves four pictures of each: the wait
// for the tap, the pause menu, the results and the reward window. The run is not played out;
// points, coins and the end overlay's figures are set by hand, so every picture shows the same
// numbers. The test checks only that the picture files exist and leaves their looks to the eye.
// Each pass ends by closing the journey and emptying the data folder.
class MiniGameFrameLook : public MiniGameJourneyTest {};

TEST_F(MiniGameFrameLook, TheBarThePauseMenuAndTheEndInEveryLanguage) {
    const char* keep = std::getenv("ZIBU_LOOK_DIR");
    // Without the variable the pictures go to "look" inside the data folder, which the cleanup
    // between passes spares by that name.
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dataDir / "look";
    std::filesystem::create_directories(folder);
    for (const int gameNum : {1, 4})
        for (const char* language : {"en", "es", "pt"}) {
            enter(gameNum, {.language = language});
            const auto name = fmt::format("game{}-{}", gameNum, language);
            const auto shot = [&](const char* what) {
                journey->play(fmt::format("shot {}/{}-{}.png", folder.string(), what, name));
                EXPECT_TRUE(std::filesystem::exists(folder / fmt::format("{}-{}.png", what, name))) << name;
            };
            journey->play("wait 1500");
            shot("taptoplay");
            startRun();
            bar().addPoints(1250);
            bar().addCoins(17);
            tapOn(bar().pauseButton());
            shot("pause");
            bar().pauseGame();
            // Game 4 ends with the flag set and game 1 with it clear, so the pictures cover both
            // states.
            classes().get<ServerManager>().isEverythingLoaded = gameNum == 4;
            game().gameOver = true;
            scenes().showOverlay(EndMiniGameOverlay::kName, EndMiniGameParams{.money = 17,
                                                                              .points = 1250,
                                                                              .secondsPlaying = 40,
                                                                              .minigameNum = gameNum,
                                                                              .challengeReward = 50});
            journey->play("wait 4500");
            shot("result");
            // The cast to a reference throws if another overlay is up, so the test stops here
            // rather than tapping the wrong window.
            auto& overlay = dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay());
            tapOn(overlay.ranking().nextButton());
            journey->play("wait 3000");
            shot("reward");
            journey.reset();
            for (const auto& entry : std::filesystem::directory_iterator(dataDir))
                if (entry.path().filename() != "look")
                    std::filesystem::remove_all(entry.path());
        }
}

} // namespace
} // namespace game::testing
