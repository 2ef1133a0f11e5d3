// A kid on a run of the engine, over a new player's progress file, the real item, stats and sound services,
// the pet's controller and a kit of the baked pictures. The pictures go to whichever textures the test
// gives: stand-ins that know each PNG's size, or a real renderer's.
#pragma once

#include "../../services/ServicesFixture.h"
#include "engine/EngineTest.h"
#include "game/gui/GUIKit.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PooClass.h"
#include "game/pet/kid/KidAvatar.h"
#include "game/pet/kid/PlayerKidView.h"
#include "game/services/SoundManager.h"

#include <fstream>

namespace game::kidtesting {

/// Textures that know each baked PNG's size and nothing more.
class PngSizes : public engine::Textures {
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

/// Remembers which sounds were played, by file name.
class Ears : public engine::testing::QuietAudio {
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

class KidScene : public GameScene {
public:
    using GameScene::GameScene;
};

struct KidFixture : testing::ServicesFixture {
    explicit KidFixture(engine::Textures* useTextures = nullptr)
        : textures(useTextures ? *useTextures : sizes) {
        world.run.scenes().add("kid",
                               [](engine::Runtime& runtime) { return std::make_unique<KidScene>(runtime); });
        world.run.scenes().gotoScene("kid");
        world.steps(1);
        sounds.init();
        sounds.prepareScene("zibu");
        sounds.prepareScene("minigames");
        controller.setStatsController(stats());
        controller.setStageView(Stage::Kid, makeStageView<PlayerKidView>());
        controller.setKidAvatar(&KidAvatar::createAvatar);
        data.userData.expLevel = 12;
        data.tutorial.zibu_baby_saw = data.tutorial.zibu_toddler_saw = data.tutorial.zibu_kid_saw = true;
    }
    ~KidFixture() override { controller.cleanView(); }

    /// The kid as the home shows it: built, placed and started.
    PlayerKidView& showKid(bool miniGame = false) {
        auto& made = controller.createView(miniGame);
        made.setPosition(160, 300);
        if (!miniGame) {
            // As the home shows it: with the light on.
            controller.setSleeping(1, true);
            controller.gameStarted();
        }
        return kid();
    }
    PlayerKidView& kid() { return dynamic_cast<PlayerKidView&>(*controller.stageView()); }
    void setNeeds(int health, int food, int energy, int happiness, int social) {
        data.userStats.needs = {health, food, energy, happiness, social};
    }
    GameHooks petHooks() {
        GameHooks made = hooks();
        made.scene = [this] { return dynamic_cast<GameScene*>(world.run.scenes().current()); };
        return made;
    }
    void wait(int ms) { world.wait(std::chrono::milliseconds(ms)); }

    engine::testing::TestRun world{11};
    Ears ears;
    PngSizes sizes;
    engine::Textures& textures;
    GUIKit kit{files, textures};
    SoundManager sounds{ears, testing::bakedResources(), *database, [](const std::string&) {}};
    PetArt art{kit.sheets(), sounds};
    CustomFramework screen;
    PooClass poo{world.run, data, *database, art, screen, petHooks()};
    PlayerController controller{world.run, data, *database, items(), art, screen, poo, petHooks()};
};

} // namespace game::kidtesting
