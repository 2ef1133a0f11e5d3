// A run whose resources are the ones the asset build baked, and whose textures are counted stand-ins that
// know each PNG's size, so that the kit can be checked without a window.
#pragma once

#include "engine/EngineTest.h"
#include "game/gui/GUIKit.h"

#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace game::testing {

/// The baked resources, found beside the test program.
inline std::filesystem::path bakedResources() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / ".." / "share" / "zibu";
}

class BakedFiles : public engine::Files {
public:
    std::filesystem::path documents() const override { return std::filesystem::temp_directory_path(); }
    std::filesystem::path resources() const override { return bakedResources(); }
    std::filesystem::path temporary() const override { return std::filesystem::temp_directory_path(); }
    std::filesystem::path pictures() const override { return std::filesystem::temp_directory_path(); }
};

/// Every picture has a texture of its own, which a file keeps when it is let go and read again.
class PngTextures : public engine::Textures {
public:
    engine::Picture load(const std::filesystem::path& file) override {
        const std::string name = file.filename().string();
        ++loads[name];
        std::ifstream in(file, std::ios::binary);
        unsigned char header[24] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P')
            return {};
        auto word = [&](int at) {
            return float(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
        };
        const auto [id, fresh] = ids.try_emplace(name, made + 1);
        if (fresh)
            ++made;
        resident.insert(name);
        return {.texture = id->second, .uv = {0, 0, 1, 1}, .pixels = {word(16), word(20)}};
    }
    engine::Picture upload(const engine::RgbaImage&) override { return {}; }
    bool unload(const std::filesystem::path& file) override {
        if (!resident.erase(file.filename().string()))
            return false;
        unloaded.push_back(file.filename().string());
        return true;
    }
    void prefetch(const std::vector<std::filesystem::path>& files) override {
        for (const auto& file : files)
            prefetched.push_back(file.filename().string());
    }

    std::map<std::string, int> loads;
    std::map<std::string, engine::TextureId> ids;
    std::set<std::string> resident;
    std::vector<std::string> unloaded;
    std::vector<std::string> prefetched;
    engine::TextureId made = 0;
};

struct GuiTest : ::testing::Test, engine::testing::TestRun {
    BakedFiles baked;
    PngTextures textures;
    GUIKit kit{baked, textures};
};

} // namespace game::testing
