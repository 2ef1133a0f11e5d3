// A thing on screen. Parents own their children; everyone else holds a checked Handle.
//
// Removal takes effect at once: the node leaves its parent, its handles go empty and its timers, tweens and
// listeners end. Its memory is freed after the step, so a handler may remove its own node. Removing twice
// does nothing.
#pragma once

#include "engine/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/motion/Tweens.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Group;
class Node;
class DrawList;

/// What keeps track of whether a node still exists: the node empties it as it is removed or destroyed,
/// and its handles share it.
struct NodeAnchor {
    Node* node;
};

/// A checked reference to a node: empty once the node is removed. Reading one is a plain load, as nodes
/// live on the game's thread alone.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T& node);
    Handle(T* node) : Handle(node ? Handle(*node) : Handle()) {}

    T* get() const { return anchor_ ? static_cast<T*>(anchor_->node) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { anchor_.reset(); }

    template <typename Other>
    Handle(const Handle<Other>& other) : anchor_(other.anchor_) {
        static_assert(std::is_base_of_v<T, Other>);
    }

private:
    template <typename>
    friend class Handle;
    std::shared_ptr<const NodeAnchor> anchor_;
};

/// Alpha is inherited by children and always lies between 0 and 1.
class Alpha {
public:
    Alpha(float value = 1) : value_(std::clamp(value, 0.f, 1.f)) {}
    Alpha& operator=(float value) {
        value_ = std::clamp(value, 0.f, 1.f);
        return *this;
    }
    operator float() const { return value_; }

private:
    float value_;
};

enum class Blend { Normal, Additive };

class Node : public Owner {
public:
    explicit Node(Runtime& runtime);
    ~Node() override;

    // Placement in the parent's coordinates. Rotation is in degrees, clockwise, and is not wrapped;
    // a negative scale mirrors.
    float x = 0;
    float y = 0;
    float rotation = 0;
    float xScale = 1;
    float yScale = 1;
    Alpha alpha = 1;
    bool isVisible = true;
    /// Lets an invisible, transparent or clipped-away node still be hit.
    bool isHitTestable = false;
    /// False keeps every tap and touch from this node and everything under it, however it is shown: a
    /// window that is covered or closing stays on screen but takes no input.
    bool takesInput = true;
    std::string name;

    void setPosition(float newX, float newY) {
        x = newX;
        y = newY;
    }
    void setScale(float both) { xScale = yScale = both; }

    /// The size shown, which width and height set apart from the scale; for a group, its children's bounds.
    virtual float width() const { return 0; }
    virtual float height() const { return 0; }
    virtual void setWidth(float) {}
    virtual void setHeight(float) {}

    Group* parent() const { return parent_; }
    /// This node as a group, for walks of the tree that must be quick; null for a leaf.
    virtual Group* asGroup() { return nullptr; }
    /// Leaves the parent and ends this node and everything under it.
    void removeSelf();
    bool removed() const { return removed_; }

    TweenHandle tween(const TweenTo& to, Duration time, Ease ease = Ease::Linear);
    TweenHandle tween(const TweenTo& to, Duration time, const TweenOptions& options);
    void cancelTweens();

    /// Taps and touches reach the topmost node first, then its parents, until a handler returns true.
    void onTap(std::function<bool(const Tap&)> handler) { tapHandler_ = std::move(handler); }
    void onTouch(std::function<bool(const Touch&)> handler) { touchHandler_ = std::move(handler); }
    bool hasTapHandler() const { return bool(tapHandler_); }
    bool hasTouchHandler() const { return bool(touchHandler_); }
    bool dispatchTap(const Tap& tap);
    bool dispatchTouch(const Touch& touch);

    /// From this node's coordinates to the stage's, and back.
    Transform localToStage() const;
    Point toStage(Point local) const { return localToStage().apply(local); }
    Point toLocal(Point stagePoint) const { return localToStage().inverse().apply(stagePoint); }
    Transform placement() const { return Transform::placement(x, y, rotation, xScale, yScale); }
    /// Visible and not transparent, here and in every parent.
    bool shownOnStage() const;

    /// The node's own area in its coordinates, for hit tests and bounds; empty for a group.
    virtual Box localBox() const { return {}; }
    /// The area it covers in its coordinates, children included: what a parent group measures.
    virtual Box extent() const { return localBox(); }
    /// Whether a point, in this node's own coordinates, lands on the node itself (not on its children).
    virtual bool hits(Point localPoint) const;
    /// Adds this node and its children to what the frame draws; `toStage` maps the parent's coordinates.
    virtual void draw(DrawList& list, const Transform& toStage, float parentAlpha) const;

    std::shared_ptr<const NodeAnchor> anchor() const { return anchor_; }
    /// The text a node shows, for tools that read the screen; empty for most nodes.
    virtual std::string_view shownText() const { return {}; }

protected:
    friend class Group;
    virtual void end();

private:
    Group* parent_ = nullptr;
    bool removed_ = false;
    std::shared_ptr<NodeAnchor> anchor_ = std::make_shared<NodeAnchor>(NodeAnchor{this});
    std::function<bool(const Tap&)> tapHandler_;
    std::function<bool(const Touch&)> touchHandler_;
};

template <typename T>
Handle<T>::Handle(T& node) : anchor_(node.anchor()) {}

} // namespace engine
