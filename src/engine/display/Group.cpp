/*
 * Owns the children and keeps their order. A move takes the node from its old parent with release
 * and passes it to adopt, which sets the new parent and slot. Drawing and bounds both place a
 * child through childOrigin and then its own placement, so they must change together.
 */
#include "engine/display/Group.h"

#include "engine/Runtime.h"
#include "engine/display/DrawList.h"

#include <algorithm>

namespace engine {

void Group::insert(Node& node, std::optional<int> index) {
    if (node.removed() || !node.parent())
        return;
    // A group cannot go inside itself or its own children.
    for (const Node* above = this; above; above = above->parent())
        if (above == &node)
            return;
    // The node leaves its old place before the index is applied. Moving A to index 1 in A, B, C
    // therefore gives B, A, C.
    adopt(node.parent()->release(node), index);
}

void Group::adopt(std::unique_ptr<Node> node, std::optional<int> index) {
    if (!node)
        return;
    // A removed group takes no children. The node is ended but buried rather than destroyed here,
    // so the reference that add returns does not dangle at once.
    if (node->removed() || removed()) {
        node->end();
        runtime().bury(std::move(node));
        return;
    }
    node->parent_ = this;
    // An index out of range lands at the nearest end: -3 goes to the bottom, 99 to the top.
    const int at = std::clamp(index.value_or(numChildren()), 0, numChildren());
    children_.insert(children_.begin() + at, std::move(node));
}

void Group::toFront(Node& child) {
    if (child.parent() == this)
        insert(child);
}

void Group::toBack(Node& child) {
    if (child.parent() == this)
        insert(child, 0);
}

int Group::indexOf(const Node& child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == &child)
            return i;
    return -1;
}

std::vector<Handle<Node>> Group::snapshot() const {
    std::vector<Handle<Node>> handles;
    handles.reserve(children_.size());
    for (const auto& child : children_)
        handles.emplace_back(*child);
    return handles;
}

void Group::removeChildren() {
    for (const Handle<Node>& child : snapshot())
        if (child)
            child->removeSelf();
}

// Hands ownership to the caller, and dropping the result destroys the node. Null when the node is
// not a child here.
std::unique_ptr<Node> Group::release(Node& child) {
    const int index = indexOf(child);
    if (index < 0)
        return nullptr;
    std::unique_ptr<Node> released = std::move(children_[index]);
    children_.erase(children_.begin() + index);
    released->parent_ = nullptr;
    return released;
}

// Hidden children still count, as only an empty extent is skipped.
Box Group::bounds() const {
    Box total;
    const Transform origin = childOrigin();
    for (const auto& child : children_) {
        const Box box = child->extent();
        if (box.empty())
            continue;
        total = total.merged(boxAround(origin * child->placement(), box));
    }
    return total;
}

float Group::width() const {
    return bounds().width;
}

float Group::height() const {
    return bounds().height;
}

void Group::draw(DrawList& list, const Transform& toStage, float parentAlpha) const {
    const float shownAlpha = parentAlpha * alpha;
    if (!isVisible || shownAlpha <= 0)
        return;
    const Transform mine = toStage * placement() * childOrigin();
    if (drawnWithin && !list.mayShow(boxAround(mine, *drawnWithin)))
        return;
    for (const auto& child : children_)
        child->draw(list, mine, shownAlpha);
}

// Ended children stay in children_ and are freed with this group.
void Group::end() {
    Node::end();
    for (const auto& child : children_)
        if (!child->removed())
            child->end();
}

} // namespace engine
