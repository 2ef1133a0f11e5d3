// Music written as note tables: a `.tune` recipe names its instruments and plays parts on them, bar by bar,
// and comes out as a loop whose end runs into its start without a gap.
//
//     # A bouncy loop in A minor.
//     tempo 126 4
//     instrument lead synth {length} square {note} lowpass 2400 fade q 0.005 {length} 0.05
//     instrument kick synth 0.2 sine 150/45 fade q 0 0.2 0.18
//     part lead | A4 - C5 E5 | D5 - - . |
//     part kick | x . x . |
//     mix reverb 15
//
// `tempo` gives the beats a minute and the beats a bar. An instrument is a line of sox arguments that plays
// one note: `{note}` becomes the note's name and `{length}` how long it is held, in seconds. A part's bars
// share their time evenly among their steps: a note, '-' to hold the one before, '.' to rest, or notes
// joined by ',' that sound together; an instrument without `{note}` plays on any mark, such as 'x'.
// Several lines of one part follow on from each other. The tune lasts as long as its longest part, and the
// shorter parts repeat to fill it. Notes that ring past the end sound on at the start, and `mix` effects see
// the loop as if it went round, so the seam is clean.
#pragma once

#include "baker/Files.h"
#include "baker/Sox.h"

namespace baker {

/// The mastered loop of a `.tune` recipe; a fault throws FileError naming the recipe and its line.
Samples renderTune(const fs::path& recipe);

} // namespace baker
