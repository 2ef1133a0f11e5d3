/*
 * Starts a benchmark run as a child process, collects its figures, and judges a set of runs
 * against fixed limits. runChild sends the child's standard output into a pipe, reads it to the
 * end, then waits for the child and joins its JSON line with the peak memory the kernel reports.
 * printReport derives its limits for whole frame, memory and start from the floor run, so that run
 * has to be measured on the same machine to mean anything. Its result is the number of limits
 * missed.
 */
#include "apps/bench/Report.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <stdexcept>

extern char** environ;

namespace bench {
namespace {

// The game's targets.
constexpr double kWorkMedianMs = 0.3;
constexpr double kWorkP99Ms = 2;
constexpr int kMostDrawCalls = 16;
// This and the next are factors on the floor's own figures, not milliseconds.
constexpr double kWholeFrameTimesFloor = 5;
constexpr double kStartTimesFloor = 2;
constexpr double kMemoryOverFloorMb = 100;
// A share of one core: 0.01 is 1 %.
constexpr double kMinimisedShare = 0.01;

// Returns at end of file, which comes only once every write end of the pipe is closed. A read
// interrupted by a signal is tried again; any other error ends the text at what has arrived.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const auto got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return text;
        text.append(buffer, std::size_t(got));
    }
}

/// The child's figures: its last line that holds a JSON object.
std::string lastObjectLine(const std::string& output) {
    std::string found;
    std::size_t start = 0;
    while (start < output.size()) {
        const auto end = output.find('\n', start);
        const auto line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Later matches overwrite earlier ones, and other output is passed over: "log\n{a}\n{b}"
        // gives "{b}", though its last line has no newline. No match leaves the result empty.
        if (!line.empty() && line.front() == '{')
            found = line;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return found;
}

std::string mark(bool met) {
    return met ? "" : " MISS";
}

} // namespace

ChildRun runChild(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    // Owns the characters that argv points into, so it must stay alive and unchanged until the
    // spawn. The program's path goes first, as argv[0].
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words)
        argv.push_back(word.data());
    // The null pointer marks the end of the array for posix_spawn.
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error(std::string("no pipe to a run: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the write end has to be copied onto standard
    // output before the original is closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    ChildRun run;
    // Taken before the spawn, so that loading the program counts towards the time to its first
    // frame.
    run.startedAtNs = monotonicNs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before readAll, or the pipe would never reach its
    // end and the read would hang.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        // posix_spawn returns its error number, so the message uses that and not errno.
        throw std::runtime_error(std::string("cannot start a run: ") + std::strerror(spawned));
    }
    // Read before waiting: a child with more output than the pipe holds would block on writing
    // while the parent waited for it to exit.
    const std::string output = readAll(pipeEnds[0]);
    close(pipeEnds[0]);

    int status = 0;
    rusage usage{};
    // wait4 gives the resource use of this one child, where getrusage would lump together all
    // children waited for.
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // A child ended by a signal fails here too, as WIFEXITED is then false.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(
            fmt::format("the run '{}' failed", arguments.empty() ? "" : arguments.back()));
    const auto line = lastObjectLine(output);
    if (line.empty())
        throw std::runtime_error("a run reported no figures");
    run.figures = fromJson(line);
    run.figures.peakMegabytes = double(usage.ru_maxrss) / 1024; // kilobytes on Linux
    return run;
}

int printReport(const Findings& findings, std::ostream& out) {
    int misses = 0;
    const auto& floor = findings.floor.figures;
    // With a floor median of 0.4 ms, a scenario's median may reach 2 ms.
    const double wholeLimit = floor.whole.median * kWholeFrameTimesFloor;
    const double memoryLimit = floor.peakMegabytes + kMemoryOverFloorMb;

    out << fmt::format("{:<10} {:>22} {:>11} {:>18} {:>15} {:>10}\n", "run", "game work ms median/p99",
                       "draw calls", "whole frame ms", "longest stall", "peak MB");
    // The floor is the yardstick: its row carries no marks and adds no misses.
    out << fmt::format("{:<10} {:>22} {:>11} {:>18.2f} {:>15.1f} {:>10.0f}\n", "floor", "-",
                       floor.mostDrawCalls, floor.whole.median, floor.longestStall, floor.peakMegabytes);
    for (const auto& run : findings.scenarios) {
        const auto& f = run.figures;
        const bool work = f.gameWork.median <= kWorkMedianMs && f.gameWork.p99 <= kWorkP99Ms;
        const bool calls = f.mostDrawCalls <= kMostDrawCalls;
        const bool whole = f.whole.median <= wholeLimit;
        const bool stall = f.longestStall <= kLongestStallMs;
        const bool memory = f.peakMegabytes <= memoryLimit;
        // Each failed check counts as 1, so one run can add up to five; the median and p99 of the
        // game's work share one check.
        misses += !work + !calls + !whole + !stall + !memory;
        out << fmt::format("{:<10} {:>22} {:>11} {:>18} {:>15} {:>10}\n", f.name,
                           fmt::format("{:.3f}/{:.2f}{}", f.gameWork.median, f.gameWork.p99, mark(work)),
                           fmt::format("{}{}", f.mostDrawCalls, mark(calls)),
                           fmt::format("{:.2f}{}", f.whole.median, mark(whole)),
                           fmt::format("{:.1f}{}", f.longestStall, mark(stall)),
                           fmt::format("{:.0f}{}", f.peakMegabytes, mark(memory)));
    }

    const double floorStart = findings.floor.startToFirstFrameMs();
    // Only the slowest start among the scenarios is judged, so starting adds one miss at most.
    // With a floor of 150 ms the limit is 300 ms.
    double gameStart = 0;
    for (const auto& run : findings.scenarios)
        gameStart = std::max(gameStart, run.startToFirstFrameMs());
    const bool start = gameStart <= floorStart * kStartTimesFloor;
    const double share = findings.minimised.figures.cpuShare;
    // Strictly below, unlike the limits above: exactly 1 % is a miss.
    const bool away = share < kMinimisedShare;
    misses += !start + !away;

    out << fmt::format("\nstart to first frame: {:.0f} ms, the floor's {:.0f} ms (within {:g} times){}\n",
                       gameStart, floorStart, kStartTimesFloor, mark(start));
    out << fmt::format("processor while minimised: {:.2f} % of a core (under {:g} %){}\n", share * 100,
                       kMinimisedShare * 100, mark(away));
    out << fmt::format("targets: game work median {:g} ms, p99 {:g} ms; {} draw calls or fewer; whole frame "
                       "within {:g} times the floor ({:.2f} ms); longest stall {:g} ms; peak memory floor + "
                       "{:g} MB ({:.0f} MB)\n",
                       kWorkMedianMs, kWorkP99Ms, kMostDrawCalls, kWholeFrameTimesFloor, wholeLimit,
                       kLongestStallMs, kMemoryOverFloorMb, memoryLimit);
    out << fmt::format("{} missed\n", misses);
    return misses;
}

} // namespace bench
