#include "game/minigames/game3/Game3Levels.h"

namespace game::game3 {
namespace {

// Bricks in a line stand 35 apart (32 with a gap of 3), 40 in a ring around a coin.

LevelRow brick(float x, float y, const char* colour, int group) {
    return {.x = x, .y = y, .kind = "smallBrick", .color = colour, .group = group};
}
LevelRow solid(float x, float y) {
    return {.x = x, .y = y, .kind = "solidBrick"};
}
LevelRow stone(float x, float y) {
    return {.x = x, .y = y, .kind = "bigBrick"};
}
LevelRow dragon(float x, float y) {
    return {.x = x, .y = y, .kind = "bigEnemy"};
}
LevelRow fly(float x, float y) {
    return {.x = x, .y = y, .kind = "smallEnemy"};
}
LevelRow coin(float x, float y) {
    return {.x = x, .y = y, .kind = "coin"};
}
/// A power-up or a diamond, with even chance.
LevelRow special(float x, float y) {
    return {.x = x, .y = y, .kind = "special"};
}

// Two rings of bricks around coins, a fence, a stone in a nook, a dragon and two flies, then a stair.
Level ringsAndFence() {
    return {brick(100, 90, "blue", 1),
            brick(60, 50, "blue", 1),
            brick(20, 90, "blue", 1),
            brick(60, 130, "blue", 1),
            coin(60, 90),
            brick(-100, 90, "purple", 2),
            brick(-60, 50, "purple", 2),
            brick(-20, 90, "purple", 2),
            brick(-60, 130, "purple", 2),
            coin(-60, 90),
            solid(140, 200),
            solid(35, 200),
            solid(0, 200),
            solid(-35, 200),
            solid(-140, 200),
            stone(-110, 450),
            solid(-40, 430),
            solid(-40, 470),
            dragon(140, 450),
            fly(-130, 510),
            fly(-90, 510),
            brick(-90, 590, "green", 3),
            brick(-55, 590, "green", 3),
            brick(-90, 625, "green", 3),
            brick(-55, 625, "green", 3),
            brick(-20, 625, "green", 3),
            brick(15, 625, "green", 3),
            coin(55, 625)};
}

// A corner of metal with coloured bricks in it, a column of red, a stone and a snake of blue.
Level metalCorner() {
    return {solid(-10, 60),
            solid(-10, 95),
            solid(-10, 130),
            solid(-10, 165),
            solid(-10, 200),
            solid(25, 200),
            solid(60, 200),
            solid(95, 200),
            solid(130, 200),
            brick(25, 60, "green", 1),
            brick(60, 60, "green", 1),
            brick(95, 60, "green", 1),
            brick(130, 60, "green", 1),
            brick(25, 95, "yellow", 2),
            brick(60, 95, "yellow", 2),
            brick(95, 95, "yellow", 2),
            brick(130, 95, "yellow", 2),
            coin(120, 150),
            coin(40, 150),
            coin(80, 150),
            brick(-80, 150, "red", 3),
            brick(-80, 185, "red", 3),
            brick(-80, 220, "red", 3),
            coin(-80, 255),
            stone(90, 380),
            brick(-50, 310, "blue", 4),
            brick(-50, 345, "blue", 4),
            brick(-15, 345, "blue", 4),
            brick(-15, 380, "blue", 4),
            brick(20, 380, "blue", 4),
            brick(20, 415, "blue", 4),
            dragon(20, 540),
            fly(80, 580),
            coin(100, 625),
            coin(60, 625)};
}

// Two short walls, high then low, with a square of bricks beside each and coins through the middle.
Level zigzag() {
    return {solid(140, 150),
            solid(105, 150),
            solid(70, 150),
            brick(-40, 130, "red", 1),
            brick(-75, 130, "red", 1),
            brick(-40, 165, "red", 1),
            brick(-75, 165, "red", 1),
            coin(0, 250),
            coin(0, 290),
            coin(0, 330),
            solid(-140, 400),
            solid(-105, 400),
            solid(-70, 400),
            brick(60, 380, "yellow", 2),
            brick(95, 380, "yellow", 2),
            brick(60, 415, "yellow", 2),
            brick(95, 415, "yellow", 2),
            special(0, 470),
            fly(100, 520),
            fly(-100, 560),
            dragon(0, 610)};
}

// Five colours in turn, high and low, a coin between each, and a stone by two metal bricks at the end.
Level rainbow() {
    Level rows;
    const char* colours[] = {"blue", "green", "purple", "yellow", "red"};
    for (int i = 0; i < 5; ++i) {
        const float side = i % 2 == 0 ? 1.f : -1.f;
        const float y = 80 + 100 * float(i);
        for (int j = 0; j < 4; ++j)
            rows.push_back(brick(side * (140 - 35 * float(j)), y, colours[i], i + 1));
        rows.push_back(coin(-side * 80, y + 50));
    }
    rows.push_back(fly(0, 560));
    rows.push_back(stone(-100, 600));
    rows.push_back(solid(60, 600));
    rows.push_back(solid(95, 600));
    return rows;
}

// Two dragons on either side of a metal fence whose only gap is stopped with purple bricks.
Level dragonsDen() {
    return {brick(-100, 150, "green", 2),
            brick(-60, 110, "green", 2),
            brick(-20, 150, "green", 2),
            brick(-60, 190, "green", 2),
            coin(-60, 150),
            dragon(120, 200),
            solid(140, 350),
            solid(105, 350),
            solid(70, 350),
            brick(18, 350, "purple", 1),
            brick(-17, 350, "purple", 1),
            solid(-70, 350),
            solid(-105, 350),
            solid(-140, 350),
            fly(100, 420),
            brick(-140, 470, "blue", 3),
            brick(-105, 470, "blue", 3),
            brick(-70, 470, "blue", 3),
            brick(-35, 470, "blue", 3),
            dragon(60, 520),
            special(-120, 560),
            coin(0, 600),
            coin(-40, 600),
            coin(-80, 600)};
}

// A winding river of coins between two squares of bricks, and a stone to finish.
Level coinRiver() {
    return {coin(0, 60),
            coin(40, 110),
            coin(60, 160),
            brick(-120, 150, "red", 2),
            brick(-85, 150, "red", 2),
            brick(-120, 185, "red", 2),
            brick(-85, 185, "red", 2),
            solid(140, 200),
            solid(140, 235),
            coin(40, 210),
            coin(0, 260),
            coin(-40, 310),
            coin(-60, 360),
            solid(-140, 400),
            solid(-140, 435),
            brick(120, 420, "yellow", 1),
            brick(85, 420, "yellow", 1),
            brick(120, 455, "yellow", 1),
            brick(85, 455, "yellow", 1),
            coin(-40, 410),
            coin(0, 460),
            fly(100, 560),
            stone(0, 600),
            fly(-100, 620)};
}

// A stone held between two metal walls, open towards the ship, with coins behind it.
Level fortress() {
    return {brick(35, 120, "purple", 1),
            brick(0, 120, "purple", 1),
            brick(-35, 120, "purple", 1),
            solid(70, 270),
            solid(70, 300),
            solid(70, 330),
            solid(-70, 270),
            solid(-70, 300),
            solid(-70, 330),
            stone(0, 300),
            coin(0, 420),
            coin(0, 460),
            coin(0, 500),
            brick(140, 500, "blue", 2),
            brick(105, 500, "blue", 2),
            brick(-140, 500, "green", 3),
            brick(-105, 500, "green", 3),
            dragon(130, 600),
            fly(-120, 620)};
}

// Rows of bricks in a chequer, a gem behind a broken fence, and more chequer after it.
Level chequer() {
    return {brick(-70, 80, "red", 1),
            brick(0, 80, "red", 1),
            brick(70, 80, "red", 1),
            brick(-35, 115, "blue", 2),
            brick(35, 115, "blue", 2),
            brick(-70, 150, "yellow", 3),
            brick(0, 150, "yellow", 3),
            brick(70, 150, "yellow", 3),
            solid(-140, 300),
            solid(-105, 300),
            special(0, 300),
            solid(105, 300),
            solid(140, 300),
            brick(-105, 450, "green", 4),
            brick(-70, 450, "green", 4),
            brick(-35, 450, "green", 4),
            brick(35, 485, "purple", 5),
            brick(70, 485, "purple", 5),
            brick(105, 485, "purple", 5),
            coin(-120, 560),
            coin(0, 560),
            coin(120, 560),
            fly(0, 620)};
}

// Flies and dragons about a little metal bar, with towers of bricks and a stone at the end.
Level swarm() {
    return {brick(-140, 80, "blue", 1),
            brick(-105, 80, "blue", 1),
            brick(-140, 115, "blue", 1),
            brick(-105, 115, "blue", 1),
            fly(100, 150),
            coin(100, 200),
            fly(-100, 250),
            coin(-100, 300),
            brick(140, 330, "yellow", 2),
            brick(105, 330, "yellow", 2),
            brick(140, 365, "yellow", 2),
            brick(105, 365, "yellow", 2),
            coin(0, 400),
            coin(0, 440),
            dragon(-130, 450),
            solid(-35, 520),
            solid(0, 520),
            solid(35, 520),
            dragon(130, 560),
            stone(0, 620)};
}

// An arrow of red bricks with a green shaft, then a fence with a stone in its gap.
Level arrow() {
    return {brick(0, 60, "red", 1),
            brick(35, 95, "red", 1),
            brick(-35, 95, "red", 1),
            brick(70, 130, "red", 1),
            brick(-70, 130, "red", 1),
            brick(105, 165, "red", 1),
            brick(-105, 165, "red", 1),
            brick(0, 130, "green", 2),
            brick(0, 165, "green", 2),
            brick(0, 200, "green", 2),
            brick(0, 235, "green", 2),
            coin(70, 250),
            coin(-70, 250),
            coin(0, 300),
            solid(140, 400),
            solid(105, 400),
            solid(-105, 400),
            solid(-140, 400),
            stone(0, 450),
            dragon(-60, 600)};
}

// A gem in a ring of purple, a coin in a ring of yellow, a long blue line and a dragon.
Level gemRing() {
    return {solid(140, 150),
            solid(105, 150),
            brick(-40, 150, "yellow", 2),
            brick(-80, 110, "yellow", 2),
            brick(-120, 150, "yellow", 2),
            brick(-80, 190, "yellow", 2),
            coin(-80, 150),
            brick(108, 300, "purple", 1),
            brick(60, 252, "purple", 1),
            brick(12, 300, "purple", 1),
            brick(60, 348, "purple", 1),
            special(60, 300),
            coin(60, 420),
            coin(60, 460),
            brick(-140, 450, "blue", 3),
            brick(-105, 450, "blue", 3),
            brick(-70, 450, "blue", 3),
            brick(-35, 450, "blue", 3),
            brick(0, 450, "blue", 3),
            fly(120, 500),
            dragon(0, 600),
            solid(-140, 600),
            solid(-105, 600)};
}

// Two metal gates, the first open at the top and the second at the bottom, with bricks between.
Level twinGates() {
    return {solid(-140, 150),
            solid(-105, 150),
            solid(-70, 150),
            solid(-35, 150),
            solid(0, 150),
            coin(100, 200),
            coin(100, 240),
            brick(100, 300, "green", 1),
            brick(65, 300, "green", 1),
            brick(30, 300, "green", 1),
            brick(-30, 300, "red", 2),
            brick(-65, 300, "red", 2),
            brick(-100, 300, "red", 2),
            coin(-100, 380),
            coin(-100, 420),
            solid(140, 450),
            solid(105, 450),
            solid(70, 450),
            solid(35, 450),
            solid(0, 450),
            fly(100, 560),
            stone(-100, 600)};
}

} // namespace

std::vector<Level> game3Levels() {
    return {ringsAndFence(), metalCorner(), zigzag(), rainbow(), dragonsDen(), coinRiver(),
            fortress(),      chequer(),     swarm(),  arrow(),   gemRing(),    twinGates()};
}

} // namespace game::game3
