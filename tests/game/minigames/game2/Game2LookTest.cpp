// What the sea's things look like against their bodies: one of each kind laid out before the submarine,
// with each body's outline drawn over it. Set ZIBU_LOOK_DIR to keep the picture.
#include "engine/display/Shapes.h"
#include "game/minigames/game2/Game2Fixture.h"
#include "game/minigames/game2/SeaHazards.h"
#include "game/minigames/game2/Submarine.h"
#include "game/pet/PlayerController.h"

#include <filesystem>

namespace game::testing {
namespace {

using namespace game2;

// Adds the outline as a child, so it follows the object wherever it is placed. A square gets sides
// of twice the radius, so 16 draws a box of 32.
void outline(engine::Group& object, float radius, bool square) {
    auto& ring = square ? static_cast<engine::Painted&>(object.add<engine::Rectangle>(2 * radius, 2 * radius))
                        : static_cast<engine::Painted&>(object.add<engine::Circle>(radius));
    // With no fill, the art underneath stays visible for comparison.
    ring.fillAlpha = 0;
    ring.stroke = engine::Color::rgb(1, 0, 1);
    ring.strokeWidth = 1;
}

// The comparison itself is made by eye. The test asserts only that the pieces could be laid out
// and that both pictures were written.
TEST_F(Game2Test, EveryThingIsDrawnAsBigAsItsBody) {
    const auto folder = lookFolder();
    auto& field = enterGame();
    tapToPlay();
    // Clears what the level brought in, so the picture holds just the pieces laid out below.
    field.runner().clean();
    hold();
    waitMs(700);
    letGo();
    struct Laid {
        const char* kind;
        const char* colour;
        float x, y, radius;
        bool square;
    };
    // Bomb and fish take their radius from their classes, so their outlines follow a change there.
    // The other radii are written out and have to be kept in step with the bodies by hand.
    const std::vector<Laid> laid{{"bubble", "blue", 90, -60, 16, true},
                                 {"bubble", "red", 90, -20, 16, true},
                                 {"coin", "", 90, 30, 12, false},
                                 {"diamond", "", 70, 110, 30, true},
                                 {"powerup", "", 70, 190, 30, true},
                                 {"bomb", "", -70, 0, SeaBomb::kRadius, false},
                                 {"fish", "", -70, 110, SeaFish::kRadius, false}};
    for (const auto& thing : laid) {
        auto* object = field.runner().getFreeObject(thing.kind, thing.colour);
        ASSERT_TRUE(object) << thing.kind;
        // The runner's row offset is taken off because placing a piece adds it: with an offset of
        // 300, a bubble meant for -60 is passed as -360.
        object->activateAndSetInPosition(thing.x, thing.y - field.runner().rules().rowOffset);
        // Stopped and with its body switched off, the piece stays where it was laid until the
        // picture is taken.
        object->body.setLinearVelocity(0, 0);
        object->body.setActive(false);
        outline(*object, thing.radius, thing.square);
    }
    field.createRocket();
    auto& rocket = *inPlay("rocket").front();
    rocket.setPosition(-60, 200);
    rocket.body.setActive(false);
    outline(rocket, SeaRocket::kRadius, false);
    outline(submarine(), Submarine::kRadius, false);
    waitMs(300);
    journey->play(fmt::format("shot {}/game2-bodies.png", folder.string()));
    EXPECT_TRUE(std::filesystem::exists(folder / "game2-bodies.png"));

    // The effects: the shield's halo, a bubble and a bomb bursting, the crash's cracked glass.
    submarine().activateShield();
    // Only bubbles come in colours. The second letter picks them out: 'u' in bubble, against 'o'
    // in bomb and 'i' in fish.
    for (const char* kind : {"bomb", "bubble", "fish"})
        if (auto* object =
                dynamic_cast<SeaObject*>(field.runner().getFreeObject(kind, kind[1] == 'u' ? "green" : ""))) {
            object->activateAndSetInPosition(submarine().x + 20,
                                             submarine().y + 120 - field.runner().rules().rowOffset);
            object->body.setLinearVelocity(0, 0);
            object->onScreen();
            object->onHit();
        }
    field.createRocket();
    // A short wait, so that the bursts are caught while they are still playing.
    waitMs(150);
    // The cracked glass is switched on by hand, so no crash has to end the run first.
    submarine().glass().isVisible = true;
    journey->play(fmt::format("shot {}/game2-effects.png", folder.string()));
    EXPECT_TRUE(std::filesystem::exists(folder / "game2-effects.png"));
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

TEST_F(Game2Test, EachStageOfThePetSitsInTheDome) {
    const auto folder = lookFolder();
    enterGame({.level = 5, .toddlerSaw = true});
    tapToPlay();
    hold();
    waitMs(900);
    letGo();
    // The first entry names std::pair and so sets the element type for the other two.
    for (const auto& [name, stage] :
         {std::pair{"baby", Stage::Baby}, {"toddler", Stage::Toddler}, {"kid", Stage::Kid}}) {
        // Swaps the pet's view inside the same submarine, so one visit serves all three stages and
        // their three pictures.
        submarine().buildView(all().get<PlayerController>().createView(true, stage), stage);
        waitMs(50);
        journey->play(fmt::format("shot {}/game2-{}.png", folder.string(), name));
        EXPECT_TRUE(std::filesystem::exists(folder / fmt::format("game2-{}.png", name)));
    }
}

} // namespace
} // namespace game::testing
