// The commands of a drive script: one a line, read and run as they come. Coordinates are portrait content
// points; times are milliseconds unless the command says seconds.
#pragma once

#include "engine/Geometry.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace drive {

struct Wait {
    double ms;
};
struct TapAt {
    engine::Point at;
};
struct Press {
    engine::Point at;
};
struct Move {
    engine::Point at;
};
struct Release {};
struct Drag {
    engine::Point from;
    engine::Point to;
    double ms;
};
struct TapText {
    std::string text;
};
struct Away {
    double seconds;
};
struct Send {
    std::string event;
};
struct Monkey {
    double seconds;
};
struct Shot {
    std::string file;
};
struct State {};

using Command =
    std::variant<Wait, TapAt, Press, Move, Release, Drag, TapText, Away, Send, Monkey, Shot, State>;

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& problem);
    int line() const { return line_; }

private:
    int line_;
};

/// The command on a line; nothing for a blank line or a comment (starting with '#').
std::optional<Command> parseLine(const std::string& line, int lineNumber);

} // namespace drive
