#include "baker/Voice.h"

#include "baker/Mastering.h"
#include "baker/Sounds.h"
#include "desktop/Environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

namespace baker {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

/// How strongly `hertz` sounds between two moments, as the amplitude of a sine of that frequency would read.
double amplitudeAt(const Samples& samples, double from, double to, double hertz) {
    const auto first = toSamples(std::chrono::duration<double>(from));
    const auto last = std::min(samples.size(), toSamples(std::chrono::duration<double>(to)));
    double real = 0;
    double imaginary = 0;
    for (auto i = first; i < last; ++i) {
        // A Hann window, so that a strong harmonic does not smear over its neighbours.
        const double along = static_cast<double>(i - first) / static_cast<double>(last - first);
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * along);
        const double angle = 2 * std::numbers::pi * hertz * static_cast<double>(i) / kSampleRate;
        real += window * samples[i] * std::cos(angle);
        imaginary += window * samples[i] * std::sin(angle);
    }
    return 4 * std::hypot(real, imaginary) / static_cast<double>(last - first);
}

/// The pitch between two moments, from how often the wave rises through zero: once a turn for a buzz whose
/// harmonics fall off as 1/k.
double pitchBetween(const Samples& samples, double from, double to) {
    const auto first = toSamples(std::chrono::duration<double>(from));
    const auto last = toSamples(std::chrono::duration<double>(to));
    int rises = 0;
    for (auto i = first + 1; i < last; ++i)
        rises += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    return rises / (to - from);
}

TEST(Voice, HoldsItsFirstNoteGlidesAndHoldsItsLast) {
    const auto voice = speak({"voice", "0.4", "A5@0.1", "A6@0.3"});
    ASSERT_EQ(voice.size(), toSamples(std::chrono::duration<double>(0.4)));
    EXPECT_NEAR(pitchBetween(voice, 0, 0.1), 880, 15);
    EXPECT_NEAR(pitchBetween(voice, 0.3, 0.4), 1760, 15);
    // Halfway through the glide it is halfway up in pitch, six semitones (D#6), not the 1320 Hz between.
    EXPECT_NEAR(pitchBetween(voice, 0.15, 0.25), 880 * std::exp2(0.5), 25);
    EXPECT_NEAR(measure(voice).peakDb, -20, 0.01);
}

TEST(Voice, BuzzesWithEveryHarmonicTheFileCanHoldAndNoOther) {
    const auto voice = speak({"voice", "0.2", "3000@0"});
    const double fundamental = amplitudeAt(voice, 0, 0.2, 3000);
    EXPECT_NEAR(amplitudeAt(voice, 0, 0.2, 6000) / fundamental, 1.0 / 2, 0.02);
    EXPECT_NEAR(amplitudeAt(voice, 0, 0.2, 15000) / fundamental, 1.0 / 5, 0.02);
    EXPECT_LT(amplitudeAt(voice, 0, 0.2, 4500), fundamental / 1000);
    // The eighth and ninth harmonics, 24 and 27 kHz, would fold back below the file's 22.05 kHz.
    for (const double folded : {44100.0 - 8 * 3000, 44100.0 - 9 * 3000})
        EXPECT_LT(amplitudeAt(voice, 0, 0.2, folded), fundamental / 1000) << folded;
}

class VoiceRecipe : public ::testing::Test {
protected:
    Samples render(const std::string& layer) {
        const auto recipe = folder / "sound.sound";
        std::ofstream(recipe) << "# A test.\nlayer " << layer << "\n";
        return renderSound(recipe);
    }

    desktop::testing::TemporaryFolder folder;
};

TEST_F(VoiceRecipe, IsShapedBySoxAndMasteredAsEverySoundIs) {
    // A resonance on A5's second harmonic, and a fade to the end, which needs sox to know how long the voice
    // is.
    const auto sound = render("voice 0.3 A5@0 equalizer 1760 3q +14 fade q 0.01 0 0.15");
    EXPECT_NEAR(static_cast<double>(sound.size()) / kSampleRate, 0.3, 0.01);
    EXPECT_GT(amplitudeAt(sound, 0.02, 0.12, 1760), 2 * amplitudeAt(sound, 0.02, 0.12, 880));
    EXPECT_LT(amplitudeAt(sound, 0.28, 0.3, 880), amplitudeAt(sound, 0.02, 0.12, 880) / 4);

    const auto levels = measure(sound);
    EXPECT_LE(levels.peakDb, kCeilingDb + 0.01);
    EXPECT_TRUE(std::abs(levels.rmsDb - kTargetRmsDb) < 0.5 || levels.peakDb > kCeilingDb - 0.01);
    EXPECT_EQ(sound.front(), 0);
    EXPECT_EQ(sound.back(), 0);
}

TEST_F(VoiceRecipe, RefusesWhatItCannotSingNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> faults{
        {"voice", "needs its length"},
        {"voice 7 A5@0", "at most 6 s"},
        {"voice 0.2", "at least one note"},
        {"voice 0.2 H5@0", "'H5@0' is not a note"},
        {"voice 0.2 A5@", "is not a note"},
        {"voice 0.2 A9@0", "sings from 30 to 5000 Hz"},
        {"voice 0.2 A5@0.3", "outside the voice's 0.2 s"},
        {"voice 0.2 A5@0.1 C6@0.1", "no later than the note before it"},
        {"voice 0.2 A5@0 equalizer 1000", "equalizer: usage"},
    };
    for (const auto& [layer, complaint] : faults) {
        try {
            render(layer);
            ADD_FAILURE() << layer << " was sung";
        } catch (const FileError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr("sound.sound:2:"), HasSubstr(complaint))) << layer;
        }
    }
}

} // namespace
} // namespace baker
