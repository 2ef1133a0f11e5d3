// A run with a real kit: baked fonts and sheets, the catalog's sounds over a device that records what it
// plays, and the texts of the resource database in whichever of the three languages a test asks for.
#pragma once

#include "../GuiTest.h"
#include "engine/display/Shapes.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LanguageManager.h"
#include "game/data/UserText.h"
#include "game/services/SoundManager.h"

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

/// Sound that remembers the name of every file it plays, without folder or extension.
struct RecordingAudio : engine::testing::QuietAudio {
    std::optional<engine::SoundId> load(const std::filesystem::path& file) override {
        names.push_back(file.stem().string());
        return static_cast<engine::SoundId>(names.size());
    }
    engine::Channel play(engine::SoundId sound, engine::PlayOptions) override {
        played.push_back(names.at(sound - 1));
        return {};
    }

    std::vector<std::string> names;
    std::vector<std::string> played;
};

/// The baked resources, with a progress file of this test's own.
class KitFiles : public BakedFiles {
public:
    explicit KitFiles(std::filesystem::path documents) : documents_(std::move(documents)) {}
    std::filesystem::path documents() const override { return documents_; }

private:
    std::filesystem::path documents_;
};

struct KitFixture : ::testing::Test, engine::testing::TestRun {
    KitFixture() {
        std::filesystem::create_directories(folder);
        database.init();
        sounds.init();
    }
    ~KitFixture() override { std::filesystem::remove_all(folder); }

    /// Texts in "en", "es" or "br"; every key a lookup misses is kept in `missingTexts`.
    UserText& textsIn(const std::string& language) {
        languages = std::make_unique<LanguageManager>(language == "br" ? "pt" : language);
        texts = std::make_unique<UserText>(database, *languages,
                                           [this](std::string_view key) { missingTexts.emplace_back(key); });
        return *texts;
    }

    /// A plain square with a tap handler, under whatever the test puts above it.
    engine::Rectangle& floor(int& taps) {
        auto& under = stage().add<engine::Rectangle>(320.f, 480.f);
        under.setAnchor(0, 0);
        under.onTap([&taps](const engine::Tap&) {
            ++taps;
            return true;
        });
        return under;
    }
    /// An empty button with a 40 by 40 face at (x, y).
    KitButton& buttonAt(float x, float y) {
        KitButton& button = kit.buttons().newEmptyButton(stage());
        button.add<engine::Rectangle>(40.f, 40.f);
        button.setPosition(x, y);
        return button;
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zibu-kit-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    KitFiles kitFiles{folder};
    PngTextures textures;
    RecordingAudio recording;
    DatabaseManager database{kitFiles, clock, [] { return std::string("en"); }};
    SoundManager sounds{recording, kitFiles.resources(), database,
                        [](const std::string& line) { ADD_FAILURE() << line; }};
    GUIKit kit{kitFiles, textures, &sounds};
    std::unique_ptr<LanguageManager> languages;
    std::unique_ptr<UserText> texts;
    std::vector<std::string> missingTexts;
};

} // namespace game::testing
