/*
 * Exercises `SdlAudio` with tones written to a temporary folder: one of 30 ms, which ends quickly,
 * and one of 5 s, for the tests that need a sound still playing. SDL's dummy driver stands in for
 * a sound card, so nothing is heard but time still passes. Completions run inside `poll`, so a
 * test has to keep polling before it can expect one.
 */
#include "desktop/Environment.h"
#include "desktop/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>

namespace desktop {
namespace {

using namespace std::chrono_literals;
using testing::ScopedVariable;
using testing::TemporaryFolder;

/// Writes a mono 16-bit tone of `length` as a WAV file.
void writeTone(const std::filesystem::path& file, std::chrono::milliseconds length) {
    constexpr std::uint32_t kRate = 22050;
    // 30 ms gives 22050 * 30 / 1000 = 661 samples, the half dropped; 5000 ms gives 110250.
    const auto samples = static_cast<std::uint32_t>(kRate * length.count() / 1000);
    std::ofstream out(file, std::ios::binary);
    // Writes the value's own bytes, so its type sets the width of the field; hence the exact casts
    // below.
    const auto put = [&](auto value) { out.write(reinterpret_cast<const char*>(&value), sizeof value); };
    out << "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
    // chunk's header, then 2 for each sample. For 661 samples that is 1358.
    put(std::uint32_t(36 + samples * 2));
    out << "WAVEfmt ";
    put(std::uint32_t(16));
    put(std::uint16_t(1)); // plain samples
    put(std::uint16_t(1)); // one channel
    put(kRate);
    put(std::uint32_t(kRate * 2));
    put(std::uint16_t(2));
    put(std::uint16_t(16));
    out << "data";
    put(std::uint32_t(samples * 2));
    // A step of 0.1 radian per sample is about 351 Hz, and the peak of 8000 stays well within 16
    // bits.
    for (std::uint32_t i = 0; i < samples; ++i)
        put(static_cast<std::int16_t>(8000 * std::sin(i * 0.1)));
}

class Audio : public ::testing::Test {
protected:
    Audio() {
        writeTone(folder_ / "short.wav", 30ms);
        writeTone(folder_ / "long.wav", 5000ms);
    }

    /// Polls until `done`; the limit only ends a test whose sound never ends, however busy the machine.
    void pollUntil(const std::function<bool()>& done) {
        // Gives up silently, so the caller must check the outcome itself.
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
            audio_.poll();
        }
    }

    TemporaryFolder folder_;
    // Declared before `audio_`, so the variable is set when the audio is created and is destroyed
    // after it.
    ScopedVariable driver_{"SDL_AUDIODRIVER", "dummy"};
    SdlAudio audio_;
};

TEST_F(Audio, ASoundPlaysToItsEndAndItsCompletionRunsInAPoll) {
    ASSERT_TRUE(audio_.open());
    const std::optional<engine::SoundId> sound = audio_.load(folder_ / "short.wav");
    ASSERT_TRUE(sound);
    int completions = 0;
    const engine::Channel channel = audio_.play(*sound, {.onComplete = [&] { ++completions; }});
    ASSERT_TRUE(channel.valid());
    EXPECT_TRUE(audio_.playing(channel));
    pollUntil([&] { return completions > 0; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(audio_.playing(channel));
    audio_.poll();
    EXPECT_EQ(completions, 1);
}

TEST_F(Audio, AStaleHandleDoesNotStopTheNewSoundOnItsChannel) {
    const auto shortSound = audio_.load(folder_ / "short.wav");
    const auto longSound = audio_.load(folder_ / "long.wav");
    ASSERT_TRUE(shortSound && longSound);
    bool shortEnded = false;
    const engine::Channel old =
        audio_.play(*shortSound, {.channel = 3, .onComplete = [&] { shortEnded = true; }});
    pollUntil([&] { return shortEnded; });
    ASSERT_TRUE(shortEnded);

    const engine::Channel current = audio_.play(*longSound, {.channel = 3});
    // Both handles name channel 3, so only something beyond the number can tell the old play from
    // the new one.
    ASSERT_EQ(current.number, old.number);
    audio_.stop(old);
    audio_.pause(old);
    audio_.setVolume(old, 0);
    EXPECT_TRUE(audio_.playing(current));
    EXPECT_FALSE(audio_.playing(old));
    audio_.stop(current);
    EXPECT_FALSE(audio_.playing(current));
}

TEST_F(Audio, AStoppedOrReplacedSoundSkipsItsCompletion) {
    const auto sound = audio_.load(folder_ / "long.wav");
    ASSERT_TRUE(sound);
    int completions = 0;
    const engine::Channel stopped = audio_.play(*sound, {.onComplete = [&] { ++completions; }});
    audio_.stop(stopped);
    // The next play on channel 5 replaces this sound, which must count as a stop and not as an
    // end.
    audio_.play(*sound, {.channel = 5, .onComplete = [&] { ++completions; }});
    const engine::Channel taker = audio_.play(*sound, {.channel = 5});
    audio_.stop(taker);
    // These polls give a completion left pending a chance to run before the count is checked.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(10ms);
        audio_.poll();
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(Audio, LoopsPausesAndVolumes) {
    const auto sound = audio_.load(folder_ / "short.wav");
    ASSERT_TRUE(sound);
    const engine::Channel loop = audio_.play(*sound, {.loops = -1});
    // Five times the tone's 30 ms, so a sound that did not loop would have ended.
    std::this_thread::sleep_for(150ms);
    audio_.poll();
    EXPECT_TRUE(audio_.playing(loop)) << "an endless loop ended";

    audio_.pause(loop);
    audio_.setVolume(loop, 0.5f);
    audio_.setMasterVolume(0);
    EXPECT_EQ(audio_.masterVolume(), 0);
    EXPECT_TRUE(audio_.playing(loop)) << "a paused sound is still there";
    audio_.resume(loop);
    // A master volume above 1 is held at 1.
    audio_.setMasterVolume(7);
    EXPECT_EQ(audio_.masterVolume(), 1);

    bool ended = false;
    audio_.play(*sound, {.loops = 2, .onComplete = [&] { ended = true; }});
    pollUntil([&] { return ended; });
    EXPECT_TRUE(ended);
}

TEST_F(Audio, PrefetchedSoundsLoadAsReadAndUntakenOnesAreFreed) {
    audio_.prefetch({folder_ / "short.wav", folder_ / "none.wav", folder_ / "long.wav"});
    // Asking again for a file being read changes nothing.
    audio_.prefetch({folder_ / "." / "short.wav"});
    // A file that could not be prefetched raises no error of its own: its load just returns
    // nothing.
    EXPECT_FALSE(audio_.load(folder_ / "none.wav"));
    const auto sound = audio_.load(folder_ / "short.wav");
    ASSERT_TRUE(sound);
    bool ended = false;
    audio_.play(*sound, {.onComplete = [&] { ended = true; }});
    pollUntil([&] { return ended; });
    EXPECT_TRUE(ended);
    // Taken once, the file is read again on its next load.
    const auto again = audio_.load(folder_ / "short.wav");
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *sound);
    // long.wav was never taken: the mixer frees it as it closes.
}

// Stands outside the fixture, whose dummy driver would hide the case. Opening, loading and playing
// all succeed, so callers need no branch for a missing device.
TEST(AudioDevice, WithoutOneTheGamePlaysSilently) {
    TemporaryFolder folder;
    writeTone(folder / "short.wav", 30ms);
    ScopedVariable driver("SDL_AUDIODRIVER", "no-such-device");
    SdlAudio audio;
    EXPECT_TRUE(audio.open());
    const auto sound = audio.load(folder / "short.wav");
    ASSERT_TRUE(sound);
    EXPECT_TRUE(audio.play(*sound).valid());
}

TEST_F(Audio, AMissingFileLoadsNothingAndPlaysNothing) {
    EXPECT_FALSE(audio_.load(folder_ / "none.wav"));
    EXPECT_FALSE(audio_.play(12345).valid());
    const auto sound = audio_.load(folder_ / "long.wav");
    const engine::Channel channel = audio_.play(*sound);
    // Unloading a sound that is playing ends it, and its id cannot be played afterwards.
    audio_.unload(*sound);
    EXPECT_FALSE(audio_.playing(channel));
    EXPECT_FALSE(audio_.play(*sound).valid());
}

} // namespace
} // namespace desktop
