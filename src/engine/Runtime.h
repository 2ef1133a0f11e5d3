// One run of the engine: the stage and everything that moves on it. The game advances it in fixed steps
// of 1/60 s from the clock and the seed it is given, so the same input and seed give the same run.
#pragma once

#include "engine/device/Platform.h"
#include "engine/display/DrawList.h"
#include "engine/display/Group.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/motion/Timers.h"
#include "engine/motion/Tweens.h"
#include "engine/scenes/SceneManager.h"

#include <cstdint>
#include <random>

namespace engine {

/// The live counts that show whether something is left behind.
struct LiveCounts {
    int nodes = 0;
    int timers = 0;
    int tweens = 0;
    int listeners = 0;
};

class Runtime {
public:
    Runtime(const Platform& platform, std::uint32_t seed);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const Platform& platform() const { return platform_; }
    /// The size of the stage in points: 320 by 480 on the default screen.
    Size stageSize() const { return stageSize_; }
    void setStageSize(Size size) { stageSize_ = size; }

    /// The root of the display: the scenes' stage, then whatever layers the game adds above it.
    Group& root() { return *root_; }
    SceneManager& scenes() { return *scenes_; }
    EventBus& events() { return events_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return *input_; }
    std::mt19937& random() { return random_; }
    /// A whole number from `low` to `high`, both included.
    int randomInt(int low, int high);

    /// Time since the run began: steps times 1/60 s.
    RunTime time() const { return time_; }
    std::uint64_t steps() const { return steps_; }

    /// One step: input, replies, timers, frame listeners, tweens, then the removed nodes are freed.
    void step();
    /// What the stage looks like now.
    const DrawList& drawFrame();

    /// Ends every scene and takes everything off the stage, while the modules that its nodes reach are
    /// still there: a game's teardown does this first. Scenes and nodes may still be asked for afterwards.
    void clearStage();

    LiveCounts counts() const;
    /// Nodes alive anywhere, on the stage or not; kept by Node itself.
    int& nodeCount() { return nodeCount_; }
    /// A removed node waits here until the step ends.
    void bury(std::unique_ptr<Node> node);

private:
    Platform platform_;
    Size stageSize_{320, 480};
    EventBus events_;
    Timers timers_;
    Tweens tweens_;
    std::mt19937 random_;
    int nodeCount_ = 0;
    std::unique_ptr<Group> root_;
    Group* sceneStage_ = nullptr; // the first child of the root
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Input> input_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    DrawList frame_;
    RunTime time_{};
    std::uint64_t steps_ = 0;
};

} // namespace engine
