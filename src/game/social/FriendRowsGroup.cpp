#include "game/social/FriendRowsGroup.h"

#include "engine/display/DrawList.h"

namespace game {
namespace {

/// Reaches well past any screen, one way or both.
constexpr float kFar = 1e7f;
/// Rows walked beyond each end of the run found, which they leave out of the frame themselves.
constexpr int kSpare = 2;

} // namespace

std::optional<engine::Box> drawnBox(const engine::Node& child, const engine::Transform& toChildren) {
    const auto* group = dynamic_cast<const engine::Group*>(&child);
    if (!group || !group->drawnWithin)
        return std::nullopt;
    return engine::boxAround(toChildren * group->placement() * group->childOrigin(), *group->drawnWithin);
}

void FriendRowsGroup::draw(engine::DrawList& list, const engine::Transform& toStage,
                           float parentAlpha) const {
    const float shownAlpha = parentAlpha * alpha;
    if (!isVisible || shownAlpha <= 0 || drawnWithin || !inOrder_ || !inOrder_()) {
        walked_ = numChildren();
        Group::draw(list, toStage, parentAlpha);
        return;
    }
    const engine::Transform mine = toStage * placement() * childOrigin();
    // Whether anything may show below the child's top, or above its bottom, at any x: both answers turn
    // only once down a list in order.
    const auto showsBelowTop = [&](int index, bool& known) {
        const auto box = drawnBox(child(index), mine);
        known = known && box.has_value();
        return box && list.mayShow({-kFar, box->y, 2 * kFar, kFar});
    };
    const auto showsAboveBottom = [&](int index, bool& known) {
        const auto box = drawnBox(child(index), mine);
        known = known && box.has_value();
        return box && list.mayShow({-kFar, box->bottom() - kFar, 2 * kFar, kFar});
    };
    bool known = true;
    // The first child whose bottom is below the top of what may show, and the first whose top is below
    // its bottom.
    int low = 0;
    for (int high = numChildren(); low < high;) {
        const int middle = low + (high - low) / 2;
        if (showsAboveBottom(middle, known))
            high = middle;
        else
            low = middle + 1;
    }
    int end = low;
    for (int high = numChildren(); end < high;) {
        const int middle = end + (high - end) / 2;
        if (showsBelowTop(middle, known))
            end = middle + 1;
        else
            high = middle;
    }
    if (!known) {
        walked_ = numChildren();
        Group::draw(list, toStage, parentAlpha);
        return;
    }
    const int from = std::max(low - kSpare, 0);
    const int to = std::min(end + kSpare, numChildren());
    walked_ = to - from;
    for (int i = from; i < to; ++i)
        child(i).draw(list, mine, shownAlpha);
}

} // namespace game
