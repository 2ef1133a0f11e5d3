#include "baker/Voice.h"

#include "baker/Mastering.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace baker {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kKeyword = "voice";
constexpr auto kLongest = 6s;
constexpr double kLowest = 30;
/// A pitch that still has a few harmonics below what the file can hold.
constexpr double kHighest = 5000;
constexpr double kPeakDb = -20;

/// Harmonics fade out between these two fractions of the sample rate, so that none folds back as a whistle
/// and none pops in or out as the pitch glides.
constexpr double kBrightest = 0.40;
constexpr double kCutOff = 0.45;

struct Point {
    double seconds;
    double semitones; ///< Above 440 Hz.
};

struct Contour {
    double seconds = 0;
    std::vector<Point> points;
};

double semitonesOf(double hertz) {
    return 12.0 * std::log2(hertz / 440.0);
}

Point readPoint(const std::string& word, double length) {
    const auto at = word.find('@');
    const auto pitch = at == std::string::npos ? std::nullopt : hertz(word.substr(0, at));
    const auto seconds = at == std::string::npos ? std::nullopt : number(word.substr(at + 1));
    if (!pitch || !seconds)
        throw VoiceError(fmt::format("'{}' is not a note and its moment, such as A5@0.1", word));
    if (*pitch < kLowest || *pitch > kHighest)
        throw VoiceError(fmt::format("{} is {:.0f} Hz; a voice sings from {:.0f} to {:.0f} Hz", word, *pitch,
                                     kLowest, kHighest));
    if (*seconds < 0 || *seconds > length)
        throw VoiceError(fmt::format("{} falls outside the voice's {} s", word, length));
    return {*seconds, semitonesOf(*pitch)};
}

/// Reads the voice's own words from `arguments` and leaves the sox effects that follow them.
Contour readContour(std::vector<std::string>& arguments) {
    const auto length = arguments.size() > 1 ? number(arguments[1]) : std::nullopt;
    if (!length || *length <= 0 || *length > std::chrono::duration<double>(kLongest).count())
        throw VoiceError(
            fmt::format("a voice needs its length, more than 0 and at most {} s, then its notes, "
                        "such as: voice 0.2 C6@0 A5@0.2",
                        kLongest.count()));
    Contour contour{*length, {}};
    auto word = arguments.begin() + 2;
    for (; word != arguments.end() && word->find('@') != std::string::npos; ++word) {
        const auto point = readPoint(*word, *length);
        if (!contour.points.empty() && point.seconds <= contour.points.back().seconds)
            throw VoiceError(fmt::format("{} comes no later than the note before it", *word));
        contour.points.push_back(point);
    }
    if (contour.points.empty())
        throw VoiceError("a voice needs at least one note, such as A5@0");
    arguments.erase(arguments.begin(), word);
    return contour;
}

/// The pitch at `seconds`, gliding from one note to the next with an easy start and an easy end, as a voice
/// slides between the notes it sings.
double semitonesAt(const Contour& contour, double seconds) {
    const auto& points = contour.points;
    const auto next =
        std::ranges::find_if(points, [&](const Point& point) { return point.seconds > seconds; });
    if (next == points.begin())
        return points.front().semitones;
    if (next == points.end())
        return points.back().semitones;
    const auto& before = *(next - 1);
    const double along = (seconds - before.seconds) / (next->seconds - before.seconds);
    const double eased = 0.5 - 0.5 * std::cos(std::numbers::pi * along);
    return before.semitones + eased * (next->semitones - before.semitones);
}

/// How much of harmonic `frequency` sounds: all of it well below the cut-off, fading to none at it.
double brightness(double frequency) {
    const double brightest = kBrightest * kSampleRate;
    const double cutOff = kCutOff * kSampleRate;
    return std::clamp((cutOff - frequency) / (cutOff - brightest), 0.0, 1.0);
}

Samples buzz(const Contour& contour) {
    Samples samples(toSamples(std::chrono::duration<double>(contour.seconds)));
    double phase = 0; // In turns.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double seconds = static_cast<double>(i) / kSampleRate;
        const double pitch = 440.0 * std::exp2(semitonesAt(contour, seconds) / 12.0);
        // Every harmonic at 1/k, the series of a sawtooth, summed by the recurrence of sines of multiple
        // angles.
        const double angle = 2 * std::numbers::pi * phase;
        const double twiceCos = 2 * std::cos(angle);
        double before = 0;
        double current = std::sin(angle);
        double sum = 0;
        for (int k = 1; k * pitch < kCutOff * kSampleRate; ++k) {
            sum += brightness(k * pitch) * current / k;
            const double next = twiceCos * current - before;
            before = current;
            current = next;
        }
        samples[i] = static_cast<float>(sum);
        phase = std::fmod(phase + pitch / kSampleRate, 1.0);
    }
    const auto levels = measure(samples);
    const auto gain = static_cast<float>(std::pow(10.0, (kPeakDb - levels.peakDb) / 20.0));
    for (float& sample : samples)
        sample *= gain;
    return samples;
}

} // namespace

bool isVoice(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kKeyword;
}

Samples speak(const std::vector<std::string>& arguments) {
    auto effects = arguments;
    const auto contour = readContour(effects);
    auto voice = buzz(contour);
    return effects.empty() ? voice : applyEffects(voice, effects);
}

} // namespace baker
