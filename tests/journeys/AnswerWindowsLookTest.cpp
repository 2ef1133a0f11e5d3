// The windows that answer the player, on every screen and in every language: a rejected link, a link still
// waiting, the typed name to confirm and how each minigame is played. Set ZIBU_LOOK_DIR to keep the pictures.
#include "game/cloud/SocialTypes.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/popups/PopupManager.h"
#include "game/services/GameHooks.h"
#include "journeys/Journey.h"

#include <fmt/format.h>

#include <cstdlib>

namespace journeys {
namespace {

using engine::ScreenShape;

// Each picture needs a game that has reached its home screen with no other window in front.
class AnswerWindowsLook : public JourneyTest {
protected:
    std::unique_ptr<Journey> startAtHome(ScreenShape screen, const char* language) {
        {
            // This first run exists to create the database and write to it. It ends with the
            // block, so its files are closed before the second run opens them.
            auto first = start({.screen = screen, .language = language});
            auto& database = first->game().classes().get<game::DatabaseManager>();
            // Both values are written before the second start, which reads them as the state of a
            // game already played.
            database.updateValues({.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {1}});
            database.updateValues({.table = "user", .columns = {"zibuName"}, .values = {"Pip"}});
        }
        // Starts one later than the first run, which used the default time, so the clock moves
        // forward between the two.
        auto journey = start({.screen = screen, .language = language, .now = JourneyOptions{}.now + 1});
        journey->play("wait 1500");
        return journey;
    }
    /// Opens a window, keeps its picture and closes it again.
    static void look(Journey& journey, const std::filesystem::path& file, auto request, auto params) {
        openPopup(journey.game().classes().get<game::GameHooks>(), request, params);
        // The wait lets the window finish opening before the picture is taken.
        journey.play(fmt::format("wait 900\nshot {}", file.string()));
        auto& popups = journey.game().classes().get<game::PopupManager>();
        // Without a window the rest would read through null. The assertion leaves this helper and
        // the test goes on to the next window.
        ASSERT_NE(popups.actualPopup(), nullptr) << file;
        // Has to be set before the window is ended, which is when it is used.
        popups.actualPopup()->closeOthersOnEnd = true;
        popups.actualPopup()->popupEnded();
        // Time to close: a window still open would lie in the next picture.
        journey.play("wait 700");
        EXPECT_EQ(popups.actualPopup(), nullptr) << file;
    }
};

TEST_F(AnswerWindowsLook, EveryWindowOnEveryScreenInEveryLanguage) {
    const char* keep = std::getenv("ZIBU_LOOK_DIR");
    // Without the variable the pictures go inside the test's own data folder, which is why the
    // cleaning below has to spare that name.
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dataDir / "look";
    std::filesystem::create_directories(folder);
    // Three screens, three languages and seven windows, the last four being the minigames, make 63
    // pictures.
    for (const auto screen : {ScreenShape::Phone, ScreenShape::TallPhone, ScreenShape::Tablet})
        for (const char* language : {"en", "es", "pt"}) {
            auto journey = startAtHome(screen, language);
            const auto shot = [&](const std::string& what) {
                // Gives names such as "askname-<screen>-es.png", so no two pictures share a file.
                return folder / fmt::format("{}-{}-{}.png", what, engine::screenShapeName(screen), language);
            };
            // Long names on purpose: they are the ones most likely to overflow a window.
            auto friendInfo = std::make_shared<game::FriendInfo>(game::FriendInfo{
                .zibuUserID = "p1", .zibuName = "Bartholomew", .facebookName = "Bartholomew Longsurname"});
            const game::UserMessage rejected{.id = "1",
                                             .message = game::MessageType::askLink,
                                             .sender_zibu_id = "p1",
                                             .isVisible = true,
                                             .senderInfo = friendInfo};
            look(*journey, shot("confirmreject"), game::popups::confirmReject, rejected);
            look(*journey, shot("waitinglink"), game::popups::waitingLinkAnswer, *friendInfo);
            look(*journey, shot("askname"), game::popups::askNameConfirmation,
                 game::AskNameParams{.name = "Bartholomew"});
            for (int game = 1; game <= 4; ++game)
                look(*journey, shot(fmt::format("howtoplay{}", game)), game::popups::howToPlay,
                     game::HowToPlayParams{.game = game});
            // The game is closed before its files are removed, and the next round then starts from
            // an empty folder.
            journey.reset();
            for (const auto& entry : std::filesystem::directory_iterator(dataDir))
                if (entry.path().filename() != "look")
                    std::filesystem::remove_all(entry.path());
        }
}

} // namespace
} // namespace journeys
