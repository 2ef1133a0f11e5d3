// The moves of the friends list when a friend's link state changes: into the linked or favourite block,
// or to the end of the list, each ending with the rows of the content group put in screen order.
#include "game/social/FriendsTableViewController.h"
#include "game/social/SocialScene.h"

#include <algorithm>

namespace game {
namespace {

using namespace std::chrono_literals;

/// The lowest base of a block: one pitch above the first row.
constexpr float kLowestBase = FriendsTableViewController::kFirstRowY - FriendsTableViewController::kPitch;
/// A move into a block takes 8 ms a point of the pitch, twice over.
constexpr engine::Duration kUnit = 8ms * FriendsTableViewController::kPitch;
constexpr engine::Duration kBlockMove = 2 * kUnit;
/// A move into a block further than three pitches also scrolls the list.
constexpr float kScrollDistance = 3 * FriendsTableViewController::kPitch;
constexpr float kPulseScale = 1.1f;
constexpr float kSlideOut = 360;
constexpr auto kSlide = 400ms;
constexpr auto kCloseGap = 400ms;
// Must outlast kCloseGap and the slide out, at whose end the moved row gets its new y: a sort by y
// before then would find that row still at its old place. The slide back in runs on past this
// moment, but it changes x alone.
constexpr auto kEndReorder = 450ms;

bool inLinkBlock(const FriendRow& row) {
    return row.properties->linkState() == FriendLinkState::Linked;
}
bool inFavoriteBlock(const FriendRow& row) {
    const auto state = row.properties->linkState();
    return state == FriendLinkState::Linked || state == FriendLinkState::Favorite;
}

} // namespace

void FriendsTableViewController::reorderFriendsInGroup() {
    if (auto* content = contentGroup_.get()) {
        // Taken while the selection still stands: rows() finds a row lifted out of the content
        // group through selectedUser, and the insertions bring it back.
        auto ordered = rows();
        // Child order must follow y, because the rows group finds the rows to draw by halving as
        // soon as nothing is selected.
        std::ranges::stable_sort(ordered, {}, [](const FriendRow* row) { return row->y; });
        for (FriendRow* row : ordered)
            content->insert(*row);
    }
    owner_.selectedUser.reset();
}

// The link state in the record picks the move, so the record must be changed before the call. A
// waiting friend stays in place and gives up the selection at once; the other cases keep it until
// the timer of their move re-orders the rows.
void FriendsTableViewController::reorderFriends() {
    FriendRow* row = owner_.selectedUser.get();
    if (!row)
        return;
    switch (row->properties->linkState()) {
    case FriendLinkState::Waiting:
        row->update();
        owner_.selectedUser.reset();
        break;
    case FriendLinkState::Favorite:
        insertNewFavorite();
        row->update();
        break;
    case FriendLinkState::Linked:
    case FriendLinkState::Plain:
        removeFavorite();
        row->update();
        break;
    }
}

void FriendsTableViewController::insertNewFavorite() {
    if (FriendRow* row = owner_.selectedUser.get())
        moveIntoBlock(*row, false);
}

void FriendsTableViewController::removeFavorite() {
    if (FriendRow* row = owner_.selectedUser.get())
        moveToEnd(*row, false);
}

void FriendsTableViewController::insertNewLinkedUserWithID(const std::string& zibuUserID) {
    FriendRow* row = rowOf(zibuUserID);
    // A link heard of twice (the mailbox, then the celebration) changes nothing the second time: the
    // selection, which may be holding the first move's rows still, stays as it is.
    if (!row || row->properties->isLinked)
        return;
    // The selection holds the list still: drags, taps and inertia are refused until
    // reorderFriendsInGroup clears it.
    owner_.selectedUser = *row;
    FriendInfo& info = *row->properties;
    info.isLinked = true;
    info.isWaitingLinkAnswer = false;
    info.isFavorite = false;
    moveIntoBlock(*row, true);
}

void FriendsTableViewController::unlinkUserWithID(const std::string& zibuUserID) {
    FriendRow* row = rowOf(zibuUserID);
    if (!row)
        return;
    owner_.selectedUser = *row;
    FriendInfo& info = *row->properties;
    info.isLinked = false;
    info.isWaitingLinkAnswer = false;
    info.isFavorite = false;
    moveToEnd(*row, true);
}

void FriendsTableViewController::rejectLinkToUserWithID(const std::string& zibuUserID) {
    for (FriendRow* row : rows())
        if (row->properties->zibuUserID == zibuUserID) {
            row->properties->isLinked = false;
            row->properties->isWaitingLinkAnswer = false;
            row->update();
        }
}

void FriendsTableViewController::moveIntoBlock(FriendRow& row, bool link) {
    auto* view = view_.get();
    if (!view)
        return;
    // The target is one pitch below the lowest row of the block, the moving row left out. With
    // linked rows at 120 and 194 it is 268, and a row coming from 564 pushes those at 268 to 490
    // down one pitch each. An empty block leaves the base at 46 and so the target at 120, the
    // first row's place.
    float base = kLowestBase;
    for (FriendRow* other : rows())
        if (other != &row && (link ? inLinkBlock(*other) : inFavoriteBlock(*other)))
            base = std::max(base, other->y);
    const float target = base + kPitch;
    const float distance = row.y - target;

    for (FriendRow* other : rows())
        if (other != &row && other->y > base && other->y < row.y)
            other->tween({.y = other->y + kPitch}, kBlockMove, engine::Ease::InOutExpo);

    const engine::Handle<FriendRow> moving(row);
    if (link) {
        row.tween({.x = kSlideOut}, kSlide, engine::Ease::InOutExpo).then([moving, target] {
            FriendRow* slid = moving.get();
            if (!slid)
                return;
            // The row is out at the side now, so the jump in y and the new board fall between the
            // two slides. Together these take 800 ms, less than the 1184 ms of the block move.
            slid->y = target;
            slid->update();
            slid->setKind(FriendRow::Kind::Linked);
            slid->tween({.x = 0}, kSlide, engine::Ease::InOutExpo);
        });
    } else if (distance != 0) {
        row.tween({.scale = kPulseScale}, kUnit, engine::Ease::InQuad);
        // Starts after 888 ms and takes 296 ms, so the pulse ends together with the move at 1184
        // ms.
        row.tween({.scale = 1}, kUnit / 2, {.ease = engine::Ease::OutBack, .delay = kUnit * 1.5});
        row.tween({.y = target}, kBlockMove, engine::Ease::InOutExpo);
    }
    // From 564 to 268 is 296 points, more than the limit of 222, so the group scrolls to 114 - 268
    // = -154. The row then ends at 114 on the screen, where the own row stands at rest.
    if (distance > kScrollDistance)
        if (auto* buttons = buttonsGroup_.get())
            buttons->tween({.y = kTop - target}, kBlockMove, engine::Ease::InOutExpo);
    view->after(kBlockMove, [this] { reorderFriendsInGroup(); });
}

void FriendsTableViewController::moveToEnd(FriendRow& row, bool unlink) {
    auto* view = view_.get();
    if (!view)
        return;
    int below = 0;
    for (FriendRow* other : rows())
        if (other != &row && other->y > row.y) {
            other->tween({.y = other->y - kPitch}, kCloseGap, engine::Ease::InOutQuad);
            ++below;
        }
    // The rows below move up and free the last place: a row at 268 with three below it goes to 268
    // + 3 * 74 = 490.
    const float last = row.y + kPitch * float(below);
    const engine::Handle<FriendRow> moving(row);
    row.tween({.x = kSlideOut}, kSlide, engine::Ease::InOutExpo).then([moving, last, unlink] {
        FriendRow* slid = moving.get();
        if (!slid)
            return;
        slid->y = last;
        if (unlink) {
            slid->update();
            slid->setKind(FriendRow::Kind::Other);
        }
        slid->tween({.x = 0}, kSlide, engine::Ease::InOutExpo);
    });
    view->after(kEndReorder, [this] { reorderFriendsInGroup(); });
}

} // namespace game
