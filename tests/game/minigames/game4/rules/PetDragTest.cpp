#include "game/minigames/game4/rules/PetDrag.h"

#include "BoardFixture.h"

#include <gtest/gtest.h>

namespace game::game4 {
namespace {

TEST(PetDrag, StepsAColumnPerHalfColumnDraggedAndStopsAtTheEdge) {
    BoardFixture f;
    PetDrag drag(f.rules);
    drag.begin(100);
    drag.move(122); // not yet half a column
    EXPECT_EQ(f.rules.actualColumn(), 4);
    drag.move(123);
    EXPECT_EQ(f.rules.actualColumn(), 5);
    drag.move(300); // one column a move, however far the finger went
    EXPECT_EQ(f.rules.actualColumn(), 6);
    drag.move(300);
    EXPECT_EQ(f.rules.actualColumn(), 7);
    drag.move(300); // the edge: the drag stays where column 7 was reached, at x 235
    EXPECT_EQ(f.rules.actualColumn(), 7);
    drag.move(213);
    EXPECT_EQ(f.rules.actualColumn(), 7);
    drag.move(212);
    EXPECT_EQ(f.rules.actualColumn(), 6);
    EXPECT_FALSE(drag.end());
    EXPECT_FALSE(drag.hasFocus());
}

TEST(PetDrag, TouchThatNeverSteppedIsATap) {
    BoardFixture f;
    PetDrag drag(f.rules);
    drag.begin(100);
    drag.move(110);
    EXPECT_TRUE(drag.end());
    EXPECT_FALSE(drag.end());
}

} // namespace
} // namespace game::game4
