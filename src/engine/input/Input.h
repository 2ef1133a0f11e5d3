// Delivers the device's touches to the display tree. Each touch and each tap goes to the topmost node under
// the finger first, then up through its parents, until a handler takes it, over a list of hits fixed before
// the first handler runs. Invisible, transparent or clipped-away nodes are not hit unless hit-testable,
// and a node without a handler blocks nothing.
#pragma once

#include "engine/display/Node.h"

#include <optional>
#include <vector>

namespace engine {

class Group;

class Input {
public:
    explicit Input(Group& root);

    /// The finger went down, moved or came up at a point in stage coordinates. Only the last move of a
    /// step is delivered, because the game counts moves.
    void press(Point at, RunTime time, int finger = 0);
    void move(Point at, RunTime time, int finger = 0);
    void release(Point at, RunTime time, int finger = 0);
    void cancel(int finger = 0);

    /// The focused node receives the rest of the touch, wherever the finger goes, until the touch ends,
    /// the focus is dropped or the node goes.
    void setFocus(Node* node, int finger = 0);
    Node* focus(int finger = 0) const;

    /// Delivers what was gathered since the last step.
    void step(RunTime now);

    /// Taps further apart than this, or with a finger that moved further, do not count.
    static constexpr float kTapSlop = 10;
    static constexpr Duration kDoubleTapGap = 350ms;

private:
    struct Finger {
        int id = 0;
        bool down = false;
        bool dragged = false;
        Point start;
        Point last;
        Handle<Node> focus;
    };
    /// What a finger did, waiting for the step; `tap` is set on a release that ends in a tap.
    struct Gathered {
        Touch touch;
        bool tap = false;
    };
    Finger& finger(int id);
    const Finger* findFinger(int id) const;
    std::vector<Handle<Node>> hitList(Point at) const;
    void deliver(const Touch& touch);
    void deliverTap(const Tap& tap);

    Group& root_;
    std::vector<Finger> fingers_;
    std::vector<Gathered> gathered_;
    std::optional<Tap> lastTap_;
};

} // namespace engine
