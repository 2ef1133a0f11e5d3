// What minigame 1 looks like on the three screen shapes and in the three languages: waiting for the tap,
// in the middle of a run, paused, and at its end. Set ZIBU_LOOK_DIR to keep the pictures.
#include "game/minigames/game1/Game1Fixture.h"

#include <cstdlib>
#include <filesystem>

namespace game::testing {
namespace {

TEST_F(Game1Test, TheFieldTheBarAndTheEndOnEveryScreen) {
    const char* keep = std::getenv("ZIBU_LOOK_DIR");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dataDir / "look";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* language;
        engine::ScreenShape screen;
        const char* name;
    };
    for (const auto& [language, screen, name] :
         std::vector<Case>{{"en", engine::ScreenShape::Phone, "en-phone"},
                           {"es", engine::ScreenShape::TallPhone, "es-tall"},
                           {"pt", engine::ScreenShape::Tablet, "pt-tablet"}}) {
        SCOPED_TRACE(name);
        enterGame(language, screen);
        const auto shot = [&](const char* what) {
            const auto file = folder / fmt::format("game1-{}-{}.png", what, name);
            journey->play(fmt::format("shot {}", file.string()));
            EXPECT_TRUE(std::filesystem::exists(file));
        };
        waitMs(1500);
        shot("taptoplay");
        tapToPlay();
        press(160, 240);
        for (int i = 0; i < 60 * 8; ++i) {
            if (auto* b = ball())
                move(160, 240 + b->y);
            waitMs(17);
        }
        shot("run");
        // Lifted where it was, the finger makes no tap on what the pause brings.
        release(160, 240 + ball()->y);
        waitMs(50);
        bar().pauseGame();
        waitMs(300);
        shot("pause");
        bar().pauseGame();
        // Left alone, the ball is soon lost.
        for (int i = 0; i < 600 && !endShown(); ++i)
            waitMs(100);
        ASSERT_TRUE(endShown());
        waitMs(4500);
        shot("end");
        journey.reset();
    }
}

} // namespace
} // namespace game::testing
