// The finishing touches that every sound gets, so that all of them play at one level and none of them clicks.
#pragma once

#include "baker/Sox.h"

#include <chrono>
#include <optional>
#include <string>

namespace baker {

/// Every sound and the music are brought to this loudness, unless that would push a peak past `kCeilingDb`.
constexpr double kTargetRmsDb = -20.0;
constexpr double kCeilingDb = -1.0;

struct Levels {
    double peakDb;
    double rmsDb;
};

Levels measure(std::span<const float> samples);

/// Scales the samples to `kTargetRmsDb`, or as close as the ceiling allows. Silence is left alone.
void level(Samples& samples);

/// Leaves the peak at -6 dBFS, so that sox's effects have room to work without clipping.
void makeHeadroom(Samples& samples);

/// Cuts off the silence before a sound and the tail after it that has faded below hearing, then fades both
/// ends so that the sound starts and stops on zero.
void finishEnds(Samples& samples);

/// Adds `part` into `into` from sample `at` on, growing `into` as needed.
void mixInto(Samples& into, std::span<const float> part, std::size_t at);

/// Adds `part` into a loop from sample `at` on; what runs past the loop's end sounds again from its start.
void mixIntoLoop(Samples& loop, std::span<const float> part, std::size_t at);

std::size_t toSamples(std::chrono::duration<double> time);

/// A recipe line cut at blanks; a '#' starts a comment that runs to the line's end.
std::vector<std::string> words(const std::string& line);

/// A number written in a recipe, or nothing when the word is not one.
std::optional<double> number(const std::string& word);

} // namespace baker
