// The story's other way in: a player who already has a pet asks for it back at the adopt-or-recover
// choice, against the built-in server, and finds it, finds none, or meets a server that does not answer.
#include "game/cloud/CloudDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/cloud/ServerRequests.h"
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/popups/PopupManager.h"
#include "game/home/PlayScene.h"
#include "game/home/story/TutorialScene.h"
#include "journeys/Journey.h"
#include "journeys/StoryScript.h"
#include "standins/server/InProcessHttp.h"
#include "standins/social/SocialAccounts.h"

#include <fstream>

namespace journeys {
namespace {

/// Up to the adopt-or-recover choice of the first letter.
const std::string kToTheChoice = std::string("wait 11000\n") + readPages(6) + "wait 3000\n";
/// The connect button under the letter.
constexpr const char* kRecover = "tap 160 440\n";

// `journey` stays empty until a test assigns it from start(), and every helper here goes through
// it, so none may be called before that or after a reset. A test may assign it more than once to
// close the game and open it again over the same data folder.
class StoryRecoveryTest : public JourneyTest {
protected:
    game::ClassManager& classes() { return journey->game().classes(); }
    game::GlobalData& data() { return classes().get<game::GlobalData>(); }
    std::string scene() { return journey->game().runtime().scenes().currentName(); }
    std::vector<std::string> popups() { return journey->game().popupNames(); }
    // The cast is to a reference, so a platform with another kind of http throws std::bad_cast
    // here and the test fails at once.
    standins::InProcessHttp& server() {
        return dynamic_cast<standins::InProcessHttp&>(journey->game().runtime().platform().http);
    }
    /// Taps the close button of the window on screen.
    void closeWindow() {
        // A failed assertion leaves only this helper, not the test that called it. The checks
        // after the call still run and then report the window that stayed open.
        auto* window = classes().get<game::PopupManager>().actualPopup();
        ASSERT_TRUE(window && window->closeButton);
        // The button's own origin is carried to stage coordinates, so the tap follows the window
        // wherever it is laid out and no position has to be written down for each popup.
        const auto at = window->closeButton->toStage({0, 0});
        journey->play("tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 1500");
    }
    // The whole text must match: a longer sentence that merely contains "Recover" does not count
    // as the button.
    bool shows(const std::string& text) {
        const auto texts = journey->driver().visibleTexts();
        return std::ranges::any_of(texts, [&](const auto& shown) { return shown.first == text; });
    }

    std::unique_ptr<Journey> journey;
};

// Nothing is uploaded in this test, so the server answers the lookup but has no pet to give. That
// answer is final: the story stays on its scene and only the adopt button remains.
TEST_F(StoryRecoveryTest, WithNoBackupOnlyAdoptionIsLeft) {
    journey = start();
    journey->play(kToTheChoice + kRecover + "wait 12000\n");
    EXPECT_EQ(popups(), std::vector<std::string>{"backupNotFound"}) << journey->state();
    closeWindow();
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(shows("Adopt")) << journey->state();
    EXPECT_FALSE(shows("Recover")) << "the connect button is gone";
    EXPECT_EQ(scene(), game::TutorialScene::kName);
}

TEST_F(StoryRecoveryTest, ANoAnswerOffersBothWaysAgainAndASecondTryCanFindNothing) {
    journey = start();
    journey->play("wait 2000");
    // The fault covers this one request, so the rest of the story still reaches the server. It is
    // set before the choice because the connect tap is what leads to the request.
    server().setFault(std::string(game::ServerRequests::kRequestFolder) + "retrieveDB.php", {.fail = true});
    journey->play(kToTheChoice + kRecover + "wait 15000\n");
    EXPECT_EQ(popups(), std::vector<std::string>{"genericError"}) << journey->state();
    closeWindow();
    EXPECT_TRUE(shows("Adopt")) << journey->state();
    EXPECT_TRUE(shows("Recover"));

    // With the fault lifted the same tap gets a real answer, and the popup changes from the
    // general error to the missing backup. The pet's name is still unset, so neither try has
    // written a pet.
    server().clearFaults();
    journey->play(std::string(kRecover) + "wait 12000\n");
    EXPECT_EQ(popups(), std::vector<std::string>{"backupNotFound"}) << journey->state();
    EXPECT_FALSE(data().userData.zibuName);
}

// The game is opened four times: to write the pet into the database, to upload it, to recover it
// after the local file is removed, and to see that the recovered pet was stored.
TEST_F(StoryRecoveryTest, ABackedUpPetComesBackAndTheStoryEndsAtTheHome) {
    {
        // A pet of this account lives on the server: named, hatched, rich, and backed up at its logout.
        {
            // This game lives only to the end of its block, so it is closed before the next start
            // reads the rows written here.
            auto first = start();
            auto& database = first->game().classes().get<game::DatabaseManager>();
            database.updateValues({.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {1}});
            database.updateValues({.table = "user",
                                   .columns = {"zibuName", "money", "facebookID", "facebookName"},
                                   .values = {"Lulu", 1234, standins::accountIdFor("player"), "player"}});
        }
        journey = start();
        journey->play("wait 20000");
        auto* cloud = classes().get<game::ServerManager>().CloudDelegate;
        ASSERT_NE(cloud, nullptr);
        bool uploaded = false;
        // The callback writes to a local of this block. The journey is played until the upload
        // answers and is reset before the block ends, so the reference does not outlive the flag.
        cloud->uploadBackup([&uploaded] { uploaded = true; }, [] {}, true);
        journey->play("wait 5000");
        ASSERT_TRUE(uploaded);
        journey.reset();
        // Without this file the next start knows no pet, as the empty name below confirms, while
        // the uploaded copy stays on the server. The game is closed first so that it cannot still
        // be using the file.
        std::filesystem::remove(dataDir / "main100.png_");
    }

    journey = start();
    EXPECT_FALSE(data().userData.zibuName);
    journey->play(kToTheChoice + kRecover + "wait 12000\n");
    EXPECT_EQ(scene(), game::PlayScene::kName) << journey->state();
    EXPECT_EQ(data().userData.zibuName, "Lulu");
    EXPECT_EQ(data().userData.money, 1234);
    EXPECT_TRUE(popups().empty()) << journey->state();
    // The game is closed before its log is read from disk.
    journey.reset();
    std::ifstream log(dataDir / "analytics.log");
    const std::string logged(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(logged.find("ZibuRetrievedFromFacebook"), std::string::npos);

    // Nothing is removed this time, so the home opens from what the recovery stored locally,
    // without going through the story again.
    journey = start();
    journey->play("wait 2000");
    EXPECT_EQ(scene(), game::PlayScene::kName) << "the next start opens the home";
    EXPECT_EQ(data().userData.zibuName, "Lulu");
}

} // namespace
} // namespace journeys
