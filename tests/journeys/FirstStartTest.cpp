#include "game/core/GlobalData.h"
#include "journeys/Journey.h"

namespace journeys {
namespace {

TEST_F(JourneyTest, AFirstStartMakesTheSaveAndASecondFindsIt) {
    {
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
    first.reset();
    std::filesystem::remove_all(dataDir);

    auto second = start({.seed = 42});
    second->play(script);
    EXPECT_EQ(second->state(), firstState);
}

} // namespace
} // namespace journeys
