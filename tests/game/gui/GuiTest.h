// A run whose resources are the ones the asset build baked, and whose textures are counted stand-ins that
// know each PNG's size, so that the kit can be checked without a window.
#pragma once

#include "engine/EngineTest.h"
#include "game/gui/GUIKit.h"

#include <fstream>
#include <map>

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

class PngTextures : public engine::Textures {
public:
    engine::Picture load(const std::filesystem::path& file) override {
        ++loads[file.filename().string()];
        std::ifstream in(file, std::ios::binary);
        unsigned char header[24] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P')
            return {};
        auto word = [&](int at) {
            return float(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
        };
        return {.texture = ++made, .uv = {0, 0, 1, 1}, .pixels = {word(16), word(20)}};
    }
    engine::Picture upload(const engine::RgbaImage&) override { return {}; }

    std::map<std::string, int> loads;
    engine::TextureId made = 0;
};

struct GuiTest : ::testing::Test, engine::testing::TestRun {
    BakedFiles baked;
    PngTextures textures;
    GUIKit kit{baked, textures};
};

} // namespace game::testing
