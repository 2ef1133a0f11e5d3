// Films the baby and the toddler in every mood and through every animation, drawn by the real renderer,
// into contact sheets for judging by eye. Runs when ZIBU_PET_SHOTS names a folder to write them to.
#include "StageViewFixture.h"
#include "desktop/Window.h"
#include "desktop/render/GlRenderer.h"

#include <cstdlib>
#include <functional>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// A base of its own because bases are built in the order they are listed: the window and renderer
// must exist before StageViewTest receives the renderer's textures, and must outlive it.
struct Filming {
    desktop::Window window{{.headless = true}};
    // Declared after the window it refers into, since members are initialised in order. The cast
    // throws if the window has another kind of renderer.
    desktop::GlRenderer& renderer = dynamic_cast<desktop::GlRenderer&>(window.renderer());
};

struct PetFilm : Filming, StageViewTest {
    // Without the environment variable `out` stays empty, which the test takes as the sign to
    // skip.
    PetFilm() : StageViewTest(&renderer.textures()) {
        const char* folder = std::getenv("ZIBU_PET_SHOTS");
        if (folder)
            out = folder;
        // A pale room with a floor, so that the outlines and the shadow read as they do at home.
        auto& wall = run.root().add<engine::Rectangle>(320, 480);
        wall.setPosition(160, 240);
        wall.setFillColor(0.96f, 0.91f, 0.84f);
        // Covers y from 390 to 510, so the pet, placed at y 400, stands just below the wall's
        // edge.
        auto& floor = run.root().add<engine::Rectangle>(320, 120);
        floor.setPosition(160, 450);
        floor.setFillColor(0.86f, 0.76f, 0.64f);
    }

    /// The pet's surroundings, `scale` pixels to the point.
    engine::RgbaImage frame(int scale, engine::Box area = {70, 140, 180, 290}) {
        // Draws the whole 320 by 480 stage and cuts the area out afterwards. The area must lie
        // within the stage, as nothing clamps it; the default spans x 70 to 250 and y 140 to 430.
        const engine::RgbaImage whole =
            renderer.capture(run.drawFrame(), {320, 480}, 320 * scale, 480 * scale);
        engine::RgbaImage cut{int(area.width) * scale, int(area.height) * scale, {}};
        for (int row = 0; row < cut.height; ++row) {
            // Byte offset of the row's first pixel, at four bytes a pixel. At scale 2 the default
            // area's row 0 starts at row 280, column 140 of a 640 wide image: (280 * 640 + 140) *
            // 4 = 717360.
            const int from = ((int(area.y) * scale + row) * whole.width + int(area.x) * scale) * 4;
            cut.pixels.insert(cut.pixels.end(), whole.pixels.begin() + from,
                              whole.pixels.begin() + from + cut.width * 4);
        }
        return cut;
    }
    // Lays the cells out row by row, left to right. There must be at least one cell, and all must
    // share the first one's size, which sets the stride of every copy.
    static engine::RgbaImage tile(const std::vector<engine::RgbaImage>& cells, int columns) {
        const int width = cells.front().width, height = cells.front().height;
        // Rounds up, so a part-filled last row still gets its place: 25 cells in 10 columns make
        // 34 / 10 = 3 rows.
        const int rows = (int(cells.size()) + columns - 1) / columns;
        // Filled with 255 throughout, which leaves unused places opaque white.
        engine::RgbaImage sheet{
            width * columns, height * rows,
            std::vector<std::uint8_t>(std::size_t(width * columns * height * rows * 4), 255)};
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (int row = 0; row < height; ++row) {
                // With 10 columns, cell 13 goes to column 3 of row 1.
                const int x = int(i) % columns * width, y = int(i) / columns * height + row;
                std::copy_n(cells[i].pixels.begin() + row * width * 4, width * 4,
                            sheet.pixels.begin() + (y * sheet.width + x) * 4);
            }
        return sheet;
    }
    void save(const engine::RgbaImage& image, const std::string& name) {
        std::filesystem::create_directories(out);
        // The assertion leaves only this function; a failed write is recorded and the filming goes
        // on with the next sheet.
        ASSERT_TRUE(image.savePng(out / (name + ".png")));
    }
    /// Frames every `step` from the moment `start` runs, for `length`.
    void strip(Stage stage, const std::string& name, const std::function<void(PlayerStageView&)>& start,
               engine::Duration length, engine::Duration step = 100ms, bool miniGame = false) {
        PlayerStageView& view = build(stage, miniGame);
        // A minigame's pet is not started through gameStarted, which belongs to the home.
        if (!miniGame)
            pet.gameStarted();
        pet.actionCounter = 1'000'000;
        wait(300ms);
        std::vector<engine::RgbaImage> cells;
        start(view);
        // Both ends are filmed, so 2400 ms in steps of 100 gives 25 frames. The first shows the
        // pet right after `start`, before time moves on.
        for (engine::Duration at{}; at <= length; at += step) {
            cells.push_back(frame(1));
            wait(step);
        }
        save(tile(cells, 10), std::string(stageName(stage)) + "-" + name);
        pet.cleanView();
    }

    std::filesystem::path out;
};

// `set` works on the running fixture, after the view is built and started, so it can change needs
// or call the controller.
struct Mood {
    std::string name;
    std::function<void(StageViewTest&)> set;
};

TEST_F(PetFilm, EveryMoodAndEveryAnimation) {
    if (out.empty())
        GTEST_SKIP() << "set ZIBU_PET_SHOTS to a folder to film the pet";
    const std::vector<Mood> moods = {
        {"plain", [](StageViewTest&) {}},
        {"super happy", [](StageViewTest& t) { t.setNeeds(95); }},
        {"sad", [](StageViewTest& t) { t.data.userStats[Need::Happiness] = 10; }},
        {"lonely", [](StageViewTest& t) { t.data.userStats[Need::Social] = 10; }},
        {"tired", [](StageViewTest& t) { t.data.userStats[Need::Energy] = 10; }},
        {"sick", [](StageViewTest& t) { t.data.userStats[Need::Health] = 10; }},
        {"sad and tired",
         [](StageViewTest& t) {
             t.data.userStats[Need::Happiness] = 10;
             t.data.userStats[Need::Energy] = 10;
         }},
        {"disregarded", [](StageViewTest& t) { t.setNeeds(10); }},
        {"dirty", [](StageViewTest& t) { t.pet.setDirty(); }},
        {"asleep", [](StageViewTest& t) { t.pet.setSleeping(0, true); }},
        {"patted", [](StageViewTest& t) { t.pet.startPatting(); }},
        {"open mouth", [](StageViewTest& t) { t.pet.isAboutToEat(); }},
    };
    for (Stage stage : {Stage::Toddler, Stage::Baby}) {
        std::vector<engine::RgbaImage> cells;
        for (const Mood& mood : moods) {
            setNeeds(60);
            // Built without the home's instant waking, whose idle move would spoil the picture.
            build(stage);
            pet.gameStarted();
            pet.actionCounter = 1'000'000;
            mood.set(*this);
            // The needs were changed directly in the data, so the face has to be told to look at
            // them again.
            pet.stageView()->updateFace();
            wait(900ms);
            cells.push_back(frame(2));
            // Undoes what setNeeds does not reach: the patting, the sleep and the dirt. Dirt is
            // cleared both in memory and in the stats table, so the next mood does not inherit it.
            pet.endPatting();
            pet.cleanView();
            pet.isSleeping = false;
            data.userStats.dirty = false;
            database->updateValues({.table = "stats", .columns = {"dirty"}, .values = {0}});
        }
        // Twelve moods in six columns make two rows of cells, each 360 by 580 pixels at scale 2.
        save(tile(cells, 6), std::string(stageName(stage)) + "-moods");
    }

    setNeeds(60);
    for (Stage stage : {Stage::Baby, Stage::Toddler}) {
        strip(
            stage, "meal",
            [this](PlayerStageView&) {
                pet.isAboutToEat();
                // The mouth opens at once and the food arrives 400 ms later, at the fifth frame.
                pet.stageView()->after(400ms, [this] { pet.eat(); });
            },
            2400ms);
        strip(
            stage, "refusal", [this](PlayerStageView&) { pet.showNotHungryAnimation(); }, 1800ms);
        strip(
            stage, "fart", [](PlayerStageView& view) { view.showAnimationFart(); }, 1900ms);
        strip(
            stage, "jump", [](PlayerStageView& view) { view.showJumpAnimation(false); }, 1500ms);
        // Filmed at half the usual step, 29 frames, to catch the quick turn.
        strip(
            stage, "flip", [](PlayerStageView& view) { view.showJumpAnimation(true); }, 1400ms, 50ms);
        strip(
            stage, "sleep", [this](PlayerStageView&) { pet.setSleeping(0, false); }, 2900ms);
        strip(
            stage, "pat",
            [this](PlayerStageView&) {
                pet.startPatting();
                // Lets go at 900 ms, leaving the last 500 ms to show the pet after the patting.
                pet.stageView()->after(900ms, [this] { pet.endPatting(); });
            },
            1400ms);
    }
    // Begging is not part of the common stage view, so each stage casts to its own class.
    strip(
        Stage::Baby, "beg", [](PlayerStageView& view) { dynamic_cast<PlayerBabyView&>(view).askForFood(); },
        1900ms);
    strip(
        Stage::Toddler, "beg",
        [](PlayerStageView& view) { dynamic_cast<PlayerToddlerView&>(view).askForFood(); }, 1900ms);
    strip(
        Stage::Baby, "roll",
        [](PlayerStageView& view) {
            dynamic_cast<PlayerBabyView&>(view).showRollOverAnimationToPositionWithRotation(1, 360);
        },
        1000ms);
    strip(
        Stage::Toddler, "win", [](PlayerStageView& view) { view.showGameOverAnimation(); }, 1400ms, 100ms,
        true);
}

} // namespace
} // namespace game::testing
