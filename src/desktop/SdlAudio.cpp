#include "desktop/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <utility>

namespace desktop {

namespace {

constexpr int kFrequency = 44100;
/// Every sound of the game is recorded in one channel and none is placed left or right: mixed in one, a
/// decoded sound takes half the memory it would in two, and the device still plays it on both speakers.
constexpr int kMixChannels = 1;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

bool openMixer() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
           Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kMixChannels, kBufferFrames) == 0;
}

} // namespace

void SdlAudio::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlAudio::SdlAudio() {
    open_ = openMixer();
    if (!open_) {
        std::cerr << "no sound device (" << SDL_GetError() << "): the game plays silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = openMixer();
    }
    if (!open_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    slots_.resize(Mix_AllocateChannels(kFirstChannels));
}

SdlAudio::~SdlAudio() {
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    // The decoding ends, and what it read but nobody took is freed, while the mixer is still open.
    readers_.clear();
    reading_.clear();
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<engine::SoundId> SdlAudio::load(const std::filesystem::path& file) {
    if (!open_)
        return std::nullopt;
    Chunk chunk;
    if (const auto reading = reading_.find(file.lexically_normal().string()); reading != reading_.end()) {
        chunk = reading->second.get();
        reading_.erase(reading);
    } else {
        chunk.reset(Mix_LoadWAV(file.c_str()));
    }
    if (!chunk)
        return std::nullopt;
    const engine::SoundId id = nextSound_++;
    sounds_.emplace(id, std::move(chunk));
    return id;
}

void SdlAudio::prefetch(const std::vector<std::filesystem::path>& files) {
    if (!open_)
        return;
    std::erase_if(readers_, [](const std::future<void>& reader) {
        return reader.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // One file at a time: side by side, their decoding buffers would all be held at once.
    auto queue = std::make_shared<std::vector<std::pair<std::filesystem::path, std::promise<Chunk>>>>();
    for (const auto& file : files) {
        std::string key = file.lexically_normal().string();
        if (reading_.contains(key))
            continue;
        reading_.emplace(std::move(key),
                         queue->emplace_back(file, std::promise<Chunk>()).second.get_future());
    }
    if (queue->empty())
        return;
    readers_.push_back(std::async(std::launch::async, [queue] {
        for (auto& [file, promise] : *queue)
            promise.set_value(Chunk(Mix_LoadWAV(file.c_str())));
        // SDL's error text for a file it could not read is kept per thread, and this thread is not SDL's own.
        SDL_TLSCleanup();
        // The decoders' spare buffers go back to the system: this thread's heap would keep them for good.
        malloc_trim(0);
    }));
}

void SdlAudio::unload(engine::SoundId sound) {
    const auto found = sounds_.find(sound);
    if (found == sounds_.end())
        return;
    // Freeing a chunk halts its channels; they were stopped, not completed.
    for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel) {
        if (slots_[channel].busy && Mix_GetChunk(channel) == found->second.get()) {
            Mix_HaltChannel(channel);
            slots_[channel] = {.generation = slots_[channel].generation};
        }
    }
    sounds_.erase(found);
}

int SdlAudio::freeChannel() {
    for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel)
        if (!slots_[channel].busy && !Mix_Playing(channel))
            return channel;
    if (static_cast<int>(slots_.size()) >= kMostChannels)
        return -1;
    const int first = static_cast<int>(slots_.size());
    slots_.resize(Mix_AllocateChannels(std::min(first * 2, kMostChannels)));
    return static_cast<int>(slots_.size()) > first ? first : -1;
}

engine::Channel SdlAudio::play(engine::SoundId sound, engine::PlayOptions options) {
    const auto found = sounds_.find(sound);
    if (found == sounds_.end())
        return {};
    int channel = options.channel.value_or(-1);
    if (options.channel) {
        if (channel < 0 || channel >= static_cast<int>(slots_.size()))
            return {};
        Mix_HaltChannel(channel); // what played there was stopped, so its completion never comes
    } else {
        channel = freeChannel();
        if (channel < 0)
            return {};
    }
    Slot& slot = slots_[channel];
    slot = {.generation = nextGeneration_++,
            .busy = true,
            .volume = 1,
            .onComplete = std::move(options.onComplete)};
    applyVolume(channel);
    if (Mix_PlayChannel(channel, found->second.get(), options.loops) != channel) {
        slot.busy = false;
        slot.onComplete = nullptr;
        return {};
    }
    return {.number = channel, .generation = slot.generation};
}

SdlAudio::Slot* SdlAudio::current(engine::Channel channel) {
    return const_cast<Slot*>(std::as_const(*this).current(channel));
}

const SdlAudio::Slot* SdlAudio::current(engine::Channel channel) const {
    if (channel.number < 0 || channel.number >= static_cast<int>(slots_.size()))
        return nullptr;
    const Slot& slot = slots_[channel.number];
    return slot.busy && slot.generation == channel.generation ? &slot : nullptr;
}

void SdlAudio::stop(engine::Channel channel) {
    if (Slot* slot = current(channel)) {
        slot->busy = false;
        slot->onComplete = nullptr;
        Mix_HaltChannel(channel.number);
    }
}

void SdlAudio::pause(engine::Channel channel) {
    if (current(channel))
        Mix_Pause(channel.number);
}

void SdlAudio::resume(engine::Channel channel) {
    if (current(channel))
        Mix_Resume(channel.number);
}

bool SdlAudio::playing(engine::Channel channel) const {
    return current(channel) && Mix_Playing(channel.number);
}

void SdlAudio::setVolume(engine::Channel channel, float volume) {
    if (Slot* slot = current(channel)) {
        slot->volume = std::clamp(volume, 0.0f, 1.0f);
        applyVolume(channel.number);
    }
}

void SdlAudio::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel)
        applyVolume(channel);
}

void SdlAudio::applyVolume(int channel) {
    if (open_)
        Mix_Volume(channel, static_cast<int>(std::lround(master_ * slots_[channel].volume * MIX_MAX_VOLUME)));
}

void SdlAudio::poll() {
    // Asking the mixer here, rather than hearing its finished callback on the audio thread, keeps every
    // completion on the game's thread with no state shared between threads. A paused channel still plays.
    std::vector<std::function<void()>> completions;
    for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel) {
        Slot& slot = slots_[channel];
        if (slot.busy && !Mix_Playing(channel)) {
            slot.busy = false;
            if (slot.onComplete)
                completions.push_back(std::move(slot.onComplete));
            slot.onComplete = nullptr;
        }
    }
    // A completion may play, stop or unload sounds; it sees the slots already brought up to date.
    for (auto& completion : completions)
        completion();
}

} // namespace desktop
