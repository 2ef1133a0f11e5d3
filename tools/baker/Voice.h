// The pet's voice, which sox's synth cannot make: a buzzing throat whose pitch sings through a line of notes.
// A `.sound` layer may start with it in place of `synth`:
//
//     # "ha!": a short cry that falls from C6 to A5, shaped into an open "a" by two resonances.
//     layer voice 0.15 C6@0 A5@0.15 equalizer 1300 1.2q +14 equalizer 2400 1.5q +10 fade q 0.01 0 0.06
//
// `voice LENGTH NOTE@SECONDS...` sounds for LENGTH seconds. A note is a name such as A5, C#6 or Bb4, or
// hertz; the pitch reaches each note at its moment and glides smoothly from one to the next, holding before
// the first and after the last. What follows the notes are sox effects, run over the voice as over a synth's
// tone: the formant filters that make it a vowel, the fades that shape its syllable.
//
// The throat sounds every harmonic of its pitch, each quieter by the order it stands in, as a buzzing reed
// does, and none that the file could not hold. Its peaks lie at -20 dBFS, so that resonances boosted well
// above it still do not clip.
#pragma once

#include "baker/Sox.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace baker {

/// A voice's own words were wrong; the message says how.
class VoiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// True when a layer's arguments start with a voice rather than with sox's own source.
bool isVoice(const std::vector<std::string>& arguments);

/// The voice that `arguments` ("voice", its length, its notes, then sox effects) describe, with the effects
/// run over it.
Samples speak(const std::vector<std::string>& arguments);

} // namespace baker
