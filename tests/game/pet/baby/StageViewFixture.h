// The pet's controller over a new player's save, with the real sound and picture services, building the
// baby's and the toddler's views as the home does. The audio remembers what the pet said, and the textures
// are the baked pictures: a GL renderer's when the test films, else stand-ins that know each PNG's size.
#pragma once

#include "../../services/ServicesFixture.h"
#include "engine/EngineTest.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PooClass.h"
#include "game/pet/baby/PlayerBabyView.h"
#include "game/pet/toddler/PlayerToddlerView.h"
#include "game/services/SoundManager.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace game::testing {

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
        return {.texture = ++made_, .uv = {0, 0, 1, 1}, .pixels = {word(16), word(20)}};
    }
    engine::Picture upload(const engine::RgbaImage&) override { return {}; }

private:
    engine::TextureId made_ = 0;
};

/// Hears every sound by the file it plays.
class HeardAudio : public engine::testing::QuietAudio {
public:
    std::optional<engine::SoundId> load(const std::filesystem::path& file) override {
        files_.push_back(file.stem().string());
        return engine::SoundId(files_.size());
    }
    engine::Channel play(engine::SoundId sound, engine::PlayOptions) override {
        heard.push_back(files_.at(sound - 1));
        return {.number = 0, .generation = ++generation_};
    }
    std::vector<std::string> heard;

private:
    std::vector<std::string> files_;
    std::uint64_t generation_ = 0;
};

struct StageViewTest : ServicesFixture {
    explicit StageViewTest(engine::Textures* textures = nullptr, std::uint32_t seed = 7)
        : machine(seed), kit(files, textures ? *textures : pngs) {
        sounds.init();
        sounds.prepareScene("zibu");
        sounds.prepareScene("minigames");
        pet.setStageView(Stage::Baby, makeStageView<PlayerBabyView>());
        pet.setStageView(Stage::Toddler, makeStageView<PlayerToddlerView>());
        setNeeds(60);
    }

    /// The view of `stage`, built as the home or a minigame builds it and standing where the home puts it.
    PlayerStageView& build(Stage stage, bool miniGame = false) {
        pet.createView(miniGame, stage).setPosition(160, 400);
        return *pet.stageView();
    }
    /// Built and started as the home does it once it has shown.
    PlayerStageView& home(Stage stage) {
        PlayerStageView& view = build(stage);
        pet.setSleeping(1, true);
        pet.gameStarted();
        return view;
    }
    void setNeeds(int all) {
        for (Need need : kNeeds)
            data.userStats[need] = all;
    }
    void wait(engine::Duration time) { machine.wait(time); }
    /// Whether the sound of that id was played, in the pet's group or the minigames'.
    bool heard(std::string_view sound) const {
        for (std::string_view group : {"zibu", "minigames"})
            for (const SoundFile& entry : SoundManager::catalog(group))
                if (entry.id == sound &&
                    std::ranges::find(audio.heard, std::filesystem::path(entry.file).stem().string()) !=
                        audio.heard.end())
                    return true;
        return false;
    }
    /// Nobody holds the pet, and its body is upright, on the floor and breathing.
    ::testing::AssertionResult freeAndResting() const {
        const PlayerController& p = pet;
        if (p.isAnimating || p.isEating || p.isPatting || p.isSleeping || p.avoidEat || p.isCleaning)
            return ::testing::AssertionFailure()
                   << "the pet is still taken:" << (p.isAnimating ? " animating" : "")
                   << (p.isEating ? " eating" : "") << (p.isPatting ? " patted" : "")
                   << (p.isSleeping ? " asleep" : "") << (p.avoidEat ? " avoiding food" : "")
                   << (p.isCleaning ? " cleaned" : "");
        if (!p.isBreathing)
            return ::testing::AssertionFailure() << "the pet does not breathe";
        const PlayerStageView& view = *p.stageView();
        const engine::Group& body = view.characterGroup;
        if (body.x != 0 || body.y != 0 || body.rotation != 0 ||
            std::abs(body.xScale + body.yScale - 2) > 1e-4f || std::abs(body.xScale - 1) > 0.031f ||
            view.shadowGroup.x != 0)
            return ::testing::AssertionFailure()
                   << "the body is at (" << body.x << ", " << body.y << "), turned " << body.rotation
                   << ", scaled " << body.xScale << " by " << body.yScale;
        return ::testing::AssertionSuccess();
    }
    engine::LiveCounts counts() const { return machine.run.counts(); }

    engine::testing::TestRun machine;
    engine::Runtime& run = machine.run;
    SizedPngs pngs;
    GUIKit kit;
    HeardAudio audio;
    SoundManager sounds{audio, bakedResources(), *database};
    PetArt art{kit.sheets(), sounds};
    CustomFramework screen = computeCustomFramework({640, 960});
    PooClass poo{run, data, *database, art, screen, hooks()};
    PlayerController pet{run, data, *database, items(), art, screen, poo, hooks()};
};

} // namespace game::testing
