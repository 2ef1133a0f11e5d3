/*
 * Tests delivery of named events: listeners are registered through an Owner, events are sent
 * through the run's bus, and handlers run before send returns. The cases cover changes to the
 * listeners during delivery, payload types and the end of the owner.
 */
#include "EngineTest.h"

namespace engine::testing {
namespace {

using EventBusTest = EngineTest;

TEST_F(EventBusTest, ListenersHearInOrderAndMayComeAndGoDuringDelivery) {
    Owner owner(run);
    std::string heard;
    ListenerHandle second;
    owner.listen("coins", [&](const Event& event) {
        heard += "1:" + std::to_string(*event.get<int>()) + " ";
        // Cancelling takes effect within the current delivery, so the second listener never writes
        // its 2.
        second.cancel();
        owner.listen("coins", [&](const Event&) { heard += "late "; }); // hears the next one
    });
    second = owner.listen("coins", [&](const Event&) { heard += "2 "; });
    owner.listen("coins", [&](const Event& event) {
        heard += "3 ";
        // The check for 5 ends the recursion: the nested 6 sends nothing further.
        if (*event.get<int>() == 5)
            run.events().send("coins", 6); // re-entrant: delivered at once, before this returns
        heard += "/3 ";
    });
    owner.listen("other", [&](const Event&) { heard += "other "; });
    run.events().send("coins", 5);
    // Event 6 reaches the late listener added during 5, but not the one added during 6 itself.
    EXPECT_EQ(heard, "1:5 3 1:6 3 /3 late /3 ");
    EXPECT_FALSE(second.active());
}

TEST_F(EventBusTest, ParamsAreTypedAndListenersEndWithTheirOwner) {
    struct Reward {
        int coins;
    };
    auto owner = std::make_unique<Owner>(run);
    std::optional<int> coins;
    bool wrongType = true;
    owner->listen("reward", [&](const Event& event) {
        // Asking for a type other than the one sent gives null, as does an event without a
        // payload.
        coins = event.get<Reward>() ? std::optional(event.get<Reward>()->coins) : std::nullopt;
        wrongType = event.get<int>() != nullptr;
    });
    run.events().send("reward", Reward{30});
    EXPECT_EQ(coins, 30);
    EXPECT_FALSE(wrongType);
    run.events().send("reward");
    EXPECT_EQ(coins, std::nullopt);

    owner.reset();
    coins = 1;
    run.events().send("reward", Reward{30});
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(run.events().count(), 0);
}

} // namespace
} // namespace engine::testing
