// The first-run story played as a player would: read, adopt, name the pet, confirm, watch it hatch.
#include "game/core/GlobalData.h"
#include "journeys/Journey.h"
#include "journeys/StoryScript.h"

namespace journeys {
namespace {

// The script is cut at the two moments where the stored state must change: the confirmed name and
// the birth. Each part is checked before the next is played.
TEST_F(JourneyTest, TheStoryAdoptsNamesAndHatchesThePet) {
    auto journey = start();
    // This reference points into the running game, so it must not be used once the journey is
    // reset; the second start takes its own.
    const auto& data = journey->game().classes().get<game::GlobalData>();

    journey->play(std::string("wait 11000\n") + readPages(6) + "wait 3000\n" + kLetterButton + readPages(2) +
                  "wait 3500\n" + kLetterButton + "wait 2000\n" + kTypeMochi + kKeyboardOk + "wait 1500\n");
    // The closing bracket is part of the text sought, so the confirmation must be the only popup
    // open.
    EXPECT_NE(journey->state().find("\"popups\":[\"askNameConfirmation\"]"), std::string::npos)
        << journey->state();
    EXPECT_FALSE(data.userData.zibuName) << "nothing is written before the name is confirmed";

    journey->play(std::string(kConfirmYes) + "wait 2500\n");
    EXPECT_EQ(data.userData.zibuName, "Mochi");
    EXPECT_FALSE(data.tutorial.zibu_baby_saw);

    // Ten pages take 42 seconds of script, 4.2 for each, before the final waits give the hatching
    // time to finish.
    journey->play(readPages(10) + "wait 4000\nwait 20000\n");
    EXPECT_TRUE(data.tutorial.zibu_baby_saw) << "the hatching is recorded at the birth";
    EXPECT_NE(journey->state().find("Welcome to the world, little Zibu!"), std::string::npos)
        << journey->state();
    journey.reset();

    // A new game over the same folder shows that the name and the hatching were saved and not just
    // held in memory.
    auto again = start();
    const auto& stored = again->game().classes().get<game::GlobalData>();
    EXPECT_EQ(stored.userData.zibuName, "Mochi");
    EXPECT_TRUE(stored.tutorial.zibu_baby_saw);
}

} // namespace
} // namespace journeys
