// A scrolling object of the sideways games: a display group with a physics body, built once when its
// scene is created and recycled for every level and every run. Each kind derives from it and adds its
// `reset`, its hit effect and, when it animates, its per-frame step.
//
// A hit effect runs its timers and tweens on the object itself (`after`, `tween`), so that parking the
// object ends whatever is still pending and nothing of one placement reaches the next.
#pragma once

#include "engine/display/Group.h"
#include "engine/motion/Timers.h"
#include "engine/physics/Body.h"

#include <optional>
#include <string>

namespace game {

class LevelRunner;

class RunnerObject : public engine::Group {
public:
    /// `kind` becomes the node's `name`; `color` is set for coloured kinds.
    RunnerObject(engine::Runtime& runtime, std::string kind, std::string color = {});

    /// Its kind: the pool lookup and every contact handler go by it.
    const std::string& kind() const { return name; }

    std::string color;
    /// The combo group of the row that placed it; none while parked.
    std::optional<int> group;
    /// The level count when it was placed; with `group` it finds its counter of unbroken pieces.
    int level = 0;
    int numHits = 0;
    /// The kind's mark that it was hit, cleared by its `reset` or at the end of its hit effect.
    bool isHitten = false;
    /// Its per-frame step has been started, where it starts on entering the screen.
    bool isOnScreen = false;
    /// Hidden pieces that a cleared combo group reveals: the group, its level, and where they slide to.
    std::optional<int> afterGroup;
    int afterGroupLevel = 0;
    float posXAfterActivation = 0;
    engine::Body body;

    /// Counts placements and parkings, so that a late callback can tell it is no longer wanted.
    int placement() const { return placement_; }
    bool inPlay() const { return inPlay_; }

    // Shared by every pooled object.
    /// Puts it into play at the row's place (x, y) with the row's combo group.
    void activateAndSetInPosition(float rowX, float rowY, std::optional<int> rowGroup = std::nullopt);
    /// Parks it off the field, still and out of the world; an object that is no pool's goes for good.
    virtual void deactivate();
    /// Stops or restarts the per-frame step, as a pause of the game does.
    virtual void pauseOn();
    virtual void pauseOff();
    /// It entered the screen: its per-frame step starts, once.
    virtual void onScreen();

    /// Per kind, at every placement.
    virtual void reset() {}
    /// Per kind, when it has been parked: marks that must not wait for the next placement.
    virtual void parked() {}

protected:
    /// Per kind, once a frame while in play and not paused.
    virtual void step() {}

private:
    friend class LevelRunner;
    LevelRunner* runner_ = nullptr;
    engine::FrameListener stepper_;
    int placement_ = 0;
    bool inPlay_ = false;
};

} // namespace game
