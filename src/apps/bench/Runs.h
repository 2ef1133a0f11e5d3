// The runs the bench measures, each in a process of its own so that its memory and start are its own:
// the floor (a bare window drawing one full-screen picture), the game playing a scenario, and the game
// sent away (minimised) while its loop keeps running.
#pragma once

#include "apps/bench/Figures.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

/// What a player does in one part of the game: drive-script lines, first unmeasured, then measured.
struct Scenario {
    std::string name;
    std::string setup;
    std::string measured;
};

/// The parts of the game the bench plays through, in order. Scenes that this build lacks are left out.
std::vector<Scenario> scenarios();

/// A bare window draws one full-screen picture, `frames` times.
RunFigures runFloor(int frames);

/// A game on `dataDir` plays `scenario`, drawing every step into a real window when the desktop has one.
/// With `tellStalls`, each wait for a frame longer than the target is written to the standard error.
RunFigures runScenario(const Scenario& scenario, const std::filesystem::path& dataDir, std::uint32_t seed,
                       bool tellStalls = false);

/// A first start on an empty `dataDir` until the pet is home: the save every scenario starts from.
void prepareSave(const std::filesystem::path& dataDir);

/// The game at home with its real main loop, minimised for `seconds`: the share of a core it uses then.
RunFigures runMinimised(const std::filesystem::path& dataDir, double seconds);

} // namespace bench
