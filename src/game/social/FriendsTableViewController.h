// The scrolling list of the friends screen: the player's own row on top, a separator, and a row for each
// friend who plays, linked friends first, then those waiting for a link answer, then favourites, then the
// rest. The player drags it with a rubber band beyond both ends, inertia and a flick; a tap on a friend's
// row scrolls that row clear of the bars and hands it to the scene, which opens the action bubble. When a
// friend's link state changes the list slides the row into its new block and then re-orders its rows.
//
// The rows are built bare and dressed with their pictures a couple a frame, those nearest the screen first
// and none further than a screen's height from it, each friend's picture read beside the run from two
// screens away: the rows in view are whole while the scene's opening still covers them, and a scroll finds
// each row dressed well before it shows. A row's words cost little by comparison: every row within two
// screens is written at once.
//
// One list object serves every visit of the friends screen: each visit builds a new view, the object and
// its scene stay.
#pragma once

#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/ClassManager.h"
#include "game/social/FriendRow.h"

#include <string>
#include <vector>

namespace game {

class SocialScene;

class FriendsTableViewController {
public:
    /// The scrolling group's y at rest at the top: the own row then stands there on the screen.
    static constexpr float kTop = 114;
    static constexpr float kPitch = 74;
    static constexpr float kFirstRowY = 120;
    static constexpr float kSeparatorY = 58;
    /// The lower scroll bound lies this far, and a pitch for each row, above the bottom of the screen.
    static constexpr float kBottomOffset = 164;
    static constexpr float kFrameHeight = 440;
    /// A row tapped nearer than this to the top or the bottom of the screen first scrolls clear.
    static constexpr float kSelectionMargin = 110;

    FriendsTableViewController(ClassManager& classes, SocialScene& owner);

    /// Builds the view: the drag area, the scrolling group with the own row and the separator.
    engine::Group& createView(engine::Group& parent);
    /// One row for each friend, by link state and otherwise in the order of the friends list.
    void createFriendsButtons();
    void updateMeButton();
    /// A few words where the friends' rows would stand, while there are none; the rows replace them.
    void showNote(const std::string& text);
    engine::Group* note() const { return note_.get(); }
    /// Stops the inertia and the dressing of the rows.
    void clean();

    engine::Group* view() const { return view_.get(); }
    engine::Group* buttonsGroup() const { return buttonsGroup_.get(); }
    engine::Group* contentGroup() const { return contentGroup_.get(); }
    FriendRow* meButton() const { return meButton_.get(); }
    /// The friends' rows, in the order of the content group.
    std::vector<FriendRow*> rows() const;
    FriendRow* rowOf(const std::string& zibuUserID) const;
    /// Where the row stands on the screen, vertically.
    float screenY(const FriendRow& row) const;
    /// The scrolling group's y when the last row shows.
    float lowerBound() const;
    bool inertiaRunning() const { return inertia_.running(); }
    /// The rows the dresser looked over in its last step.
    std::size_t rowsLookedAt() const { return rowsLookedAt_; }

    // The moves when a friend's link state changes.
    void reorderFriends();
    void insertNewFavorite();
    void removeFavorite();
    void insertNewLinkedUserWithID(const std::string& zibuUserID);
    void unlinkUserWithID(const std::string& zibuUserID);
    void rejectLinkToUserWithID(const std::string& zibuUserID);
    /// Puts the rows of the content group in screen order and ends the move.
    void reorderFriendsInGroup();

private:
    struct Drag {
        bool isFocus = false;
        float prevPos = 0;
        float posY = 0;
        engine::RunTime timestart{};
        float lastMove = 0;
        float lowerBound = 0;
        bool lessHeightThanContainer = false;
    };

    bool onFrameTouch(const engine::Touch& touch);
    void dragBegan(const engine::Touch& touch);
    void dragMoved(const engine::Touch& touch);
    void dragEnded(const engine::Touch& touch);
    void inertiaStep();
    /// Dresses the rows that have come near the screen; stops once every row is dressed.
    void dressRowsNearView();
    void settleTo(float y);
    void select(FriendRow& row);
    engine::Group& addRowsGroup(engine::Group& buttons);
    FriendRow& newRow(engine::Group& parent, FriendRef record);
    void moveIntoBlock(FriendRow& row, bool link);
    void moveToEnd(FriendRow& row, bool unlink);

    ClassManager& classes_;
    SocialScene& owner_;
    engine::Handle<engine::Group> view_;
    engine::Handle<engine::Rectangle> frame_;
    engine::Handle<engine::Group> buttonsGroup_;
    engine::Handle<engine::Group> contentGroup_;
    engine::Handle<engine::Group> note_;
    engine::Handle<FriendRow> meButton_;
    std::shared_ptr<const FriendRowPictures> rowPictures_;
    int rowCount_ = 0;
    Drag drag_;
    float yspeed_ = 0;
    engine::TweenHandle tween_;
    engine::TweenHandle tweener_;
    engine::FrameListener inertia_;
    /// The rows still without their pictures, in the list's order.
    std::vector<engine::Handle<FriendRow>> undressed_;
    /// What the dresser last saw of the list: where it stood on the stage, and whether it found a row to
    /// dress. A list at rest whose last look dressed nothing is not looked over again.
    struct Look {
        engine::Transform contentToStage;
        float height = 0;
        bool dressedAny = true;
        /// Steps still looked at whatever they show: rows move by themselves during and just after a move.
        int afterMove = 0;
    };
    Look lastLook_;
    std::size_t rowsLookedAt_ = 0;
    engine::FrameListener dresser_;
};

} // namespace game
