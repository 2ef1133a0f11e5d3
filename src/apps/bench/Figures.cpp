/*
 * Boils the frames of a run down to a few numbers and carries them between processes as one line
 * of JSON. summarise passes the frame times through spreadOf and leaves firstFrameAtNs, cpuShare
 * and peakMegabytes at their defaults for its caller. toJson and fromJson must agree on their
 * keys, since reading a missing key throws. The two clock readers at the end keep no state.
 */
#include "apps/bench/Figures.h"

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace bench {

Spread spreadOf(std::vector<double> values) {
    // With no values, back() and size() - 1 below would have no element to refer to.
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const auto at = [&values](double share) {
        // Nearest rank, so the result is one of the values, not a mean of two. With 10 values the
        // median is ceil(5) - 1 = index 4, the fifth smallest, and p99 is ceil(9.9) - 1 = index 9,
        // the largest.
        const auto index = std::size_t(std::ceil(share * double(values.size()))) - 1;
        return values[std::min(index, values.size() - 1)];
    };
    return {.median = at(0.5), .p99 = at(0.99), .max = values.back()};
}

RunFigures summarise(std::string name, const std::vector<FrameSample>& samples,
                     const std::vector<FrameSample>& before) {
    std::vector<double> work;
    std::vector<double> whole;
    double stall = 0;
    int drawCalls = 0;
    for (const auto& sample : samples) {
        work.push_back(sample.gameWork.count());
        whole.push_back(sample.whole.count());
        stall = std::max(stall, sample.gap.count());
        drawCalls = std::max(drawCalls, sample.drawCalls);
    }
    for (const auto& sample : before)
        stall = std::max(stall, sample.gap.count());
    return {.name = std::move(name),
            .frames = int(samples.size()),
            .gameWork = spreadOf(std::move(work)),
            .whole = spreadOf(std::move(whole)),
            .longestStall = stall,
            .mostDrawCalls = drawCalls};
}

namespace {

nlohmann::json spreadJson(const Spread& spread) {
    return {{"median", spread.median}, {"p99", spread.p99}, {"max", spread.max}};
}

Spread spreadFrom(const nlohmann::json& json) {
    return {.median = json.at("median"), .p99 = json.at("p99"), .max = json.at("max")};
}

} // namespace

// Leaves out peakMegabytes, which the parent measures and sets after reading the line.
std::string toJson(const RunFigures& figures) {
    return nlohmann::json{{"name", figures.name},
                          {"frames", figures.frames},
                          {"gameWork", spreadJson(figures.gameWork)},
                          {"whole", spreadJson(figures.whole)},
                          {"longestStall", figures.longestStall},
                          {"mostDrawCalls", figures.mostDrawCalls},
                          {"firstFrameAtNs", figures.firstFrameAtNs},
                          {"cpuShare", figures.cpuShare}}
        .dump();
}

RunFigures fromJson(const std::string& line) {
    const auto json = nlohmann::json::parse(line);
    return {.name = json.at("name"),
            .frames = json.at("frames"),
            .gameWork = spreadFrom(json.at("gameWork")),
            .whole = spreadFrom(json.at("whole")),
            .longestStall = json.at("longestStall"),
            .mostDrawCalls = json.at("mostDrawCalls"),
            .firstFrameAtNs = json.at("firstFrameAtNs"),
            .cpuShare = json.at("cpuShare")};
}

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened to 64 bits before multiplying: 5 s and 20 ns give 5000000020.
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::chrono::duration<double> processorTime() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    // Covers all threads of the process, so it can grow faster than the wall clock.
    return std::chrono::duration<double>(seconds(usage.ru_utime) + seconds(usage.ru_stime));
}

} // namespace bench
