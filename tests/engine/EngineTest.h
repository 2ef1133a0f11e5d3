// A run of the engine on small stand-ins for the device, and the few moves a test makes on it.
#pragma once

#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine::testing {

// Plays nothing: a load yields no sound and no channel ever reports playing. It keeps the master
// volume, so that can be set and read back, and counts its polls in a public field.
class QuietAudio : public Audio {
public:
    std::optional<SoundId> load(const std::filesystem::path&) override { return std::nullopt; }
    void unload(SoundId) override {}
    Channel play(SoundId, PlayOptions) override { return {}; }
    void stop(Channel) override {}
    void pause(Channel) override {}
    void resume(Channel) override {}
    bool playing(Channel) const override { return false; }
    void setVolume(Channel, float) override {}
    void setMasterVolume(float volume) override { volume_ = volume; }
    float masterVolume() const override { return volume_; }
    void poll() override { ++polls; }

    int polls = 0;

private:
    float volume_ = 1;
};

class OfflineHttp : public Http {
public:
    // The callback is dropped without being called, so code waiting for a reply never hears one.
    void post(Owner&, const std::string&, const FormFields&, std::function<void(const HttpReply&)>,
              HttpLimits) override {}
    void download(Owner&, const std::string&, const std::filesystem::path&,
                  std::function<void(const HttpReply&)>, HttpLimits) override {}
    bool online() const override { return false; }
    void poll() override {
        ++polls;
        // An empty std::function throws when called, so the hook runs only if a test has set it.
        if (onPoll)
            onPoll();
    }
    int pending() const override { return 0; }

    int polls = 0;
    std::function<void()> onPoll;
};

// Draws nothing, and serves as its own texture store, so one object meets both interfaces. What a
// frame would show is read from the draw list instead.
class BlankRenderer : public Renderer, public Textures {
public:
    void present(const DrawList&, Size) override {}
    RgbaImage capture(const DrawList&, Size, int, int) override { return {}; }
    Textures& textures() override { return *this; }
    Picture load(const std::filesystem::path&) override { return {}; }
    Picture upload(const RgbaImage&) override { return {}; }
};

class FolderFiles : public Files {
public:
    // Only stores the root; constructing it creates no folder.
    explicit FolderFiles(std::filesystem::path root) : root_(std::move(root)) {}
    std::filesystem::path documents() const override { return root_ / "documents"; }
    std::filesystem::path resources() const override { return root_ / "resources"; }
    std::filesystem::path temporary() const override { return root_ / "temporary"; }
    std::filesystem::path pictures() const override { return root_ / "pictures"; }

private:
    std::filesystem::path root_;
};

class StillDevice : public Device {
public:
    const DeviceFacts& facts() const override { return facts_; }
    bool openUrl(const std::string&) override { return false; }
    bool composeMail(const std::string&, const std::string&, const std::string&) override { return false; }
    void setBadge(int) override {}
    void notify(const std::string&) override {}
    // The orientation is remembered and read back, with nothing turned.
    void setOrientation(Orientation orientation) override { orientation_ = orientation; }
    Orientation orientation() const override { return orientation_; }

private:
    DeviceFacts facts_;
    Orientation orientation_ = Orientation::Portrait;
};

/// A run with everything it needs from the device.
struct TestRun {
    explicit TestRun(std::uint32_t seed = 7) : run(platform, seed) {}

    void steps(int count) {
        for (int i = 0; i < count; ++i)
            run.step();
    }
    /// Runs steps for at least `time`.
    void wait(Duration time) { steps(int(std::ceil(time / kStep))); }
    // Press and release carry the same time and go in before a single step, so the handlers have
    // run by the time this returns.
    void tap(Point at) {
        run.input().press(at, run.time());
        run.input().release(at, run.time());
        run.step();
    }
    Group& stage() { return run.root(); }

    // Members are built in this order and destroyed in reverse: platform needs everything above it
    // and run needs platform, so run stays last and is destroyed first.
    QuietAudio audio;
    OfflineHttp http;
    BlankRenderer renderer;
    FolderFiles files{std::filesystem::temp_directory_path()};
    StillDevice device;
    ManualClock clock{1'700'000'000};
    Platform platform{renderer, audio, http, files, device, clock};
    Runtime run;
};

// Each test gets a fresh run, and its body can call stage(), tap() and steps() as its own members.
struct EngineTest : ::testing::Test, TestRun {};

} // namespace engine::testing
