// The device as the tests without a window see it: textures that know only each baked PNG's size, and an
// audio that hears every sound by its file.
#pragma once

#include "engine/EngineTest.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace game::testing {

/// Textures that know each baked PNG's size and nothing more.
class SizedPngs : public engine::Textures {
public:
    engine::Picture load(const std::filesystem::path& file) override {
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
    engine::TextureId made = 0;
};

/// Remembers which sound files were played, by name; each play has a channel of its own.
class HeardAudio : public engine::testing::QuietAudio {
public:
    std::optional<engine::SoundId> load(const std::filesystem::path& file) override {
        files.push_back(file.stem().string());
        return engine::SoundId(files.size());
    }
    engine::Channel play(engine::SoundId id, engine::PlayOptions) override {
        heard.push_back(files.at(id - 1));
        return {.number = 0, .generation = ++generation_};
    }
    int times(std::string_view name) const { return int(std::ranges::count(heard, name)); }
    std::vector<std::string> files;
    std::vector<std::string> heard;

private:
    std::uint64_t generation_ = 0;
};

} // namespace game::testing
