// The bound on the replies that clients have not yet taken: past it the oldest go, and only as many as
// bring the rest back under it.
#include "standins/server/Connections.h"

#include <gtest/gtest.h>

namespace standins {
namespace {

TEST(HeldReplies, PastTheBoundTheOldestAreCutUntilTheRestFit) {
    HeldReplies replies(100);
    std::vector<int> cut;
    const auto cutting = [&](int which) { return [&cut, which] { cut.push_back(which); }; };
    const auto first = replies.hold(40, cutting(1));
    const auto second = replies.hold(40, cutting(2));
    EXPECT_TRUE(cut.empty());
    const auto third = replies.hold(40, cutting(3));
    EXPECT_EQ(cut, std::vector<int>{1});
    // The first still holds its bytes until its client is gone, but they are not counted twice.
    const auto fourth = replies.hold(20, cutting(4));
    EXPECT_EQ(cut, std::vector<int>{1});
    replies.release(first);
    replies.release(second);
    replies.release(third);
    replies.release(fourth);

    // A reply larger than the bound goes out alone: it cuts the others, never itself.
    cut.clear();
    const auto small = replies.hold(10, cutting(5));
    const auto large = replies.hold(500, cutting(6));
    EXPECT_EQ(cut, std::vector<int>{5});
    replies.release(large);
    replies.release(small);
    const auto after = replies.hold(90, cutting(7));
    EXPECT_EQ(cut, std::vector<int>{5}) << "released replies count no more";
    replies.release(after);
}

} // namespace
} // namespace standins
