// A run with the kit on the baked assets and the services the story's keyboard and letters use: a fresh
// progress file, the texts in one language and sounds that are only counted, by the name of their file.
#pragma once

#include "../GuiTest.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LanguageManager.h"
#include "game/data/UserText.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace game::testing {

/// Baked resources, and the player's files in a folder of the test's own.
class StoryFiles : public BakedFiles {
public:
    explicit StoryFiles(std::filesystem::path root) : root_(std::move(root)) {
        std::filesystem::create_directories(root_);
    }
    ~StoryFiles() override { std::filesystem::remove_all(root_); }
    std::filesystem::path documents() const override { return root_; }

private:
    std::filesystem::path root_;
};

/// Every sound loads; each play is kept as the name of the sound's file.
class HeardAudio : public engine::testing::QuietAudio {
public:
    std::optional<engine::SoundId> load(const std::filesystem::path& file) override {
        files.push_back(file.stem().string());
        return engine::SoundId(files.size());
    }
    engine::Channel play(engine::SoundId sound, engine::PlayOptions) override {
        heard.push_back(files.at(std::size_t(sound) - 1));
        return {};
    }
    int count(std::string_view name) const { return int(std::count(heard.begin(), heard.end(), name)); }

    std::vector<std::string> files;
    std::vector<std::string> heard;
};

/// The scene that is current while the keyboard runs; it keeps the names it is handed.
struct NamingScene : GameScene {
    using GameScene::GameScene;
    void keyboardFinished(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

struct StoryFixture : engine::testing::TestRun {
    explicit StoryFixture(const std::string& deviceLanguage = "en") : languages(deviceLanguage) {
        database.init();
        languages.init(database);
        sounds.init();
        sounds.prepareScene("tutorial");
    }

    static std::filesystem::path uniqueFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               ("zibu-story-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    }

    /// A tap on the middle of a node, wherever it is on the stage.
    void tapOn(const engine::Node& node) { tap(node.toStage({0, 0})); }

    StoryFiles baked{uniqueFolder()};
    PngTextures textures;
    GUIKit kit{baked, textures};
    HeardAudio heard;
    engine::ManualClock deviceClock{1'700'000'000};
    LanguageManager languages;
    DatabaseManager database{baked, deviceClock, [this] { return languages.userLang(); }};
    std::vector<std::string> missingTexts;
    UserText texts{database, languages, [this](std::string_view key) { missingTexts.emplace_back(key); }};
    SoundManager sounds{heard, bakedResources(), database,
                        [](const std::string& line) { ADD_FAILURE() << line; }};
    GUIBuilder builder{run, kit, texts};
    CustomFramework screen;
    NamingScene scene{run};
    CurrentScene currentScene = [this]() -> GameScene* { return &scene; };
};

} // namespace game::testing
