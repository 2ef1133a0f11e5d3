/*
 * Reads image sheets and single pictures on demand and unloads their textures once no shown screen
 * keeps them. A sheet's descriptor and frames stay in `loaded_` after the first read; only its
 * texture comes and goes, tracked by `resident`, while unloaded single pictures are listed in
 * `lostPictures_`. Each screen's set lives in `keepers_`: `drop` marks a screen hidden, the next
 * `keep` unloads what hidden screens held, and `prefetchKept` and `readNext` bring a returning
 * screen's files back.
 */
#include "game/gui/Sheets.h"

#include "game/gui/AssetError.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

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
    // A picture that is back is struck off the lost list; otherwise `readNext` would read it again
    // on every call and never finish.
    if (!lostPictures_.empty())
        lostPictures_.erase(file);
    return picture;
}

void Sheets::prefetch(const std::vector<std::string_view>& names,
                      const std::vector<std::filesystem::path>& pictures) {
    std::vector<std::filesystem::path> files;
    for (const auto name : names)
        if (const auto found = loaded_.find(name); found == loaded_.end() || !found->second.resident)
            files.push_back(files_.resources() / AtlasDescriptor::picturePath(name));
    for (const auto& picture : pictures)
        files.push_back(files_.resources() / picture);
    textures_.prefetch(files);
}

void Sheets::prefetch(const SheetSet& set) {
    prefetch(std::vector<std::string_view>(set.sheets.begin(), set.sheets.end()), set.pictures);
}

const Sheets::Loaded& Sheets::load(std::string_view name) {
    if (const auto found = loaded_.find(name); found != loaded_.end()) {
        if (!found->second.resident) {
            // Read again into the texture that its frames name.
            picture(AtlasDescriptor::picturePath(name));
            // Set only after the read went through: if `picture` throws, the sheet still counts as
            // unloaded and the next call tries again.
            found->second.resident = true;
        }
        return found->second;
    }

    const auto descriptorFile = AtlasDescriptor::descriptorPath(name);
    const auto json = files_.read(files_.resources() / descriptorFile);
    if (!json)
        throw AssetError(fmt::format("missing image sheet descriptor {}", descriptorFile.generic_string()));
    AtlasDescriptor descriptor = AtlasDescriptor::read(std::string(name), *json);
    const engine::Picture whole = picture(AtlasDescriptor::picturePath(name));
    engine::ImageSheet sheet(descriptor.getSheet(), whole);
    return loaded_.emplace(std::string(name), Loaded{std::move(descriptor), std::move(sheet)}).first->second;
}

void Sheets::keep(std::string_view screen, SheetSet set) {
    Keeper& keeper = keepers_[std::string(screen)];
    // The new set is in place and marked shown before anything is let go, because `letGo` spares
    // whatever shown screens keep. Going from sheets A and B to B and C, with no other screen
    // shown, lets go of A; B is found in the new set and stays.
    const SheetSet before = std::exchange(keeper.set, std::move(set));
    keeper.shown = true;
    // What the screen kept on its last visit and keeps no more (a wallpaper changed since) goes too.
    letGo(before);
    for (const auto& [name, other] : keepers_)
        if (!other.shown)
            letGo(other.set);
}

// Unloads nothing itself: the textures stay until the next `keep`, so those the following screen
// shares need not be read twice. The set is remembered for a later return.
void Sheets::drop(std::string_view screen) {
    if (const auto found = keepers_.find(screen); found != keepers_.end())
        found->second.shown = false;
}

void Sheets::prefetchKept(std::string_view screen) {
    const auto found = keepers_.find(screen);
    if (found == keepers_.end())
        return;
    std::vector<std::string_view> names;
    for (const auto& name : found->second.set.sheets)
        if (const auto sheet = loaded_.find(name); sheet != loaded_.end() && !sheet->second.resident)
            names.push_back(name);
    std::vector<std::filesystem::path> pictures;
    for (const auto& file : found->second.set.pictures)
        if (lostPictures_.contains(file))
            pictures.push_back(file);
    prefetch(names, pictures);
}

void Sheets::handOver(std::string_view leaving, std::string_view coming, std::optional<SheetSet> set) {
    // Hiding comes first so that the `keep` below can unload what only the leaving screen held.
    // With no set given and none remembered for `coming`, `keep` is not called and everything
    // stays loaded for now.
    drop(leaving);
    if (set) {
        keep(coming, std::move(*set));
    } else if (const auto found = keepers_.find(coming); found != keepers_.end()) {
        keep(coming, found->second.set);
    }
}

// Reads at most one file a call, sheets before pictures, and returns true if it did, so a caller
// can spread the work by calling until it gets false.
bool Sheets::readNext(std::string_view screen) {
    const auto found = keepers_.find(screen);
    if (found == keepers_.end())
        return false;
    for (const auto& name : found->second.set.sheets)
        if (const auto sheet = loaded_.find(name); sheet == loaded_.end() || !sheet->second.resident) {
            load(name);
            return true;
        }
    for (const auto& file : found->second.set.pictures)
        if (lostPictures_.contains(file)) {
            picture(file);
            return true;
        }
    return false;
}

bool Sheets::keepsSheet(std::string_view name) const {
    return std::ranges::any_of(keepers_, [name](const auto& keeper) {
        return keeper.second.shown &&
               std::ranges::find(keeper.second.set.sheets, name) != keeper.second.set.sheets.end();
    });
}

bool Sheets::keepsPicture(const std::filesystem::path& file) const {
    return std::ranges::any_of(keepers_, [&file](const auto& keeper) {
        return keeper.second.shown &&
               std::ranges::find(keeper.second.set.pictures, file) != keeper.second.set.pictures.end();
    });
}

void Sheets::letGo(const SheetSet& set) {
    for (const auto& name : set.sheets) {
        const auto found = loaded_.find(name);
        if (found == loaded_.end() || !found->second.resident || keepsSheet(name))
            continue;
        // Marked only when the unload reports success; otherwise the sheet still counts as loaded
        // and is not read again.
        if (textures_.unload(files_.resources() / AtlasDescriptor::picturePath(name)))
            found->second.resident = false;
    }
    for (const auto& file : set.pictures)
        if (!keepsPicture(file) && textures_.unload(files_.resources() / file))
            lostPictures_.insert(file);
}

} // namespace game
