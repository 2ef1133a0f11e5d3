// What the presenter draws, in a headless window: a framed window over the dimmed game, and a modal over
// it on its turning backdrop. Set ZIBU_LOOK_DIR to keep the pictures.
#include "desktop/render/RenderFixture.h"
#include "engine/EngineTest.h"
#include "game/gui/GuiTest.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/popups/PopupManager.h"

#include <cstdlib>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct PopupLookTest : desktop::RenderFixture {
    PopupLookTest() {
        auto& game = test.run.scenes().stage().add<engine::Rectangle>(320, 480);
        game.setPosition(160, 240);
        game.setFillColor(0.4f, 0.8f, 1);
        for (const auto* request : {&popups::notEnoughMoney, &popups::buyCoins, &popups::newExperienceLevel})
            table.setConstructor(*request, [this] { return framedWindow(); });
    }

    std::unique_ptr<PopupWindow> framedWindow() {
        auto framed = std::make_unique<PopupWindow>(test.run);
        framed->add<GenericWindow>(kit.sheets(), nullptr, 120.f, WindowColor::Blue);
        framed->size = 120;
        return framed;
    }

    engine::RgbaImage look(const char* name) {
        engine::RgbaImage image = shot(test.run.drawFrame());
        if (const char* keep = std::getenv("ZIBU_LOOK_DIR")) {
            EXPECT_TRUE(image.savePng(std::filesystem::path(keep) / name));
        }
        return image;
    }

    engine::testing::TestRun test;
    BakedFiles baked;
    GUIKit kit{baked, renderer.textures()};
    CustomFramework metrics;
    GlobalData data;
    PopupTable table;
    PopupManager presenter{test.run, metrics, data, kit, table, [](std::string_view) {}};
};

TEST_F(PopupLookTest, AWindowOverTheDimmedGameAndAModalOnItsBackdrop) {
    auto& events = test.run.events();
    events.send("notEnoughMoney");
    events.send("buyCoins");
    test.wait(500ms);
    const engine::RgbaImage stacked = look("popup-stack.png");
    // The game shows through the dimming at three tenths of its colour.
    EXPECT_TRUE(desktop::near(stacked.at(5, 470), engine::Color::rgb(0.12f, 0.24f, 0.3f), 0.02f));
    // The window's frame stands in the centre, opaque.
    EXPECT_FLOAT_EQ(stacked.at(160, 240).a, 1);
    EXPECT_FALSE(desktop::near(stacked.at(160, 240), stacked.at(5, 470), 0.05f));

    events.send("newExperienceLevel");
    test.wait(1200ms);
    const engine::RgbaImage modal = look("popup-modal.png");
    // The backdrop covers the dimmed game around the window.
    EXPECT_FALSE(desktop::near(modal.at(5, 470), stacked.at(5, 470), 0.05f));
}

} // namespace
} // namespace game::testing
