// Writes the catalog rows of the sponges, eighteen colours in four shapes, as SQL insert statements to
// "dbgenerator.txt" in the given documents folder, replacing the file. The values follow the column order
// description, product_name, store_id, category_id, price, is_consumible, effects_ifconsum, color,
// experience, level_req, unique_part, img_file, img_folder; the product id is left to the table.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 18> kColours{
    "greenpea",       "greenwatermelon", "pacificblue",  "skyblue",    "bluecalypso", "purplepinhata",
    "strawberrypink", "redcherry",       "mangotango",   "mustard",    "indianbrown", "brownclay",
    "stardust",       "snowwhite",       "mysticsilver", "hippiegray", "darkninja",   "goldenboy"};
constexpr std::array<std::string_view, 4> kShapes{"square", "eight", "rounded", "natural"};

std::string sponge(std::string_view shape, std::string_view colour) {
    const auto quoted = [](std::string_view value) { return fmt::format("'{}'", value); };
    const std::array<std::string, 13> values{
        quoted(fmt::format("houseStuff_sponges_{}_{}", shape, colour)),
        quoted(fmt::format("sponges_{}", shape)),
        quoted("houseStuff"),
        quoted(fmt::format("sponges_{}", shape)),
        quoted("120"),
        quoted("0"),
        "NULL",
        quoted(fmt::format(R"({{"color":"{}"}})", colour)),
        quoted("0"),
        quoted("10"),
        quoted("sponge"),
        quoted(shape),
        quoted("houseStuff/sponges"),
    };
    return fmt::format("INSERT INTO catalog VALUES ( {} );", fmt::join(values, ", "));
}

} // namespace

// A fault anywhere, the command line's too, ends the run with its message and a failure.
int main(int argc, char** argv) try {
    CLI::App app("Writes the sponges' catalog statements to dbgenerator.txt");
    std::filesystem::path documents = ".";
    app.add_option("--documents", documents, "the folder to write dbgenerator.txt into")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    const auto file = documents / "dbgenerator.txt";
    std::ofstream out(file, std::ios::trunc);
    for (const auto colour : kColours) {
        for (const auto shape : kShapes)
            out << sponge(shape, colour) << '\n';
        out << '\n';
    }
    if (!out.flush()) {
        fmt::print(stderr, "Could not write {}\n", file.string());
        return 1;
    }
    fmt::print("Wrote {}\n", file.string());
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
