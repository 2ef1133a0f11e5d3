// The first run played to its end: the story's last "yes" opens the home on the newborn baby.
#include "game/home/HomeJourney.h"

#include <sstream>

namespace game::testing {
namespace {

/// Taps through `pages` pages of a letter: one tap shows a page whole, the next turns it.
std::string readPages(int pages) {
    std::ostringstream script;
    for (int page = 0; page < pages; ++page)
        script << "wait 3000\ntap 160 240\nwait 1200\n";
    return script.str();
}

// Where the story's buttons and the keyboard's keys are on the 320 by 480 screen.
constexpr const char* kLetterButton = "tap 160 310\n";
constexpr const char* kTypeMochi = "tap 24 398\ntap 256 398\ntap 24 398\ntap 272 292\ntap 128 398\n"
                                   "tap 192 345\ntap 240 292\nwait 300\n";
constexpr const char* kKeyboardOk = "tap 280 450\n";
constexpr const char* kConfirmYes = "tap 225 355\n";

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
