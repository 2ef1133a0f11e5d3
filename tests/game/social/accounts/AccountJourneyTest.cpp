// One social-network account on two devices: the pet leaves one and comes to the other, an account that
// already owns a pet makes the player choose, and a device that lost the pet says farewell. Each way
// leaves the player a way out when the server stops answering halfway.
#include "../mailbox/TwoGames.h"
#include "game/cloud/CloudDelegate.h"
#include "game/core/BuildSettings.h"
#include "game/social/accounts/AuxScene.h"

namespace game::testing::twogames {
namespace {

// Two devices share one account and one server, and are driven through the game's own windows by
// tapping texts. The fixture's helpers bring a test to the point where the ways part:
// firstDevice() leaves a linked, backed-up pet on the server, and connectIntoConflict() takes a
// second device to the choice between two pets. The tests then check both the data in memory and
// the stored rows, since a move has to change both. Faults set on one request, or on the login,
// break a journey halfway and are cleared before the next try.
std::string path(std::string_view request) {
    return std::string(ServerRequests::kRequestFolder) + std::string(request) + ".php";
}

// Both devices of a test belong to "Ana" and so reach the same social account; the last argument
// of newPlayer tells them apart.
struct AccountJourney : TwoGamesTest {
    /// Ana's first pet, linked to her account and backed up, on her phone.
    Player& firstDevice() {
        Player& phone = newPlayer("Ana", "Kiki", "phone");
        connect(phone);
        // Gives the linked pet time to be backed up; a second device that chooses the older pet
        // fetches that backup.
        wait(15s);
        return phone;
    }
    /// Starts a connect from the options window, as far as the account-conflict window.
    void connectIntoConflict(Player& player) {
        openPopup(player.get<GameHooks>(), popups::showTopBarOptions);
        wait(600ms);
        tapText(player, "Connect");
        // A failed ASSERT returns from this helper only, and the calling test goes on. It also
        // requires a void return type, so the helper cannot hand back a result. empty() is asked
        // first because back() on an empty list is undefined.
        ASSERT_TRUE(waitUntil(
            player, [&] { return !player.popups().empty() && player.popups().back() == "accountConflict"; },
            20s))
            << ::testing::PrintToString(player.popups());
        wait(600ms);
    }
    // The play scene can be current beneath open windows, so the scene alone proves little.
    // Waiting for it here also means that every popup has closed.
    bool waitForScene(Player& player, const std::string& scene) {
        return waitUntil(
            player, [&] { return player.scene() == scene && player.popups().empty(); }, 40s);
    }
    // Reads the database and not the memory, so it shows what a restart would find. A null name
    // comes back as "", the same as an empty one.
    std::string storedPetName(Player& player) {
        return player.get<DatabaseManager>()
            .getValues({.table = "user"})
            .at(0)["zibuName"]
            .text()
            .value_or("");
    }
    // Judged by the stored tutorial mark: 1 means hatched, and any other value does not.
    bool hatched(Player& player) {
        return player.get<DatabaseManager>()
                   .getValues({.table = "tutorial"})
                   .at(0)["zibu_baby_saw"]
                   .integer() == 1;
    }
};

TEST_F(AccountJourney, ThePetMovesToASecondDeviceAndTheFirstIsWiped) {
    Player& phone = firstDevice();
    openPopup(phone.get<GameHooks>(), popups::showTopBarOptions);
    wait(600ms);
    // Opens a second window over the options; its "Move" button is what lets the device go.
    tapText(phone, "Move my Zibu");
    wait(600ms);
    tapText(phone, "Move");
    ASSERT_TRUE(waitForScene(phone, AuxScene::kName));
    wait(2500ms);
    EXPECT_TRUE(phone.shows("See you soon!"));
    EXPECT_FALSE(hatched(phone)) << "the phone starts afresh";
    EXPECT_EQ(storedPetName(phone), "");

    // The tablet has a pet of its own, so connecting to an account that already owns Kiki has to
    // end in the conflict window.
    Player& tablet = newPlayer("Ana", "Nana", "tablet");
    connectIntoConflict(tablet);
    EXPECT_TRUE(tablet.shows("Kiki"));
    tapText(tablet, "Older one");
    wait(600ms);
    tapText(tablet, "Yes");
    // No question about the other device comes up on this way, because the phone has already let
    // the pet go. The next test takes the same steps without that.
    ASSERT_TRUE(waitUntil(
        tablet, [&] { return tablet.data().userData.zibuName == "Kiki"; }, 30s));
    ASSERT_TRUE(waitForScene(tablet, AuxScene::kPlayScene));
    EXPECT_EQ(storedPetName(tablet), "Kiki");
    EXPECT_EQ(tablet.data().userData.facebookID, phone.social.account().id);
}

TEST_F(AccountJourney, TakingAPetStillOnAnotherDeviceAsksFirstAndThatDeviceSaysFarewell) {
    Player& phone = firstDevice();
    Player& tablet = newPlayer("Ana", "Nana", "tablet");
    connectIntoConflict(tablet);
    tapText(tablet, "Older one");
    wait(600ms);
    tapText(tablet, "Yes");
    ASSERT_TRUE(waitUntil(
        tablet, [&] { return tablet.popups().back() == "didNotTransfer"; }, 10s));
    wait(600ms);
    // Cancel goes back to the choice, with no error.
    tapText(tablet, "Cancel");
    ASSERT_TRUE(waitUntil(
        tablet, [&] { return tablet.shows("Yes"); }, 10s));
    wait(600ms);
    EXPECT_EQ(tablet.popups().back(), "afterChoosingZibu");
    // Counts over all open popups, so an error hidden beneath the top window would be found too.
    EXPECT_EQ(std::ranges::count(tablet.popups(), "genericError"), 0);
    tapText(tablet, "Yes");
    ASSERT_TRUE(waitUntil(
        tablet, [&] { return tablet.popups().back() == "didNotTransfer"; }, 10s));
    wait(600ms);
    tapText(tablet, "Bring it");
    wait(2600ms);
    // The windows are gone before the restore is done; the stored name may take up to 30 seconds
    // more to change.
    EXPECT_TRUE(tablet.popups().empty());
    ASSERT_TRUE(waitUntil(
        tablet, [&] { return storedPetName(tablet) == "Kiki"; }, 30s));
    ASSERT_TRUE(waitForScene(tablet, AuxScene::kPlayScene));

    // The phone learns of it when it next checks its device.
    restart(phone);
    ASSERT_TRUE(waitUntil(
        phone, [&] { return !phone.popups().empty(); }, 20s));
    // The whole list is compared, so no other popup may be open beside this one.
    EXPECT_EQ(phone.popups(), std::vector<std::string>{"deviceConflict"});
    wait(600ms);
    tapText(phone, "OK");
    // The same scene as after a move of the player's own will, but with another text.
    ASSERT_TRUE(waitForScene(phone, AuxScene::kName));
    wait(2500ms);
    EXPECT_TRUE(phone.shows("Your Zibu went to live on another device."));
    EXPECT_FALSE(hatched(phone));
}

TEST_F(AccountJourney, KeepingTheCurrentPetCanFailBeTriedAgainAndThenLinks) {
    Player& phone = firstDevice();
    const std::string oldId = phone.data().userData.zibuUserID.value_or("");
    Player& tablet = newPlayer("Ana", "Nana", "tablet");
    const std::string ownId = tablet.data().userData.zibuUserID.value_or("");
    connectIntoConflict(tablet);
    tapText(tablet, "This one");
    wait(600ms);
    tablet.http.setFault(path("keep_actual_zibu"), {.fail = true});
    tapText(tablet, "Yes");
    ASSERT_TRUE(waitUntil(
        tablet, [&] { return tablet.popups().back() == "genericError"; }, 60s));
    // Both pets are as they were.
    EXPECT_EQ(tablet.data().userData.zibuUserID, ownId);
    EXPECT_FALSE(tablet.data().userData.facebookID);
    wait(600ms);
    // Closing the error uncovers the confirmation again, so the player can answer "Yes" once more
    // without repeating the choice.
    tablet.topWindow()->popupEnded();
    wait(1000ms);
    EXPECT_TRUE(tablet.shows("Yes"));
    tablet.http.clearFaults();
    tapText(tablet, "Yes");
    ASSERT_TRUE(waitForScene(tablet, AuxScene::kPlayScene));
    // The kept pet takes over the account's old id: the tablet goes from ownId to oldId, while the
    // name stays Nana.
    EXPECT_EQ(tablet.data().userData.zibuUserID, oldId);
    EXPECT_EQ(storedPetName(tablet), "Nana");
    EXPECT_EQ(tablet.data().userData.facebookID, tablet.social.account().id);
}

TEST_F(AccountJourney, WaysOutWhenTheServerStopsAnswering) {
    Player& phone = firstDevice();

    // The device cannot be let go: the error, then every popup closes and the pet stays, still linked.
    phone.http.setFault(path("reset_device"), {.fail = true});
    openPopup(phone.get<GameHooks>(), popups::showTopBarOptions);
    wait(600ms);
    tapText(phone, "Move my Zibu");
    wait(600ms);
    tapText(phone, "Move");
    ASSERT_TRUE(waitUntil(
        phone, [&] { return phone.popups().back() == "genericError"; }, 60s));
    wait(600ms);
    phone.topWindow()->popupEnded();
    // Only the error was closed by hand; the helper passes once the windows beneath it have closed
    // as well.
    ASSERT_TRUE(waitForScene(phone, AuxScene::kPlayScene));
    EXPECT_TRUE(hatched(phone));
    EXPECT_TRUE(phone.data().userData.facebookID);
    phone.http.clearFaults();

    // The older pet has no backup: the alert says so, the flags clear and the current pet stays unlinked.
    Player& tablet = newPlayer("Ana", "Nana", "tablet");
    connectIntoConflict(tablet);
    tapText(tablet, "Older one");
    wait(600ms);
    // The request succeeds but brings no data, which leads to "backupNotFound" and not to the
    // general error of a failed request.
    tablet.http.setFault(path("retrieveDB"), {.body = "{}"});
    tapText(tablet, "Yes");
    ASSERT_TRUE(waitUntil(
        tablet, [&] { return tablet.popups().back() == "backupNotFound"; }, 20s));
    wait(600ms);
    tablet.topWindow()->popupEnded();
    ASSERT_TRUE(waitForScene(tablet, AuxScene::kPlayScene));
    EXPECT_FALSE(tablet.get<FacebookDelegate>().hasAccountConflict);
    EXPECT_FALSE(tablet.data().userData.facebookID);
    EXPECT_EQ(storedPetName(tablet), "Nana");
    tablet.http.clearFaults();

    // The social network's login fails: the error, then every popup closes, unlinked.
    tablet.social.setFault(standins::LocalSocialNetwork::kLogin, {.fail = true});
    openPopup(tablet.get<GameHooks>(), popups::showTopBarOptions);
    wait(600ms);
    tapText(tablet, "Connect");
    ASSERT_TRUE(waitUntil(
        tablet, [&] { return tablet.popups().back() == "genericError"; }, 40s));
    wait(600ms);
    tablet.topWindow()->popupEnded();
    ASSERT_TRUE(waitForScene(tablet, AuxScene::kPlayScene));
    EXPECT_FALSE(tablet.data().userData.facebookID);
}

TEST_F(AccountJourney, ClosingTheConflictLeavesThePetUnlinkedAndTheNextConnectAsksAgain) {
    // The returned player is not needed; the call is there so that the account already owns a pet.
    firstDevice();
    Player& tablet = newPlayer("Ana", "Nana", "tablet");
    connectIntoConflict(tablet);
    // "No" in the confirmation comes back to the conflict, which still offers both.
    tapText(tablet, "This one");
    wait(600ms);
    tapText(tablet, "No");
    wait(800ms);
    EXPECT_EQ(tablet.popups().back(), "accountConflict");
    EXPECT_TRUE(tablet.shows("Older one"));
    ASSERT_TRUE(tablet.topWindow()->closeButton);
    // tapText finds things by their text, so the close button is pressed through its own handler,
    // which takes the button itself.
    tablet.topWindow()->closeButton->nowTap(*tablet.topWindow()->closeButton);
    ASSERT_TRUE(waitForScene(tablet, AuxScene::kPlayScene));
    EXPECT_FALSE(tablet.data().userData.facebookID);
    EXPECT_FALSE(tablet.get<FacebookDelegate>().hasAccountConflict);
    EXPECT_EQ(storedPetName(tablet), "Nana");
    // This call is the check: the helper's own assertion fails if the conflict window does not
    // come up a second time.
    connectIntoConflict(tablet);
}

TEST_F(AccountJourney, TheOptionsSupportMailNamesThePet) {
    Player& phone = newPlayer("Ana", "Kiki", "phone");
    // The id may not be there right after the start, and it is dereferenced below, so the test
    // waits for it first.
    ASSERT_TRUE(waitUntil(
        phone, [&] { return phone.data().userData.zibuUserID.has_value(); }, 10s));
    openPopup(phone.get<GameHooks>(), popups::showTopBarOptions);
    wait(600ms);
    EXPECT_TRUE(phone.shows(*phone.data().userData.zibuUserID));
    tapText(phone, "Help");
    wait(400ms);
    ASSERT_EQ(phone.device.mails.size(), 1u);
    // The device keeps each mail as one string: the address, a bar, then the text that ends with
    // the pet's id.
    EXPECT_EQ(phone.device.mails[0],
              std::string(settings::kSupportEmail) +
                  " | I Need some help - My Zibu-ID : " + *phone.data().userData.zibuUserID);
}

} // namespace
} // namespace game::testing::twogames
