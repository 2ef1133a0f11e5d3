/*
 * Turns a sheet's JSON descriptor into checked frame rectangles and a table from frame name to
 * frame number. The read fills one descriptor and tests it before returning it, so lookups need no
 * range checks of their own. Parse errors and failed checks both leave as an AssetError that names
 * the sheet.
 */
#include "game/gui/AtlasDescriptor.h"

#include "game/gui/AssetError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

namespace {
constexpr std::string_view sheetFolder = "assets/atlas/gui";

// The caller builds `what` before the call, so its text is formatted even when the check passes.
void check(bool ok, const std::string& sheet, std::string_view what) {
    if (!ok)
        throw AssetError(fmt::format("image sheet {}: {}", sheet, what));
}
} // namespace

std::filesystem::path AtlasDescriptor::picturePath(std::string_view name) {
    return std::filesystem::path(sheetFolder) / (std::string(name) + ".png");
}

std::filesystem::path AtlasDescriptor::descriptorPath(std::string_view name) {
    return std::filesystem::path(sheetFolder) / (std::string(name) + ".json");
}

AtlasDescriptor AtlasDescriptor::read(std::string name, std::string_view json) {
    AtlasDescriptor descriptor;
    engine::SheetDescriptor& sheet = descriptor.sheet_;
    // The name is stored before parsing starts, because the error path below reports it.
    sheet.name = std::move(name);
    try {
        const auto document = nlohmann::json::parse(json);
        const auto& record = document.at("sheet");
        sheet.sheetContentWidth = record.at("sheetContentWidth").get<int>();
        sheet.sheetContentHeight = record.at("sheetContentHeight").get<int>();
        for (const auto& frame : record.at("frames"))
            sheet.frames.push_back({frame.at("x").get<int>(), frame.at("y").get<int>(),
                                    frame.at("width").get<int>(), frame.at("height").get<int>()});
        for (const auto& [frameName, number] : document.at("frameIndex").items())
            sheet.frameIndex.emplace(frameName, number.get<int>());
    } catch (const nlohmann::json::exception& error) {
        check(false, sheet.name, error.what());
    }

    // Edges may touch: in a picture 100 wide, x=90 with width 10 fits and width 11 throws. Frames
    // of zero size pass.
    for (const engine::FrameRect& frame : sheet.frames)
        check(frame.x >= 0 && frame.y >= 0 && frame.width >= 0 && frame.height >= 0 &&
                  frame.x + frame.width <= sheet.sheetContentWidth &&
                  frame.y + frame.height <= sheet.sheetContentHeight,
              sheet.name,
              fmt::format("a frame at {},{} of {}x{} lies outside the picture", frame.x, frame.y, frame.width,
                          frame.height));
    // Numbers count from 1, so with three frames 1 to 3 pass, while 0 and 4 throw.
    for (const auto& [frameName, number] : sheet.frameIndex)
        check(number >= 1 && number <= int(sheet.frames.size()), sheet.name,
              fmt::format("frame {} has the number {}, which the sheet lacks", frameName, number));
    return descriptor;
}

std::optional<int> AtlasDescriptor::getFrameIndex(std::string_view frameName) const {
    const auto found = sheet_.frameIndex.find(frameName);
    if (found == sheet_.frameIndex.end())
        return std::nullopt;
    return found->second;
}

} // namespace game
