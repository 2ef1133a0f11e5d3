/*
 * Holds the stretches of minigame 1 as tables of rows, one table for each level. Small helpers
 * turn a position into a row of one kind, the builder functions return one level apiece, and
 * game1Levels() puts them in order after three levels written in place. In these tables y runs
 * from 5 to 460 and x from -50 to 120, with no brick below -40. Rows aren't sorted by y, so a
 * reader of a level can't stop at the first row that lies too far behind.
 */
#include "game/minigames/game1/Game1Levels.h"

namespace game::game1 {
namespace {

// Rows are written (x, y): x across the field from its centre line (up to 120, the highest the ball
// reaches comfortably), y behind the level's start line.

LevelRow brick(float x, float y, const char* colour, int group) {
    // Designated initialisers must follow the order in which LevelRow declares its fields. Within
    // a level, a group has one colour and a colour one group, numbered from 1. The pairing holds
    // for that level only: blue is group 2 in stairs() and group 1 in checker().
    return {.x = x, .y = y, .kind = "smallBrick", .color = colour, .group = group};
}
LevelRow big(float x, float y) {
    // Colour and group are left at LevelRow's defaults, as in the helpers below; only small bricks
    // set them.
    return {.x = x, .y = y, .kind = "bigBrick"};
}
LevelRow coin(float x, float y) {
    return {.x = x, .y = y, .kind = "coin"};
}
LevelRow bird(float x, float y) {
    return {.x = x, .y = y, .kind = "bird"};
}
LevelRow special(float x, float y) {
    // The row doesn't say which badge appears: "special" isn't among the names that Game1Ball
    // matches on contact, while "powerup" and "diamond" are.
    return {.x = x, .y = y, .kind = "special"};
}

// Three rising columns, coins under each.
Level stairs() {
    // A column starts at the y where the one before it ended: -40 ends at 60 and 0 begins there,
    // so neighbouring steps overlap by one brick. The red group is a square of four with a fifth
    // brick behind its upper half.
    return {brick(-40, 20, "yellow", 1),
            brick(-40, 60, "yellow", 1),
            brick(0, 60, "yellow", 1),
            brick(0, 100, "yellow", 1),
            coin(-30, 140),
            coin(10, 160),
            brick(20, 180, "blue", 2),
            brick(20, 220, "blue", 2),
            brick(60, 220, "blue", 2),
            brick(60, 260, "blue", 2),
            brick(100, 260, "blue", 2),
            coin(30, 300),
            coin(70, 320),
            brick(60, 360, "red", 3),
            brick(100, 360, "red", 3),
            brick(100, 400, "red", 3),
            brick(60, 400, "red", 3),
            brick(100, 440, "red", 3),
            coin(-20, 420),
            coin(-20, 455)};
}

// A flock: three birds over a row of coins, two small groups to clear on the way.
Level flock() {
    // The birds come about 200 apart, at 30, 230 and 440, at heights of 90 to 100, with the coins
    // well below them. The green bricks form a square; the purple ones stand around an empty
    // middle at (40, 350).
    return {bird(90, 30),
            coin(-10, 40),
            coin(-10, 80),
            coin(-10, 120),
            brick(40, 110, "green", 1),
            brick(40, 150, "green", 1),
            brick(80, 150, "green", 1),
            brick(80, 110, "green", 1),
            bird(100, 230),
            coin(20, 230),
            coin(20, 270),
            brick(40, 330, "purple", 2),
            brick(40, 370, "purple", 2),
            brick(0, 350, "purple", 2),
            brick(80, 350, "purple", 2),
            bird(100, 440),
            coin(-30, 430),
            coin(-30, 460)};
}

// A wall of big bricks with a prize behind it.
Level wall() {
    // The big bricks share one y and stand 60 apart, from -30 to 90, so they close most of the
    // height at once. The special lies 90 behind them. At the end, the green columns at 40, 80 and
    // 120 fall midway between the blue ones at 20, 60 and 100.
    return {brick(-30, 20, "red", 1),
            brick(10, 20, "red", 1),
            brick(50, 20, "red", 1),
            brick(-30, 60, "red", 1),
            brick(10, 60, "red", 1),
            big(-30, 170),
            big(30, 170),
            big(90, 170),
            special(60, 260),
            coin(0, 250),
            coin(0, 285),
            brick(-20, 360, "blue", 2),
            brick(20, 360, "blue", 2),
            brick(60, 360, "blue", 2),
            brick(100, 360, "blue", 2),
            brick(40, 400, "green", 3),
            brick(80, 400, "green", 3),
            brick(40, 440, "green", 3),
            brick(80, 440, "green", 3),
            brick(120, 420, "green", 3)};
}

// A pyramid with its point up high.
Level pyramid() {
    // Colour and group go by height: purple at -40, yellow at 0, blue at 40, and red for the top
    // two heights, 80 and 120. A brick moved to another height should take that layer's colour and
    // group to keep the pattern.
    return {brick(-40, 60, "purple", 1),
            brick(-40, 100, "purple", 1),
            brick(-40, 140, "purple", 1),
            brick(-40, 180, "purple", 1),
            brick(-40, 220, "purple", 1),
            brick(0, 80, "yellow", 2),
            brick(0, 120, "yellow", 2),
            brick(0, 160, "yellow", 2),
            brick(0, 200, "yellow", 2),
            brick(40, 60, "blue", 3),
            brick(40, 100, "blue", 3),
            brick(40, 140, "blue", 3),
            brick(40, 180, "blue", 3),
            brick(80, 120, "red", 4),
            brick(80, 160, "red", 4),
            brick(120, 140, "red", 4),
            brick(120, 100, "red", 4),
            coin(60, 300),
            coin(90, 300),
            coin(60, 335),
            coin(90, 335),
            bird(20, 400)};
}

// A ring of bricks around a badge.
Level ring() {
    // The ring mirrors about its badge at (40, 220) both ways: heights 20 and 60 pair up, as do
    // -20 with 100 and -40 with 120, and y 130 matches 310. Moving the badge alone would put it
    // off centre. The groups split the ring into front, sides and back.
    return {coin(-40, 10),
            coin(-40, 45),
            brick(20, 130, "green", 1),
            brick(60, 130, "green", 1),
            brick(100, 150, "green", 1),
            brick(-20, 150, "green", 1),
            brick(-40, 200, "blue", 2),
            brick(-40, 240, "blue", 2),
            brick(120, 200, "blue", 2),
            brick(120, 240, "blue", 2),
            special(40, 220),
            brick(-20, 290, "purple", 3),
            brick(100, 290, "purple", 3),
            brick(20, 310, "purple", 3),
            brick(60, 310, "purple", 3),
            coin(40, 400),
            coin(40, 435),
            coin(0, 420)};
}

// Coins in long slants between two big bricks.
Level coinRain() {
    // The rising slants climb 20 for each 30 of y, from (40, 60) to (100, 150) and from (0, 270)
    // to (60, 360). The short pair at -20 and -40 falls at the same slope, so the coins spread
    // both ways.
    return {big(0, 20),
            coin(40, 60),
            coin(60, 90),
            coin(80, 120),
            coin(100, 150),
            coin(-20, 130),
            coin(-40, 160),
            big(60, 230),
            coin(0, 270),
            coin(20, 300),
            coin(40, 330),
            coin(60, 360),
            brick(100, 400, "yellow", 1),
            brick(100, 440, "yellow", 1),
            brick(60, 420, "yellow", 1),
            brick(20, 440, "yellow", 1),
            bird(-20, 420)};
}

// Everything up high: a shelf for a steady hand.
Level highShelf() {
    // The bricks keep to heights 80 and 120, except the last green one at 40. The coins lie at -20
    // and 0, far below, so a ball sent up for the bricks misses them. In the red group the two
    // heights are shifted by 20, half a brick step.
    return {brick(120, 20, "red", 1),
            brick(120, 60, "red", 1),
            brick(80, 40, "red", 1),
            brick(80, 80, "red", 1),
            brick(120, 100, "red", 1),
            coin(-20, 60),
            coin(-20, 95),
            big(100, 190),
            brick(120, 280, "purple", 2),
            brick(80, 280, "purple", 2),
            brick(120, 320, "purple", 2),
            brick(80, 320, "purple", 2),
            coin(0, 250),
            coin(0, 285),
            coin(0, 320),
            brick(120, 420, "green", 3),
            brick(80, 420, "green", 3),
            brick(120, 460, "green", 3),
            brick(80, 460, "green", 3),
            brick(40, 440, "green", 3)};
}

// A checkerboard of two colours.
Level checker() {
    // In the first patch, neighbours along x or y are of different groups, so clearing one group
    // takes hits all over the patch: blue has (-40, 20), (0, 60), (-40, 100) and so on, and green
    // fills the places between. The second patch begins 100 further on, with groups 3 and 4.
    return {brick(-40, 20, "blue", 1),
            brick(0, 60, "blue", 1),
            brick(-40, 100, "blue", 1),
            brick(0, 140, "blue", 1),
            brick(-40, 180, "blue", 1),
            brick(0, 20, "green", 2),
            brick(-40, 60, "green", 2),
            brick(0, 100, "green", 2),
            brick(-40, 140, "green", 2),
            brick(0, 180, "green", 2),
            coin(60, 100),
            coin(90, 100),
            brick(60, 280, "yellow", 3),
            brick(100, 320, "yellow", 3),
            brick(60, 360, "yellow", 3),
            brick(100, 280, "red", 4),
            brick(60, 320, "red", 4),
            brick(100, 360, "red", 4),
            brick(20, 320, "red", 4),
            brick(20, 360, "yellow", 3),
            special(40, 440)};
}

// Big bricks in arches, with birds under them.
Level arches() {
    // One arch is two big bricks with a bird at the y midway between them: 30 and 90 around 60.
    // The second arch repeats it 200 further on, at 230, 290 and 260. Shift all three rows
    // together to keep the shape.
    return {big(70, 30),
            big(110, 90),
            bird(20, 60),
            coin(-30, 40),
            coin(-30, 75),
            big(70, 230),
            big(110, 290),
            bird(20, 260),
            brick(-20, 360, "purple", 1),
            brick(20, 360, "purple", 1),
            brick(-20, 400, "purple", 1),
            brick(20, 400, "purple", 1),
            coin(70, 380),
            coin(100, 410),
            coin(70, 440)};
}

// A zigzag down and up again.
Level zigzag() {
    // Green descends by 40 for each 40 of y, except for its last step, which drops only 20 and so
    // stops at -40. Red climbs back from 0 to 120 at the full slope, and blue comes down at half
    // of it, from 80 to 0.
    return {brick(100, 20, "green", 1),
            brick(60, 60, "green", 1),
            brick(20, 100, "green", 1),
            brick(-20, 140, "green", 1),
            brick(-40, 180, "green", 1),
            coin(40, 180),
            coin(75, 180),
            brick(0, 230, "red", 2),
            brick(40, 270, "red", 2),
            brick(80, 310, "red", 2),
            brick(120, 350, "red", 2),
            bird(40, 380),
            brick(80, 420, "blue", 3),
            brick(40, 440, "blue", 3),
            brick(0, 460, "blue", 3),
            brick(120, 440, "blue", 3),
            coin(-30, 330),
            coin(-30, 365)};
}

} // namespace

// The position in the vector is the level's order: the three written here take 0 to 2, and the
// builders follow from 3, in the order in which they are listed. The vector is built anew on each
// call, so a caller may change its copy freely.
std::vector<Level> game1Levels() {
    std::vector<Level> levels;
    // The first stretches the game was drawn with.
    levels.push_back({brick(-40, 20, "blue", 1),
                      brick(-40, 60, "blue", 1),
                      brick(-40, 100, "blue", 1),
                      brick(0, 60, "blue", 1),
                      brick(0, 100, "blue", 1),
                      brick(40, 100, "blue", 1),
                      coin(80, 140),
                      coin(45, 140),
                      coin(10, 140),
                      brick(100, 180, "purple", 2),
                      brick(60, 180, "purple", 2),
                      brick(20, 180, "purple", 2),
                      brick(100, 220, "purple", 2),
                      brick(60, 220, "purple", 2),
                      brick(100, 260, "purple", 2),
                      brick(-40, 300, "green", 3),
                      brick(0, 300, "green", 3),
                      brick(40, 300, "green", 3),
                      brick(-40, 340, "green", 3),
                      brick(0, 340, "green", 3),
                      brick(-40, 380, "green", 3),
                      coin(65, 380),
                      coin(30, 380),
                      coin(-5, 380),
                      bird(100, 320),
                      brick(100, 460, "red", 4),
                      brick(60, 460, "red", 4),
                      brick(20, 460, "red", 4),
                      brick(100, 420, "red", 4),
                      brick(60, 420, "red", 4),
                      brick(100, 380, "red", 4)});
    // A unit of a big brick and a square of four small ones comes three times, moved by 20 in x
    // and 140 in y: the big bricks stand at (20, 20), (40, 160) and (60, 300). A fourth big brick
    // at (80, 440) ends the climb. The coins at -50 are the lowest rows in the tables.
    levels.push_back({big(20, 20),
                      brick(10, 70, "red", 1),
                      brick(10, 110, "red", 1),
                      brick(50, 70, "red", 1),
                      brick(50, 110, "red", 1),
                      big(40, 160),
                      brick(30, 210, "blue", 2),
                      brick(30, 250, "blue", 2),
                      brick(70, 210, "blue", 2),
                      brick(70, 250, "blue", 2),
                      big(60, 300),
                      special(120, 300),
                      brick(50, 350, "yellow", 3),
                      brick(50, 390, "yellow", 3),
                      brick(90, 350, "yellow", 3),
                      brick(90, 390, "yellow", 3),
                      coin(-20, 335),
                      coin(-20, 365),
                      coin(-20, 395),
                      coin(-50, 335),
                      coin(-50, 365),
                      coin(-50, 395),
                      big(80, 440)});
    // Coin pairs are centred on their neighbour, 15 to either side in y: 5 and 35 for the big
    // brick at 20, 175 and 205 for the one at 190, 345 and 375 for the bird at 360. The special
    // sits straight above the second big brick, 70 higher.
    levels.push_back({big(100, 20),
                      big(20, 190),
                      big(90, 460),
                      coin(60, 5),
                      coin(60, 35),
                      coin(-20, 175),
                      coin(-20, 205),
                      brick(70, 80, "green", 1),
                      brick(70, 120, "green", 1),
                      brick(30, 80, "green", 1),
                      brick(30, 120, "green", 1),
                      special(90, 190),
                      bird(100, 360),
                      coin(50, 345),
                      coin(50, 375),
                      coin(15, 345),
                      coin(15, 375),
                      brick(-10, 270, "yellow", 2),
                      brick(30, 270, "yellow", 2),
                      brick(70, 270, "yellow", 2),
                      brick(110, 270, "yellow", 2)});
    // Ours.
    for (auto* level :
         {&stairs, &flock, &wall, &pyramid, &ring, &coinRain, &highShelf, &checker, &arches, &zigzag})
        levels.push_back(level());
    // Thirteen levels in all. A further builder joins them only when its address is added to the
    // list above, and it needs the same signature as the others, because the loop deduces one
    // pointer type for the whole list.
    return levels;
}

} // namespace game::game1
