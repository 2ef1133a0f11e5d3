// The bench as a whole: each run in a child process of its own (this same program, told which run to
// make), its figures read back from the child's one line of output and its peak memory from the system,
// and the table that sets them against the game's targets.
#pragma once

#include "apps/bench/Figures.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    RunFigures figures;
    /// When the bench started the child, on the monotonic clock.
    std::int64_t startedAtNs = 0;

    double startToFirstFrameMs() const { return double(figures.firstFrameAtNs - startedAtNs) / 1e6; }
};

/// Runs this program again with `arguments`, and reads its figures. Throws when it fails.
ChildRun runChild(const std::filesystem::path& program, const std::vector<std::string>& arguments);

struct Findings {
    ChildRun floor;
    std::vector<ChildRun> scenarios;
    ChildRun minimised;
};

/// Prints the table of figures and targets; a miss is marked, and counted in the result.
int printReport(const Findings& findings, std::ostream& out);

} // namespace bench
