// Two players on one server pass messages, and the mailbox of the one who gets them acts on each.
#include "TwoGames.h"
#include "game/cloud/CloudDelegate.h"
#include "game/data/UserText.h"
#include "game/social/mailbox/SocialNotificationsPopup.h"

#include <nlohmann/json.hpp>

namespace game::testing::twogames {
namespace {

/// Stands in for the friends scene: it records what the mailbox's windows tell it.
class RecordingFriendsScene : public GameScene {
public:
    using GameScene::GameScene;
    void setShowingNotifications(bool showing) override {
        calls.push_back(fmt::format("notifications {}", showing));
    }
    void updateMessagesBadge() override { calls.emplace_back("badge"); }
    void newLinkedUser(const std::string& id) override { calls.push_back("linked " + id); }
    void setShowingPopup(bool showing) override { calls.push_back(fmt::format("popup {}", showing)); }
    // One list for all the hooks, in the order they are called, so a test can check that "badge"
    // comes after "notifications false" and not only that both came.
    std::vector<std::string> calls;
};

// The helpers move both games on together, because wait() and waitUntil() step each running player
// whichever one is named. A failed ASSERT in a helper returns from that helper, not from the test
// that called it.
struct MailboxJourney : TwoGamesTest {
    /// Ana and Bruno, connected, each among the other's friends.
    void meet() {
        ana = &newPlayer("Ana", "Kiki");
        bruno = &newPlayer("Bruno", "Momo");
        connect(*ana);
        connect(*bruno);
        // Ana connected before Bruno did, so she starts again to load a friends list that has him
        // in it. The restart destroys her Game: references got earlier through get<>() die with
        // it, while `ana` itself stays good.
        restart(*ana);
        ASSERT_TRUE(waitUntil(
            *ana, [&] { return ana->get<ServerManager>().isEverythingLoaded; }, 30s));
        ASSERT_EQ(ana->get<FriendsDelegate>().friendsList.size(), 1u);
    }
    // Empty while the player has no id yet; the test with Carla waits for hers before she sends
    // anything.
    std::string petId(Player& player) { return player.data().userData.zibuUserID.value_or(""); }
    void send(Player& from, MessageType type, Player& to) {
        bool sent = false;
        from.get<MessagesDelegate>().sendMessageToUser(type, petId(to), [&] { sent = true; });
        ASSERT_TRUE(waitUntil(
            from, [&] { return sent; }, 5s));
    }
    /// Waits for the poll to bring the messages, then opens the mailbox.
    void openMailbox(Player& player, int messages) {
        // The count must match exactly and takes in messages left unanswered from before: an old
        // greeting plus a new request make 2.
        ASSERT_TRUE(waitUntil(
            player, [&] { return player.get<MessagesDelegate>().getNumMessages() == messages; }, 15s));
        openPopup(player.get<GameHooks>(), popups::showNotifications);
        wait(800ms);
    }
    // Searches the whole stack, since the mailbox may lie under a gift or a request. Gives null
    // once it is closed, so the tests ask again instead of keeping the pointer.
    SocialNotificationsPopup* mailbox(Player& player) {
        for (PopupWindow* window : player.get<PopupManager>().stackedWindows())
            if (auto* found = dynamic_cast<SocialNotificationsPopup*>(window))
                return found;
        return nullptr;
    }

    /// Everything the player owns, counted: each consumable by its amount, each other product once.
    std::int64_t owned(Player& player) {
        auto& progress = player.get<DatabaseManager>();
        // For example, 3 rows of products and consumables of 2 and 5 make 3 + 7 = 10. A consumable
        // without an integer amount adds 0.
        std::int64_t total = std::int64_t(progress.getValues({.table = "productsOwned"}).size());
        for (const auto& row : progress.getValues({.table = "consumiblesOwned"}))
            total += row["amount"].integer().value_or(0);
        return total;
    }
    void giveRing(Player& player) {
        bool given = false;
        player.get<CloudDelegate>().addRingInServerWithOnComplete(
            [&](std::string_view, const std::any&) { given = true; }, {}, {});
        ASSERT_TRUE(waitUntil(
            player, [&] { return given; }, 5s));
    }
    /// The types waiting for that player on the server.
    std::vector<std::string> serverMailbox(Player& player) {
        // Asks the server object directly, past the player's http, so a fault or a lost connection
        // set there does not touch this answer, and no game time passes.
        const auto reply = gameServer->handle(std::string(ServerRequests::kRequestFolder) + "get_msgs.php",
                                              {{"zibuUserID", petId(player)}});
        std::vector<std::string> types;
        const auto answer = nlohmann::json::parse(reply.body);
        for (const auto& each : answer["userMsgs"])
            types.push_back(each["message"].get<std::string>());
        return types;
    }

    RecordingFriendsScene& enterFriendsScene(Player& player) {
        auto& scenes = player.game->runtime().scenes();
        // Registered under the mailbox's own name for the friends scene, so that gotoScene()
        // builds the recorder there.
        scenes.add(SocialNotificationsPopup::kSocialScene,
                   [](engine::Runtime& runtime) { return std::make_unique<RecordingFriendsScene>(runtime); });
        scenes.gotoScene(SocialNotificationsPopup::kSocialScene);
        wait(100ms);
        return *dynamic_cast<RecordingFriendsScene*>(scenes.current());
    }

    // Null until meet() runs. Both point into the fixture's std::list, whose elements stay where
    // they are when a third player is added.
    Player* ana = nullptr;
    Player* bruno = nullptr;
};

TEST_F(MailboxJourney, AGiftTravelsOpensAndPaysOnce) {
    meet();
    send(*bruno, MessageType::gift, *ana);
    openMailbox(*ana, 1);
    ASSERT_NE(mailbox(*ana), nullptr);
    EXPECT_EQ(mailbox(*ana)->itemDisplayGroup->numChildren(), 1);
    const auto before = owned(*ana);
    tapText(*ana, "Bruno");
    wait(800ms);
    // The names run from the bottom of the stack to the top: the gift opens over the mailbox,
    // which stays and loses its row later.
    EXPECT_EQ(ana->popups(), (std::vector<std::string>{"showNotifications", "openGift"}));
    tapText(*ana, "Open");
    wait(1500ms);
    tapText(*ana, "Collect");
    wait(1500ms);
    EXPECT_EQ(ana->popups(), std::vector<std::string>{"showNotifications"});
    EXPECT_EQ(mailbox(*ana)->itemDisplayGroup->numChildren(), 0);
    // The bounds fit four amounts of 1 to 3 each: 4 × 1 = 4 at the least and 4 × 3 = 12 at the
    // most.
    EXPECT_GE(owned(*ana) - before, 4);
    EXPECT_LE(owned(*ana) - before, 12);
    EXPECT_TRUE(serverMailbox(*ana).empty());
}

TEST_F(MailboxJourney, AGiftWhoseDeleteIsLostOpensAllTheSameAndNeverPaysTwice) {
    meet();
    send(*bruno, MessageType::gift, *ana);
    openMailbox(*ana, 1);
    const auto before = owned(*ana);
    // The fault is on the delete alone, so the polls that fetch messages still get through.
    ana->http.setFault(std::string(ServerRequests::kRequestFolder) + "delete_msgs.php", {.fail = true});
    tapText(*ana, "Bruno");
    wait(800ms);
    tapText(*ana, "Open");
    // No confirmation comes: the gift opens once the delete has given up.
    ASSERT_TRUE(waitUntil(
        *ana, [&] { return ana->shows("Collect"); }, 40s));
    wait(500ms);
    // Taken before "Collect" is tapped: the gift pays when it opens, and this is the total that
    // must not change afterwards.
    const auto paid = owned(*ana);
    EXPECT_GT(paid, before);
    tapText(*ana, "Collect");
    wait(1000ms);
    mailbox(*ana)->popupEnded();
    wait(1000ms);
    EXPECT_TRUE(ana->popups().empty()) << ::testing::PrintToString(ana->popups());

    // The server still has the gift and sends it back: it is neither listed nor paid, only deleted.
    ana->http.clearFaults();
    ASSERT_EQ(serverMailbox(*ana), std::vector<std::string>{"gift"});
    // Long enough for a poll to bring the gift back and for its delete, which now gets through, to
    // reach the server.
    wait(12s);
    EXPECT_EQ(ana->get<MessagesDelegate>().getNumMessages(), 0);
    EXPECT_TRUE(serverMailbox(*ana).empty());
    EXPECT_EQ(owned(*ana), paid);
}

TEST_F(MailboxJourney, AGreetingCheersAsMuchAsTheLinkSaysAndAStrangerGetsNoRow) {
    meet();
    Player& carla = newPlayer("Carla", "Lulu");
    ASSERT_TRUE(waitUntil(
        carla, [&] { return !petId(carla).empty(); }, 10s));
    // Carla never connects, so she is no friend of Ana's. She sends first: once Bruno's greeting
    // has arrived, a count of 1 shows hers was left out and not merely late.
    send(carla, MessageType::greeting, *ana);
    send(*bruno, MessageType::greeting, *ana);
    // The stranger's greeting is neither counted nor listed.
    openMailbox(*ana, 1);
    EXPECT_EQ(mailbox(*ana)->itemDisplayGroup->numChildren(), 1);
    const int social = ana->data().userStats[Need::Social];
    tapText(*ana, "Bruno");
    wait(600ms);
    // A greeting from Bruno, a friend but not linked, gives 5, capped at 100: 60 becomes 65, and
    // 97 becomes 100.
    EXPECT_EQ(ana->data().userStats[Need::Social], std::min(100, social + 5));
    EXPECT_EQ(mailbox(*ana)->itemDisplayGroup->numChildren(), 0);
}

TEST_F(MailboxJourney, OnceTheLastMessageIsAnsweredTheMailboxSaysWhatFillsIt) {
    meet();
    send(*bruno, MessageType::greeting, *ana);
    openMailbox(*ana, 1);
    // Looked up through the game's own texts, so the check does not hang on the wording.
    const std::string empty = ana->get<UserText>().translate("ZibuMailEmpty");
    EXPECT_FALSE(ana->shows(empty)) << "a mailbox with a row says nothing of being empty";
    tapText(*ana, "Bruno");
    wait(600ms);
    EXPECT_TRUE(ana->shows(empty));
}

TEST_F(MailboxJourney, ALinkRequestIsRejectedThenAnotherAcceptedAndCelebrated) {
    meet();
    giveRing(*bruno);
    giveRing(*bruno);
    send(*bruno, MessageType::askLink, *ana);
    openMailbox(*ana, 1);
    tapText(*ana, "Bruno");
    wait(800ms);
    EXPECT_EQ(ana->popups(), (std::vector<std::string>{"showNotifications", "askLink"}));
    tapText(*ana, "Reject");
    wait(800ms);
    // The first "Reject" brings up a question with a "Reject" of its own. tapText() takes the
    // topmost match, so this second tap answers the question.
    tapText(*ana, "Reject");
    ASSERT_TRUE(waitUntil(
        *ana, [&] { return ana->popups().back() == "confirmReject"; }, 10s));
    EXPECT_EQ(ana->analytics.count("LinkRequestRejected"), 1);
    ana->topWindow()->popupEnded();
    wait(1200ms);
    EXPECT_EQ(ana->popups(), std::vector<std::string>{"showNotifications"});
    EXPECT_EQ(mailbox(*ana)->itemDisplayGroup->numChildren(), 0);
    // Bruno leaves this answer unopened, which is why his mailbox holds 2 messages further down.
    EXPECT_EQ(serverMailbox(*bruno), std::vector<std::string>{"rejectLink"});
    mailbox(*ana)->popupEnded();
    wait(1000ms);

    send(*bruno, MessageType::askLink, *ana);
    openMailbox(*ana, 1);
    tapText(*ana, "Bruno");
    wait(800ms);
    // The server stops answering: the request's buttons come back.
    ana->http.setOnline(false);
    tapText(*ana, "Accept");
    ASSERT_TRUE(waitUntil(
        *ana, [&] { return ana->shows("Accept"); }, 40s));
    ana->http.setOnline(true);
    tapText(*ana, "Accept");
    ASSERT_TRUE(waitUntil(
        *ana, [&] { return ana->popups().back() == "linkAccepted"; }, 10s));
    // The celebration is checked at about 2 s, without its button, and tapped at about 3 s; a
    // shorter total wait would find no "Great!" to tap.
    wait(2000ms);
    EXPECT_FALSE(ana->shows("Great!")) << "the button comes in last";
    wait(1000ms);
    tapText(*ana, "Great!");
    wait(1500ms);
    EXPECT_TRUE(ana->popups().empty());
    // The earlier "rejectLink" is still there, so only the last entry is compared.
    EXPECT_EQ(serverMailbox(*bruno).back(), "acceptLink");
    EXPECT_TRUE(serverMailbox(*ana).empty());

    // Bruno's celebration comes from his mailbox.
    restart(*bruno);
    ASSERT_TRUE(waitUntil(
        *bruno, [&] { return bruno->get<ServerManager>().isEverythingLoaded; }, 30s));
    openMailbox(*bruno, 2);
    EXPECT_EQ(mailbox(*bruno)->itemDisplayGroup->numChildren(), 2);
    // Both rows carry Ana's name. The topmost match is the last one drawn, the acceptance, and its
    // celebration takes the mailbox's place in the stack.
    tapText(*bruno, "Ana");
    wait(1000ms);
    EXPECT_EQ(bruno->popups(), std::vector<std::string>{"linkAccepted"});
    wait(3000ms);
    tapText(*bruno, "Great!");
    wait(1500ms);
    EXPECT_TRUE(bruno->popups().empty());
}

} // namespace
} // namespace game::testing::twogames

namespace game::testing::twogames {
namespace {

TEST_F(MailboxJourney, TheFriendsSceneHearsOfTheMailboxAndTheNewLinkWhicheverWayItGoes) {
    meet();
    giveRing(*bruno);
    send(*bruno, MessageType::greeting, *ana);
    RecordingFriendsScene& friends = enterFriendsScene(*ana);
    openMailbox(*ana, 1);
    mailbox(*ana)->popupEnded();
    wait(800ms);
    EXPECT_EQ(friends.calls, (std::vector<std::string>{"notifications false", "badge"}));
    // Cleared between the two closings, so the lists below show what the second one alone adds.
    friends.calls.clear();

    // Accepting a request: the celebration's close takes the mailbox away, which still hands the friend
    // over, and the celebration hands it over again 800 ms after its close.
    send(*bruno, MessageType::askLink, *ana);
    openMailbox(*ana, 2);
    const auto texts = ana->driver->visibleTexts();
    int requests = 0;
    for (const auto& [text, at] : texts)
        requests += text == "Bruno";
    // One "Bruno" for each row, the unanswered greeting and the request. This also makes sure that
    // the search from the end below finds something before its result is used.
    ASSERT_EQ(requests, 2);
    // The request came second, below the greeting.
    tapAt(*ana, std::find_if(texts.rbegin(), texts.rend(), [](const auto& t) {
                    return t.first == "Bruno";
                })->second);
    wait(800ms);
    ASSERT_EQ(ana->popups().back(), "askLink");
    tapText(*ana, "Accept");
    ASSERT_TRUE(waitUntil(
        *ana, [&] { return ana->popups().back() == "linkAccepted"; }, 10s));
    wait(2800ms);
    tapText(*ana, "Great!");
    // Stops short of the 800 ms, so the first handing over is seen by itself; the 1200 ms that
    // follow let the second one come.
    wait(500ms);
    const std::string linked = "linked " + petId(*bruno);
    EXPECT_EQ(friends.calls, (std::vector<std::string>{"notifications false", "badge", linked}));
    wait(1200ms);
    EXPECT_EQ(friends.calls,
              (std::vector<std::string>{"notifications false", "badge", linked, "popup false", linked}));
    EXPECT_TRUE(ana->popups().empty());
    // The greeting is still there, for the next opening.
    EXPECT_EQ(ana->get<MessagesDelegate>().getNumMessages(), 1);
}

} // namespace
} // namespace game::testing::twogames
