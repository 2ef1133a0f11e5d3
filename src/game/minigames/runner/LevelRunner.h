// The skeleton of the sideways games: objects taken from pools are laid out in levels drawn at random
// from the game's table, and scroll across the field at a speed that grows with every level. An invisible
// marker placed with each level brings the next one when it leaves the screen. The three games share this
// runner; what differs between them is a `RunnerRules` record.
//
// The field is turned: x runs across it (+ is up for the player) and y along the scroll (+ is ahead).
// Objects enter beyond y = +H/2 and leave past -H/2.
#pragma once

#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/minigames/runner/RunnerObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// One row of a level.
struct LevelRow {
    /// Across the field, from the centre line; + is up.
    float x = 0;
    /// Behind the level's start line; 0 enters first.
    float y = 0;
    /// A kind's name, or "special": a power-up or a diamond with even chance.
    std::string kind;
    std::string color;
    /// The combo group inside the level.
    std::optional<int> group;
    /// Pieces hung on this row, revealed when its group is cleared (the submarine's levels).
    std::vector<LevelRow> hidden;
};

using Level = std::vector<LevelRow>;

/// How many objects of a kind the scene builds, per colour when colours are given.
struct PoolSize {
    std::string kind;
    int count = 0;
    std::vector<std::string> colors;
};

/// The invisible bar past the left edge that takes objects off the field.
struct ExitSensor {
    std::string name;
    /// Across the field and along the scroll.
    float across = 0;
    float along = 0;
    /// How far past the left edge its centre lies.
    float beyondEdge = 0;
    std::uint16_t category = 0;
    std::uint16_t mask = 0;
    /// Parks what it meets when the contact begins, rather than when the object has passed it.
    bool parksOnBegin = false;
};

/// What differs between the three sideways games.
struct RunnerRules {
    /// In the world's units, along the field's axes.
    engine::Point gravity;
    /// Added to a row's y when it is placed: the first row starts beyond the right edge.
    float rowOffset = 284;
    /// Where the level marker is placed, as a row.
    engine::Point advisorRow;
    std::uint16_t advisorCategory = 0;
    std::uint16_t advisorMask = 0;
    /// The fastest scroll (negative).
    float speedLimit = -80;
    /// Kinds that keep their own speed when a new level speeds the field up.
    std::vector<std::string> ownSpeedKinds;
    ExitSensor exit;
    /// The per-frame step starts at placement; otherwise on entering the screen.
    bool stepsAtPlacement = true;
    /// Set at every placement, when the game counts hits so.
    std::optional<int> numHitsAtPlacement;
    /// Placing clears the hit mark, for kinds whose reset does not.
    bool clearsHitAtPlacement = false;
    /// A shaking stage moves up to this many points either way.
    int shake = 2;
    std::vector<PoolSize> pools;
};

class LevelRunner {
public:
    static constexpr const char* kLevelAdvisor = "levelAdvisor";
    static constexpr const char* kSpecial = "special";
    /// A row that is no object: it hangs hidden pieces on its combo group.
    static constexpr const char* kAfterGroup = "afterGroup";
    static constexpr float kParkedY = -500;
    static constexpr float kFirstSpeed = -30;
    /// Changes that a contact report asks for wait this long.
    static constexpr auto kContactDelay = std::chrono::milliseconds(10);

    /// Builds one object of a kind and colour into the parking group; the object makes its own body.
    using Builder = std::function<RunnerObject&(engine::Group& parking, const std::string& kind,
                                                const std::string& color)>;

    LevelRunner(RunnerRules rules, std::vector<Level> levels);

    /// At every creation of the scene, with `owner` holding the runner's timers while the scene shows: the
    /// parking group, the group in play, the exit sensor, the level marker and every pool, each object parked
    /// as soon as it is built. `field` is the play-field group at the screen's centre, the world's field;
    /// `height` is the content's height H.
    void build(engine::Owner& owner, engine::PhysicsWorld& world, engine::Group& field, float height,
               const Builder& builder);

    engine::Group& bufferGroup() const { return *bufferGroup_; }
    engine::Group& objectGroup() const { return *objectGroup_; }
    RunnerObject& levelAdvisor() const { return *levelAdvisor_; }
    engine::Rectangle& exitSensor() const { return *exitSensor_; }
    const RunnerRules& rules() const { return rules_; }

    /// The first parked object of that kind, and colour when one is given, or none.
    RunnerObject* getFreeObject(const std::string& kind, const std::string& color = {}) const;
    /// Places one row; a row with no parked object of its kind is skipped.
    RunnerObject* createObjectFromRow(const LevelRow& row);
    /// Places the next level, unless the run is over.
    void createNextLevel();
    /// Puts an object of the game's own making, which no pool holds, among the objects in play at (x, y)
    /// with its own speed along the scroll. It leaves through the exit sensor like the rest; what its
    /// `deactivate` does is its own.
    void launch(RunnerObject& object, float x, float y, float vy);

    /// A new run: no level placed, no combo group counted, the first speed.
    void restart();
    /// Parks everything in play, the marker with it, and puts a shaken stage back.
    void clean();
    /// Stops or restarts the per-frame steps of everything in play.
    void pauseAll();
    void resumeAll();
    /// Everything in play goes on at this velocity along the scroll (the slow-down at game over).
    void setVelocityOfAll(float vy);

    /// Runs `action` on `object` after `delay`, only if it has not been parked or placed again since.
    void later(RunnerObject& object, engine::Duration delay, std::function<void(RunnerObject&)> action);

    /// The screen shakes for `time`; shakes overlap.
    void shakeScreen(engine::Duration time);
    /// Once a frame while the run goes: moves a shaking `stage` a little, or puts it back.
    void stepShake(engine::Node& stage);

    /// The piece of a combo group broke: how many of its group are left.
    int breakGroupPiece(int level, int group);
    /// A combo group was cleared: the pieces hung on it enter the screen and slide into reach.
    void activateAfterGroup(int group, int level);

    /// The last level drawn; it lasts for the scene's life, across runs and visits.
    int lastLevel = 0;
    int levelCount = 0;
    /// levelGroups[level][group]: pieces of that group not yet broken.
    std::map<int, std::map<int, int>> levelGroups;
    float gameVelocity = kFirstSpeed;
    int shouldMoveScreen = 0;
    /// Read by `createNextLevel`: no level comes after the run has ended.
    std::function<bool()> isOver;
    /// Told once a new level has been placed, for what a game starts with each level.
    std::function<void()> onNewLevel;

private:
    friend class RunnerObject;
    void onExitContact(const engine::Contact& contact);
    void place(RunnerObject& object, float rowX, float rowY, std::optional<int> rowGroup);
    void park(RunnerObject& object);
    void pauseObject(RunnerObject& object);
    void resumeObject(RunnerObject& object);
    int randomInt(int low, int high) const;

    RunnerRules rules_;
    std::vector<Level> levels_;
    engine::Owner* owner_ = nullptr;
    engine::Handle<engine::Group> bufferGroup_;
    engine::Handle<engine::Group> objectGroup_;
    engine::Handle<RunnerObject> levelAdvisor_;
    engine::Handle<engine::Rectangle> exitSensor_;
    engine::Handle<engine::Node> shaken_;
    /// Counts cleanings, so that the end of a shake from an earlier run is not counted.
    int shakeRound_ = 0;
};

} // namespace game
