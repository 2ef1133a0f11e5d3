// The lower bar drawn for real in each room and on each screen shape, with the baby above it. Set
// ZIBU_SHOTS to a folder to keep the pictures.
#include "../../pet/PetRig.h"
#include "desktop/Window.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/home/lowerbar/LowerBarController.h"
#include "game/pet/baby/PlayerBabyView.h"

#include <cstdlib>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Also the reference for drawnAt: a pixel counts as drawn only when it differs from this colour,
// so the floor must be filled with exactly this value.
constexpr engine::Color kFloor{0.93f, 0.88f, 0.78f};

class LookScene : public GameScene {
public:
    using GameScene::GameScene;
};

/// A window of the screen's shape, made before the pictures that go to it.
struct ShapedWindow {
    explicit ShapedWindow(engine::ScreenShape shape) : window({.screen = shape, .headless = true}) {}
    desktop::Window window;
};

// Bases are built in the order listed, so the window and its renderer exist before PetRig takes
// the renderer's texture store, and they outlive the rig on the way down. Swapping the two bases
// would hand PetRig a window that is not built yet.
struct LowerBarLook : ::testing::WithParamInterface<engine::ScreenShape>, ShapedWindow, PetRig {
    LowerBarLook() : ShapedWindow(GetParam()), PetRig({.textures = &window.renderer().textures()}) {
        // The stage takes the shape's size in points before setUpScreen is given the same shape's
        // size in pixels along with that stage.
        world.run.setStageSize(engine::stagePoints(GetParam()));
        screen = setUpScreen(engine::pixelSize(GetParam()), world.run.scenes().stage());
        enter<LookScene>("home");
        auto& view = world.run.scenes().current()->view();
        auto& floor = view.add<engine::Rectangle>(screen.left, screen.top);
        floor.setAnchor(0, 0);
        floor.setFillColor(kFloor.r, kFloor.g, kFloor.b);
        sounds.init();
        sounds.prepareScene("zibu");
        data.tutorial.zibu_baby_saw = true;
        // The baby's view is registered before createView is called, so there is a view for that
        // stage when the pet is made.
        controller.setStageView(Stage::Baby, makeStageView<PlayerBabyView>());
        auto& pet = controller.createView();
        view.insert(pet);
        pet.setPosition(screen.middleX, screen.middleY + 82);
        // The stock goes in before the bar is built, so the kitchen and the bathroom have
        // something to show.
        items().addProduct(45, 2);
        items().addProduct(8, 1);
        bar = std::make_unique<LowerBarController>(LowerBarNeeds{.runtime = world.run,
                                                                 .data = data,
                                                                 .kit = kit,
                                                                 .screen = screen,
                                                                 .items = items(),
                                                                 .stats = stats(),
                                                                 .pet = controller,
                                                                 .sounds = sounds,
                                                                 .curtain = curtain,
                                                                 .hooks = hooks(),
                                                                 .isOnline = [] { return true; }},
                                                   view);
    }
    // The bar goes first, while the controller, the curtain and the services it was given by
    // reference still stand; then the pet's view is dropped.
    ~LowerBarLook() override {
        bar.reset();
        controller.cleanView();
    }

    // Draws the current frame at the shape's pixel size and returns it, whether or not it is
    // saved. A saved picture carries the shape's name, so the three runs do not overwrite each
    // other.
    engine::RgbaImage shot(const std::string& name) {
        const auto pixels = engine::pixelSize(GetParam());
        engine::RgbaImage image = window.renderer().capture(world.run.drawFrame(), world.run.stageSize(),
                                                            int(pixels.width), int(pixels.height));
        if (const char* folder = std::getenv("ZIBU_SHOTS")) {
            EXPECT_TRUE(
                image.savePng(std::filesystem::path(folder) /
                              (name + "-" + std::string(engine::screenShapeName(GetParam())) + ".png")));
        }
        return image;
    }
    /// Whether a point of the bar shows something other than the floor.
    bool drawnAt(const engine::RgbaImage& image, float barX, float barY) {
        // The bar's point goes to the stage and then to pixels. The scale comes from the width
        // alone and serves both axes, so the picture must keep the stage's proportions: 750 pixels
        // over 375 points would put stage point (100, 50) at pixel (200, 100).
        const auto stagePoint = bar->view->toStage({barX, barY});
        const float perPoint = float(image.width) / world.run.stageSize().width;
        const engine::Color seen = image.at(int(stagePoint.x * perPoint), int(stagePoint.y * perPoint));
        // The three channel differences are added up, so small ones count together: 0.02 in each
        // channel gives 0.06 and passes as drawn.
        return std::abs(seen.r - kFloor.r) + std::abs(seen.g - kFloor.g) + std::abs(seen.b - kFloor.b) >
               0.05f;
    }

    SceneCurtain curtain{world.run, screen, data, kit, world.device};
    std::unique_ptr<LowerBarController> bar;
};

TEST_P(LowerBarLook, EachRoomShowsItsTools) {
    // Rooms count from 1, hence the `room - 1` when a name is looked up.
    const char* names[] = {"hall", "kitchen", "bathroom", "bedroom"};
    for (int room = 1; room <= 4; ++room) {
        data.actualRoom = room;
        bar->updateDotsColor(room);
        bar->updateRoom(room);
        // Three messages bring up the badge in the hall's picture; zero keeps it away in the other
        // rooms.
        bar->updateViewWithMessagesNum(room == 1 ? 3 : 0);
        bar->checkConnection();
        // Gives the room change time to settle, so the picture does not catch tools halfway.
        world.wait(600ms);
        const auto image = shot(std::string("lowerbar-") + names[room - 1]);
        EXPECT_TRUE(drawnAt(image, 0, 30)) << "the bar reaches the bottom edge";
        EXPECT_TRUE(drawnAt(image, LowerBarView::kRightSlot, 0)) << "the store button";
        EXPECT_TRUE(drawnAt(image, LowerBarView::kLeftSlot, 0)) << names[room - 1];
    }
    // The light switched off: the bulb goes dark.
    bar->view->toggleLight();
    world.wait(2500ms);
    EXPECT_FLOAT_EQ(bar->view->lightBulbButton->lightOn->alpha, 0.f);
    shot("lowerbar-bedroom-dark");

    // The sponge in use, over the pet.
    bar->updateRoom(3);
    world.wait(600ms);
    // No finger takes part: the sponge is put over the pet at full scale by hand, and the picture
    // is there to be looked at, with no pixel checked.
    bar->view->sponge->setPosition(-20, -200);
    bar->view->sponge->setScale(1);
    shot("lowerbar-sponge");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LowerBarLook,
                         ::testing::Values(engine::ScreenShape::Phone, engine::ScreenShape::TallPhone,
                                           engine::ScreenShape::Tablet));

} // namespace
} // namespace game::testing
