/*
 * Plays a script of commands against a game, reading it line by line and running each command as
 * soon as it is parsed. The commands for taps, drags and waits feed the runtime's input and let
 * time pass through step(), which moves the clock by one fixed step and then steps the game, so
 * timing follows the script and not the speed of the machine. Time away is the exception: the
 * clock jumps between suspend and resume. The monkey builds on the same taps, drags and absences,
 * choosing them with a seeded generator.
 */
#include "apps/drive/Driver.h"

#include "engine/display/Group.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <istream>
#include <ostream>
#include <thread>

namespace drive {
namespace {

using engine::Point;

/// Walks the tree in drawing order, calling `visit` on every node that is shown.
void walkShown(const engine::Node& node, const std::function<void(const engine::Node&)>& visit) {
    // A hidden or fully transparent node hides its whole subtree, whatever its children say.
    if (!node.isVisible || node.alpha <= 0)
        return;
    visit(node);
    if (const auto* group = dynamic_cast<const engine::Group*>(&node))
        for (int i = 0; i < group->numChildren(); ++i)
            walkShown(group->child(i), visit);
}

Point centreOnStage(const engine::Node& node) {
    // A group is measured by its bounds, any other node by its local box. Both are in the node's
    // own coordinates, so the centre is converted to the stage last: x 10 and width 40 give 30
    // before toStage.
    if (const auto* group = dynamic_cast<const engine::Group*>(&node)) {
        const auto box = group->bounds();
        return node.toStage({box.x + box.width / 2, box.y + box.height / 2});
    }
    const auto box = node.localBox();
    return node.toStage({box.x + box.width / 2, box.y + box.height / 2});
}

// The edges count as on screen: x = 320 passes on a stage 320 wide.
bool onScreen(Point at, engine::Size stage) {
    return at.x >= 0 && at.y >= 0 && at.x <= stage.width && at.y <= stage.height;
}

constexpr double kPressMs = 50;
/// A screen other than the home that the monkey has not left in this long has no way out.
constexpr engine::Duration kNoWayOut = std::chrono::minutes(30);
// Compared with the whole of placeName(), so the home under a popup or overlay is not the home
// here, and the limit on staying applies to it.
constexpr const char* kHome = "scripts.scenes.PlayScene";
constexpr float kSwipeShortest = 80;
constexpr float kSwipeLongest = 240;
/// A real server is given this long to answer before the step goes on without it.
constexpr auto kReplyPatience = std::chrono::seconds(20);

} // namespace

// The seed fixes the sequence of the monkey's draws, so a run can be repeated with the same seed.
Driver::Driver(DriverParts parts, std::uint32_t seed) : parts_(parts), monkeyChance_(seed ^ 0x5eed) {}

void Driver::step() {
    // Waits in real time while the driver's clock stands still, so a slow reply costs no game
    // time. The steady clock sets the limit; when it runs out, the step goes on with requests
    // still pending.
    if (parts_.waitForReplies) {
        auto& http = parts_.game.runtime().platform().http;
        const auto giveUp = std::chrono::steady_clock::now() + kReplyPatience;
        while (http.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The clock moves before the step, so that the step already sees its new time. The amount is
    // in seconds.
    parts_.clock.advance(1.0 / engine::kStepsPerSecond);
    // The hook replaces game.step(), so it has to step the game itself; otherwise the clock would
    // move and the game would not.
    if (parts_.stepGame)
        parts_.stepGame();
    else
        parts_.game.step();
}

void Driver::advance(double ms) {
    // Rounds to whole steps, but takes at least one. At 60 steps a second, 50 ms is 3 steps, and 5
    // ms rounds to 0 and still takes 1.
    const auto steps = std::max<long>(1, std::lround(ms * engine::kStepsPerSecond / 1000));
    for (long i = 0; i < steps; ++i)
        step();
}

// The finger stays down for kPressMs, and the step after the release gives the game a turn to
// respond before the next command.
void Driver::tapAt(Point at) {
    auto& runtime = parts_.game.runtime();
    runtime.input().press(at, runtime.time());
    advance(kPressMs);
    runtime.input().release(at, runtime.time());
    step();
}

void Driver::drag(Point from, Point to, double ms) {
    auto& input = parts_.game.runtime().input();
    auto& runtime = parts_.game.runtime();
    input.press(from, runtime.time());
    step();
    const auto steps = std::max<long>(1, std::lround(ms * engine::kStepsPerSecond / 1000));
    // Counting from 1 to steps makes the last move land exactly on `to`: four steps go to 1/4,
    // 1/2, 3/4 and the end. With the steps after press and release, a drag takes two steps more
    // than its length.
    for (long i = 1; i <= steps; ++i) {
        input.move(engine::lerp(from, to, float(i) / float(steps)), runtime.time());
        step();
    }
    input.release(to, runtime.time());
    step();
}

// Lists texts in the order they are drawn, duplicates included, which the tap on a text relies on.
// A text whose centre is off the stage is left out, as a tap could not land there.
std::vector<std::pair<std::string, Point>> Driver::visibleTexts() const {
    std::vector<std::pair<std::string, Point>> texts;
    const auto stage = parts_.game.runtime().stageSize();
    walkShown(parts_.game.runtime().root(), [&](const engine::Node& node) {
        const auto text = node.shownText();
        if (text.empty())
            return;
        const auto centre = centreOnStage(node);
        if (onScreen(centre, stage))
            texts.emplace_back(std::string(text), centre);
    });
    return texts;
}

// Joins scene, overlay and popups into one name, such as "A + B", so that opening or closing a
// popup counts as a change of place for the monkey.
std::string Driver::placeName() const {
    auto& scenes = parts_.game.runtime().scenes();
    std::string place = scenes.currentName();
    if (scenes.overlay())
        place += " + " + scenes.overlayName();
    for (const auto& popup : parts_.game.popupNames())
        place += " + " + popup;
    return place;
}

std::string Driver::stateLine() const {
    auto& game = parts_.game;
    auto& scenes = game.runtime().scenes();
    nlohmann::json texts = nlohmann::json::array();
    for (const auto& [text, at] : visibleTexts())
        texts.push_back(text);
    const auto counts = game.runtime().counts();
    // The ordered type keeps the keys in the order written here. A missing overlay is null, so the
    // key is present in every line.
    const nlohmann::ordered_json state{
        {"scene", scenes.currentName()},
        {"overlay", scenes.overlay() ? nlohmann::json(scenes.overlayName()) : nlohmann::json(nullptr)},
        {"popups", game.popupNames()},
        {"texts", texts},
        {"nodes", counts.nodes},
        {"timers", counts.timers},
        {"tweens", counts.tweens},
        {"listeners", counts.listeners},
    };
    // A name from a damaged save may hold bytes that are not UTF-8: they go as U+FFFD, so that the line
    // is still JSON.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Driver::shot(const std::string& file) {
    const auto& frame = parts_.game.frame();
    const auto image = parts_.renderer.capture(frame, parts_.game.runtime().stageSize(),
                                               int(parts_.pixels.width), int(parts_.pixels.height));
    if (!image.savePng(file))
        throw std::runtime_error(fmt::format("cannot write the shot {}", file));
}

// Records each name by itself, not joined as in placeName(), so a popup counts as reached
// whichever scene it opened over.
void Driver::noteReached() {
    auto& scenes = parts_.game.runtime().scenes();
    reached_.insert(scenes.currentName());
    if (scenes.overlay())
        reached_.insert(scenes.overlayName());
    for (const auto& popup : parts_.game.popupNames())
        reached_.insert(popup);
}

void Driver::monkey(double seconds) {
    auto& runtime = parts_.game.runtime();
    const auto stage = runtime.stageSize();
    // Only the time played counts: time away, however long, is not play.
    const auto budget = engine::Duration(seconds * 1000);
    auto played = engine::Duration::zero();
    std::uniform_real_distribution<float> anyX(0, stage.width);
    std::uniform_real_distribution<float> anyY(0, stage.height);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<double> pause(80, 1500);
    std::string where = placeName();
    auto since = runtime.time();
    noteReached();

    // Checked between actions only, so the last action may run past the budget.
    while (played < budget) {
        const auto started = runtime.time();
        auto away = engine::Duration::zero();
        // Any change of place restarts the count, even from one screen to another that is not the
        // home. Places are noted only on a change, hence the call before the loop for the first
        // one.
        if (const auto now = placeName(); now != where) {
            where = now;
            since = runtime.time();
            noteReached();
        } else if (where != kHome && runtime.time() - since > kNoWayOut) {
            throw std::runtime_error(
                fmt::format("no way out of {}: the monkey has played there for {} minutes", where,
                            int(kNoWayOut.count() / 60000)));
        }
        // Gathered afresh each round, since the last action may have moved or removed nodes.
        std::vector<Point> listening;
        walkShown(runtime.root(), [&](const engine::Node& node) {
            if (node.hasTapHandler() || node.hasTouchHandler()) {
                const auto centre = centreOnStage(node);
                if (onScreen(centre, stage))
                    listening.push_back(centre);
            }
        });
        const auto pick = [&] {
            // One pick in five lands anywhere, to try places that nothing listens at. The empty
            // check must stay: size() - 1 would wrap around on an empty list.
            if (listening.empty() || percent(monkeyChance_) < 20)
                return Point{anyX(monkeyChance_), anyY(monkeyChance_)};
            return listening[std::uniform_int_distribution<std::size_t>(0,
                                                                        listening.size() - 1)(monkeyChance_)];
        };
        // One roll from 0 to 99 picks the action: 70 % tap, 10 % double tap, 8 % drag, 7 %
        // sideways swipe, and 5 % time away, from 95 up.
        const int roll = percent(monkeyChance_);
        if (roll < 70) {
            tapAt(pick());
        } else if (roll < 80) {
            const auto at = pick();
            tapAt(at);
            tapAt(at);
        } else if (roll < 88) {
            drag(pick(), pick(), pause(monkeyChance_) / 2);
        } else if (roll < 95) {
            // A swipe sideways, as a player turns the pages of the rooms and the minigame cards.
            const auto from = pick();
            const float by =
                std::uniform_real_distribution<float>(kSwipeShortest, kSwipeLongest)(monkeyChance_);
            // The end may lie off the stage: from x = 300, a swipe of 240 to the right ends at
            // 540.
            drag(from, {from.x + (percent(monkeyChance_) < 50 ? by : -by), from.y}, pause(monkeyChance_) / 4);
        } else {
            const auto left = runtime.time();
            // Goes through the same path as the script's command, for one second to four hours.
            // The line number 0 is never shown, as this command raises no script error.
            run(Away{double(std::uniform_int_distribution<int>(1, 4 * 3600)(monkeyChance_))}, 0);
            away = runtime.time() - left;
            // Moves the start of the stay forward by the absence, or a few hours away would look
            // like being stuck.
            since += away;
        }
        advance(pause(monkeyChance_));
        // A round of 3601 s with 3600 s away adds 1 s to the time played.
        played += runtime.time() - started - away;
    }
}

// Each kind of command has its own branch, chosen at compile time. A kind without a branch would
// compile and do nothing, so a new command needs one here. `line` serves the error messages alone.
void Driver::run(const Command& command, int line) {
    auto& game = parts_.game;
    auto& input = game.runtime().input();
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, Wait>) {
                advance(c.ms);
            } else if constexpr (std::is_same_v<C, TapAt>) {
                tapAt(c.at);
            } else if constexpr (std::is_same_v<C, Press>) {
                input.press(c.at, game.runtime().time());
                // Kept between commands, so that a later move or release can be checked and a
                // release knows where the finger is.
                pressed_ = true;
                finger_ = c.at;
                step();
            } else if constexpr (std::is_same_v<C, Move>) {
                if (!pressed_)
                    throw ScriptError(line, "'move' without a 'press'");
                input.move(c.at, game.runtime().time());
                finger_ = c.at;
                step();
            } else if constexpr (std::is_same_v<C, Release>) {
                if (!pressed_)
                    throw ScriptError(line, "'release' without a 'press'");
                // The command has no position of its own: the finger lifts where it last was.
                input.release(finger_, game.runtime().time());
                pressed_ = false;
                step();
            } else if constexpr (std::is_same_v<C, Drag>) {
                drag(c.from, c.to, c.ms);
            } else if constexpr (std::is_same_v<C, TapText>) {
                const auto texts = visibleTexts();
                // Searched from the back, where the texts drawn last are: if a scene and a popup
                // over it both show "OK", the popup's is tapped.
                const auto found = std::find_if(texts.rbegin(), texts.rend(),
                                                [&](const auto& text) { return text.first == c.text; });
                if (found == texts.rend())
                    throw ScriptError(line, fmt::format("no visible text '{}'", c.text));
                tapAt(found->second);
            } else if constexpr (std::is_same_v<C, Away>) {
                game.suspend();
                // One jump with no steps in between: 60 s away is a single advance, and the game
                // meets the gap when it resumes.
                parts_.clock.advance(c.seconds);
                game.resume();
                step();
            } else if constexpr (std::is_same_v<C, Send>) {
                // Takes no step, so game time stands still until a later command steps.
                game.runtime().events().send(c.event);
            } else if constexpr (std::is_same_v<C, Monkey>) {
                monkey(c.seconds);
            } else if constexpr (std::is_same_v<C, Shot>) {
                shot(c.file);
            } else if constexpr (std::is_same_v<C, State>) {
                // endl flushes, so a program reading along gets each state before the script goes
                // on.
                parts_.out << stateLine() << std::endl;
            }
        },
        command);
}

void Driver::runScript(std::istream& script) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        if (const auto command = parseLine(line, number))
            run(*command, number);
    }
}

} // namespace drive
