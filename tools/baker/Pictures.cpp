/*
 * Finds the SVG sources and describes the jobs that turn them into PNGs and packed sheets. Nothing
 * is rendered while the jobs are listed: that happens when the oven calls `bake` on one of its
 * threads, so the lambdas hold copies of the paths they need. The shared paints are an input of
 * every job, and a change to them makes all pictures due.
 */
#include "baker/Pictures.h"

#include "baker/Packer.h"
#include "baker/Svg.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace baker {
namespace {

// The part before `unlisted` is settled, and the rest keeps its order by name. With sources a b c
// d and the lines c, a, the first line gives c a b d and the second leaves it so. A name that was
// already moved is not searched again, which is how a repeated one is caught.
void putListedFirst(std::vector<fs::path>& sources, const fs::path& orderFile) {
    auto unlisted = sources.begin();
    for (const auto& line : readLines(orderFile)) {
        const auto found = std::find_if(unlisted, sources.end(),
                                        [&](const fs::path& source) { return source.stem() == line.text; });
        if (found == sources.end())
            throw FileError(orderFile, line.number, "no such frame, or listed twice: " + line.text);
        std::rotate(unlisted++, found, found + 1);
    }
}

// `sheet.frames` must run parallel to `sources`. The index counts from 1, so the first source is
// frame 1 although it is element 0 of the frames.
std::string describe(const Sheet& sheet, const std::vector<fs::path>& sources) {
    nlohmann::ordered_json frames;
    nlohmann::ordered_json frameIndex;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const auto& frame = sheet.frames[i];
        frames.push_back({{"x", frame.x}, {"y", frame.y}, {"width", frame.width}, {"height", frame.height}});
        frameIndex[sources[i].stem().string()] = i + 1;
    }
    const nlohmann::ordered_json descriptor{{"sheet",
                                             {{"frames", frames},
                                              {"sheetContentWidth", sheet.image.width()},
                                              {"sheetContentHeight", sheet.image.height()}}},
                                            {"frameIndex", frameIndex}};
    return descriptor.dump(1) + '\n';
}

// The name is checked during baking, so a bad one fails its own sheet and the other jobs go on.
Image renderFrame(const fs::path& source, const fs::path& paints) {
    if (source.stem().string().find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") !=
        std::string::npos)
        throw FileError(source, "a frame's name is made of lower-case letters, digits and underscores");
    return renderSvg(source, paints);
}

Job sheetJob(const Folders& folders, const fs::path& folder, std::vector<fs::path> sources) {
    const auto paints = folders.content / "art/shared.svg";
    // The extension is appended, not replaced, so that a folder called icons.big gives
    // icons.big.png.
    const auto png = (folders.out / "assets/atlas/gui" / folder.filename()).concat(".png");
    const auto json = fs::path(png).replace_extension(".json");

    std::ranges::sort(sources, {}, &fs::path::stem);
    if (const auto orderFile = folder / "order.txt"; fs::exists(orderFile))
        putListedFirst(sources, orderFile);

    // The inputs stand in frame order, and the fingerprint depends on that order. An edit of
    // order.txt that moves a frame therefore makes the job due, although order.txt is not an input
    // itself.
    auto inputs = sources;
    inputs.push_back(paints);
    return {inputs, {png, json}, [=] {
                std::vector<Image> pictures;
                pictures.reserve(sources.size());
                for (const auto& source : sources)
                    pictures.push_back(renderFrame(source, paints));
                const auto sheet = pack(pictures, folder);
                sheet.image.savePng(png);
                writeFile(json, describe(sheet, sources));
            }};
}

} // namespace

std::vector<Job> pictureJobs(const Folders& folders) {
    const auto art = folders.content / "art";
    const auto paints = art / "shared.svg";
    std::vector<Job> jobs;
    for (const auto& source : filesUnder(art / "graphics", ".svg")) {
        const auto png = (folders.out / "assets" / source.lexically_relative(art)).replace_extension(".png");
        jobs.push_back({{source, paints}, {png}, [=] { renderSvg(source, paints).savePng(png); }});
    }
    return jobs;
}

std::vector<Job> sheetJobs(const Folders& folders) {
    // Sources are grouped by the folder that directly holds them, so a subfolder with pictures of
    // its own becomes a separate sheet.
    std::map<fs::path, std::vector<fs::path>> sheets;
    for (const auto& source : filesUnder(folders.content / "art/sheets", ".svg"))
        sheets[source.parent_path()].push_back(source);

    std::vector<Job> jobs;
    jobs.reserve(sheets.size());
    for (const auto& [folder, sources] : sheets)
        jobs.push_back(sheetJob(folders, folder, sources));
    return jobs;
}

} // namespace baker
