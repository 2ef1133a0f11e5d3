// Runs the jobs whose sources have changed, on every core, and clears away what no job makes any more.
// It goes by the contents of files, not their dates, so switching branches rebakes only what differs.
#pragma once

#include "baker/Files.h"

#include <functional>

namespace baker {

/// Makes `outputs` from `inputs` and from nothing else. The outputs' folders exist when `bake` is called.
struct Job {
    std::vector<fs::path> inputs;
    std::vector<fs::path> outputs;
    std::function<void()> bake;
};

/// Where the jobs find their sources and leave their results.
struct Folders {
    fs::path content;
    fs::path typefaces;
    fs::path out;
};

struct BakeResult {
    int baked = 0;
    std::vector<std::string> errors;
};

/// `ledgerFile` remembers from one run to the next what each output was made from.
/// A job that fails does not stop the others, and is tried again next time.
BakeResult bakeChanged(const std::vector<Job>& jobs, const fs::path& ledgerFile);

} // namespace baker
