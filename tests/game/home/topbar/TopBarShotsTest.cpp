/*
 * Takes one new player through the bar's states in a headless game and saves four pictures, for
 * each pairing of three screen shapes and three languages, 36 files in all. Each round starts its
 * own game, sets the save data by hand, has the bar redraw, then plays taps and waits between the
 * shots.
 */
#include "game/home/camera/CameraOverlay.h"
#include "game/home/topbar/TopBarHost.h"
#include "game/services/StatsController.h"

namespace testing_home {
namespace {

// Draws the bar folded, on both pages and under the photo, with full, low and empty needs, small and big
// balances, in every language and on every screen, for a person to look at.
TEST_F(TopBarTest, DrawOnEveryScreenInEveryLanguage) {
    const char* folder = std::getenv("ZIBU_SHOTS");
    if (!folder)
        GTEST_SKIP() << "set ZIBU_SHOTS to a folder to draw the top bar";
    std::filesystem::create_directories(folder);
    const std::string shots = std::string(folder) + "/topbar-";
    const engine::ScreenShape shapes[] = {engine::ScreenShape::Phone, engine::ScreenShape::TallPhone,
                                          engine::ScreenShape::Tablet};
    for (const auto shape : shapes)
        for (const std::string language : {"en", "es", "pt"}) {
            journey.reset();
            // The save of the round before goes, so each round starts as a new player; only
            // "config" stays in the data folder.
            for (const auto& entry : std::filesystem::directory_iterator(dataDir))
                if (entry.path().filename() != "config")
                    std::filesystem::remove_all(entry.path());
            open({.screen = shape, .language = language});
            const std::string tag = std::string(engine::screenShapeName(shape)) + "-" + language;
            const bool full = language != "es";
            auto& stats = classes().get<game::StatsController>();
            for (const auto need : game::kNeeds)
                stats.addDeltaToStat(need, full ? 100 : -100);
            data().userData.money = full ? 1234567 : 7;
            // Zero reads as never backed up, while 1, a second after the epoch, reads as a backup
            // from long ago.
            data().userData.lastSync = full ? 0 : 1;
            if (language == "pt")
                data().userData.facebookID = "1";
            // The needs drop by different amounts, 70 for the one numbered 0 and 10 more per
            // number, so this picture has uneven bars.
            if (language == "en")
                for (const auto need : game::kNeeds)
                    stats.addDeltaToStat(need, -70 - 10 * int(need));
            host().refreshStats();
            host().updateMoney(false);
            host().addMoneyWithFloatingCoinsFromPosition(4, 200, 300);
            // At 250 ms the coin is still in flight and shows in the picture; the 600 ms after it
            // let the coin land and pay before the panel opens.
            play("wait 250\nshot " + shots + tag + "-folded.png\nwait 600");
            play("tap 160 40\nwait 500\nshot " + shots + tag + "-status.png");
            host().bar->switchPage();
            play("wait 500\nshot " + shots + tag + "-settings.png");
            host().bar->fold();
            play("wait 500");
            journey->game().runtime().scenes().showOverlay(game::CameraOverlay::kName);
            play("wait 900\nshot " + shots + tag + "-camera.png");
        }
}

} // namespace
} // namespace testing_home
