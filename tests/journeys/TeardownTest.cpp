// Closing the game at any moment of a button's press: the press's animation, and the tap lock it holds,
// end with the scene, before the kit that owns the lock is gone.
#include "game/home/HomeJourney.h"

namespace game::testing {
namespace {

using TeardownTest = HomeTest;

TEST_F(TeardownTest, ClosingDuringAButtonsPressEndsThePressFirst) {
    for (const char* moment : {"wait 16", "wait 100", "wait 190"}) {
        SCOPED_TRACE(moment);
        auto journey = startHome();
        // The minigames pad: its press squashes the button for a fifth of a second.
        journey->play(std::string("press 160 440\nrelease\n") + moment);
        journey.reset(); // under the address sanitizer a late touch of the kit fails here
    }
}

} // namespace
} // namespace game::testing
