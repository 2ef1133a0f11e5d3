// zibu-bench: how fast the game runs, against a floor measured in the same run. Each part is played in a
// process of its own; the table at the end sets every figure against its target. A benchmark, not a
// test: a miss is reported, and the bench still ends well.
#include "apps/bench/Report.h"
#include "apps/bench/Runs.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

struct BenchSettings {
    int floorFrames = 600;
    double minimisedSeconds = 5;
    std::vector<std::string> only;
    bool tellStalls = false;
    /// Set in a child: which run to make, and on which save.
    std::string child;
    std::string scenario;
    std::filesystem::path dataDir;
};

std::filesystem::path thisProgram() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

/// A save folder for the runs, gone with the bench.
class SaveFolder {
public:
    SaveFolder() {
        auto pattern = (std::filesystem::temp_directory_path() / "zibu-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for the bench's save");
        path_ = pattern;
    }
    ~SaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

int runAsChild(const BenchSettings& settings) {
    bench::RunFigures figures;
    if (settings.child == "floor") {
        figures = bench::runFloor(settings.floorFrames);
    } else if (settings.child == "prepare") {
        bench::prepareSave(settings.dataDir);
        figures.name = "prepare";
    } else if (settings.child == "minimised") {
        figures = bench::runMinimised(settings.dataDir, settings.minimisedSeconds);
    } else {
        for (const auto& scenario : bench::scenarios())
            if (scenario.name == settings.scenario)
                figures = bench::runScenario(scenario, settings.dataDir, 1, settings.tellStalls);
        if (figures.name.empty())
            throw std::runtime_error(fmt::format("no scenario '{}'", settings.scenario));
    }
    std::cout << bench::toJson(figures) << std::endl;
    return EXIT_SUCCESS;
}

int runBench(const BenchSettings& settings) {
    const auto program = thisProgram();
    const SaveFolder save;
    const std::string dataDir = save.path().string();
    const std::vector<std::string> onSave{"--data-dir", dataDir};
    const auto childArguments = [&onSave](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), onSave.begin(), onSave.end());
        return arguments;
    };

    std::cout << fmt::format("Zibuville bench at 640x960, {}\n\n",
                             std::getenv("DISPLAY") ? "in a window on the display" : "off screen");
    bench::Findings findings;
    findings.floor = bench::runChild(
        program, {"--child", "floor", "--floor-frames", std::to_string(settings.floorFrames)});
    bench::runChild(program, childArguments({"--child", "prepare"}));
    for (const auto& scenario : bench::scenarios()) {
        if (!settings.only.empty() &&
            std::find(settings.only.begin(), settings.only.end(), scenario.name) == settings.only.end())
            continue;
        std::cout << "playing " << scenario.name << std::endl;
        std::vector<std::string> arguments{"--child", "scenario", "--scenario", scenario.name};
        if (settings.tellStalls)
            arguments.emplace_back("--stalls");
        findings.scenarios.push_back(bench::runChild(program, childArguments(arguments)));
    }
    findings.minimised = bench::runChild(
        program,
        childArguments({"--child", "minimised", "--away", fmt::format("{}", settings.minimisedSeconds)}));
    std::cout << '\n';
    bench::printReport(findings, std::cout);
    return EXIT_SUCCESS;
}

} // namespace

// A fault anywhere, the command line's too, ends the run with its message and a failure.
int main(int argc, char** argv) try {
    BenchSettings settings;
    CLI::App app("Measures how fast Zibuville runs, against a bare window drawing one picture.",
                 "zibu-bench");
    app.add_option("--only", settings.only, "Play only these parts of the game")->delimiter(',');
    app.add_flag("--stalls", settings.tellStalls,
                 "Tell each wait for a frame over the target as it happens, with its time on the monotonic "
                 "clock");
    app.add_option("--floor-frames", settings.floorFrames, "Frames the floor draws")->capture_default_str();
    app.add_option("--away", settings.minimisedSeconds, "Seconds the game stays minimised")
        ->capture_default_str();
    app.add_option("--child", settings.child)->group("");
    app.add_option("--scenario", settings.scenario)->group("");
    app.add_option("--data-dir", settings.dataDir)->group("");
    CLI11_PARSE(app, argc, argv);
    // The bench measures drawing, not sound: the runs mix into no device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    return settings.child.empty() ? runBench(settings) : runAsChild(settings);
} catch (const std::exception& error) {
    std::fprintf(stderr, "zibu-bench: %s\n", error.what());
    return EXIT_FAILURE;
}
