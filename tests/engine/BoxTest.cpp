// Boxes meeting, overlapping and growing: what culling, clipping and batching decide with.
#include "engine/Geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BoxTest, TwoBoxesMeetWhereBothAreAndSharingAnEdgeIsNoOverlap) {
    const Box a{0, 0, 10, 10};
    struct Case {
        Box other;
        Box meeting;
        bool overlapping;
    };
    for (const Case& c : {
             Case{{5, 5, 10, 10}, {5, 5, 5, 5}, true}, Case{{2, 3, 4, 4}, {2, 3, 4, 4}, true}, // inside
             Case{{10, 0, 5, 10}, {10, 0, 0, 10}, false},                                      // side by side
             Case{{20, 20, 5, 5}, {20, 20, 0, 0}, false},                                      // apart
         }) {
        // The meeting box starts at the greater left and top edge, and its size stops at zero: for
        // the box at 20, the nearer right edge 10 minus 20 is negative and becomes 0.
        const Box met = a.within(c.other);
        EXPECT_FLOAT_EQ(met.x, c.meeting.x);
        EXPECT_FLOAT_EQ(met.y, c.meeting.y);
        EXPECT_FLOAT_EQ(met.width, c.meeting.width);
        EXPECT_FLOAT_EQ(met.height, c.meeting.height);
        // One zero side is enough to be empty: side by side, the meeting is 0 by 10.
        EXPECT_EQ(met.empty(), !c.overlapping);
        EXPECT_EQ(a.overlaps(c.other), c.overlapping);
        EXPECT_EQ(c.other.overlaps(a), c.overlapping);
    }
    // Each edge moves out by 1, so the right edge goes from 10 to 11 and now passes a box at 10.5.
    const Box wider = a.grown(1);
    EXPECT_FLOAT_EQ(wider.x, -1);
    EXPECT_FLOAT_EQ(wider.right(), 11);
    EXPECT_TRUE(wider.overlaps({10.5f, 0, 1, 1}));
}

} // namespace
} // namespace engine
