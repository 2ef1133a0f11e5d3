#include "game/minigames/game2/Game2Levels.h"

namespace game::game2 {
namespace {

// A row is written as what it is: `bubble(70, 20, "yellow", 1)` is a yellow bubble of combo group 1.
LevelRow bubble(float x, float y, const char* colour, std::optional<int> group = std::nullopt) {
    return {.x = x, .y = y, .kind = "bubble", .color = colour, .group = group};
}
LevelRow coin(float x, float y) {
    return {.x = x, .y = y, .kind = "coin"};
}
LevelRow bomb(float x, float y) {
    return {.x = x, .y = y, .kind = "bomb"};
}
LevelRow fish(float x, float y) {
    return {.x = x, .y = y, .kind = "fish"};
}
/// A shield pickup or a diamond, even chance.
LevelRow special(float x, float y) {
    return {.x = x, .y = y, .kind = LevelRunner::kSpecial};
}
/// Pieces waiting beyond the surface (x +240) or the sea bed (x -240) until `group` is cleared; each then
/// slides across to its own x.
LevelRow afterGroup(float x, int group, std::vector<LevelRow> hidden) {
    return {.x = x, .y = 0, .kind = LevelRunner::kAfterGroup, .group = group, .hidden = std::move(hidden)};
}

constexpr float kAboveSurface = 240;
constexpr float kBelowSeaBed = -240;

Level firstOpener() {
    return {bubble(70, 20, "yellow", 1),
            bubble(90, 60, "yellow", 1),
            bubble(30, 0, "yellow", 1),
            bubble(40, 40, "yellow", 1),
            bubble(60, 80, "yellow", 1),
            afterGroup(kBelowSeaBed, 1, {special(-50, 310)}),
            coin(-70, 100),
            coin(-70, 140),
            bomb(80, 200),
            bubble(-30, 240, "red"),
            bubble(-70, 250, "red"),
            bubble(-110, 290, "red"),
            bubble(-110, 330, "red"),
            bubble(-70, 370, "red"),
            bubble(-30, 380, "red"),
            bubble(110, 470, "green"),
            bubble(110, 430, "green"),
            bubble(110, 390, "green"),
            coin(-70, 450),
            coin(-30, 450)};
}

Level secondOpener() {
    return {bubble(70, 20, "purple"),
            bubble(70, 60, "purple"),
            bubble(70, 100, "purple"),
            bubble(110, 20, "purple"),
            bubble(110, 100, "purple"),
            coin(110, 60),
            bubble(-70, 80, "blue"),
            bubble(-70, 120, "blue"),
            bubble(-70, 160, "blue"),
            bubble(-110, 80, "blue"),
            bubble(-110, 160, "blue"),
            coin(-110, 120),
            fish(40, 180),
            coin(110, 190),
            coin(110, 230),
            bubble(60, 290, "green", 1),
            bubble(60, 330, "green", 1),
            bubble(20, 310, "green", 1),
            bubble(-20, 310, "green", 1),
            bubble(-60, 290, "green", 1),
            bubble(-60, 330, "green", 1),
            afterGroup(kAboveSurface, 1, {coin(-10, 400), coin(30, 410), coin(70, 430), coin(110, 460)}),
            bomb(-80, 420),
            bubble(60, 480, "red"),
            bubble(20, 480, "red"),
            bubble(-20, 480, "red")};
}

// A straight run of coins down the middle, between two fences of bubbles: coins without a single pop.
Level coinCorridor() {
    Level level;
    for (int i = 0; i < 10; ++i)
        level.push_back(coin(0, 20 + 44 * float(i)));
    for (int i = 0; i < 6; ++i) {
        level.push_back(bubble(105, 40 + 80 * float(i), "blue"));
        level.push_back(bubble(-105, 40 + 80 * float(i), "red"));
    }
    return level;
}

// A shield first, then a school of fish in the middle; high above them there is room to slip by.
Level fishSchool() {
    return {special(10, 60),
            fish(40, 180),
            fish(-20, 240),
            fish(20, 300),
            coin(110, 150),
            coin(110, 190),
            coin(110, 230),
            bubble(-60, 360, "purple", 1),
            bubble(-100, 380, "purple", 1),
            bubble(-60, 400, "purple", 1),
            bubble(-100, 420, "purple", 1),
            afterGroup(kBelowSeaBed, 1, {coin(-80, 470), coin(-40, 470)}),
            bubble(60, 400, "yellow"),
            bubble(60, 440, "yellow"),
            bubble(60, 480, "yellow")};
}

// A shield low down and three bombs after it; the bubbles along the top keep clear of them.
Level bombField() {
    Level level{special(-80, 0), bomb(-80, 120), bomb(-20, 210), bomb(-90, 290)};
    for (int i = 0; i < 8; ++i)
        level.push_back(bubble(85, 40 + 55 * float(i), "yellow"));
    level.push_back(coin(-100, 400));
    level.push_back(coin(-60, 420));
    level.push_back(coin(-20, 440));
    return level;
}

// Five columns of bubbles, one a colour, and a single bomb in the purple one: a field to mow, no coins.
Level bubbleField() {
    Level level;
    const char* colours[] = {"blue", "red", "green", "purple", "yellow"};
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 8; ++row) {
            const float x = -100 + 50 * float(column);
            const float y = 10 + 60 * float(row);
            if (column == 3 && row == 4)
                level.push_back(bomb(x, y));
            else
                level.push_back(
                    bubble(x, y, colours[column], column == 2 ? std::optional<int>(1) : std::nullopt));
        }
    level.push_back(afterGroup(kAboveSurface, 1, {special(0, 470)}));
    return level;
}

// Two bombs guard a middle lane of coins; a ring of red bubbles hides a prize behind it.
Level diamondGate() {
    return {special(0, 40),
            coin(0, 150),
            coin(0, 190),
            coin(0, 230),
            bomb(100, 200),
            bomb(-100, 200),
            bubble(60, 320, "red", 1),
            bubble(20, 340, "red", 1),
            bubble(-20, 340, "red", 1),
            bubble(-60, 320, "red", 1),
            afterGroup(kAboveSurface, 1, {special(0, 450)}),
            bubble(-100, 420, "blue"),
            bubble(-100, 460, "blue"),
            bubble(100, 420, "green"),
            bubble(100, 460, "green")};
}

// Fish high, then low twice: a narrow lane just under the middle runs past all three.
Level fishParade() {
    return {fish(110, 80),
            fish(-80, 240),
            fish(-80, 400),
            coin(-20, 140),
            coin(-20, 340),
            bubble(-110, 60, "green"),
            bubble(-110, 100, "green"),
            bubble(60, 240, "blue"),
            bubble(100, 240, "blue"),
            bubble(-110, 420, "purple"),
            bubble(-110, 460, "purple")};
}

// Coins in two long lines, bubbles only at the ends: a level for the coin challenges.
Level coinRain() {
    Level level;
    for (int i = 0; i < 6; ++i) {
        level.push_back(coin(70, 40 + 60 * float(i)));
        level.push_back(coin(-70, 70 + 60 * float(i)));
    }
    level.push_back(bubble(0, 0, "yellow"));
    level.push_back(bubble(0, 460, "yellow"));
    level.push_back(bomb(0, 230));
    return level;
}

// A shield at the top, then a bomb and a fish that the shield can take; the sea bed stays open.
Level shieldRun() {
    return {special(100, 0),
            bomb(100, 140),
            bomb(40, 230),
            fish(100, 320),
            bubble(-100, 60, "blue"),
            bubble(-100, 100, "blue"),
            bubble(-100, 140, "blue"),
            coin(-100, 220),
            coin(-100, 260),
            bubble(-60, 380, "red"),
            bubble(-100, 400, "red"),
            bubble(-60, 420, "red"),
            bubble(-100, 440, "red")};
}

// Three small groups, each with something hidden behind it.
Level comboParty() {
    return {bubble(80, 0, "blue", 1),
            bubble(110, 30, "blue", 1),
            bubble(80, 60, "blue", 1),
            afterGroup(kAboveSurface, 1, {coin(90, 140), coin(90, 180)}),
            bubble(-20, 150, "red", 2),
            bubble(20, 170, "red", 2),
            bubble(-20, 190, "red", 2),
            bubble(20, 210, "red", 2),
            afterGroup(kBelowSeaBed, 2, {coin(0, 280), coin(0, 320)}),
            bubble(-90, 300, "purple", 3),
            bubble(-60, 330, "purple", 3),
            bubble(-90, 360, "purple", 3),
            afterGroup(kBelowSeaBed, 3, {special(-70, 450)}),
            fish(100, 300),
            bubble(60, 440, "green"),
            bubble(100, 470, "green")};
}

// A bomb above and a bomb below with a gap in the middle, bubbles threaded through it.
Level narrowGap() {
    return {bomb(100, 240),
            bomb(-100, 240),
            bubble(0, 100, "green"),
            bubble(0, 140, "green"),
            bubble(0, 180, "green"),
            bubble(0, 220, "green"),
            bubble(0, 260, "purple"),
            bubble(0, 300, "purple"),
            bubble(0, 340, "purple"),
            bubble(0, 380, "purple"),
            coin(60, 20),
            coin(20, 20),
            coin(-20, 20),
            coin(-60, 20),
            coin(0, 460)};
}

// Bubbles fill the lower half and coins the upper: pop without taking, or take without popping.
Level twoHalves() {
    Level level;
    const char* colours[] = {"red", "yellow", "blue"};
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 3; ++column)
            level.push_back(bubble(-110 + 40 * float(column), 20 + 70 * float(row), colours[column]));
    for (int i = 0; i < 6; ++i)
        level.push_back(coin(90, 40 + 80 * float(i)));
    level.push_back(fish(60, 260));
    return level;
}

// A green ring that hides a prize and coins on both sides, around a fish.
Level hiddenTreasure() {
    return {bubble(40, 100, "green", 1),
            bubble(70, 130, "green", 1),
            bubble(40, 160, "green", 1),
            bubble(10, 130, "green", 1),
            fish(-60, 130),
            afterGroup(kAboveSurface, 1, {coin(40, 300), coin(80, 320)}),
            afterGroup(kBelowSeaBed, 1, {special(-40, 360)}),
            bubble(-100, 20, "yellow"),
            bubble(-100, 60, "yellow"),
            bomb(90, 420),
            coin(-60, 430),
            coin(-20, 450),
            bubble(100, 260, "blue"),
            bubble(100, 220, "blue")};
}

// A shield low down, then three fish coming one after the other along the sea bed: take the shield and
// burst them, or keep high above them with the coins.
Level fishTrain() {
    Level level{special(-60, 40), fish(-40, 160), fish(-60, 225), fish(-20, 290)};
    for (int i = 0; i < 7; ++i)
        level.push_back(bubble(110, 60 + 60 * float(i), "green"));
    for (int i = 0; i < 5; ++i)
        level.push_back(coin(65, 100 + 55 * float(i)));
    level.push_back(bubble(70, 420, "blue"));
    level.push_back(bubble(70, 460, "blue"));
    return level;
}

// A shield up high and a string of mines behind it; the sea bed is a lane of purple bubbles.
Level mineTrain() {
    Level level{special(60, 40), bomb(60, 150), bomb(20, 220), bomb(70, 285)};
    for (int i = 0; i < 8; ++i)
        level.push_back(bubble(-105, 30 + 60 * float(i), "purple"));
    level.push_back(bubble(-65, 390, "red"));
    level.push_back(bubble(-65, 440, "red"));
    return level;
}

} // namespace

std::vector<Level> game2Levels() {
    return {firstOpener(), secondOpener(),   coinCorridor(), fishSchool(), bombField(),  bubbleField(),
            diamondGate(), fishParade(),     coinRain(),     shieldRun(),  comboParty(), narrowGap(),
            twoHalves(),   hiddenTreasure(), fishTrain(),    mineTrain()};
}

} // namespace game::game2
