// The game's sounds, made from recipes under sound/ that a person can read and edit. Each recipe becomes the
// file of the same path under assets/sound/: a `.sound` recipe a WAV, a `.tune` recipe an MP3 that loops.
//
// A `.sound` mixes layers, each a line of sox arguments as they would follow the output file, or the pet's
// voice and the sox effects that shape it (see Voice.h):
//
//     # A soft chirp that rises a fifth.
//     layer synth 0.2 sine A5/E6 fade q 0.01 0.2 0.12
//     layer at 0.05 synth 0.1 pinknoise lowpass 3000 vol 0.2 fade q 0 0.1 0.1
//     layer at 0.1 voice 0.15 E6@0 C6@0.15 equalizer 1300 3q +14 fade q 0.01 0 0.06
//     mix reverb 20
//
// `at` starts a layer that many seconds in; `mix` runs effects over the mixed layers. Then every sound is
// brought to one loudness, loses its inaudible tail and is faded at both ends (see Mastering.h).
// A `.tune` is described in Tunes.h.
#pragma once

#include "baker/Oven.h"
#include "baker/Sox.h"

namespace baker {

std::vector<Job> soundJobs(const Folders& folders);

/// The mastered samples of a `.sound` recipe; a fault throws FileError naming the recipe and its line.
Samples renderSound(const fs::path& recipe);

} // namespace baker
