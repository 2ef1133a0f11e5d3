// An ordered list of children, drawn first to last. Child order is game state: inserting moves a child to
// the top, or to a given index, and keeps its local coordinates.
#pragma once

#include "engine/display/Node.h"

#include <optional>
#include <vector>

namespace engine {

class Group : public Node {
public:
    explicit Group(Runtime& runtime) : Node(runtime) {}

    /// Makes a child on top: `auto& badge = group.add<Image>(sheet.frame("badge"), 30, 30);`
    template <typename T, typename... Args>
    T& add(Args&&... args) {
        auto child = std::make_unique<T>(runtime(), std::forward<Args>(args)...);
        T& made = *child;
        adopt(std::move(child), std::nullopt);
        return made;
    }
    template <typename T, typename... Args>
    T& addAt(int index, Args&&... args) {
        auto child = std::make_unique<T>(runtime(), std::forward<Args>(args)...);
        T& made = *child;
        adopt(std::move(child), index);
        return made;
    }

    /// Moves a node from wherever it is into this group, on top or at `index`.
    void insert(Node& node, std::optional<int> index = std::nullopt);
    void adopt(std::unique_ptr<Node> node, std::optional<int> index);
    void toFront(Node& child);
    void toBack(Node& child);

    Group* asGroup() override { return this; }
    /// Whether a point in the group's own coordinates falls outside what it shows of its children: never,
    /// unless it clips.
    virtual bool clipsAway(Point /*localPoint*/) const { return false; }

    int numChildren() const { return int(children_.size()); }
    Node& child(int index) const { return *children_.at(index); }
    int indexOf(const Node& child) const;
    /// Handles to the children now, safe to walk while handlers change the group.
    std::vector<Handle<Node>> snapshot() const;
    void removeChildren();

    float width() const override;
    float height() const override;
    /// Bounds of the children, in this group's coordinates.
    Box bounds() const;
    Box extent() const override { return bounds(); }
    /// Where the children's origin lies in the group's own coordinates.
    virtual Transform childOrigin() const { return {}; }
    /// A box, where the children are placed, that they never draw beyond: a group whose box lies wholly
    /// off the stage, or outside its clip, is then left out of the frame without visiting its children. A
    /// long list sets it on each row, so that only the rows in view cost a frame anything.
    std::optional<Box> drawnWithin;
    void draw(DrawList& list, const Transform& toStage, float parentAlpha) const override;

protected:
    void end() override;

private:
    friend class Node;
    std::unique_ptr<Node> release(Node& child);

    std::vector<std::unique_ptr<Node>> children_;
};

} // namespace engine
