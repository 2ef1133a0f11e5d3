// What the chooser and the instructions look like on each screen and in each language. Set
// ZIBU_LOOK_DIR to keep the pictures.
#include "game/minigames/chooser/MiniGamesOverlay.h"
#include "journeys/Journey.h"

#include <fmt/format.h>

#include <cstdlib>

namespace game::testing {
namespace {

using engine::ScreenShape;

class ChooserLook : public journeys::JourneyTest {};

TEST_F(ChooserLook, TheChooserAndTheInstructionsOnEveryScreenInEveryLanguage) {
    const char* keep = std::getenv("ZIBU_LOOK_DIR");
    // Without the variable the pictures go under the test's own data in "look", the one name the
    // clean-up at the end of each pass spares.
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dataDir / "look";
    std::filesystem::create_directories(folder);
    for (const auto screen : {ScreenShape::Phone, ScreenShape::TallPhone, ScreenShape::Tablet})
        for (const char* language : {"en", "es", "pt"}) {
            // Each of the nine pairs of screen and language gets a game of its own.
            auto journey = start({.screen = screen, .language = language});
            const auto name = fmt::format("{}-{}", engine::screenShapeName(screen), language);
            journey->play("wait 500");
            journey->game().runtime().scenes().showOverlay(MiniGamesOverlay::kName);
            const auto stage = journey->game().runtime().stageSize();
            // Distances follow the stage, so the finger crosses half of it on each screen: from
            // 240 to 80 on a stage 320 wide.
            const auto swipe = fmt::format("drag {} {} {} {} 150\nwait 700", stage.width * 0.75f,
                                           stage.height / 2, stage.width * 0.25f, stage.height / 2);
            const auto scroll = fmt::format("drag {0} {1} {0} {2} 400", stage.width / 2, stage.height * 0.75f,
                                            stage.height * 0.25f);
            // The button is measured from the right and bottom edges; on a stage of 320 by 480
            // this is 214, 440.
            const auto howTo = fmt::format("tap {} {}", stage.width - 106, stage.height - 40);
            // Four pictures in one script: the chooser, the chooser after a swipe, the
            // instructions, and the instructions scrolled. The waits let each movement settle
            // before its shot.
            journey->play(fmt::format(
                "wait 1500\nshot {0}/chooser-{1}.png\n{2}\nshot {0}/chooser-{1}-swiped.png\n"
                "{3}\nwait 800\nshot {0}/howtoplay-{1}.png\n{4}\nwait 800\nshot {0}/howtoplay-{1}-end.png",
                folder.string(), name, swipe, howTo, scroll));
            // Shows that the tap met its button; otherwise the last two pictures would show the
            // chooser again.
            EXPECT_EQ(journey->game().popupNames(), std::vector<std::string>{"howToPlay"}) << name;
            for (const char* shot : {"chooser-", "howtoplay-"})
                EXPECT_TRUE(std::filesystem::exists(folder / fmt::format("{}{}.png", shot, name))) << name;
            std::filesystem::remove_all(dataDir / "documents");
            // The game is ended before the rest of its data is deleted, and the next pass starts a
            // new one in the emptied folder.
            journey.reset();
            for (const auto& entry : std::filesystem::directory_iterator(dataDir))
                if (entry.path().filename() != "look")
                    std::filesystem::remove_all(entry.path());
        }
}

} // namespace
} // namespace game::testing
