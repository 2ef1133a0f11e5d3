// The closet drawn for real on the kid, in the three languages on the three screen shapes: its words fit
// their places, and, when ZIBU_SHOTS names a folder, each screen is written there for the eye.
#include "../offers/ShopFixture.h"
#include "desktop/Window.h"

#include <cstdlib>

namespace game::markettesting {
namespace {

struct HeadlessWindow {
    desktop::Window window{{.headless = true}};
};

class ClosetLook : public HeadlessWindow,
                   public ShopFixture,
                   public ::testing::WithParamInterface<engine::ScreenShape> {
public:
    ClosetLook() : ShopFixture(&window.renderer().textures(), GetParam()) {}

    void showKid() {
        controller.createView().setPosition(screen.middleX, screen.middleY + 70);
        controller.setSleeping(1, true);
        controller.gameStarted();
    }
    void shot(const std::string& name) {
        const char* folder = std::getenv("ZIBU_SHOTS");
        if (!folder)
            return;
        const engine::Size points = engine::stagePoints(GetParam());
        const auto image = window.renderer().capture(world.run.drawFrame(), points, int(points.width * 2),
                                                     int(points.height * 2));
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image.savePng(std::filesystem::path(folder) /
                                  (name + "-" + std::string(engine::screenShapeName(GetParam())) + ".png")));
    }
    /// The widest words of the product button's four states.
    float widestButtonWords() {
        float widest = 0;
        for (auto* state : {&closet->button.equipedGroup, &closet->button.equipGroup,
                            &closet->button.lockedGroup, &closet->button.buyGroup})
            for (int i = 0; i < (*state)->numChildren(); ++i)
                if (auto* text = dynamic_cast<BitmapText*>(&(*state)->child(i)))
                    widest = std::max(widest, text->width());
        return widest;
    }
};

TEST_P(ClosetLook, EveryLanguageFitsTheStageAndTheButton) {
    data.userData.expLevel = 24;
    data.userData.money = 5000;
    for (const std::string spoken : {"en", "es", "br"}) {
        speak(spoken);
        closet->createView(home().view());
        showKid();
        home().showCloset(1463);
        wait(600);
        // Every colour's name on the plaque, kept inside the screen.
        for (int i = 0; i < closet->numProducts(); ++i) {
            EXPECT_LE(closet->title->width(), 2 * screen.middleX - 100)
                << spoken << " " << closet->titleText->text();
            closet->changeClothes(1);
        }
        wait(400);
        EXPECT_LE(widestButtonWords(), 100) << spoken;
        shot("closet-" + spoken);
        closet->tapButtonFunction();
        wait(1300);
        shot("closet-show-" + spoken);
        wait(2500);
        closet->closeCloset();
        controller.cleanView();
    }
    EXPECT_TRUE(missingTexts.empty()) << missingTexts.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, ClosetLook,
                         ::testing::Values(engine::ScreenShape::Phone, engine::ScreenShape::TallPhone,
                                           engine::ScreenShape::Tablet));

} // namespace
} // namespace game::markettesting
