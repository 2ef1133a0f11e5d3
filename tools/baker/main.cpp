// zibu-bake: turns what we author under content/ into the files that the game loads.
#include "baker/ContactSheet.h"
#include "baker/Fonts.h"
#include "baker/Pictures.h"
#include "baker/ResourceDatabase.h"
#include "baker/Sounds.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace {

using namespace baker;

// Gathers the jobs of every kind, bakes them and reports. A single error is enough for a failing
// exit code, even when other assets were baked.
int bakeAssets(const Folders& folders) {
    // The long jobs come first, so that no core is left working alone at the end.
    std::vector<Job> jobs;
    for (const auto list : {soundJobs, sheetJobs, fontJobs, databaseJobs, pictureJobs})
        std::ranges::move(list(folders), std::back_inserter(jobs));

    const auto result = bakeChanged(jobs, folders.out / ".ledger");
    if (result.baked > 0)
        fmt::print("Baked {} of {} assets\n", result.baked, jobs.size());
    for (const auto& error : result.errors)
        fmt::print(stderr, "{}\n", error);
    return result.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) try {
    CLI::App app("Bakes Zibuville's pictures, fonts, sounds and resource database.", "zibu-bake");
    // Exactly one subcommand must be given. Subcommands inherit the fallthrough setting when they
    // are added, so this has to come before them; it lets --content also stand after a
    // subcommand's name.
    app.require_subcommand(1)->fallthrough();

    Folders folders{.content = "content", .typefaces = "/usr/share/fonts/truetype/quicksand"};
    app.add_option("--content", folders.content, "The folder of sources")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();

    auto* assets = app.add_subcommand("assets", "Bake whatever has changed");
    assets->add_option("out", folders.out, "The folder to bake into")->required();
    assets->add_option("--typefaces", folders.typefaces, "Where Quicksand is installed")
        ->capture_default_str();

    fs::path pictures;
    fs::path png;
    int cell = 180;
    auto* contactSheet = app.add_subcommand("contact-sheet", "Show a folder's pictures side by side");
    contactSheet->add_option("folder", pictures, "A folder of SVG files")->required();
    contactSheet->add_option("png", png, "The picture to write")->required();
    contactSheet->add_option("--cell", cell, "Pixels for each picture")
        ->check(CLI::Range(16, 2048))
        ->capture_default_str();

    // Fills the variables bound above, so what the user gave is known only after it. On bad
    // arguments or --help it returns from main with CLI11's own exit code.
    CLI11_PARSE(app, argc, argv);

    if (assets->parsed()) {
        // Job paths built from this folder no longer depend on the working directory.
        folders.out = fs::absolute(folders.out);
        return bakeAssets(folders);
    }
    // One subcommand is required and assets has returned, so this can only be contact-sheet. It
    // uses the content folder too, so --content has to sit on the app rather than on assets.
    drawContactSheet(pictures, folders.content / "art/shared.svg", cell).savePng(png);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}
