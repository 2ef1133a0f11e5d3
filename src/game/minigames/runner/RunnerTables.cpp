/*
 * Builds the fixed rule sets of the three sideways games as plain values; a field that a table
 * leaves out keeps its default. The categories and masks are collision bits that belong together:
 * within each table the marker's mask holds the exit's category, and the exit's mask holds the
 * marker's, so a change to one number needs the same change in its partner.
 */
#include "game/minigames/runner/RunnerTables.h"

namespace game {
namespace {

// Shared by the coloured pools of all three games, so a changed name here reaches each of them.
const std::vector<std::string> kFiveColours{"blue", "green", "red", "yellow", "purple"};

} // namespace

// The exit's mask 192 is 128 + 64 and so takes in the marker's category 128; the marker's mask 4
// is the exit's category.
RunnerRules game1Rules() {
    return {
        .gravity = {-12, 0},
        .rowOffset = 284,
        .advisorRow = {0, 0},
        .advisorCategory = 128,
        .advisorMask = 4,
        .speedLimit = -80,
        .exit =
            {.name = "leftSensor", .across = 384, .along = 10, .beyondEdge = 5, .category = 4, .mask = 192},
        .stepsAtPlacement = true,
        .numHitsAtPlacement = 3,
        .shake = 2,
        .pools = {{.kind = "smallBrick", .count = 18, .colors = kFiveColours},
                  {.kind = "bigBrick", .count = 12},
                  {.kind = "coin", .count = 24},
                  {.kind = "bird", .count = 6},
                  {.kind = "powerup", .count = 3},
                  {.kind = "diamond", .count = 3}}};
}

// The exit's mask 24 is 16 + 8, which takes in the marker's 16. Steps begin in `onScreen` here,
// not at placement.
RunnerRules game2Rules() {
    return {
        .gravity = {-5, 0},
        .rowOffset = 300,
        .advisorRow = {0, -50},
        .advisorCategory = 16,
        .advisorMask = 1,
        .speedLimit = -120,
        .ownSpeedKinds = {"rocket"},
        .exit = {.name = "leftwall", .across = 1536, .along = 10, .beyondEdge = 5, .category = 1, .mask = 24},
        .stepsAtPlacement = false,
        .shake = 4,
        .pools = {{.kind = "bubble", .count = 18, .colors = kFiveColours},
                  {.kind = "coin", .count = 24},
                  {.kind = "bomb", .count = 6},
                  {.kind = "fish", .count = 6},
                  {.kind = "diamond", .count = 4},
                  {.kind = "powerup", .count = 4}}};
}

// The exit's mask 97 is 64 + 32 + 1, which takes in the marker's 1.
RunnerRules game3Rules() {
    return {.gravity = {0, 0},
            .rowOffset = 300,
            .advisorRow = {0, 50},
            .advisorCategory = 1,
            .advisorMask = 2,
            .speedLimit = -200,
            .ownSpeedKinds = {"smallbullet", "bigbullet"},
            .exit = {.name = "leftwall",
                     .across = 1536,
                     .along = 10,
                     .beyondEdge = 50,
                     .category = 2,
                     .mask = 97,
                     .parksOnBegin = true},
            .stepsAtPlacement = false,
            .clearsHitAtPlacement = true,
            .shake = 4,
            .pools = {{.kind = "smallBrick", .count = 20, .colors = kFiveColours},
                      {.kind = "solidBrick", .count = 20},
                      {.kind = "coin", .count = 20},
                      {.kind = "bigBrick", .count = 4},
                      {.kind = "smallEnemy", .count = 6},
                      {.kind = "bigEnemy", .count = 6},
                      {.kind = "smallbullet", .count = 12},
                      {.kind = "bigbullet", .count = 6},
                      {.kind = "powerup", .count = 2},
                      {.kind = "diamond", .count = 2}}};
}

} // namespace game
