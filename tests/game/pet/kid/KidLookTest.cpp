// The kid drawn for real: in every mood and pose, in every body colour, and in each garment standing,
// jumping and asleep. The drawings are checked for their colour and, when ZIBU_SHOTS names a folder, laid
// out there as contact sheets for the eye.
#include "KidFixture.h"
#include "desktop/Window.h"
#include "game/gui/ColorList.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace game::kidtesting {
namespace {

using namespace std::chrono_literals;

// Held as a base listed ahead of KidFixture, because bases are built in the order they are listed:
// the window and its textures must exist before KidFixture's constructor receives them, and they
// are destroyed after it.
struct HeadlessWindow {
    desktop::Window window{{.headless = true}};
};

/// One cell of a contact sheet: a state of the kid, cropped around it.
struct Cell {
    std::string label;
    // Must be at least as large as the first picture on the same sheet, since contactSheet copies
    // that width and height out of each cell.
    engine::RgbaImage pixels;
};

struct KidLookTest : HeadlessWindow, KidFixture {
    static constexpr engine::Size kStage{320, 480};
    // The part of the stage around the kid standing at (160, 300): ears, jumps and plush included.
    static constexpr int kLeft = 55, kTop = 60, kWidth = 210, kHeight = 270;

    KidLookTest() : KidFixture(&window.renderer().textures()) {
        auto& wall = scene().view().addAt<engine::Rectangle>(0, kStage.width, kStage.height);
        wall.setPosition(kStage.width / 2, kStage.height / 2);
        wall.setFillColor(0.82f, 0.92f, 0.95f);
    }
    engine::Scene& scene() { return *world.run.scenes().current(); }

    /// The stage now, at `scale` pixels a point, cropped around the kid.
    engine::RgbaImage shot(int scale = 2) {
        const engine::RgbaImage full = window.renderer().capture(
            world.run.drawFrame(), kStage, int(kStage.width) * scale, int(kStage.height) * scale);
        // At scale 2 the capture is 640 by 960 pixels and the crop 420 by 540. The crop has to
        // stay within the stage, as nothing here clips it: 55 + 210 = 265 of 320 across, 60 + 270
        // = 330 of 480 down.
        engine::RgbaImage crop{kWidth * scale, kHeight * scale, {}};
        crop.pixels.reserve(std::size_t(crop.width) * std::size_t(crop.height) * 4);
        for (int y = 0; y < crop.height; ++y) {
            // First byte of the wanted row, at four bytes a pixel. At scale 2, row 0 starts at
            // pixel 120 * 640 + 110 = 76910, which is byte 307640.
            const auto* row = &full.pixels[std::size_t((kTop * scale + y) * full.width + kLeft * scale) * 4];
            crop.pixels.insert(crop.pixels.end(), row, row + crop.width * 4);
        }
        return crop;
    }

    /// Writes the cells side by side, `columns` a row, when a folder for shots is given.
    static void contactSheet(const std::string& name, const std::vector<Cell>& cells, int columns) {
        const char* folder = std::getenv("ZIBU_SHOTS");
        // Without the folder a test still makes its checks and just writes nothing. The check for
        // no cells also guards cells[0] below.
        if (!folder || cells.empty())
            return;
        const int w = cells[0].pixels.width;
        const int h = cells[0].pixels.height;
        // Rounds up, so that a partly filled last row still gets its height: 20 cells in 5 columns
        // give 24 / 5 = 4 rows, 21 give 5.
        const int rows = (int(cells.size()) + columns - 1) / columns;
        // Filled with 255, opaque white, which is what unused places in the last row keep.
        engine::RgbaImage sheet{w * columns, h * rows,
                                std::vector<std::uint8_t>(std::size_t(w * columns * h * rows * 4), 255)};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Cells run left to right, then down: with 5 columns, cell 7 lands in column 7 % 5 = 2
            // and row 7 / 5 = 1.
            const int cx = int(i) % columns * w;
            const int cy = int(i) / columns * h;
            for (int y = 0; y < h; ++y)
                std::copy_n(&cells[i].pixels.pixels[std::size_t(y) * std::size_t(w) * 4], w * 4,
                            &sheet.pixels[std::size_t((cy + y) * sheet.width + cx) * 4]);
        }
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(sheet.savePng(std::filesystem::path(folder) / (name + ".png")));
        std::string legend;
        for (const Cell& cell : cells)
            legend += cell.label + "\n";
        // One label a line in the order of the cells, as the sheet itself carries no text. The
        // temporary stream closes the file at the end of the statement.
        std::ofstream(std::filesystem::path(folder) / (name + ".txt")) << legend;
    }

    /// The suit's colour in the middle of the belly, below the face.
    engine::Color suitColour(const engine::RgbaImage& crop, int scale = 2) {
        // The stage point (158, 270) moved into the crop: at scale 2 that is pixel (206, 420).
        // `scale` has to be the one the shot was taken at, or another spot is read.
        return crop.at((160 - 2 - kLeft) * scale, (300 - 30 - kTop) * scale);
    }
};

TEST_F(KidLookTest, EveryMoodAndPose) {
    struct State {
        const char* label;
        // In the order health, food, energy, happiness, social, as setNeeds takes them.
        std::array<int, 5> needs;
        std::function<void(KidLookTest&)> pose;
        // Time from the end of `pose` to the picture, so it picks the moment of the animation that
        // is seen. Waits inside `pose` come on top.
        int waitMs;
    };
    auto none = [](KidLookTest&) {};
    const std::array<int, 5> ok{60, 60, 60, 60, 60};
    const State states[] = {
        {"content", ok, none, 600},
        {"super happy", {90, 90, 90, 90, 90}, none, 600},
        {"sad", {60, 60, 60, 10, 60}, none, 600},
        {"tired", {60, 60, 10, 60, 60}, none, 600},
        {"sick", {10, 60, 60, 60, 60}, none, 1000},
        {"disregarded", {10, 10, 10, 10, 10}, none, 1000},
        {"mouth open", ok, [](KidLookTest& t) { t.controller.isAboutToEat(); }, 600},
        {"chewing", ok,
         [](KidLookTest& t) {
             t.controller.isAboutToEat();
             t.wait(400);
             t.controller.eat();
         },
         500},
        {"begging", {60, 10, 60, 60, 60}, [](KidLookTest& t) { t.kid().askForFood(); }, 700},
        {"refusing", ok, [](KidLookTest& t) { t.kid().showNotHungryAnimation(); }, 500},
        {"patted", ok, [](KidLookTest& t) { t.controller.startPatting(); }, 500},
        {"asleep", ok, [](KidLookTest& t) { t.controller.setSleeping(0, true); }, 600},
        {"scream", ok, [](KidLookTest& t) { t.kid().showScreamAnimation(); }, 600},
        {"fart jump", ok, [](KidLookTest& t) { t.kid().showAnimationFart(); }, 500},
        {"happy jump", ok, [](KidLookTest& t) { t.kid().showHappyJumpAnimation(); }, 250},
        {"closet", ok, [](KidLookTest& t) { t.kid().startShopping(); }, 400},
        {"I want this", ok,
         [](KidLookTest& t) {
             t.kid().startShopping();
             t.kid().setIWantThisFace();
         },
         800},
        {"bought", ok, [](KidLookTest& t) { t.kid().onBuySomething(); }, 400},
        {"victory", ok,
         [](KidLookTest& t) {
             // The loop has already shown a kid for the home, so that one is released and another
             // built for a minigame. The loop's own cleanView then releases the second.
             t.controller.cleanView();
             t.showKid(true);
             t.controller.showFinishMiniGameAnimation();
         },
         2500},
        {"dirty", ok, [](KidLookTest& t) { t.kid().dirtyGroup.alpha = 1; }, 300},
    };
    std::vector<Cell> cells;
    for (const State& state : states) {
        // The needs go in before the kid is built, so that it comes up in that mood and has 300 ms
        // to settle before the pose.
        data.userStats.needs = state.needs;
        showKid();
        wait(300);
        controller.actionCounter = 1'000'000;
        state.pose(*this);
        // Set once more because a pose can let time pass, as chewing does, or build another kid,
        // as victory does.
        controller.actionCounter = 1'000'000;
        wait(state.waitMs);
        cells.push_back({state.label, shot()});
        controller.cleanView();
    }
    contactSheet("kid-moods", cells, 5);
}

TEST_F(KidLookTest, EveryBodyColourTintsTheWholeSuit) {
    std::vector<Cell> cells;
    for (const ItemColor& colour : ColorList::itemColors) {
        const auto product =
            items().getProductPropertiesByDescription("clothes_bodycolor_" + std::string(colour.name));
        // Stops here when the catalog has no such product, as the next line reads through it.
        ASSERT_TRUE(product) << colour.name;
        data.productsEquiped[EquipSlot::BodyColor] = product->product_id;
        showKid();
        controller.actionCounter = 1'000'000;
        wait(300);
        const engine::RgbaImage picture = shot();
        // The near-white suit takes the colour as it is, shaded a little at most.
        const engine::Color suit = suitColour(picture);
        // Comparing red with green and blue with green leaves brightness out: a tint of (0.8, 0.4,
        // 0.6) shaded to nine tenths is (0.72, 0.36, 0.54), and red over green is 2 both times.
        // The floor of 0.01 keeps a colour without green from dividing by zero.
        EXPECT_NEAR(suit.r / std::max(suit.g, 0.01f), colour.tint.r / std::max(colour.tint.g, 0.01f), 0.35)
            << colour.name;
        EXPECT_NEAR(suit.b / std::max(suit.g, 0.01f), colour.tint.b / std::max(colour.tint.g, 0.01f), 0.35)
            << colour.name;
        cells.push_back({std::string(colour.name), picture});
        controller.cleanView();
    }
    contactSheet("kid-colours", cells, 6);
}

TEST_F(KidLookTest, EachGarmentStandingJumpingAndAsleep) {
    // One product of each drawing, in its first colour.
    std::map<std::string, std::vector<CatalogRow>> bySlot;
    std::set<std::string> drawings;
    for (const CatalogRow& row : items().getProductsCatalogByStore(StoreId::Clothes)) {
        if (!row.unique_part || row.unique_part == EquipSlot::BodyColor)
            continue;
        const std::string drawing = row.img_folder + "/" + row.img_file.value_or("");
        // insert reports true just the first time a folder and file pair turns up, so later rows
        // with the same drawing are passed over.
        if (drawings.insert(drawing).second)
            bySlot[std::string(slotName(*row.unique_part))].push_back(row);
    }
    EXPECT_EQ(bySlot.size(), 7u);
    for (const auto& [slot, products] : bySlot) {
        std::vector<Cell> cells;
        for (const CatalogRow& product : products) {
            // Empties all the slots, so that the garment of the round before is not worn along
            // with this one.
            data.productsEquiped = {};
            data.productsEquiped[*product.unique_part] = product.product_id;
            for (const char* pose : {"standing", "jumping", "asleep"}) {
                // A new kid for each pose, so that the jump before it can't carry over into the
                // sleeping picture.
                showKid();
                controller.actionCounter = 1'000'000;
                wait(300);
                if (std::string_view(pose) == "jumping") {
                    kid().showHappyJumpAnimation();
                    wait(250);
                } else if (std::string_view(pose) == "asleep") {
                    controller.setSleeping(0, true);
                    wait(600);
                }
                // Checked in the pose itself: the slot must hold exactly one garment while the kid
                // jumps or sleeps too. A failure leaves the test at once, and the fixture's
                // destructor releases the kid.
                ASSERT_EQ(kid().slotGroup(*product.unique_part)->numChildren(), 1) << product.description;
                cells.push_back({product.description + " " + pose, shot(1)});
                controller.cleanView();
            }
        }
        // Three poses a garment and six columns put two garments on each row.
        contactSheet("kid-clothes-" + slot, cells, 6);
    }
}

} // namespace
} // namespace game::kidtesting
