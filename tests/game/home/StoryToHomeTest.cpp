// The first run played to its end: the story's last "yes" opens the home on the newborn baby.
#include "game/home/HomeJourney.h"
#include "journeys/StoryScript.h"

namespace game::testing {
namespace {

using namespace journeys;

TEST_F(HomeTest, TheStoryEndsInTheHomeWithTheBaby) {
    auto journey = start();
    journey->play(std::string("wait 11000\n") + readPages(6) + "wait 3000\n" + kLetterButton + readPages(2) +
                  "wait 3500\n" + kLetterButton + "wait 2000\n" + kTypeMochi + kKeyboardOk + "wait 1500\n" +
                  kConfirmYes + "wait 2500\n" + readPages(10) + "wait 24000\n" + readPages(5) +
                  "wait 3000\n" + kLetterButton + "wait 3000\n");
    ASSERT_NE(home(*journey), nullptr) << journey->state();
    EXPECT_EQ(pet(*journey).age, Stage::Baby);
    EXPECT_EQ(home(*journey)->rooms().actualRoom, 1);
    EXPECT_FALSE(home(*journey)->isStaging());
    EXPECT_TRUE(journey->state().find("\"popups\":[]") != std::string::npos) << journey->state();
}

} // namespace
} // namespace game::testing
