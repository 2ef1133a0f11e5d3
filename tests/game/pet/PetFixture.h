// A pet on a run of the engine, over a new player's progress file, the real item and stats services and a
// kit of the baked pictures. A small stage view stands in for the baby, toddler and kid: each of its
// animations owns the pet for a while and then lets it go, as the contract asks.
#pragma once

#include "../services/ServicesFixture.h"
#include "engine/EngineTest.h"
#include "game/gui/GUIKit.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PlayerEggView.h"
#include "game/pet/PooClass.h"
#include "game/services/SoundManager.h"

#include <fstream>
#include <map>

namespace game::testing {

/// Textures that know each baked PNG's size and nothing more.
class SizedTextures : public engine::Textures {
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

/// Remembers which sound files were played, by name.
class HeardAudio : public engine::testing::QuietAudio {
public:
    std::optional<engine::SoundId> load(const std::filesystem::path& file) override {
        files.push_back(file.stem().string());
        return engine::SoundId(files.size());
    }
    engine::Channel play(engine::SoundId id, engine::PlayOptions) override {
        heard.push_back(files.at(id - 1));
        return {};
    }
    int times(std::string_view name) const { return int(std::ranges::count(heard, name)); }
    std::vector<std::string> files;
    std::vector<std::string> heard;
};

/// The scene the pet is built in; it counts what the pet tells it.
class PetScene : public GameScene {
public:
    using GameScene::GameScene;
    void afterEggBroken() override { ++eggsBroken; }
    void addMoneyWithFloatingCoinsFromPosition(int amount, float x, float y) override {
        coins += amount;
        coinsFrom = {x, y};
    }
    void refreshStats() override { ++refreshes; }
    int eggsBroken = 0;
    int coins = 0;
    engine::Point coinsFrom;
    int refreshes = 0;
};

/// A stage view whose every animation lasts `kBusy` and ends as the stages end theirs.
class StandInView : public PlayerStageView {
public:
    static constexpr engine::Duration kBusy{400};
    StandInView(engine::Runtime& runtime, PetArt& art) : PlayerStageView(runtime, art, {}) {}

    void updateFace() override {
        pet().checkStats();
        ++faces;
    }
    void openMouthToEat() override {
        pet().isAnimating = true;
        mouthOpen = true;
    }
    void openMouth() override { mouthOpen = true; }
    void closeMouth(bool) override { mouthOpen = false; }
    void eat() override {
        pet().isBreathing = false;
        animations = after(kBusy, [this] {
            mouthOpen = false;
            startBreathing();
            pet().endedEat();
        });
    }
    void showCheeks() override {}
    void hideCheeks() override {}
    void showNotHungryAnimation() override {
        if (pet().isAnimating)
            return;
        busy([] {});
        pet().resetActionCounter();
    }
    void Sleep(bool instant) override {
        pet().isSleeping = true;
        breathVel = kAsleepBreath;
        if (!instant)
            busy([] {});
        startZZZ();
    }
    void WakeUp(bool instant) override {
        pet().isSleeping = false;
        breathVel = kAwakeBreath;
        stopZZZ();
        if (!instant)
            busy([this] { pet().resetActionCounter(); });
    }
    void showAnimationFart() override {
        pet().avoidEat = true;
        busy([] {});
    }
    void showSuperHappyFace(bool) override { ++happyFaces; }

    bool mouthOpen = false;
    int faces = 0;
    int happyFaces = 0;
    int idles = 0;
    engine::TimerHandle animations;

protected:
    bool freeForBlink() const override { return isFree(); }
    void chooseIdleAction() override {
        ++idles;
        showAnimationFart();
    }
    void createZZZ() override {
        art().image(*this, "z", 20, 20, 20, -90).tween({.alpha = 0}, kBusy).then([] {});
    }

private:
    void busy(std::function<void()> then) {
        pet().isAnimating = true;
        pet().isBreathing = false;
        petTween(characterGroup, {.yScale = 1.1f}, kBusy / 2);
        animations = after(kBusy, [this, then] {
            characterGroup.yScale = 1;
            startBreathing();
            then();
            animationEndAndCheckEvents();
        });
    }
};

struct PetFixture : ServicesFixture {
    PetFixture() {
        world.run.scenes().add("pet",
                               [](engine::Runtime& runtime) { return std::make_unique<PetScene>(runtime); });
        world.run.scenes().gotoScene("pet");
        world.steps(1);
        sounds.init();
        sounds.prepareScene("zibu");
        sounds.prepareScene("tutorial");
        controller.setStatsController(stats());
        controller.setStageView(Stage::Baby, makeStageView<StandInView>());
        data.tutorial.zibu_baby_saw = true;
    }
    ~PetFixture() override { controller.cleanView(); }

    GameHooks petHooks() {
        GameHooks made = hooks();
        made.scene = [this] { return dynamic_cast<GameScene*>(world.run.scenes().current()); };
        return made;
    }
    PetScene& scene() { return dynamic_cast<PetScene&>(*world.run.scenes().current()); }
    StandInView& view() { return dynamic_cast<StandInView&>(*controller.stageView()); }
    int count(std::string_view event) const { return int(std::ranges::count(sent, event)); }

    engine::testing::TestRun world;
    HeardAudio audio;
    SizedTextures textures;
    GUIKit kit{files, textures};
    SoundManager sounds{audio, bakedResources(), *database, [](const std::string&) {}};
    PetArt art{kit.sheets(), sounds};
    CustomFramework screen;
    PooClass poo{world.run, data, *database, art, screen, petHooks()};
    PlayerController controller{world.run, data, *database, items(), art, screen, poo, petHooks()};
};

} // namespace game::testing
