// Runs sox on floating-point samples: the baker hands it audio through a pipe and takes audio back the same
// way, so that no shell and no scratch file stands between a recipe and its sound.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace baker {

/// Mono samples at `kSampleRate`, full scale at ±1.
using Samples = std::vector<float>;
constexpr int kSampleRate = 44100;

/// Sox refused its arguments or failed; the message is what it said.
class SoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A frequency as synth takes it: hertz, or a note such as A4, C#5 or Bb3. Nothing for any other form.
std::optional<double> hertz(const std::string& word);

/// Makes audio from nothing: `arguments` are what follows the output in a sox command line, such as
/// {"synth", "0.2", "sine", "A4"} followed by effects.
Samples synthesize(const std::vector<std::string>& arguments);

/// Runs `samples` through a chain of sox effects.
Samples applyEffects(std::span<const float> samples, const std::vector<std::string>& effects);

/// Writes `samples` as a 16-bit WAV or as an MP3 (at `mp3Kbps`), after the file's extension.
void encode(std::span<const float> samples, const std::string& file, int mp3Kbps = 128);

} // namespace baker
