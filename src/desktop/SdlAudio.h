// The game's sound through SDL_mixer. Sounds play on numbered channels; each play bumps the channel's
// generation, so a handle from an earlier play can neither stop nor change the sound playing there now.
// With no audio device the mixer runs on a silent driver and the game goes on as before.
#pragma once

#include "engine/device/Audio.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace desktop {

class SdlAudio : public engine::Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::optional<engine::SoundId> load(const std::filesystem::path& file) override;
    /// Decodes the files one after another on a thread of their own; `load` takes what it decoded.
    void prefetch(const std::vector<std::filesystem::path>& files) override;
    void unload(engine::SoundId sound) override;
    engine::Channel play(engine::SoundId sound, engine::PlayOptions options = {}) override;
    void stop(engine::Channel channel) override;
    void pause(engine::Channel channel) override;
    void resume(engine::Channel channel) override;
    bool playing(engine::Channel channel) const override;
    void setVolume(engine::Channel channel, float volume) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    /// Finds the channels whose sounds ended and calls their completions, here on the game's thread.
    void poll() override;

    /// False when not even the silent driver opened: then nothing loads and nothing plays.
    bool open() const { return open_; }

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;
    struct Slot {
        std::uint64_t generation = 0;
        bool busy = false;
        float volume = 1;
        std::function<void()> onComplete;
    };
    Slot* current(engine::Channel channel);
    const Slot* current(engine::Channel channel) const;
    void applyVolume(int channel);
    int freeChannel();

    bool open_ = false;
    float master_ = 1;
    std::map<engine::SoundId, Chunk> sounds_;
    /// The files being decoded beside the run, by their path, and the threads decoding them.
    std::map<std::string, std::future<Chunk>> reading_;
    std::vector<std::future<void>> readers_;
    engine::SoundId nextSound_ = 1;
    std::vector<Slot> slots_;
    std::uint64_t nextGeneration_ = 1;
};

} // namespace desktop
