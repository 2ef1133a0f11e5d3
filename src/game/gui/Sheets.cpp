#include "game/gui/Sheets.h"

#include "game/gui/AssetError.h"

#include <fmt/format.h>

namespace game {

const engine::ImageSheet& Sheets::sheet(std::string_view name) {
    return load(name).sheet;
}

const AtlasDescriptor& Sheets::descriptor(std::string_view name) {
    return load(name).descriptor;
}

engine::Picture Sheets::frame(std::string_view sheetName, std::string_view frameName) {
    const Loaded& loaded = load(sheetName);
    const auto number = loaded.descriptor.getFrameIndex(frameName);
    if (!number)
        throw AssetError(fmt::format("image sheet {} has no frame {}", sheetName, frameName));
    return loaded.sheet.frame(*number);
}

engine::Picture Sheets::picture(const std::filesystem::path& file) {
    const engine::Picture picture = textures_.load(files_.resources() / file);
    if (!picture.valid())
        throw AssetError(fmt::format("missing picture {}", file.generic_string()));
    return picture;
}

void Sheets::prefetch(const std::vector<std::string_view>& names,
                      const std::vector<std::filesystem::path>& pictures) {
    std::vector<std::filesystem::path> files;
    for (const auto name : names)
        if (!loaded_.contains(name))
            files.push_back(files_.resources() / AtlasDescriptor::picturePath(name));
    for (const auto& picture : pictures)
        files.push_back(files_.resources() / picture);
    textures_.prefetch(files);
}

const Sheets::Loaded& Sheets::load(std::string_view name) {
    if (const auto found = loaded_.find(name); found != loaded_.end())
        return found->second;

    const auto descriptorFile = AtlasDescriptor::descriptorPath(name);
    const auto json = files_.read(files_.resources() / descriptorFile);
    if (!json)
        throw AssetError(fmt::format("missing image sheet descriptor {}", descriptorFile.generic_string()));
    AtlasDescriptor descriptor = AtlasDescriptor::read(std::string(name), *json);
    const engine::Picture whole = picture(AtlasDescriptor::picturePath(name));
    engine::ImageSheet sheet(descriptor.getSheet(), whole);
    return loaded_.emplace(std::string(name), Loaded{std::move(descriptor), std::move(sheet)}).first->second;
}

} // namespace game
