/*
 * Builds the friends list, scrolls it under the finger, and gives its rows their words and
 * pictures step by step. Touches on the drag frame move the scrolling group directly; a release
 * either settles the group at a bound or hands its speed to the inertia, which settles it in turn
 * if it runs past one. A second listener goes through the rows still undressed until none is left.
 * The scene's selectedUser is the shared lock: while it is set, drags, inertia and further taps
 * are refused. createView must run before createFriendsButtons, which needs the scrolling group.
 */
#include "game/social/FriendsTableViewController.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/social/FriendRowsGroup.h"
#include "game/social/SocialScene.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using namespace std::chrono_literals;

// A drag of 20 points past a bound moves the list by 3.
constexpr float kBeyondBound = 0.15f;
constexpr float kInertiaShare = 0.9f;
// Applied once a step: a flick at speed 20 falls below half a point after 45 steps, from where the
// rounding keeps the list still, and below kInertiaStop after 92.
constexpr float kInertiaDecay = 0.92f;
constexpr float kInertiaStop = 0.01f;
constexpr float kDeadZone = 3;
constexpr auto kFlickFrom = 29ms;
constexpr auto kFlickTo = 100ms;
constexpr float kFlickSpeed = 20;
constexpr auto kSettle = 500ms;
constexpr auto kSelectionScroll = 140ms;
/// Rows dressed a step: two rows a step keep ahead of any scroll.
constexpr std::size_t kDressedAStep = 2;
/// The note that stands in for the rows, a little narrower than a row.
constexpr float kNoteWidth = 270;

/// Steps after a selection or a move that the dresser still looks over the rows: a move's last tween step
/// comes after the dresser's in the step the move ends.
constexpr int kLooksAfterMove = 2;

// Compares exactly, so that even the smallest scroll counts as a change and brings a new look at
// the rows.
bool samePlace(const engine::Transform& one, const engine::Transform& other) {
    return one.a == other.a && one.b == other.b && one.c == other.c && one.d == other.d &&
           one.tx == other.tx && one.ty == other.ty;
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
float wholePoints(float value) {
    return std::floor(value + 0.5f);
}

/// Linked, then waiting, then favourites, then the rest.
int blockOf(const FriendInfo& info) {
    // The order in which the enumerators are declared is the order of the blocks; changing it
    // there moves friends in this list.
    return static_cast<int>(info.linkState());
}

} // namespace

FriendsTableViewController::FriendsTableViewController(ClassManager& classes, SocialScene& owner)
    : classes_(classes), owner_(owner), inertia_(owner, [this] { inertiaStep(); }),
      dresser_(owner, [this] { dressRowsNearView(); }) {}

engine::Group& FriendsTableViewController::createView(engine::Group& parent) {
    const auto& screen = classes_.get<CustomFramework>();
    auto& kit = classes_.get<GUIKit>();
    // The object outlives its views, so the scroll and drag state of the last visit must not reach
    // the new one. The row count stays 0 until createFriendsButtons.
    inertia_.stop();
    rowCount_ = 0;
    drag_ = {};
    yspeed_ = 0;

    auto& view = parent.add<engine::Group>();
    view.x = screen.middleX;
    view_ = view;

    auto& frame = view.add<engine::Rectangle>(384.f, kFrameHeight);
    frame.y = screen.middleY;
    frame.isVisible = false;
    // The frame is not drawn, yet it has to receive the touches that drag the list.
    frame.isHitTestable = true;
    frame.onTouch([this](const engine::Touch& touch) { return onFrameTouch(touch); });
    frame_ = frame;

    auto& buttons = view.add<engine::Group>();
    buttons.y = kTop;
    buttonsGroup_ = buttons;

    const auto& data = classes_.get<GlobalData>();
    // The player's data takes the shape of a friend's record, so the same row class can show it.
    // Ids and a name that are not set become empty strings, and without a friends delegate the
    // count is 0.
    auto own = std::make_shared<OwnFriendInfo>();
    own->zibuUserID = data.userData.zibuUserID.value_or("");
    own->facebookID = data.userData.facebookID.value_or("");
    own->creationDate = data.userData.created;
    own->expLevel = data.userData.expLevel;
    const auto* friends = classes_.get<ServerManager>().FriendsDelegate;
    own->facebookNumFriends = friends ? std::int64_t(friends->friendsList.size()) : 0;
    own->zibuName = data.userData.zibuName.value_or("");
    own->equiped = data.productsEquiped;
    // Must be made before newRow, which hands these shared pictures to each row.
    rowPictures_ = std::make_shared<const FriendRowPictures>(kit.sheets());
    meButton_ = newRow(buttons, own);
    // Dressed here because the dresser goes through undressed_, which holds friends' rows alone.
    meButton_->dress();

    auto& separator = buttons.add<engine::Group>();
    separator.y = kSeparatorY;
    auto& sheets = kit.sheets();
    auto& leftLine =
        separator.add<engine::Image>(sheets.frame("homesocialcommonatlas", "sep_line"), 155.f, 3.5f);
    // The lines meet the middle piece exactly: 119 - 155 / 2 = 41.5, half of its width of 83. The
    // right line is the same picture mirrored.
    leftLine.x = -119;
    auto& rightLine =
        separator.add<engine::Image>(sheets.frame("homesocialcommonatlas", "sep_line"), 155.f, 3.5f);
    rightLine.x = 119;
    rightLine.xScale = -1;
    separator.add<engine::Image>(sheets.frame("homesocialcommonatlas", "sep"), 83.f, 26.f);
    auto& label = kit.newBitmapText(separator, {.font = "ZibuRegular",
                                                .fontSize = 18,
                                                .width = 83,
                                                .text = classes_.get<UserText>().translate("friends"),
                                                .y = -1});
    (void)label;

    // Empty for now, but it gives showNote a place to put its words.
    contentGroup_ = addRowsGroup(buttons);
    return view;
}

engine::Group& FriendsTableViewController::addRowsGroup(engine::Group& buttons) {
    // The rows stand in order down the list but while a row is chosen or moves to its new place, which
    // ends with the rows put in order again.
    return buttons.add<FriendRowsGroup>([this] {
        // The count fails while a row is out of the group, and the selection covers rows on the
        // move. With no friends the group may hold a note, which is not a row, so it is drawn in
        // the usual way.
        const auto* content = contentGroup_.get();
        return rowCount_ > 0 && !owner_.selectedUser && content && content->numChildren() == rowCount_;
    });
}

FriendRow& FriendsTableViewController::newRow(engine::Group& parent, FriendRef record) {
    auto& row = parent.add<FriendRow>(classes_, std::move(record), rowPictures_);
    if (!row.isMe) {
        FriendRow* self = &row;
        row.onTap = [this, self](KitButton&) { select(*self); };
    }
    return row;
}

void FriendsTableViewController::createFriendsButtons() {
    auto* buttons = buttonsGroup_.get();
    if (!buttons)
        return;
    // The old rows go with their group, and so does a note, which is a child of it.
    if (auto* old = contentGroup_.get())
        old->removeSelf();
    auto& content = addRowsGroup(*buttons);
    contentGroup_ = content;

    // The rows stand in blocks by link state, whatever moved since the friends were loaded, so that every
    // block ends where the moves expect it to.
    std::vector<FriendRef> ordered;
    if (const auto* friends = classes_.get<ServerManager>().FriendsDelegate)
        ordered = friends->friendsList;
    // Sorts a copy of the list, so the delegate's own order stays. A stable sort keeps that order
    // within each block.
    std::ranges::stable_sort(ordered, {}, [](const FriendRef& info) { return blockOf(*info); });
    rowCount_ = int(ordered.size());
    undressed_.clear();
    // A fresh Look has dressedAny set, which forces the next look even if the new group stands
    // exactly where the old one did.
    lastLook_ = {};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        auto& row = newRow(content, ordered[i]);
        row.y = kFirstRowY + kPitch * float(i);
        undressed_.emplace_back(row);
    }
    // Up to two rows are dressed right here. If that was all of them, nothing is left and the
    // dresser need not start.
    dressRowsNearView();
    if (!undressed_.empty())
        dresser_.start();
}

void FriendsTableViewController::showNote(const std::string& text) {
    auto* content = contentGroup_.get();
    if (!content || rowCount_ > 0)
        return;
    if (auto* old = note_.get())
        old->removeSelf();
    auto& note = classes_.get<GUIKit>().newTwoLayerLabel(
        *content, {.text = text, .fontSize = 18, .color = ColorList::boldBlueText, .width = kNoteWidth});
    note.y = kFirstRowY;
    note_ = note;
}

void FriendsTableViewController::updateMeButton() {
    if (auto* me = meButton_.get())
        me->update();
}

void FriendsTableViewController::clean() {
    inertia_.stop();
    yspeed_ = 0;
    dresser_.stop();
    undressed_.clear();
    lastLook_ = {};
}

void FriendsTableViewController::dressRowsNearView() {
    const float height = classes_.runtime().stageSize().height;
    struct Near {
        float distance;
        std::size_t index;
    };
    // One placement on the stage for the rows of the list, which lie unturned in it.
    const engine::Group* content = contentGroup_.get();
    const engine::Transform contentToStage = content ? content->localToStage() : engine::Transform{};
    // A row comes nearer only as the list scrolls, turns or moves its rows: while none of that happens a
    // look that dressed nothing would find nothing again, and a long list is not looked over each step.
    const int afterMove = owner_.selectedUser ? kLooksAfterMove : std::max(lastLook_.afterMove - 1, 0);
    if (!lastLook_.dressedAny && lastLook_.afterMove == 0 && afterMove == 0 && lastLook_.height == height &&
        samePlace(lastLook_.contentToStage, contentToStage)) {
        rowsLookedAt_ = 0;
        return;
    }
    rowsLookedAt_ = undressed_.size();
    std::vector<Near> near;
    for (std::size_t i = 0; i < undressed_.size(); ++i) {
        FriendRow* row = undressed_[i].get();
        if (!row)
            continue;
        // A row lifted into another group has its y in that group's coordinates, so it must find
        // its own way to the stage.
        const float y =
            row->parent() == content ? contentToStage.apply({row->x, row->y}).y : row->toStage({0, 0}).y;
        // Zero for a row whose origin is on the stage. On a stage 480 high, y = -60 gives 60 and y
        // = 700 gives 220.
        const float distance = y < 0 ? -y : y > height ? y - height : 0;
        // Two screens away its words are written and its picture is read, one screen away it may be dressed.
        if (distance <= 2 * height) {
            row->writeTexts();
            row->readAhead();
        }
        if (distance <= height)
            near.push_back({distance, i});
    }
    // The rows on the stage all have distance 0, and the stable sort leaves them in the list's
    // order, so the upper ones are dressed first.
    std::ranges::stable_sort(near, {}, &Near::distance);
    if (near.size() > kDressedAStep)
        near.resize(kDressedAStep);
    for (const Near& each : near)
        undressed_[each.index]->dress();
    // A look that dressed something asks for another, as more rows may be in reach than one step
    // takes. With ten in reach of a resting list, five steps dress them, the sixth finds none and
    // the seventh is skipped.
    lastLook_ = {.contentToStage = contentToStage,
                 .height = height,
                 .dressedAny = !near.empty(),
                 .afterMove = afterMove};
    // Comes after the dressing, since the indices in near point into this vector. Handles whose
    // row is gone are dropped too, or the dresser would not come to its end.
    std::erase_if(undressed_, [](const engine::Handle<FriendRow>& row) { return !row || row->dressed(); });
    if (undressed_.empty())
        dresser_.stop();
}

// The cast leaves out a note. A lifted row comes last whatever its y, so callers that need screen
// order must sort by y.
std::vector<FriendRow*> FriendsTableViewController::rows() const {
    std::vector<FriendRow*> found;
    if (auto* content = contentGroup_.get())
        for (int i = 0; i < content->numChildren(); ++i)
            if (auto* row = dynamic_cast<FriendRow*>(&content->child(i)))
                found.push_back(row);
    // A row lifted above the black screen still belongs to the list.
    if (FriendRow* lifted = owner_.selectedUser.get(); lifted && !std::ranges::count(found, lifted) &&
                                                       lifted->parent() != contentGroup_.get() &&
                                                       !lifted->isMe)
        found.push_back(lifted);
    return found;
}

FriendRow* FriendsTableViewController::rowOf(const std::string& zibuUserID) const {
    for (FriendRow* row : rows())
        if (row->properties->zibuUserID == zibuUserID)
            return row;
    return nullptr;
}

float FriendsTableViewController::screenY(const FriendRow& row) const {
    const auto* buttons = buttonsGroup_.get();
    // At rest the first friend's row stands at 114 + 120 = 234.
    return (buttons ? buttons->y : kTop) + row.y;
}

float FriendsTableViewController::lowerBound() const {
    // The framework's top serves here as the y of the screen's lower edge. With it at 480 and ten
    // rows the bound is 480 - 164 - 740 = -424, and the last row, at 786 in the group, shows at
    // 362. That is 118 above the edge for a list of any length.
    return classes_.get<CustomFramework>().top - kBottomOffset - kPitch * float(rowCount_);
}

bool FriendsTableViewController::onFrameTouch(const engine::Touch& touch) {
    if (owner_.selectedUser) {
        // A drag begun before the selection must still give its focus back when the finger lifts.
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled) {
            if (drag_.isFocus)
                classes_.runtime().input().setFocus(nullptr, touch.id);
            drag_.isFocus = false;
        }
        return true;
    }
    switch (touch.phase) {
    case engine::TouchPhase::Began: dragBegan(touch); break;
    case engine::TouchPhase::Moved: dragMoved(touch); break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: dragEnded(touch); break;
    }
    return true;
}

void FriendsTableViewController::dragBegan(const engine::Touch& touch) {
    classes_.runtime().input().setFocus(frame_.get(), touch.id);
    drag_.isFocus = true;
    drag_.prevPos = touch.at.y;
    drag_.posY = 0;
    drag_.timestart = touch.time;
    // Kept for the whole drag and for the inertia after it, which tests against this same value.
    drag_.lowerBound = lowerBound();
    // A touch catches the list: a settling or coasting group would otherwise go on moving under
    // the finger.
    tween_.cancel();
    inertia_.stop();
    drag_.lastMove = 0;
    // Short only when every row shows at rest: a list taller than the screen's room must reach its end.
    drag_.lessHeightThanContainer = drag_.lowerBound >= kTop;
}

void FriendsTableViewController::dragMoved(const engine::Touch& touch) {
    auto* buttons = buttonsGroup_.get();
    if (!drag_.isFocus || !buttons)
        return;
    tween_.cancel();
    drag_.lastMove = touch.at.y - drag_.prevPos;
    // Keeps the y from before this move, so that a release can take the length of the last move as
    // its speed.
    drag_.posY = buttons->y;
    drag_.prevPos = touch.at.y;
    const bool beyond = buttons->y > kTop || buttons->y < drag_.lowerBound;
    buttons->y = wholePoints(buttons->y + (beyond ? kBeyondBound * drag_.lastMove : drag_.lastMove));
}

void FriendsTableViewController::dragEnded(const engine::Touch& touch) {
    auto* buttons = buttonsGroup_.get();
    if (!drag_.isFocus || !buttons)
        return;
    // The bounds come first: a list pulled past one settles back whatever the finger's speed, and
    // a short list returns to the top from any place.
    if (buttons->y > kTop || drag_.lessHeightThanContainer) {
        settleTo(kTop);
    } else if (buttons->y < drag_.lowerBound) {
        settleTo(drag_.lowerBound);
    } else {
        // A last move of 10 points gives a speed of 9. After a touch without a move posY is still
        // 0 and this value means nothing, but lastMove is then 0 too and the dead zone clears the
        // speed.
        yspeed_ = (buttons->y - drag_.posY) * kInertiaShare;
        inertia_.start();
        const auto took = touch.time - drag_.timestart;
        if (drag_.lastMove > -kDeadZone && drag_.lastMove < kDeadZone) {
            yspeed_ = 0;
            inertia_.stop();
        } else if (took > kFlickFrom && took < kFlickTo) {
            yspeed_ = drag_.lastMove > 0 ? kFlickSpeed : -kFlickSpeed;
        }
    }
    classes_.runtime().input().setFocus(nullptr, touch.id);
    drag_.isFocus = false;
}

void FriendsTableViewController::inertiaStep() {
    auto* buttons = buttonsGroup_.get();
    if (owner_.selectedUser || !buttons) {
        inertia_.stop();
        return;
    }
    // The speed drops before it is used, so a flick at 20 moves the list 18 points in its first
    // step.
    yspeed_ *= kInertiaDecay;
    buttons->y = wholePoints(buttons->y + yspeed_);
    if (yspeed_ > -kInertiaStop && yspeed_ < kInertiaStop)
        inertia_.stop();
    // The step may carry the list past a bound; the inertia ends there and a tween brings it back.
    if (buttons->y > kTop) {
        inertia_.stop();
        settleTo(kTop);
    } else if (buttons->y < drag_.lowerBound) {
        inertia_.stop();
        settleTo(drag_.lowerBound);
    }
}

void FriendsTableViewController::settleTo(float y) {
    // The handle is kept so that the next touch can cancel the settling.
    if (auto* buttons = buttonsGroup_.get())
        tween_ = buttons->tween({.y = y}, kSettle, engine::Ease::OutExpo);
}

void FriendsTableViewController::select(FriendRow& row) {
    if (owner_.selectedUser)
        return;
    // Set before any scrolling, so that the inertia stops at its next step without moving the
    // group and a second tap finds the list taken.
    owner_.selectedUser = row;
    const float y = screenY(row);
    const float bottom = classes_.get<CustomFramework>().top - kSelectionMargin;
    // With the lower edge at 480 the clear zone runs from 110 to 370: a row at 60 scrolls down by
    // 50, one at 400 up by 30, and one in between opens without a scroll.
    const float shift = y < kSelectionMargin ? kSelectionMargin - y : y > bottom ? bottom - y : 0;
    tweener_.cancel();
    auto* buttons = buttonsGroup_.get();
    if (shift != 0 && buttons) {
        tweener_ = buttons->tween({.y = buttons->y + shift}, kSelectionScroll, engine::Ease::Linear);
        // The scene is told when the scroll has ended, so the row then stands at its final place.
        tweener_.then([this] { owner_.onFriendTap(); });
    } else {
        owner_.onFriendTap();
    }
}

} // namespace game
