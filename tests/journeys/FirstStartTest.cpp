/*
 * Plays whole runs of the game over one scratch data folder and checks what a run leaves there,
 * whether a run can be repeated exactly, and how the system dialogs meet the player's taps. The
 * tests take a run from start(), script it with play(), then look at the game's data, its state
 * line or the files. A run lasts as long as its Journey object, so a closing scope or a reset()
 * marks where one ends and the next may begin.
 */
#include "engine/device/SystemDialogs.h"
#include "engine/display/Shapes.h"
#include "game/core/GlobalData.h"
#include "journeys/Journey.h"

#include <fstream>

namespace journeys {
namespace {

TEST_F(JourneyTest, AFirstStartMakesTheSaveAndASecondFindsIt) {
    {
        // The block ends this run before the second start, so the money read further down must
        // come from the folder and not from a live game.
        auto journey = start();
        const auto& data = journey->game().classes().get<game::GlobalData>();
        EXPECT_EQ(data.userData.money, 500);
        EXPECT_FALSE(data.tutorial.zibu_baby_saw);
        journey->play("wait 2000\naway 3600\nwait 500");
    }
    EXPECT_TRUE(std::filesystem::exists(dataDir / "main100.png_"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "device-id"));

    auto again = start();
    EXPECT_EQ(again->game().classes().get<game::GlobalData>().userData.money, 500);
}

TEST_F(JourneyTest, TheSameSeedAndScriptGiveTheSameRun) {
    const std::string script = "wait 300\nmonkey 20\nstate";
    auto first = start({.seed = 42});
    first->play(script);
    const auto firstState = first->state();
    // The first run must be over before its folder is emptied. The second then starts from nothing
    // too, which leaves only the seed and the script to decide its state.
    first.reset();
    std::filesystem::remove_all(dataDir);

    auto second = start({.seed = 42});
    second->play(script);
    EXPECT_EQ(second->state(), firstState);
}

} // namespace
} // namespace journeys

namespace journeys {
namespace {

TEST_F(JourneyTest, AnUnreadableSaveIsKeptAsideAndThePlayerToldWhere) {
    std::filesystem::create_directories(dataDir);
    const std::string garbage(4096, '\x7f');
    std::ofstream(dataDir / "main100.png_", std::ios::binary) << garbage;

    auto journey = start();
    auto& dialogs = journey->game().classes().get<engine::SystemDialogs>();
    ASSERT_EQ(dialogs.alertsShown(), 1);
    journey->play("wait 300");
    const auto texts = journey->driver().visibleTexts();
    const auto told = std::ranges::any_of(texts, [](const auto& text) {
        return text.first.find("main100.png_.unreadable") != std::string::npos;
    });
    EXPECT_TRUE(told) << journey->state();

    // Names are matched by their beginning, so something may follow ".unreadable", but exactly one
    // such file may exist.
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename().string().starts_with("main100.png_.unreadable")) {
            ++keptAside;
            std::ifstream kept(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage) << "kept as it was";
        }
    EXPECT_EQ(keptAside, 1);

    journey->play("tap-text OK\nwait 200");
    EXPECT_EQ(dialogs.alertsShown(), 0);
    EXPECT_EQ(journey->game().classes().get<game::GlobalData>().userData.money, 500) << "a fresh game";
}

TEST_F(JourneyTest, TheActivityIndicatorHoldsBackEveryTap) {
    auto journey = start();
    auto& runtime = journey->game().runtime();
    int taps = 0;
    auto& pad = runtime.root().add<engine::Rectangle>(320, 480);
    pad.setAnchor(0, 0);
    pad.onTap([&taps](const engine::Tap&) { return ++taps > 0; });

    auto& dialogs = journey->game().classes().get<engine::SystemDialogs>();
    dialogs.setActivityIndicator(true);
    journey->play("tap 160 240\nwait 100");
    EXPECT_EQ(taps, 0);
    dialogs.setActivityIndicator(false);
    // The same tap on the same spot now counts, which shows that the earlier zero came from the
    // indicator and not from a miss.
    journey->play("tap 160 240\nwait 100");
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace journeys
