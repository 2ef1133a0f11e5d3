// The figures of one benchmark run and how they are summed up: what each frame cost, split into the game's
// own work and the rest of the frame, and what the process as a whole held and used.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

using Millis = std::chrono::duration<double, std::milli>;

/// The longest the player should wait for a frame, a scene change, popup or save included.
inline constexpr double kLongestStallMs = 33;

/// One frame: a step of the game and the drawing of what it shows.
struct FrameSample {
    /// The step, the flattening of the display tree and the sorting into batches: everything but the
    /// rasterising, which is the renderer's.
    Millis gameWork{0};
    /// From the start of the step until the frame was shown.
    Millis whole{0};
    /// From the end of the frame before until this one was shown: what the player waited, with whatever
    /// the game did between its steps, such as saving when it was sent away.
    Millis gap{0};
    /// The game's step alone, the part of a long wait that is the game's logic rather than its drawing.
    Millis step{0};
    /// How long the game's thread ran on a processor during the step, and how often it gave its processor
    /// up in it, waiting on something, or had it taken: a long step that barely ran waited.
    Millis stepRan{0};
    long stepWaits = 0;
    long stepPreempted = 0;
    int drawCalls = 0;
};

struct Spread {
    double median = 0;
    double p99 = 0;
    double max = 0;
};

/// The median, 99th percentile and largest of `values`; zeros when there are none.
Spread spreadOf(std::vector<double> values);

/// What one child run reports to the bench.
struct RunFigures {
    std::string name;
    int frames = 0;
    Spread gameWork;
    Spread whole;
    /// The longest wait for a frame, scene changes and popups on the way in included.
    double longestStall = 0;
    int mostDrawCalls = 0;
    /// On the monotonic clock, which the bench and its children share.
    std::int64_t firstFrameAtNs = 0;
    /// The share of one core used while the game was away, for the minimised run.
    double cpuShare = 0;
    /// Set by the bench from the child's resource use.
    double peakMegabytes = 0;
};

/// Sums up the measured frames; `before` are the frames on the way there, which count for the stalls alone.
RunFigures summarise(std::string name, const std::vector<FrameSample>& samples,
                     const std::vector<FrameSample>& before = {});

/// The run as one JSON line, and back.
std::string toJson(const RunFigures& figures);
RunFigures fromJson(const std::string& line);

/// Now on the monotonic clock, in nanoseconds.
std::int64_t monotonicNs();
/// The processor time this process has used so far, user and system.
std::chrono::duration<double> processorTime();

} // namespace bench
