/*
 * Parses a recipe into plain tables in one pass, then mixes those tables into one buffer of
 * samples. An instrument has to come before the parts that name it, while tempo and mix may stand
 * anywhere, because they are used only once the whole file is read. Note times stay in bars until
 * renderTune turns them into samples, so parsing a part needs no tempo. Wrong input throws
 * FileError, with a line number where one line is to blame.
 */
#include "baker/Tunes.h"

#include "baker/Mastering.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace baker {
namespace {

constexpr std::string_view kNote = "{note}";
constexpr std::string_view kLength = "{length}";

struct Instrument {
    int line;
    std::vector<std::string> arguments;
    bool pitched;
};

struct Note {
    std::string name;  ///< Empty for a rest.
    double start = 0;  ///< In bars.
    double length = 0; ///< In bars.
};

struct Part {
    // The part's first line; later lines of the same part add bars but leave this number alone.
    int line;
    int bars = 0;
    std::vector<Note> notes;
};

struct TuneRecipe {
    // Zero means that no tempo line was read, which readTuneRecipe refuses at the end.
    int tempoLine = 0;
    int beatsPerMinute = 0;
    int beatsPerBar = 0;
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Part> parts;
    int mixLine = 0;
    std::vector<std::string> mixEffects;
};

void readTempo(TuneRecipe& tune, const fs::path& file, const Line& line,
               const std::vector<std::string>& said) {
    const auto perMinute = said.size() == 2 ? number(said[0]) : std::nullopt;
    const auto perBar = said.size() == 2 ? number(said[1]) : std::nullopt;
    if (!perMinute || !perBar || *perMinute < 1 || *perBar < 1 || *perMinute != std::floor(*perMinute) ||
        *perBar != std::floor(*perBar))
        throw FileError(file, line.number, "expected: tempo <beats a minute> <beats a bar>");
    tune.tempoLine = line.number;
    tune.beatsPerMinute = static_cast<int>(*perMinute);
    tune.beatsPerBar = static_cast<int>(*perBar);
    // A beat of whole samples keeps every bar, and so the loop, exactly in time.
    if (60 * kSampleRate % tune.beatsPerMinute != 0)
        throw FileError(file, line.number,
                        fmt::format("at {} beats a minute a beat is not a whole number of samples; "
                                    "100, 105, 126 or 147 are",
                                    tune.beatsPerMinute));
}

// Adds to what earlier lines of the part left: part.bars is where the next bar starts, and a '-'
// that opens a line lengthens the note that ended the line before.
void readPart(Part& part, const fs::path& file, const Line& line, const std::vector<std::string>& steps) {
    std::vector<std::vector<std::string>> bars(1);
    for (const auto& step : steps) {
        if (step == "|")
            bars.emplace_back();
        else
            bars.back().push_back(step);
    }
    // Splitting at '|' leaves empty bars outside the outer marks. Dropping them also means that '|
    // |' adds no silent bar, and that the division by the bar's size never meets zero.
    std::erase_if(bars, [](const auto& bar) { return bar.empty(); });
    if (bars.empty())
        throw FileError(file, line.number, "a part needs bars of notes, such as: | A4 - C5 . |");
    for (const auto& bar : bars) {
        const double stepLength = 1.0 / static_cast<double>(bar.size());
        for (std::size_t i = 0; i < bar.size(); ++i) {
            const double start = part.bars + static_cast<double>(i) * stepLength;
            if (bar[i] != "-") {
                part.notes.push_back({bar[i] == "." ? "" : bar[i], start, stepLength});
            } else if (part.notes.empty() || part.notes.back().name.empty()) {
                throw FileError(file, line.number, "'-' holds a note, but there is none to hold");
            } else {
                // In | A4 - C5 E5 | each step is 0.25 of a bar, so the hold at 0.25 makes A4's
                // length 0.25 + 0.25 - 0 = 0.5.
                part.notes.back().length = start + stepLength - part.notes.back().start;
            }
        }
        ++part.bars;
    }
}

TuneRecipe readTuneRecipe(const fs::path& file) {
    TuneRecipe tune;
    for (const auto& line : readLines(file)) {
        auto said = words(line.text);
        if (said.empty())
            continue;
        const auto keyword = said.front();
        said.erase(said.begin());
        if (keyword == "tempo") {
            readTempo(tune, file, line, said);
        } else if (keyword == "instrument") {
            if (said.size() < 2)
                throw FileError(file, line.number, "expected: instrument <name> <sox arguments>");
            const auto name = said.front();
            said.erase(said.begin());
            const bool pitched = std::ranges::find(said, kNote) != said.end();
            if (!tune.instruments.try_emplace(name, Instrument{line.number, std::move(said), pitched}).second)
                throw FileError(file, line.number, "the instrument '" + name + "' was made before");
        } else if (keyword == "part") {
            if (said.empty())
                throw FileError(file, line.number, "expected: part <instrument> | notes |");
            const auto name = said.front();
            if (!tune.instruments.contains(name))
                throw FileError(file, line.number, "no instrument is called '" + name + "'");
            auto& part = tune.parts.try_emplace(name, Part{line.number}).first->second;
            readPart(part, file, line, {said.begin() + 1, said.end()});
        } else if (keyword == "mix") {
            tune.mixLine = line.number;
            tune.mixEffects = std::move(said);
        } else {
            throw FileError(file, line.number,
                            "expected 'tempo', 'instrument', 'part' or 'mix', not '" + keyword + "'");
        }
    }
    if (tune.tempoLine == 0)
        throw FileError(file, "a tune needs its tempo, such as: tempo 126 4");
    if (tune.parts.empty())
        throw FileError(file, "a tune needs at least one part");
    return tune;
}

// Replaces an argument only where the whole word matches, so {note} inside a longer word goes to
// sox unchanged.
std::vector<std::string> playing(const Instrument& instrument, const std::string& note, double seconds) {
    auto arguments = instrument.arguments;
    for (auto& argument : arguments) {
        if (argument == kNote)
            argument = note;
        else if (argument == kLength)
            argument = fmt::format("{:.5f}", seconds);
    }
    return arguments;
}

/// The notes of a step such as "A3,C4,E4", which sound together.
std::vector<std::string> chordNotes(const std::string& step) {
    std::vector<std::string> notes;
    // The last piece ends at size(), which puts start one past it and stops the loop. Empty pieces
    // are skipped, so "A3,,C4" gives two notes.
    for (std::size_t start = 0; start <= step.size();) {
        const auto end = std::min(step.find(',', start), step.size());
        if (end > start)
            notes.push_back(step.substr(start, end - start));
        start = end + 1;
    }
    return notes;
}

} // namespace

Samples renderTune(const fs::path& file) {
    const auto tune = readTuneRecipe(file);
    // The division is exact, as readTempo refused every other tempo: 126 beats a minute and 4 a
    // bar make 21000 * 4 = 84000 samples.
    const auto barSamples = static_cast<std::size_t>(60 * kSampleRate / tune.beatsPerMinute) *
                            static_cast<std::size_t>(tune.beatsPerBar);
    const auto barSeconds = static_cast<double>(barSamples) / kSampleRate;
    int bars = 0;
    for (const auto& [name, part] : tune.parts)
        bars = std::max(bars, part.bars);

    Samples loop(barSamples * static_cast<std::size_t>(bars));
    for (const auto& [name, part] : tune.parts) {
        // readPart leaves no part without bars, so the remainder is defined. In a tune of 4 bars,
        // a part of 2 plays twice and one of 3 is refused.
        if (bars % part.bars != 0)
            throw FileError(file, part.line,
                            fmt::format("the part '{}' of {} bars does not repeat evenly through {} bars",
                                        name, part.bars, bars));
        const auto& instrument = tune.instruments.at(name);
        // Within a part, each pair of note and length is synthesized once and then reused. An
        // instrument without {note} leaves the name out of the key, so its marks share one sound
        // for each length.
        std::map<std::pair<std::string, double>, Samples> played;
        for (const auto& note : part.notes) {
            if (note.name.empty())
                continue;
            const auto key = std::pair{instrument.pitched ? note.name : "", note.length};
            auto [sound, isNew] = played.try_emplace(key);
            if (isNew) {
                for (const auto& chordNote : chordNotes(note.name)) {
                    try {
                        // A new entry starts empty, and each note of the chord is mixed in at
                        // sample 0, so that they begin together.
                        mixInto(sound->second,
                                synthesize(playing(instrument, chordNote, note.length * barSeconds)), 0);
                    } catch (const SoxError& error) {
                        throw FileError(file, instrument.line,
                                        fmt::format("{} (playing {})", error.what(), chordNote));
                    }
                }
            }
            for (int round = 0; round < bars / part.bars; ++round) {
                // With bars of 84000 samples, a note at 1.5 in a part of two bars lands at 126000,
                // then at 294000 in the second round. Rounding absorbs the small errors of
                // fractions such as 1/3.
                const auto start =
                    std::llround((note.start + round * part.bars) * static_cast<double>(barSamples));
                mixIntoLoop(loop, sound->second, static_cast<std::size_t>(start));
            }
        }
    }

    if (!tune.mixEffects.empty()) {
        makeHeadroom(loop);
        // The effects run over two copies in a row, so that the tail of the first, such as a
        // reverb, rings into the second. Only the second is kept.
        Samples twice = loop;
        twice.insert(twice.end(), loop.begin(), loop.end());
        try {
            twice = applyEffects(twice, tune.mixEffects);
        } catch (const SoxError& error) {
            throw FileError(file, tune.mixLine, error.what());
        }
        // The second copy is found by its offset, which holds only while the effects keep the
        // length; one that trims or pads would move the seam.
        if (twice.size() != 2 * loop.size())
            throw FileError(file, tune.mixLine, "the effects on the mix must keep the tune's length");
        loop.assign(twice.begin() + static_cast<std::ptrdiff_t>(loop.size()), twice.end());
    }
    level(loop);
    return loop;
}

} // namespace baker
