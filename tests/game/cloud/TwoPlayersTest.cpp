// Two players on one server, with every cloud and social service as the game has them: they link their
// accounts, find each other, link their pets and write, back up, and one moves to a new device and
// brings the pet back there, friends and link included.
#include "CloudFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

const FriendInfo* friendWithPet(const SocialSide& side, const std::optional<std::string>& pet) {
    for (const FriendRef& each : side.friends->friendsList)
        if (each->zibuUserID == pet)
            return each.get();
    return nullptr;
}

const UserMessage* messageOf(const SocialSide& side, MessageType type) {
    for (const UserMessage& message : side.messages->userMessages)
        if (message.message == type)
            return &message;
    return nullptr;
}

/// Runs the chain again from its start, as the game's reload does.
void reload(CloudGame& game) {
    game.server->stop();
    game.server->startCheck();
}

TEST_F(CloudTest, TwoPlayersLinkTalkBackUpAndOneMovesToANewDeviceWithFriendsAndLink) {
    CloudGame* ana = &newGame("device-1");
    CloudGame& bruno = newGame("device-2");
    ana->name("Kiki");
    bruno.name("Bolo");
    SocialSide* anaSide = &ana->joinSocialNetwork("ana");
    SocialSide& brunoSide = bruno.joinSocialNetwork("bruno");
    ana->server->init();
    bruno.server->init();
    wait(5s);
    ASSERT_TRUE(ana->data.userData.zibuUserID && bruno.data.userData.zibuUserID);
    EXPECT_FALSE(ana->server->isEverythingLoaded) << "no account linked yet";
    const auto moneyBefore = ana->data.userData.money;

    // Each links an account that has no pet yet: 200 coins, once, and the chain runs to its end.
    int linked = 0;
    anaSide->facebook->init([&] { ++linked; }, [] { FAIL() << "Ana's link failed"; });
    wait(5s);
    brunoSide.facebook->init([&] { ++linked; }, [] { FAIL() << "Bruno's link failed"; });
    wait(5s);
    ASSERT_EQ(linked, 2);
    EXPECT_EQ(ana->data.userData.money, moneyBefore + 200);
    EXPECT_EQ(ana->first("user")["facebookID"].text(), anaSide->network.account().id);
    EXPECT_TRUE(ana->server->isEverythingLoaded && bruno.server->isEverythingLoaded);
    EXPECT_TRUE(ana->cloud->isBackingUp());
    const FriendInfo* anaForBruno = friendWithPet(brunoSide, ana->data.userData.zibuUserID);
    ASSERT_NE(anaForBruno, nullptr) << "Ana's profile went up before Bruno asked";
    EXPECT_EQ(anaForBruno->zibuName, "Kiki");
    EXPECT_EQ(anaForBruno->facebookName, "ana");

    // Bruno buys a ring, asks Ana to link and sends a gift.
    int brunoSent = 0;
    bruno.cloud->addRingInServerWithOnComplete([&](std::string_view, const std::any&) { ++brunoSent; }, {},
                                               [] { FAIL() << "the ring was not credited"; });
    wait(1s);
    brunoSide.messages->sendMessageToUser(MessageType::askLink, *ana->data.userData.zibuUserID,
                                          [&] { ++brunoSent; });
    brunoSide.messages->sendMessageToUser(MessageType::gift, *ana->data.userData.zibuUserID,
                                          [&] { ++brunoSent; });
    wait(1s);
    EXPECT_EQ(brunoSent, 3);

    // Ana's game, started again, sees Bruno and his request waiting, and accepts it.
    ana = &restart(*ana);
    anaSide = &ana->joinSocialNetwork("ana");
    ana->server->init();
    wait(10s);
    const FriendInfo* brunoForAna = friendWithPet(*anaSide, bruno.data.userData.zibuUserID);
    ASSERT_NE(brunoForAna, nullptr);
    EXPECT_TRUE(brunoForAna->isWaitingLinkAnswer);
    EXPECT_EQ(anaSide->messages->getNumMessages(), 2);
    const UserMessage* asked = messageOf(*anaSide, MessageType::askLink);
    ASSERT_NE(asked, nullptr);
    int answered = 0;
    anaSide->messages->sendMessageToUser(MessageType::acceptLink, asked->sender_zibu_id, [&] { ++answered; });
    anaSide->messages->deleteMessage(*asked, [&] { ++answered; });
    wait(11s);
    EXPECT_EQ(answered, 2);
    EXPECT_NE(messageOf(brunoSide, MessageType::acceptLink), nullptr) << "Bruno's poll brought the answer";

    // Ana plays on and logs out: everything goes up and the server lets her device go.
    ana->database->updateValues({.table = "user", .columns = {"money", "expLevel"}, .values = {4321, 6}});
    loadGlobalData(ana->data, *ana->database);
    bool loggedOut = false;
    ana->cloud->uploadBackup([&] { loggedOut = true; }, [] { FAIL() << "the logout's upload failed"; }, true);
    wait(5s);
    ASSERT_TRUE(loggedOut);
    ana->server->stop();

    // On a new phone, with no pet yet, Ana's account brings hers back.
    CloudGame& phone = newGame("device-3");
    SocialSide& phoneSide = phone.joinSocialNetwork("ana");
    phone.server->init();
    std::optional<CloudDelegate::Restored> restored;
    phone.cloud->retrieveZibuFromCloud([&](CloudDelegate::Restored outcome) { restored = outcome; },
                                       [](bool) { FAIL() << "the restore failed"; });
    wait(5s);
    ASSERT_EQ(restored, CloudDelegate::Restored::Written);
    EXPECT_EQ(phone.count("didNotTransfer"), 0) << "the old device let the pet go";
    EXPECT_EQ(phone.data.userData.zibuUserID, ana->data.userData.zibuUserID);
    EXPECT_EQ(phone.data.userData.zibuName, "Kiki");
    EXPECT_EQ(phone.first("user")["money"].integer(), 4321);
    EXPECT_EQ(phone.data.userData.facebookID, anaSide->network.account().id);

    // Its chain then finds the device its own, Bruno a linked friend, and backs up under Ana's pet.
    phone.database->updateValues({.table = "user", .columns = {"expLevel"}, .values = {8}});
    phone.data.userData.expLevel = 8;
    reload(phone);
    wait(10s);
    EXPECT_EQ(phone.count("deviceConflict"), 0);
    EXPECT_TRUE(phone.server->isEverythingLoaded);
    const FriendInfo* brunoOnPhone = friendWithPet(phoneSide, bruno.data.userData.zibuUserID);
    ASSERT_NE(brunoOnPhone, nullptr);
    EXPECT_TRUE(brunoOnPhone->isLinked);
    EXPECT_EQ(phone.data.userData.money, 4321) << "a restored link pays no second 200 coins";

    reload(bruno);
    wait(10s);
    const FriendInfo* anaMoved = friendWithPet(brunoSide, ana->data.userData.zibuUserID);
    ASSERT_NE(anaMoved, nullptr);
    EXPECT_TRUE(anaMoved->isLinked);
    EXPECT_EQ(anaMoved->expLevel, 8) << "the profile the new phone uploaded";
}

} // namespace
} // namespace game::testing
