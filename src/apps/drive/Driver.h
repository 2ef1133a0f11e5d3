// Plays a game by script on virtual time, as a player would: taps, drags, waits and absences, with shots
// of the screen and a line of state to check. zibu-drive and the journey tests both run games through it.
#pragma once

#include "apps/drive/Script.h"
#include "engine/device/Clock.h"
#include "game/entry/Game.h"

#include <functional>
#include <iosfwd>
#include <random>
#include <set>

namespace drive {

struct DriverParts {
    game::Game& game;
    engine::ManualClock& clock;
    /// Draws what the screen shows, for shots.
    engine::Renderer& renderer;
    /// The screen's size in pixels, upright.
    engine::Size pixels;
    /// Where `state` lines go.
    std::ostream& out;
    /// With a real server, virtual time waits for its replies.
    bool waitForReplies = false;
    /// Takes one step of the game once the clock has moved; by default the game steps alone. The bench
    /// also draws every step, and times it.
    std::function<void()> stepGame;
};

class Driver {
public:
    Driver(DriverParts parts, std::uint32_t seed);

    /// Runs one command; throws ScriptError or std::runtime_error when it cannot.
    void run(const Command& command, int line);
    /// Reads and runs a whole script; stops at the first fault, which it throws.
    void runScript(std::istream& script);

    /// Moves virtual time by whole steps, at least one.
    void advance(double ms);
    /// The scene, its overlay and the open popups, as one name; the home alone is the scene's name.
    std::string placeName() const;
    /// The JSON line of `state`.
    std::string stateLine() const;
    /// The visible texts, topmost last, with the point at their centre.
    std::vector<std::pair<std::string, engine::Point>> visibleTexts() const;
    /// Every scene, overlay and popup the monkey has been in so far.
    const std::set<std::string>& reached() const { return reached_; }

private:
    void step();
    void tapAt(engine::Point at);
    void drag(engine::Point from, engine::Point to, double ms);
    /// Random taps, double taps, drags, sideways swipes and absences, mostly on what listens. Throws when a
    /// screen other than the home keeps the monkey for half an hour of play: it has no way out. `seconds`
    /// is the time played; the absences come on top.
    void monkey(double seconds);
    void noteReached();
    void shot(const std::string& file);

    DriverParts parts_;
    std::mt19937 monkeyChance_;
    bool pressed_ = false;
    engine::Point finger_;
    std::set<std::string> reached_;
};

} // namespace drive
