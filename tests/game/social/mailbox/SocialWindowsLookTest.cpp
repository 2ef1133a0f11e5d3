// What the mailbox's windows and the account windows look like on each screen and in each language, with
// messages from a friend who plays. Set ZIBU_LOOK_DIR to keep the pictures.
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/popups/PopupManager.h"
#include "game/services/GameHooks.h"
#include "game/social/accounts/AccountRecords.h"
#include "game/social/accounts/AuxScene.h"
#include "game/social/mailbox/OpenGiftPopup.h"
#include "journeys/Journey.h"
#include "journeys/StageBox.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>

namespace game::testing {
namespace {

using engine::ScreenShape;

// Each window is opened directly through the game's hooks with records made here, so no second
// player is needed to bring it up. The journey's short scripts then wait, tap and take the
// pictures.
class SocialWindowsLook : public journeys::JourneyTest {
protected:
    // Starts the game twice on the same files. The first run only creates the database and writes
    // into it a pet that has hatched; the second reads that save and opens at the home, with the
    // tutorial behind it.
    std::unique_ptr<journeys::Journey> startAtHome(ScreenShape screen, const char* language) {
        const double now = double(std::time(nullptr));
        {
            // The inner scope matters: the first journey ends at its brace, so the second never
            // runs beside it on the same database.
            auto first = start({.screen = screen, .language = language, .now = now});
            auto& database = first->game().classes().get<DatabaseManager>();
            database.updateValues({.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {1}});
            database.updateValues({.table = "user",
                                   .columns = {"zibuName", "exp", "expLevel", "created"},
                                   .values = {"Pip", 0, 0, std::int64_t(now)}});
        }
        // One second later than the first run, so the pet's creation lies in the past when the
        // game reads it.
        auto journey = start({.screen = screen, .language = language, .now = now + 1});
        journey->play("wait 1500");
        return journey;
    }
    // Puts the friend straight into the delegate's list, without the server. The handle returned
    // and the one in the list share a single FriendInfo, so a later change such as kai->isLinked
    // shows in both. The other fields are derived: "p1" and "Lina" give "fbp1" and "Lina
    // Longsurname-Ferreira", a long name to strain the layout.
    static FriendRef addFriend(journeys::Journey& journey, const std::string& id, const std::string& name,
                               int level) {
        auto& friends = journey.game().classes().get<FriendsDelegate>();
        auto made = std::make_shared<FriendInfo>(FriendInfo{.zibuUserID = id,
                                                            .facebookID = "fb" + id,
                                                            .zibuName = name,
                                                            .facebookName = name + " Longsurname-Ferreira",
                                                            .expLevel = level});
        friends.friendsList.push_back(made);
        return made;
    }
    // The `auto` parameters make this a template, since each request brings its own type of
    // record. The 900 ms let the window come in before the picture is taken, and the window stays
    // open, so a second call stacks another one on it.
    static void open(journeys::Journey& journey, const std::string& name, auto request, auto params) {
        openPopup(journey.game().classes().get<GameHooks>(), request, params);
        journey.play(fmt::format("wait 900\nshot {}", name));
    }
    // For the requests that take no record.
    static void openBare(journeys::Journey& journey, const std::string& name, auto request) {
        openPopup(journey.game().classes().get<GameHooks>(), request);
        journey.play(fmt::format("wait 900\nshot {}", name));
    }
    static void closeAll(journeys::Journey& journey) {
        auto& popups = journey.game().classes().get<PopupManager>();
        if (PopupWindow* top = popups.actualPopup()) {
            // Set before popupEnded(), so that ending the top window takes those below it too. One
            // call thus clears a stack such as a link request with its rejection question. With
            // nothing open, only the wait is left.
            top->closeOthersOnEnd = true;
            top->popupEnded();
        }
        journey.play("wait 700");
    }
};

// The gift's buttons stand on the window's rim below the message, and the message fits its panel, whatever
// the language and however long the sender's name.
TEST_F(SocialWindowsLook, TheGiftsButtonsStandBelowItsMessage) {
    for (const char* language : {"en", "es", "pt"}) {
        auto journey = startAtHome(ScreenShape::Phone, language);
        // The name has 27 bytes, more than the 19 that a mailbox row keeps, so the message has to
        // wrap around a long one.
        const FriendRef sender = addFriend(*journey, "p1", "Bartholomew the Magnificent", 7);
        // The mailbox is passed by here, so the message must bring its senderInfo itself.
        openPopup(journey->game().classes().get<GameHooks>(), popups::openGift,
                  UserMessage{.id = "9",
                              .message = MessageType::gift,
                              .sender_zibu_id = sender->zibuUserID,
                              .isVisible = true,
                              .senderInfo = sender});
        journey->play("wait 900");
        auto* gift =
            dynamic_cast<OpenGiftPopup*>(journey->game().classes().get<PopupManager>().actualPopup());
        // Null when nothing is on top or when another kind of window is; the language tells which
        // round failed.
        ASSERT_NE(gift, nullptr) << language;
        ASSERT_NE(gift->panel, nullptr);
        // Both boxes are measured on the stage, so nodes with different parents can be compared.
        const engine::Box panel = journeys::stageBox(*gift->panel);
        // "Collect" is measured as well, although the gift has not been opened: its place must be
        // right before it is needed.
        for (const engine::Node* button : {static_cast<engine::Node*>(&gift->openButton),
                                           static_cast<engine::Node*>(&gift->collectButton)})
            EXPECT_FALSE(journeys::stageBox(*button).overlaps(panel))
                << language << ": the panel ends at " << panel.bottom() << ", the button starts at "
                << journeys::stageBox(*button).y;
        EXPECT_TRUE(journeys::inside(journeys::stageBox(gift->text), panel)) << language;
        // The game has to end before its files are removed. The next language then starts from an
        // empty folder, with no pet or settings left from this one.
        journey.reset();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry.path());
    }
}

TEST_F(SocialWindowsLook, EveryWindowOnEveryScreenInEveryLanguage) {
    const char* keep = std::getenv("ZIBU_LOOK_DIR");
    // Without ZIBU_LOOK_DIR the pictures go inside the test's own data folder, which is why the
    // cleaning at the end of a round steps around "look".
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dataDir / "look";
    std::filesystem::create_directories(folder);
    for (const auto screen : {ScreenShape::Phone, ScreenShape::TallPhone, ScreenShape::Tablet})
        for (const char* language : {"en", "es", "pt"}) {
            // ZIBU_LOOK_ONLY=640x960-en looks at one screen and language alone.
            const char* only = std::getenv("ZIBU_LOOK_ONLY");
            // Compared whole, so both the screen's name and the language must match; any other
            // value skips all nine rounds.
            if (only && fmt::format("{}-{}", engine::screenShapeName(screen), language) != only)
                continue;
            auto journey = startAtHome(screen, language);
            auto& classes = journey->game().classes();
            // Builds the full path of a picture, for example "mailbox-640x960-en.png" in the
            // folder, so no round writes over another's.
            const auto shot = [&](const char* what) {
                return (folder / fmt::format("{}-{}-{}.png", what, engine::screenShapeName(screen), language))
                    .string();
            };
            auto& messages = classes.get<MessagesDelegate>();
            // Stopped before the list is filled by hand, so that a poll cannot change it while the
            // pictures are taken.
            messages.stopUpdatingMessages();
            const FriendRef lina = addFriend(*journey, "p1", "Lina", 3);
            const FriendRef tomas = addFriend(*journey, "p2", "Tomás", 7);
            const FriendRef kai = addFriend(*journey, "p3", "Kai", 12);
            // Kai is the linked friend of the three, and must be so before the mailbox builds its
            // rows.
            kai->isLinked = true;
            const std::vector<std::pair<MessageType, FriendRef>> kinds{
                {MessageType::greeting, kai},    {MessageType::gift, lina},
                {MessageType::askLink, tomas},   {MessageType::acceptLink, kai},
                {MessageType::rejectLink, lina}, {MessageType::unlink, tomas},
                {MessageType::timeOutLink, lina}};
            int id = 0;
            // The ids run from "1" to "7", a different one for each row. Unlike the messages made
            // further down, these name their sender by id alone, which matches a friend added
            // above.
            for (const auto& [type, sender] : kinds)
                messages.userMessages.push_back(UserMessage{.id = std::to_string(++id),
                                                            .message = type,
                                                            .sender_zibu_id = sender->zibuUserID,
                                                            .isVisible = true});
            openBare(*journey, shot("mailbox"), popups::showNotifications);
            closeAll(*journey);

            const auto message = [&](MessageType type, const FriendRef& sender) {
                return UserMessage{.id = "9",
                                   .message = type,
                                   .sender_zibu_id = sender->zibuUserID,
                                   .isVisible = true,
                                   .senderInfo = sender};
            };
            open(*journey, shot("asklink"), popups::askLink, message(MessageType::askLink, tomas));
            // Opened over the request without closing it, as in play, so the picture shows the
            // question on top of it; one closeAll() then ends both.
            open(*journey, shot("confirmreject"), popups::askRejectLink,
                 message(MessageType::askLink, tomas));
            closeAll(*journey);
            open(*journey, shot("unlinked"), popups::noLink, message(MessageType::unlink, tomas));
            closeAll(*journey);
            open(*journey, shot("timedout"), popups::noLink, message(MessageType::timeOutLink, kai));
            closeAll(*journey);
            open(*journey, shot("gift"), popups::openGift, message(MessageType::gift, lina));
            // The button is found by its translated text, so the same script works in all three
            // languages. The 2500 ms let the opening play before the second picture.
            journey->play(fmt::format("tap-text {}\nwait 2500\nshot {}",
                                      classes.get<UserText>().translate("OpenGiftButtonOpen"),
                                      shot("gift-open")));
            closeAll(*journey);
            open(*journey, shot("linked"), popups::linkAccepted, message(MessageType::acceptLink, kai));
            // With the 900 ms in open(), this picture comes about 3.4 s after the window was asked
            // for, when the celebration's late button has come in.
            journey->play(fmt::format("wait 2500\nshot {}", shot("linked-end")));
            closeAll(*journey);

            openBare(*journey, shot("options"), popups::showTopBarOptions);
            openBare(*journey, shot("transfer"), popups::logoutForTransfer);
            closeAll(*journey);
            openBare(*journey, shot("gate"), popups::requireFacebook);
            closeAll(*journey);
            // The old pet was created 9 × 86400 = 777600 seconds ago, nine days, so the window has
            // an age to show beside level 11.
            const AccountConflictRecord conflict{.facebookID = "fbAna",
                                                 .facebookName = "Ana",
                                                 .oldZibuID = "old",
                                                 .oldZibuName = "Kiki",
                                                 .oldExpLevel = 11,
                                                 .oldCreationDate =
                                                     std::int64_t(std::time(nullptr)) - 9 * 86400,
                                                 .oldEquipArray = {}};
            open(*journey, shot("conflict"), popups::accountConflict, conflict);
            // The two answers to the conflict each get a picture. This one stands over the
            // conflict window; the "actual" one further down opens with nothing beneath it.
            open(*journey, shot("choice-previous"), popups::afterChoosingZibu,
                 ZibuChoiceRecord{.selectedZibu = "previous", .oldZibuName = "Kiki", .oldZibuID = "old"});
            closeAll(*journey);
            open(*journey, shot("choice-actual"), popups::afterChoosingZibu,
                 ZibuChoiceRecord{.selectedZibu = "actual", .oldZibuName = "Kiki", .oldZibuID = "old"});
            closeAll(*journey);
            open(*journey, shot("didnottransfer"), popups::didNotTransfer, DidNotTransferParams{});
            closeAll(*journey);
            openBare(*journey, shot("deviceconflict"), popups::deviceConflict);
            closeAll(*journey);
            openBare(*journey, shot("retrieving"), popups::retrievingZibu);
            closeAll(*journey);
            openBare(*journey, shot("logginout"), popups::logginOut);
            closeAll(*journey);
            // Kept for last, because it leaves the home and asks for the database to be deleted,
            // which the windows above still work with.
            journey->game().runtime().scenes().gotoScene(
                AuxScene::kName, AuxSceneParams{.deleteDatabase = true, .isForced = true});
            journey->play(fmt::format("wait 2500\nshot {}", shot("farewell")));

            // This picture is the last of its round, so finding it shows that the round came to
            // its end.
            EXPECT_TRUE(std::filesystem::exists(shot("farewell")));
            // As in the test above, the game ends before its files go, and the next screen or
            // language starts anew.
            journey.reset();
            for (const auto& entry : std::filesystem::directory_iterator(dataDir))
                if (entry.path().filename() != "look")
                    std::filesystem::remove_all(entry.path());
        }
}

} // namespace
} // namespace game::testing
