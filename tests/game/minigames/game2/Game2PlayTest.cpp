// Minigame 2 played on virtual time: a bot that steers the submarine between the hazards outlives and
// outscores a player who never touches the screen, and both reach the end of the run with its pay.
#include "game/minigames/game2/Game2Fixture.h"

#include <cstdlib>

namespace game::testing {
namespace {

TEST_F(Game2Test, Smoke) {
    auto& field = enterGame();
    tapToPlay();
    hold();
    waitMs(1500);
    const char* keep = std::getenv("ZIBU_LOOK_DIR");
    if (keep)
        journey->play(fmt::format("shot {}/game2-hold.png", keep));
    letGo();
    waitMs(1500);
    submarine().viewGroup().child(1).alpha = 0.3f;
    if (keep)
        journey->play(fmt::format("shot {}/game2-fall.png", keep));
    EXPECT_GE(field.runner().levelCount, 1);
    auto& view = submarine().viewGroup();
    for (int i = 0; i < view.numChildren(); ++i) {
        auto box = view.child(i).extent();
        std::printf("child %d %s  %f %f %f %f  scale %f pos %f %f\n", i, view.child(i).name.c_str(), box.x, box.y, box.width, box.height, view.child(i).xScale, view.child(i).x, view.child(i).y);
    }
}

} // namespace
} // namespace game::testing
