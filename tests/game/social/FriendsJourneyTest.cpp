// Two players on one server, driven by taps: they find each other on the friends screen, greet, make
// each other favourites, send a gift, ask for a link (buying the ring for it), link and unlink.
#include "SocialGames.h"
#include "game/services/StatsController.h"
#include "game/social/FriendRow.h"

namespace game::testing {
namespace {

// Where things stand on the phone's screen with the list at rest: the phone button of the home, the first
// friend's row, and the bubble's buttons below that row.
constexpr engine::Point kPhoneButton{45, 435};
constexpr engine::Point kFirstRow{160, 234};
constexpr float kBubbleButtonsY = 316;
constexpr float kEngageX = 60, kFavoriteX = 126, kGiftX = 192, kGreetX = 258;

std::vector<std::string> messagesFrom(SocialPlayer& player, const std::string& sender) {
    std::vector<std::string> types;
    for (const auto& message : player.server().MessagesDelegate->userMessages)
        if (message.sender_zibu_id == sender)
            types.emplace_back(messageTypeName(message.message));
    return types;
}

class FriendsJourneyTest : public SocialGamesTest {
protected:
    /// Bob is on the server first, so that Alice's friends list finds him.
    void SetUp() override {
        bob = &newPlayer("bob", "Bob");
        together(20000);
        alice = &newPlayer("alice", "Alice");
        together(20000);
        ASSERT_TRUE(alice->server().isEverythingLoaded);
        alice->tap(kPhoneButton.x, kPhoneButton.y);
        alice->wait(2500);
        ASSERT_NE(alice->friendsScene(), nullptr);
    }

    FriendRow& bobsRow() {
        auto rows = alice->friendsScene()->friendsList().rows();
        EXPECT_EQ(rows.size(), 1u);
        return *rows.at(0);
    }
    void selectBob() {
        alice->tap(kFirstRow.x, kFirstRow.y);
        alice->wait(400);
        ASSERT_TRUE(alice->friendsScene()->selectedUser);
    }
    std::string bobsId() { return *bob->data().userData.zibuUserID; }
    std::string alicesId() { return *alice->data().userData.zibuUserID; }

    SocialPlayer* bob = nullptr;
    SocialPlayer* alice = nullptr;
};

TEST_F(FriendsJourneyTest, TwoPlayersMeetGreetGiftLinkAndUnlink) {
    // They see each other: Bob's row under Alice's own, counting one friend.
    auto* scene = alice->friendsScene();
    FriendRow& row = bobsRow();
    EXPECT_EQ(row.properties->zibuName, "Bob");
    EXPECT_EQ(scene->friendsList().meButton()->properties->facebookNumFriends, 1);
    EXPECT_EQ(scene->blackScreen()->alpha, 0.f);

    // A greeting: the bubble opens, the pet gains, the row shows the mark, and Bob gets the message.
    selectBob();
    EXPECT_EQ(scene->blackScreen()->alpha, 1.f);
    const int social = alice->data().userStats[Need::Social];
    alice->tap(kGreetX, kBubbleButtonsY);
    alice->wait(500);
    EXPECT_FALSE(scene->selectedUser);
    EXPECT_EQ(alice->data().userStats[Need::Social], std::min(100, social + 10));
    EXPECT_TRUE(row.recentContactIcon().isVisible);
    together(12000);
    EXPECT_EQ(messagesFrom(*bob, alicesId()), std::vector<std::string>{"greeting"});

    // Bob becomes a favourite: stored, and his row keeps its place as the only one.
    selectBob();
    alice->tap(kFavoriteX, kBubbleButtonsY);
    alice->wait(1500);
    EXPECT_TRUE(row.properties->isFavorite);
    EXPECT_TRUE(row.favoriteIcon().isVisible);
    const auto stored = alice->classes().get<DatabaseManager>().getValues(
        {.table = "friends", .conditionColumn = "zibuUserID", .conditionValue = bobsId()});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["isFavorite"].integer(), 1);
    EXPECT_FALSE(scene->selectedUser);

    // A gift: 100 coins once the window has closed, and Bob finds it in his mail.
    selectBob();
    alice->tap(kGiftX, kBubbleButtonsY);
    alice->wait(600);
    EXPECT_EQ(alice->popups(), std::vector<std::string>{"sendGift"});
    const auto money = alice->data().userData.money;
    alice->tapText("Send");
    alice->wait(3500);
    EXPECT_TRUE(alice->popups().empty());
    EXPECT_EQ(alice->data().userData.money, money - 100);
    EXPECT_FALSE(scene->selectedUser);
    together(12000);
    EXPECT_EQ(messagesFrom(*bob, alicesId()), (std::vector<std::string>{"greeting", "gift"}));

    // A link request without a ring: the ring is bought in the window and spent on the request at once.
    ASSERT_EQ(alice->data().userData.numRings.value_or(0), 0);
    selectBob();
    alice->tap(kEngageX, kBubbleButtonsY);
    alice->wait(600);
    EXPECT_EQ(alice->popups(), std::vector<std::string>{"sendLink"});
    alice->tapText("Get a ring");
    alice->wait(300);
    alice->store().confirm(true);
    alice->wait(4000);
    EXPECT_EQ(alice->data().userData.numRings.value_or(0), 0);
    EXPECT_TRUE(row.properties->isWaitingLinkAnswer);
    EXPECT_TRUE(row.waitingIcon().isVisible);
    EXPECT_EQ(alice->popups(), std::vector<std::string>{"waitingLinkAnswer"});
    alice->tapText("Great!");
    alice->wait(800);
    EXPECT_TRUE(alice->popups().empty());
    EXPECT_FALSE(scene->selectedUser);
    together(12000);
    EXPECT_EQ(messagesFrom(*bob, alicesId()).back(), "askLink");

    // Bob accepts; the link celebration hands the new link to Alice's friends screen.
    bool accepted = false;
    bob->server().MessagesDelegate->sendMessageToUser(MessageType::acceptLink, alicesId(),
                                                      [&accepted] { accepted = true; });
    together(3000);
    ASSERT_TRUE(accepted);
    scene->newLinkedUser(bobsId());
    alice->wait(1500);
    EXPECT_TRUE(row.properties->isLinked);
    EXPECT_EQ(row.kind(), FriendRow::Kind::Linked);
    EXPECT_TRUE(row.engagedIcon().isVisible);
    EXPECT_FALSE(row.properties->isFavorite);

    // Unlinking takes a hold of three seconds on the red button.
    selectBob();
    alice->tap(kEngageX, kBubbleButtonsY);
    alice->wait(600);
    EXPECT_EQ(alice->popups(), std::vector<std::string>{"sendUnlink"});
    alice->play("press 95 396\nwait 3200\nrelease");
    alice->wait(3000);
    EXPECT_TRUE(alice->popups().empty());
    EXPECT_FALSE(row.properties->isLinked);
    EXPECT_EQ(row.kind(), FriendRow::Kind::Other);
    EXPECT_FALSE(scene->selectedUser);
    together(12000);
    EXPECT_EQ(messagesFrom(*bob, alicesId()).back(), "unlink");
}

} // namespace
} // namespace game::testing
