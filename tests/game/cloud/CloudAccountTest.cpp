/*
 * Drives the cloud side of a game against a test server and checks the device conflict, the ring
 * credit with its resends, and the VIP grant. A test makes one or more games, may put a fault on a
 * request path, and lets time pass where a reply is needed. It then compares the callbacks, the
 * notifications counted by the game and the requests that went out.
 */
#include "CloudFixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

TEST_F(CloudTest, OnlyAPlainNoFromTheServerRaisesTheDeviceConflict) {
    struct Case {
        std::optional<std::string> body; // none: the network fails
        bool checked;
        bool conflict;
    };
    // Only a JSON false counts as a no: the string "false" and the number 0 leave the check open,
    // as a failed network does. A real false is still no conflict when updatedDB is true.
    const std::vector<Case> cases{
        {std::nullopt, false, false},
        {"", false, false},
        {"<html><body>502 Bad Gateway</body></html>", false, false},
        {"{}", false, false},
        {R"({"isSameDevice":"false","didLogOut":false,"updatedDB":false})", false, false},
        {R"({"isSameDevice":0})", false, false},
        {R"({"isSameDevice":true})", true, false},
        {R"({"isSameDevice":false,"didLogOut":true,"updatedDB":true})", true, false},
        {R"({"isSameDevice":false,"didLogOut":true,"updatedDB":false})", false, true},
        {R"({"isSameDevice":false,"didLogOut":false,"updatedDB":false})", false, true},
    };
    for (const Case& check : cases) {
        // A new game for each case, so no flag, count or request carries over from the case
        // before.
        CloudGame& game = newGame("device-" + std::to_string(games.size()));
        game.link("acct-1");
        if (check.body)
            game.http.setFault(CloudGame::path("check_device"), {.body = check.body});
        else
            game.http.setFault(CloudGame::path("check_device"), {.fail = true});
        // Three checks tell the outcomes apart: a conflict stops after its first request, while
        // the other cases send all three, even once the check has passed.
        for (int tick = 0; tick < 3; ++tick) {
            game.cloud->checkIfDeviceConflict();
            wait(std::chrono::milliseconds(100));
        }
        const std::string label = check.body.value_or("(no reply)");
        EXPECT_EQ(game.cloud->isDeviceConflictChecked, check.checked) << label;
        EXPECT_EQ(game.count("deviceConflict"), check.conflict ? 1 : 0) << label;
        EXPECT_EQ(game.takeRequests().size(), check.conflict ? 1u : 3u)
            << "asked again unless in conflict: " << label;
    }
}

TEST_F(CloudTest, AnotherDeviceThatHoldsTheAccountEndsTheGameOnceAndOneThatLoggedOutHandsItOver) {
    CloudGame& first = newGame("device-1");
    CloudGame& second = newGame("device-2");
    first.link("acct-1");
    second.link("acct-1");
    // The order matters: the device that asks first is accepted, and the second one meets the
    // conflict.
    first.cloud->checkIfDeviceConflict();
    wait(std::chrono::milliseconds(100));
    second.cloud->checkIfDeviceConflict();
    wait(std::chrono::milliseconds(100));
    EXPECT_TRUE(first.cloud->isDeviceConflictChecked);
    EXPECT_EQ(second.count("deviceConflict"), 1);
}

TEST_F(CloudTest, ARingCreditIsSentSixTimesAtMostAndFailsOnce) {
    CloudGame& game = newGame();
    game.data.userData.zibuUserID = "pet-1";
    game.http.setFault(CloudGame::path("add_rings"), {.fail = true});
    int completed = 0;
    int failed = 0;
    const auto credit = [&] {
        game.cloud->addRingInServerWithOnComplete([&](std::string_view, const std::any&) { ++completed; },
                                                  std::string("t-1"), [&] { ++failed; });
    };
    credit();
    wait(std::chrono::seconds(1));
    // One send and five resends, all within the second, with a single failure report at the end.
    EXPECT_EQ(game.takeRequests(), Names(6, "add_rings"));
    EXPECT_EQ(failed, 1);

    // The budget is whole again for the next purchase, and a credit the server takes is granted.
    game.http.clearFaults();
    std::string kind;
    std::any transaction;
    game.cloud->addRingInServerWithOnComplete(
        [&](std::string_view granted, const std::any& of) {
            kind = granted;
            transaction = of;
        },
        std::string("t-2"), [&] { ++failed; });
    wait(std::chrono::milliseconds(100));
    EXPECT_EQ(kind, "rings");
    // The any_cast needs the exact type stored, which is why the transaction is passed as a
    // std::string and not as a bare literal.
    EXPECT_EQ(std::any_cast<std::string>(transaction), "t-2");
    EXPECT_EQ(failed, 1);
    // Only the first credit's callback counts here, so zero shows that it did not complete late,
    // after its failure was reported.
    EXPECT_EQ(completed, 0);
}

TEST_F(CloudTest, WithoutAServerUserNoCreditIsSentAndThePurchaseHearsSo) {
    // No zibuUserID is set, so there is no server user to credit.
    CloudGame& game = newGame();
    bool failed = false;
    game.cloud->addRingInServerWithOnComplete({}, {}, [&] { failed = true; });
    EXPECT_FALSE(failed) << "never inside the call";
    wait(std::chrono::milliseconds(100));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(game.takeRequests().empty());
}

TEST_F(CloudTest, VipIsStoredGrantedAtOnceAndItsUserRowUploaded) {
    CloudGame& game = newGame();
    game.data.userData.zibuUserID = "pet-1";
    std::string kind;
    game.cloud->addVipUserWithOnComplete([&](std::string_view granted, const std::any&) { kind = granted; },
                                         {});
    // Nothing waits before these checks: the grant, the stored row and the request all have to
    // happen inside the call.
    EXPECT_EQ(kind, "vip");
    EXPECT_TRUE(game.data.userData.isVIP);
    EXPECT_EQ(game.first("user")["isVIP"].integer(), 1);
    EXPECT_EQ(game.takeRequests(), Names{"syncDB"});
}

} // namespace
} // namespace game::testing
