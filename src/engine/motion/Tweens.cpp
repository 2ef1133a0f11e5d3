// A tween counts its own time, which stops while it is paused. Every step first moves all tweens, in the
// order they started so that the later one wins a shared property, and only then runs the completions.
#include "engine/motion/Tweens.h"

#include "engine/display/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

enum class Property { X, Y, Rotation, XScale, YScale, Alpha, Width, Height };

float read(const Node& node, Property property) {
    switch (property) {
    case Property::X: return node.x;
    case Property::Y: return node.y;
    case Property::Rotation: return node.rotation;
    case Property::XScale: return node.xScale;
    case Property::YScale: return node.yScale;
    case Property::Alpha: return node.alpha;
    case Property::Width: return node.width();
    case Property::Height: return node.height();
    }
    // Every enumerator returns above; only a value outside the enumeration gets here.
    return 0;
}

// Width and height go through the node's setters, while the other properties are plain fields.
void write(Node& node, Property property, float value) {
    switch (property) {
    case Property::X: node.x = value; break;
    case Property::Y: node.y = value; break;
    case Property::Rotation: node.rotation = value; break;
    case Property::XScale: node.xScale = value; break;
    case Property::YScale: node.yScale = value; break;
    case Property::Alpha: node.alpha = value; break;
    case Property::Width: node.setWidth(value); break;
    case Property::Height: node.setHeight(value); break;
    }
}

} // namespace

// One property on its way to `to`; `from` means nothing until readStart() has filled it in.
struct Tweens::Track {
    Property property;
    float from = 0;
    float to = 0;
};

struct Tweens::Tween {
    std::uint64_t id;
    Node* target;
    LifeToken life; // the target's: the tween ends with it
    std::vector<Track> tracks;
    Duration time;
    TweenOptions options;
    // The step count when the tween was made. step() leaves the tween alone until the count has
    // gone past it.
    std::uint64_t bornInStep;
    // Includes the time spent in the delay, which apply() takes off again.
    Duration elapsed{};
    bool started = false;
    bool paused = false;
    bool finished = false;
    bool cancelled = false;
    std::function<void()> done;

    // An ended tween can stay in the list until the close of a step, and its node may be gone by
    // then, so `target` is followed only after this check.
    bool alive() const { return !finished && !cancelled && !life.expired(); }

    void readStart() {
        for (Track& track : tracks)
            track.from = read(*target, track.property);
        started = true;
    }
    /// Puts the target where the tween is at `elapsed`; true once the last pass is over.
    bool apply() {
        // A negative `repeat` counts as 0, leaving the one first pass.
        const double passes = options.forever ? INFINITY : 1.0 + std::max(options.repeat, 0);
        // Measured in passes: 0.5 s after the delay of a 0.4 s tween is 1.25. A tween without
        // length is over at its first move, even a `forever` one.
        const double progress = time.count() > 0 ? (elapsed - options.delay) / time : passes;
        const bool over = progress >= passes;
        const double pass = over ? passes - 1 : std::floor(progress);
        // A step that overshoots still lands exactly on the end: with `repeat` 1, a progress of
        // 2.1 gives pass 1 and t 1.
        float t = over ? 1.f : float(progress - pass);
        // Passes count from 0, so the odd ones run backwards: progress 1.25 is pass 1 at 0.25,
        // turned into 0.75. With `repeat` 1 the tween ends at t 0, back on its start values.
        if (options.yoyo && std::fmod(pass, 2.0) == 1.0)
            t = 1 - t;
        // Easing comes after the turn, so the way back retraces the same curve.
        const float eased = ease(options.ease, t);
        for (const Track& track : tracks)
            write(*target, track.property, lerp(track.from, track.to, eased));
        return over;
    }
};

void TweenHandle::cancel() {
    if (tweens_)
        tweens_->cancel(id_);
}

// A tween holds one completion: a second call replaces the first. On a tween that has already
// ended, `done` is dropped.
TweenHandle& TweenHandle::then(std::function<void()> done) {
    if (tweens_)
        tweens_->setThen(id_, std::move(done));
    return *this;
}

void TweenHandle::pause() {
    if (tweens_)
        tweens_->pause(id_);
}

void TweenHandle::resume() {
    if (tweens_)
        tweens_->resume(id_);
}

bool TweenHandle::active() const {
    return tweens_ && tweens_->active(id_);
}

// Constructor and destructor are defined here because the list's unique_ptrs need the complete
// Tween, which the header only declares.
Tweens::Tweens() = default;
Tweens::~Tweens() = default;

// A removed target gives an empty handle, on which every call does nothing. If `to` names no
// property, the tween still runs its time and its completion.
TweenHandle Tweens::start(Node& target, const TweenTo& to, Duration time, const TweenOptions& options) {
    if (target.removed())
        return {};
    std::vector<Track> tracks;
    auto track = [&](Property property, const std::optional<float>& value) {
        if (value)
            tracks.push_back({property, 0, *value});
    };
    track(Property::X, to.x);
    track(Property::Y, to.y);
    track(Property::Rotation, to.rotation);
    // `scale` wins over the single scales: with `scale` 2 and `xScale` 3, both go to 2.
    track(Property::XScale, to.scale ? to.scale : to.xScale);
    track(Property::YScale, to.scale ? to.scale : to.yScale);
    track(Property::Alpha, to.alpha);
    track(Property::Width, to.width);
    track(Property::Height, to.height);

    const std::uint64_t id = nextId_++;
    auto tween = std::make_unique<Tween>(Tween{id, &target, target.life(), std::move(tracks),
                                               std::max(time, Duration{}), options, stepNumber_});
    // Without a delay the start values are those of this moment, not of the first move.
    if (options.delay <= Duration{})
        tween->readStart();
    tweens_.push_back(std::move(tween));
    return {this, id};
}

// Ended tweens that are still in the list count as not found, so calls through an old handle have
// no effect.
Tweens::Tween* Tweens::find(std::uint64_t id) {
    auto found =
        std::find_if(tweens_.begin(), tweens_.end(), [id](const auto& tween) { return tween->id == id; });
    return found == tweens_.end() || !(*found)->alive() ? nullptr : found->get();
}

const Tweens::Tween* Tweens::find(std::uint64_t id) const {
    return const_cast<Tweens*>(this)->find(id);
}

template <typename Each>
void Tweens::forTag(std::string_view tag, Each each) {
    for (auto& tween : tweens_)
        if (tween->alive() && tween->options.tag == tag)
            each(*tween);
}

// Only marks the tween. step() may be holding pointers to it while completions run, so the entry
// is erased at the end of a step.
void Tweens::cancel(std::uint64_t id) {
    if (Tween* tween = find(id))
        tween->cancelled = true;
}

void Tweens::cancelTag(std::string_view tag) {
    forTag(tag, [](Tween& tween) { tween.cancelled = true; });
}

void Tweens::cancelTarget(const Node& target) {
    for (auto& tween : tweens_)
        if (tween->alive() && tween->target == &target)
            tween->cancelled = true;
}

void Tweens::pause(std::uint64_t id) {
    if (Tween* tween = find(id))
        tween->paused = true;
}

void Tweens::resume(std::uint64_t id) {
    if (Tween* tween = find(id))
        tween->paused = false;
}

void Tweens::pauseTag(std::string_view tag) {
    forTag(tag, [](Tween& tween) { tween.paused = true; });
}

void Tweens::resumeTag(std::string_view tag) {
    forTag(tag, [](Tween& tween) { tween.paused = false; });
}

bool Tweens::active(std::uint64_t id) const {
    return find(id) != nullptr;
}

void Tweens::setThen(std::uint64_t id, std::function<void()> done) {
    if (Tween* tween = find(id))
        tween->done = std::move(done);
}

void Tweens::beginStep(RunTime now) {
    stepLength_ = now - now_;
    now_ = now;
    ++stepNumber_;
}

// If beginStep() was already called with this `now`, the step it opened is used and not counted
// twice.
void Tweens::step(RunTime now) {
    if (now != now_ || stepNumber_ == 0)
        beginStep(now);
    std::vector<Tween*> completed;
    for (auto& owned : tweens_) {
        Tween& tween = *owned;
        if (!tween.alive() || tween.paused || tween.bornInStep >= stepNumber_)
            continue;
        // With a delay of 0.10 s and steps of 0.06 s, the second step reaches 0.12 s, reads the
        // start values and is already 0.02 s into the first pass.
        tween.elapsed += stepLength_;
        if (!tween.started) {
            if (tween.elapsed < tween.options.delay)
                continue;
            tween.readStart();
        }
        if (tween.apply())
            completed.push_back(&tween);
    }
    // A completion may cancel a sibling that ended in this step too, which then stays silent; the
    // ended ones count as running until their turn.
    for (Tween* tween : completed) {
        // An earlier completion may have cancelled this tween or removed its node. A pause set
        // there does not hold it back.
        if (!tween->alive())
            continue;
        // Marked before the call, so the completion sees its own tween as inactive. It may start
        // new tweens: the list can grow, but each Tween stays at its own address, so `completed`
        // remains valid.
        tween->finished = true;
        if (const std::function<void()> done = std::move(tween->done))
            done();
    }
    std::erase_if(tweens_, [](const auto& tween) { return !tween->alive(); });
}

int Tweens::count() const {
    return int(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->alive(); }));
}

} // namespace engine
