/*
 * Measures sounds, sets their gain, trims and fades their ends and mixes them together, and also
 * splits and parses words of text. The functions that change a sound do so in place: finishEnds
 * may shorten it, mixInto may lengthen it, and the others keep its length.
 */
#include "baker/Mastering.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

namespace baker {
namespace {

using namespace std::chrono_literals;

constexpr auto kFadeIn = 3ms;
constexpr auto kFadeOut = 12ms;
constexpr double kInaudibleDb = -66.0;

double toDb(double amplitude) {
    // Zero has no logarithm; -200 stands in for it and lies below kSilentDb, so silence fails the
    // callers' test and is never amplified.
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0;
}
double fromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

constexpr double kSilentDb = -150.0;

/// Half a raised cosine: 0 at step 0, 1 at step `length`.
float ramp(std::size_t step, std::size_t length) {
    return static_cast<float>(
        0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(step) / static_cast<double>(length)));
}

void amplify(Samples& samples, double db) {
    const auto gain = static_cast<float>(fromDb(db));
    for (float& sample : samples)
        sample *= gain;
}

} // namespace

Levels measure(std::span<const float> samples) {
    double peak = 0;
    double power = 0;
    for (const float sample : samples) {
        peak = std::max(peak, static_cast<double>(std::abs(sample)));
        // Summed in double, since a float total would lose small squares in a long sound.
        power += static_cast<double>(sample) * sample;
    }
    const double rms = samples.empty() ? 0 : std::sqrt(power / static_cast<double>(samples.size()));
    return {toDb(peak), toDb(rms)};
}

void level(Samples& samples) {
    const auto levels = measure(samples);
    // The smaller gain wins: if the loudness asks for 9 dB more but the peak is 4 dB under the
    // ceiling, 4 dB are applied.
    if (levels.peakDb > kSilentDb)
        amplify(samples, std::min(kTargetRmsDb - levels.rmsDb, kCeilingDb - levels.peakDb));
}

void makeHeadroom(Samples& samples) {
    const auto levels = measure(samples);
    // Brings the peak to about half of full scale, upwards as well as down: a peak of 0.25 is
    // roughly doubled.
    if (levels.peakDb > kSilentDb)
        amplify(samples, -6.0 - levels.peakDb);
}

void finishEnds(Samples& samples) {
    const auto inaudible = static_cast<float>(fromDb(kInaudibleDb));
    const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                   [&](float sample) { return std::abs(sample) > inaudible; });
    // base() points just past the last audible sample. If there is none it equals begin(), so the
    // sound becomes empty, which the steps below tolerate.
    samples.erase(last.base(), samples.end());
    const auto first =
        std::ranges::find_if(samples, [&](float sample) { return std::abs(sample) > inaudible; });
    samples.erase(samples.begin(), first);

    // Half the length at most, so the two fades never overlap. For 0 or 1 samples the fade is 0
    // long, and ramp is not called with a length of zero.
    const auto fadeIn = std::min(toSamples(kFadeIn), samples.size() / 2);
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= ramp(i, fadeIn);
    const auto fadeOut = std::min(toSamples(kFadeOut), samples.size() / 2);
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= ramp(i, fadeOut);
}

void mixInto(Samples& into, std::span<const float> part, std::size_t at) {
    // Must come before the transform, which needs the room and takes iterators that a resize could
    // invalidate. New samples are zero, so a part placed beyond the end leaves silence between.
    into.resize(std::max(into.size(), at + part.size()));
    std::transform(part.begin(), part.end(), into.begin() + static_cast<std::ptrdiff_t>(at),
                   into.begin() + static_cast<std::ptrdiff_t>(at), std::plus<>());
}

void mixIntoLoop(Samples& loop, std::span<const float> part, std::size_t at) {
    // Guards the remainder below against a length of zero.
    if (loop.empty())
        return;
    // What runs past the end wraps to the start: 4 samples at 8 in a loop of 10 land on 8, 9, 0
    // and 1.
    for (std::size_t i = 0; i < part.size(); ++i)
        loop[(at + i) % loop.size()] += part[i];
}

std::size_t toSamples(std::chrono::duration<double> time) {
    return static_cast<std::size_t>(std::llround(time.count() * kSampleRate));
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> found;
    // A '#' starts a comment only at the beginning of a word: "a b#c #d e" gives "a" and "b#c".
    for (std::string word; in >> word && !word.starts_with('#');)
        found.push_back(word);
    return found;
}

std::optional<double> number(const std::string& word) {
    double value = 0;
    const auto end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The whole word has to be used up, so "1.5x" is refused, as is an empty word. from_chars also
    // accepts "inf" and "nan", hence the last test.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace baker
