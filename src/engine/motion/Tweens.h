// Tweens move a node's properties over time. A tween belongs to the node it moves and dies with it.
//
// Start values are read when the delay ends. Several tweens may drive one property: the later one wins and
// both complete. Cancelling leaves values where they are and skips the completion. A tween always ends on a
// later step, never inside the call that starts it, and hidden nodes still tween.
#pragma once

#include "engine/motion/Ease.h"
#include "engine/motion/Owner.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Tweens;

/// The values a tween moves towards; what is left out stays as it is.
struct TweenTo {
    std::optional<float> x, y;
    std::optional<float> rotation;
    std::optional<float> xScale, yScale;
    /// Both scales at once.
    std::optional<float> scale;
    std::optional<float> alpha;
    std::optional<float> width, height;
};

struct TweenOptions {
    Ease ease = Ease::Linear;
    Duration delay{};
    /// Tweens of one family share a tag, so that they can be cancelled together.
    std::string tag;
    /// `repeat` more passes follow the first, or passes without end when `forever` is set. With `yoyo`
    /// every other pass runs backwards, so `repeat` 1 goes there and back.
    bool yoyo = false;
    int repeat = 0;
    bool forever = false;
};

class TweenHandle {
public:
    TweenHandle() = default;

    /// Runs `done` when the tween completes; never when it is cancelled or its node goes first.
    TweenHandle& then(std::function<void()> done);
    void cancel();
    /// A paused tween holds its place until resumed.
    void pause();
    void resume();
    bool active() const;

private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}
    Tweens* tweens_ = nullptr;
    std::uint64_t id_ = 0;
};

/// The run's tweens. Game code starts them with Node::tween.
class Tweens {
public:
    TweenHandle start(Node& target, const TweenTo& to, Duration time, const TweenOptions& options);

    void cancel(std::uint64_t id);
    void cancelTag(std::string_view tag);
    void cancelTarget(const Node& target);
    void pause(std::uint64_t id);
    void resume(std::uint64_t id);
    void pauseTag(std::string_view tag);
    void resumeTag(std::string_view tag);
    bool active(std::uint64_t id) const;
    void setThen(std::uint64_t id, std::function<void()> done);

    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// A step begins at `now`: tweens that start from here on first move on the next step.
    void beginStep(RunTime now);
    /// Moves every running tween to `now`, then runs the completions in the order the tweens started.
    void step(RunTime now);
    int count() const;

private:
    struct Track;
    struct Tween;
    Tween* find(std::uint64_t id);
    const Tween* find(std::uint64_t id) const;
    template <typename Each>
    void forTag(std::string_view tag, Each each);

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::uint64_t nextId_ = 1;
    std::uint64_t stepNumber_ = 0;
    RunTime now_{};
    Duration stepLength_ = kStep;
};

} // namespace engine
