// The device's sound: loaded sounds played once or looping on channels. With no audio device it is silent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

using SoundId = std::uint32_t;

/// A playing sound. Channels are reused; a stale handle never stops another sound.
struct Channel {
    int number = -1;
    std::uint64_t generation = 0;
    bool valid() const { return number >= 0; }
};

struct PlayOptions {
    /// -1 loops for ever.
    int loops = 0;
    /// A channel to play on, or any free one.
    std::optional<int> channel;
    std::function<void()> onComplete;
};

class Audio {
public:
    virtual ~Audio() = default;
    /// Loads a sound file; nothing when it is missing or cannot be read.
    virtual std::optional<SoundId> load(const std::filesystem::path& file) = 0;
    /// Starts reading these files beside the run, so that loading them soon after waits less; a device
    /// that cannot does nothing, and `load` reads them then.
    virtual void prefetch(const std::vector<std::filesystem::path>& /*files*/) {}
    virtual void unload(SoundId sound) = 0;
    virtual Channel play(SoundId sound, PlayOptions options = {}) = 0;
    virtual void stop(Channel channel) = 0;
    virtual void pause(Channel channel) = 0;
    virtual void resume(Channel channel) = 0;
    virtual bool playing(Channel channel) const = 0;
    virtual void setVolume(Channel channel, float volume) = 0;
    /// Every channel at once, from 0 to 1.
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    /// Calls the completions of sounds that ended; between steps.
    virtual void poll() {}
};

} // namespace engine
