// The egg at each crack and the poo drawn for real, in a headless window. Set ZIBU_SHOTS to a folder to
// keep the pictures.
#include "../services/ServicesFixture.h"
#include "desktop/Window.h"
#include "engine/EngineTest.h"
#include "game/gui/GUIKit.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PlayerEggView.h"
#include "game/pet/PooClass.h"
#include "game/services/SoundManager.h"

#include <cstdlib>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Puts the pet on a real renderer's textures. Members are built in the order they are declared,
// and that order matters: the kit takes the window's textures, the art takes the kit's sheets, and
// the controller takes the art and the poo layer.
struct PetLook : ServicesFixture {
    PetLook() {
        // Fills the whole 320 by 480 content with one known colour, against which drawnAt
        // compares.
        auto& floor = world.run.root().add<engine::Rectangle>(320, 480);
        floor.setPosition(160, 240);
        floor.setFillColor(0.42f, 0.95f, 0.96f);
    }

    engine::RgbaImage shot(const std::string& name) {
        // Two pixels for each content point, the scale drawnAt counts on.
        engine::RgbaImage image = window.renderer().capture(world.run.drawFrame(), {320, 480}, 640, 960);
        if (const char* folder = std::getenv("ZIBU_SHOTS")) {
            EXPECT_TRUE(image.savePng(std::filesystem::path(folder) / (name + ".png")));
        }
        return image;
    }
    // Steps until `ms` after `start`, not after the previous call, so the waits do not add up; a
    // moment already past returns at once.
    void at(double ms) {
        while (world.run.time() < start + engine::Duration(ms))
            world.steps(1);
    }
    /// Whether the point (in content points) shows something other than the floor.
    static bool drawnAt(const engine::RgbaImage& image, float x, float y) {
        const engine::Color seen = image.at(int(x * 2), int(y * 2));
        // The differences of the three channels are added, and a sum up to 0.05 still passes for
        // floor. A white pixel gives 0.58 + 0.05 + 0.04 = 0.67.
        return std::abs(seen.r - 0.42f) + std::abs(seen.g - 0.95f) + std::abs(seen.b - 0.96f) > 0.05f;
    }

    engine::testing::TestRun world;
    desktop::Window window{{.headless = true}};
    GUIKit kit{files, window.renderer().textures()};
    engine::testing::QuietAudio audio;
    SoundManager sounds{audio, bakedResources(), *database, [](const std::string&) {}};
    PetArt art{kit.sheets(), sounds};
    CustomFramework screen;
    PooClass poo{world.run, data, *database, art, screen, hooks()};
    PlayerController controller{world.run, data, *database, items(), art, screen, poo, hooks()};
    engine::RunTime start{};
};

TEST_F(PetLook, TheEggCracksAndHatchesOnScreen) {
    // With the baby not yet seen the stage is the egg; the cast below throws for any other view.
    data.tutorial.zibu_baby_saw = false;
    auto& egg = dynamic_cast<PlayerEggView&>(controller.createView());
    egg.setPosition(160, 320);
    egg.setScale(1.6f);
    controller.gameStarted();
    world.steps(1);
    const auto whole = shot("egg-0");
    // 64 units above the egg's origin at a scale of 1.6 is y = 217.6.
    EXPECT_TRUE(drawnAt(whole, 160, 320 - 64 * 1.6f));
    EXPECT_FALSE(drawnAt(whole, 160, 60));

    // Taken right before the trembling, because `at` counts from here.
    start = world.run.time();
    egg.tremble();
    for (int crack = 1; crack <= 3; ++crack) {
        // Pictures at 2900, 5900 and 8900 ms, one for each crack.
        at((crack - 1) * 3000.0 + 2900);
        const auto cracked = shot("egg-" + std::to_string(crack));
        EXPECT_TRUE(drawnAt(cracked, 160, 320 - 64 * 1.6f)) << crack;
    }
    at(9460);
    shot("egg-burst");
    at(11500);
    const auto baby = shot("egg-baby");
    // The baby is looked for at y = 262.4, while y = 128 has to show bare floor again.
    EXPECT_TRUE(drawnAt(baby, 160, 320 - 36 * 1.6f));
    EXPECT_FALSE(drawnAt(baby, 160, 320 - 120 * 1.6f)) << "the shell is gone";
    controller.cleanView();
}

TEST_F(PetLook, FourPoosStandOnTheFloor) {
    poo.createView(world.run.root());
    for (int spot = 1; spot <= 4; ++spot)
        poo.newPoo(spot);
    world.wait(1s);
    const auto floor = shot("poo");
    // The offsets count from the middle of the screen, and each probe sits 24 points above its
    // spot.
    for (const auto offset : PooClass::kSpotOffsets)
        EXPECT_TRUE(drawnAt(floor, screen.middleX + offset.x, screen.middleY + offset.y - 24));
    poo.cleanView();
}

} // namespace
} // namespace game::testing
