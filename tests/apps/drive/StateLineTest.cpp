// The driver's `state` line on a pet whose name came back from a damaged save with bytes that are not
// UTF-8: the line is still JSON, the name in it with its bad bytes replaced, and the game's own server
// takes the pet as it comes.
#include "game/core/GlobalData.h"
#include "journeys/Journey.h"
#include "sql/Connection.h"

#include <nlohmann/json.hpp>

namespace journeys {
namespace {

using StateLine = JourneyTest;

TEST_F(StateLine, IsJsonWhileANameThatIsNotUtf8IsOnScreen) {
    start()->play("wait 1000\n");
    {
        sql::Connection progress(dataDir / "main100.png_");
        progress.execute("UPDATE tutorial SET zibu_baby_saw = 1");
        progress.execute("UPDATE user SET zibuName = CAST(X'4D6FFF6368' AS TEXT)");
    }
    auto journey = start();
    journey->play("wait 3000\ntap 160 30\nwait 1500\nstate");
    const auto state = nlohmann::json::parse(journey->state(), nullptr, false);
    ASSERT_TRUE(state.is_object()) << "not JSON";
    const auto& texts = state["texts"];
    EXPECT_NE(std::ranges::find(texts, nlohmann::json("Mo\uFFFDch")), texts.end()) << state.dump();

    const auto& user = journey->game().classes().get<game::GlobalData>().userData;
    EXPECT_TRUE(user.zibuUserID) << "the server took the pet";
}

} // namespace
} // namespace journeys
