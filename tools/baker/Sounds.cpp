/*
 * Reads sound recipes, renders them through sox or the voice, and describes the jobs that write
 * them as WAV or MP3. A recipe is parsed completely before any layer is rendered, so a mistake in
 * its last line is found before sox is started. Sox and the voice know nothing of recipes; their
 * errors are caught here and thrown again as a FileError with the file and, where there is one,
 * the line.
 */
#include "baker/Sounds.h"

#include "baker/Gapless.h"
#include "baker/Mastering.h"
#include "baker/Tunes.h"
#include "baker/Voice.h"

#include <fmt/core.h>

namespace baker {
namespace {

using namespace std::chrono_literals;

/// Longer than this is no longer a sound effect.
constexpr auto kLongest = 6s;

// One line of a recipe: `start` is in samples, and `arguments` holds at least one word once the
// recipe is read. `line` is kept for errors that show up only in rendering.
struct Layer {
    int line;
    std::size_t start;
    std::vector<std::string> arguments;
};

struct SoundRecipe {
    std::vector<Layer> layers;
    // Zero until a `mix` line is read, which is how a second one is noticed.
    int mixLine = 0;
    std::vector<std::string> mixEffects;
};

SoundRecipe readSoundRecipe(const fs::path& file) {
    SoundRecipe recipe;
    for (const auto& line : readLines(file)) {
        auto said = words(line.text);
        if (said.empty())
            continue;
        // A copy, because the erase below shifts the words.
        const auto keyword = said.front();
        said.erase(said.begin());
        if (keyword == "layer") {
            std::size_t start = 0;
            // For "at 0.05 synth 0.1 pinknoise" the first two words become the start and are
            // erased, leaving what sox understands. A missing, malformed or negative time is
            // refused before the erase, so there are two words to remove.
            if (!said.empty() && said.front() == "at") {
                const auto seconds = said.size() > 1 ? number(said[1]) : std::nullopt;
                if (!seconds || *seconds < 0)
                    throw FileError(file, line.number, "'at' needs a number of seconds");
                start = toSamples(std::chrono::duration<double>(*seconds));
                said.erase(said.begin(), said.begin() + 2);
            }
            if (said.empty())
                throw FileError(file, line.number,
                                "a layer needs sox arguments, such as: synth 0.2 sine A4, or a voice");
            recipe.layers.push_back({line.number, start, std::move(said)});
        } else if (keyword == "mix") {
            if (recipe.mixLine != 0)
                throw FileError(file, line.number,
                                "the effects on the mix were given before, on line " +
                                    std::to_string(recipe.mixLine));
            recipe.mixLine = line.number;
            recipe.mixEffects = std::move(said);
        } else {
            throw FileError(file, line.number, "expected 'layer' or 'mix', not '" + keyword + "'");
        }
    }
    if (recipe.layers.empty())
        throw FileError(file, "a sound needs at least one layer");
    return recipe;
}

/// Writes what `make` gives, naming the file when sox cannot.
template <typename Make>
void written(const fs::path& file, Make make) {
    try {
        make();
    } catch (const SoxError& error) {
        throw FileError(file, error.what());
    }
}

// Runs `make` for one recipe line and puts that line's number on its error. Other exceptions pass
// through unchanged.
template <typename Make>
Samples onLine(const fs::path& file, int line, Make make) {
    try {
        return make();
    } catch (const SoxError& error) {
        throw FileError(file, line, error.what());
    } catch (const VoiceError& error) {
        throw FileError(file, line, error.what());
    }
}

Samples sounded(const Layer& layer) {
    return isVoice(layer.arguments) ? speak(layer.arguments) : synthesize(layer.arguments);
}

} // namespace

// The order matters. Headroom is made before the mix effects, since layers added together may peak
// too high and sox reports clipping as an error. Levelling follows the effects because they change
// the loudness, and the ends come last so that a tail the effects add is trimmed and faded too.
Samples renderSound(const fs::path& file) {
    const auto recipe = readSoundRecipe(file);
    Samples sound;
    for (const auto& layer : recipe.layers)
        mixInto(sound, onLine(file, layer.line, [&] { return sounded(layer); }), layer.start);
    if (!recipe.mixEffects.empty()) {
        makeHeadroom(sound);
        sound = onLine(file, recipe.mixLine, [&] { return applyEffects(sound, recipe.mixEffects); });
    }

    level(sound);
    finishEnds(sound);
    // Trimming leaves nothing of a sound that is silent throughout, so emptiness is the sign of
    // silence.
    if (sound.empty())
        throw FileError(file, "the sound is silent");
    // Measured after trimming, so an inaudible tail does not count towards the limit.
    if (sound.size() > toSamples(kLongest))
        throw FileError(file, fmt::format("the sound lasts {:.1f} s, more than a sound effect's {} s",
                                          static_cast<double>(sound.size()) / kSampleRate, kLongest.count()));
    return sound;
}

std::vector<Job> soundJobs(const Folders& folders) {
    const auto recipes = folders.content / "sound";
    const auto out = folders.out / "assets/sound";
    std::vector<Job> jobs;
    for (const auto& recipe : filesUnder(recipes, ".tune")) {
        const auto mp3 = (out / recipe.lexically_relative(recipes)).replace_extension(".mp3");
        jobs.push_back({{recipe}, {mp3}, [=] {
                            const auto tune = renderTune(recipe);
                            written(mp3, [&] { encode(tune, mp3.string()); });
                            // Works on the finished file, so it must follow the encoding. It is
                            // given the tune's own length because MP3 stores audio in whole frames
                            // and pads it.
                            markGapless(mp3, tune.size());
                        }});
    }
    for (const auto& recipe : filesUnder(recipes, ".sound")) {
        const auto wav = (out / recipe.lexically_relative(recipes)).replace_extension(".wav");
        jobs.push_back({{recipe}, {wav}, [=] {
                            const auto sound = renderSound(recipe);
                            written(wav, [&] { encode(sound, wav.string()); });
                        }});
    }
    return jobs;
}

} // namespace baker
