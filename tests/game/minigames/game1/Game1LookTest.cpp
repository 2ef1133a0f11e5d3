// What minigame 1 looks like on the three screen shapes and in the three languages: waiting for the tap,
// in the middle of a run, paused, and at its end. Set ZIBU_LOOK_DIR to keep the pictures.
#include "game/minigames/game1/Game1Fixture.h"

#include <filesystem>

namespace game::testing {
namespace {

using namespace game1;

// Pictures minigame 1 in three ways: a whole visit per screen, a still field with the bodies
// outlined, and the effects of knocks. The first follows the ball with a held finger, pauses, then
// lets the ball drop until the end shows. The other two pause the field and place pieces by hand,
// so that nothing depends on what the levels bring. Beyond each picture's existence, little is
// asserted; the rest is for the eye.
TEST_F(Game1Test, TheFieldTheBarAndTheEndOnEveryScreen) {
    const auto folder = lookFolder();
    struct Case {
        const char* language;
        engine::ScreenShape screen;
        const char* name;
    };
    // Each language is paired with one screen shape, so three visits cover all six values without
    // running the nine combinations.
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
        // 480 steps of 17 ms, a little over eight seconds of play.
        for (int i = 0; i < 60 * 8; ++i) {
            // The finger's 240 is the field's y of 0, so a ball at y -40 puts the finger at 200.
            // With no ball in the group, the finger stays where it was.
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
        // The second call lets the run go on.
        bar().pauseGame();
        // Left alone, the ball is soon lost.
        for (int i = 0; i < 600 && !endShown(); ++i)
            waitMs(100);
        // The loop above gives up after 600 waits of 100 ms, a minute of virtual time, and this
        // tells a timeout from a real end.
        ASSERT_TRUE(endShown());
        waitMs(4500);
        shot("end");
        journey.reset();
    }
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

/// Outlines every body on the field over its picture, for the eye to compare.
void outlineBodies(Game1Scene& field) {
    // The outlines go into a group added last to the game group, so they are drawn over the pieces
    // and share their coordinates.
    auto& layer = field.gameGroup().add<engine::Group>();
    const auto outline = [&layer](engine::Painted& shape, const engine::Node& over) {
        shape.setPosition(over.x, over.y);
        shape.setFillColor(1, 0, 1, 0.15f);
        shape.stroke = engine::Color::rgb(1, 0, 1);
        shape.strokeWidth = 1;
        (void)layer;
    };
    struct Body {
        const char* kind;
        float radius; // 0 for a box
        float side;
    };
    // Sizes are written out here rather than read from the pieces, so a body changed elsewhere
    // needs its row changed too, or the outlines mislead.
    const std::vector<Body> bodies{{"smallBrick", 0, 32}, {"bigBrick", 0, 50}, {"bird", 22, 0},
                                   {"coin", 12, 0},       {"diamond", 0, 60},  {"powerup", 0, 60}};
    auto& objects = field.runner().objectGroup();
    for (int i = 0; i < objects.numChildren(); ++i) {
        auto& object = objects.child(i);
        for (const auto& body : bodies)
            if (object.name == body.kind) {
                if (body.radius > 0)
                    outline(layer.add<engine::Circle>(body.radius), object);
                else
                    outline(layer.add<engine::Rectangle>(body.side, body.side), object);
            }
    }
    for (int i = 0; i < field.ballCount(); ++i)
        outline(layer.add<engine::Circle>(Game1Scene::kBallRadius), field.ballGroup().child(i));
    // The float: its flat base and its raised middle.
    auto& base = layer.add<engine::Rectangle>(14.f, 80.f);
    outline(base, field.floatGroup());
    // The two offsets set the parts side by side: around the float's x the base, 14 wide, spans
    // -12 to 2 and the middle, 8 wide, spans 2 to 10.
    base.x -= 5;
    auto& middle = layer.add<engine::Rectangle>(8.f, 20.f);
    outline(middle, field.floatGroup());
    middle.x += 6;
}

TEST_F(Game1Test, ThePicturesMatchTheirBodies) {
    const auto folder = lookFolder();
    auto& field = enterGame();
    tapToPlay();
    // Every kind on the field at once, still.
    waitMs(1000);
    field.pauseGame();
    // Positions as wanted on the field. Rows are asked for at 284 less in y, so the small brick at
    // -150 is passed as -434.
    const std::vector<std::pair<const char*, engine::Point>> placed{
        {"smallBrick", {100, -150}}, {"bigBrick", {40, -150}}, {"bird", {100, -60}},
        {"coin", {40, -60}},         {"diamond", {100, 40}},   {"powerup", {30, 40}}};
    for (const auto& [kind, at] : placed)
        field.runner().createObjectFromRow({.x = at.x,
                                            .y = at.y - 284,
                                            .kind = kind,
                                            .color = std::string(kind) == "smallBrick" ? "green" : ""});
    outlineBodies(field);
    const auto file = folder / "game1-bodies.png";
    journey->play(fmt::format("shot {}", file.string()));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Game1Test, TheEffectsOfAKnock) {
    const auto folder = lookFolder();
    auto& field = enterGame();
    tapToPlay();
    waitMs(1000);
    field.pauseGame();
    auto& runner = field.runner();
    // Counts a grouped piece into the current level's tally, as a level's own row would be, then
    // creates it at the wanted place and hands it back to be knocked.
    const auto knock = [&runner](LevelRow row) {
        if (row.group)
            ++runner.levelGroups[runner.levelCount][*row.group];
        row.y -= 284;
        auto* object = dynamic_cast<Game1Object*>(runner.createObjectFromRow(row));
        EXPECT_NE(object, nullptr) << row.kind;
        return object;
    };
    knock({.x = 100, .y = -60, .kind = "bird"})->onHit();
    // The only brick counted in group 9, so popping it clears the group and the combo shows as
    // well.
    knock({.x = 40, .y = -150, .kind = "smallBrick", .color = "purple", .group = 9})->onHit();
    knock({.x = 60, .y = 60, .kind = "diamond"})->onHit();
    // One knock of the three it takes to break, so the picture has the brick damaged but still
    // standing.
    auto* big = knock({.x = 100, .y = 150, .kind = "bigBrick"});
    big->onHit();
    field.onShitHit();
    // Short enough to catch the effects under way; a diamond's coins, for one, have not been paid
    // even after 300 ms.
    waitMs(150);
    const auto file = folder / "game1-knocks.png";
    journey->play(fmt::format("shot {}", file.string()));
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace
} // namespace game::testing
