// The friends capacity: friends requests of players with a thousand friends each, sent at a fixed rate
// whatever the replies do, a step at a time, the rate raised at each step until the 99th percentile of the
// time from when a request was due to its whole reply passes the target, or one fails, twice running.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace load {

struct CapacityStep {
    double asked = 0;
    double answered = 0;
    double medianMs = 0;
    double p99Ms = 0;
    int errors = 0;
};

struct Capacity {
    std::vector<CapacityStep> steps;
    /// The highest rate asked whose step met the target without an error; 0 when none did.
    double best = 0;
};

/// Each step lasts `seconds`; `forms` are the bodies of the friends requests, sent in turn.
Capacity friendsCapacity(int port, const std::vector<std::string>& forms, double targetMs, double seconds,
                         std::ostream& progress);

} // namespace load
