/*
 * Turns one line of a drive script into a typed command, or refuses it with an error that carries
 * the line's number. The line is first split at white space, and its first word picks the command.
 * Numeric arguments then go through a small checked reader over those words, while free text and
 * file names are cut from the raw line so that their inner spaces survive. No state is kept from
 * one line to the next.
 */
#include "apps/drive/Script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace drive {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> found;
    for (std::string word; in >> word;)
        found.push_back(word);
    return found;
}

// Index 0 is the command word, so arguments count from 1. The words are held by reference and must
// outlive the reader.
class Reader {
public:
    Reader(const std::vector<std::string>& words, int line) : words_(words), line_(line) {}

    // Call this before reading arguments: a missing word would otherwise surface from `at` as
    // std::out_of_range, without the script's line number.
    void expectCount(std::size_t arguments) const {
        if (words_.size() != arguments + 1)
            throw ScriptError(line_, fmt::format("'{}' takes {} argument{}", words_[0], arguments,
                                                 arguments == 1 ? "" : "s"));
    }
    double number(std::size_t index) const {
        const auto& word = words_.at(index);
        double value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be used up: "12ms" parses as 12 but stops at the 'm', so it is
        // refused. `from_chars` accepts "inf" and "nan", hence the finite check.
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            throw ScriptError(line_, fmt::format("'{}' is not a number", word));
        return value;
    }
    double nonNegative(std::size_t index) const {
        const double value = number(index);
        if (value < 0)
            throw ScriptError(line_, fmt::format("'{}' must not be negative", words_.at(index)));
        return value;
    }
    engine::Point point(std::size_t index) const { return {float(number(index)), float(number(index + 1))}; }

private:
    const std::vector<std::string>& words_;
    int line_;
};

/// The rest of the line after the command word, as it stands.
std::string restOf(const std::string& line, const std::string& command) {
    // The command is the line's first word, so only white space precedes it and the first match is
    // the right one. "tap-text Play  now" gives "Play  now", both spaces kept.
    const auto start = line.find(command) + command.size();
    const auto text = line.find_first_not_of(" \t", start);
    if (text == std::string::npos)
        return {};
    auto end = line.find_last_not_of(" \t\r\n");
    return line.substr(text, end - text + 1);
}

} // namespace

ScriptError::ScriptError(int line, const std::string& problem)
    : std::runtime_error(fmt::format("line {}: {}", line, problem)), line_(line) {}

std::optional<Command> parseLine(const std::string& line, int lineNumber) {
    const auto found = words(line);
    // Only a '#' that opens the first word makes a comment; after a command it counts as an
    // argument or as text.
    if (found.empty() || found[0].starts_with('#'))
        return std::nullopt;
    const auto& command = found[0];
    const Reader read(found, lineNumber);

    if (command == "wait") {
        read.expectCount(1);
        return Wait{read.nonNegative(1)};
    }
    if (command == "tap" || command == "press" || command == "move") {
        read.expectCount(2);
        const auto at = read.point(1);
        if (command == "tap")
            return TapAt{at};
        if (command == "press")
            return Press{at};
        return Move{at};
    }
    if (command == "release") {
        read.expectCount(0);
        return Release{};
    }
    if (command == "drag") {
        // "drag 10 20 110 20 300" goes from (10, 20) to (110, 20) in 300 ms.
        read.expectCount(5);
        return Drag{read.point(1), read.point(3), read.nonNegative(5)};
    }
    if (command == "tap-text") {
        auto text = restOf(line, command);
        if (text.empty())
            throw ScriptError(lineNumber, "'tap-text' needs the text to tap");
        return TapText{std::move(text)};
    }
    if (command == "away") {
        read.expectCount(1);
        return Away{read.nonNegative(1)};
    }
    if (command == "send") {
        read.expectCount(1);
        return Send{found[1]};
    }
    if (command == "monkey") {
        read.expectCount(1);
        return Monkey{read.nonNegative(1)};
    }
    if (command == "shot") {
        auto file = restOf(line, command);
        // The ending is matched by case, so "a.PNG" is refused.
        if (file.empty() || !file.ends_with(".png"))
            throw ScriptError(lineNumber, "'shot' needs a file ending in .png");
        return Shot{std::move(file)};
    }
    if (command == "state") {
        read.expectCount(0);
        return State{};
    }
    throw ScriptError(lineNumber, fmt::format("unknown command '{}'", command));
}

} // namespace drive
