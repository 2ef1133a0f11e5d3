// The friends screen: the player's own row and the friends who play in a scrolling list, the money and
// needs above, and a bar below with home, rings, invitations and the mailbox. It waits for the server's
// start-up chain to bring the friends and their messages (and gives up after twenty seconds); a tap on a
// friend darkens the screen, lifts the friend's row above the dark and opens the action bubble beside it.
// The send windows, the mailbox and the ring shop reach it as the current scene.
//
// Coming back to the app a minute or more after leaving it goes home at once, closing the windows first.
#pragma once

#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/ClassManager.h"
#include "game/core/GameScene.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/social/FriendsTableViewController.h"
#include "game/social/SocialLowerBar.h"
#include "game/social/SocialPopUpView.h"

#include <cstdint>
#include <string>

namespace game {

class TopBarView;

class SocialScene : public GameScene {
public:
    static constexpr const char* kName = "scripts.scenes.SocialScene";
    static constexpr engine::Duration kLoadingTimeout = std::chrono::milliseconds(20000);
    static constexpr engine::Duration kBadgeRefresh = std::chrono::milliseconds(5000);
    /// Back in the app after this long, the friends screen goes home.
    static constexpr std::int64_t kLongAbsence = 60;

    SocialScene(engine::Runtime& runtime, ClassManager& classes);

    void create(engine::Group& view, const std::any& params) override;
    void willShow() override;
    void didShow() override;
    void willHide() override;
    void didHide() override;
    void destroy() override;

    /// The friend whose bubble is open, or who is being moved; while set the list takes no drag or tap.
    engine::Handle<FriendRow> selectedUser;
    /// The mailbox is open: the badge keeps its number.
    bool showingNotifications = false;
    /// The loading label or a window of the friends screen is up: taps on the dark do nothing.
    bool isShowingPopup = false;
    /// Game-clock seconds when the app last went to the background from here.
    std::int64_t timeSinceSuspended = 0;

    SocialPopUpView& socialPopUpView() { return bubble_; }
    FriendsTableViewController& friendsList() { return list_; }
    /// The gate has linked the account: the friends come at the next visit, and the empty list says so.
    void connectedAtTheGate();
    SocialLowerBarController& lowerBar() { return lowerBar_; }

    // The current-scene calls of the friends screen.
    void refreshStats() override;
    void updateMoney(bool gained) override;
    void updateRingsInLowerBar() override;
    void setShowingPopup(bool showing) override { isShowingPopup = showing; }
    bool hasSocialPopUpView() const override { return true; }
    void updateSocialPopUpView() override { bubble_.update(); }
    void onTapBlackScreen() override;
    void rejectLinkToUser(const std::string& zibuUserID) override;
    void setShowingNotifications(bool showing) override { showingNotifications = showing; }
    void updateMessagesBadge() override;
    void newLinkedUser(const std::string& zibuUserID) override;
    void unlinkUser(const std::string& zibuUserID);

    void startLoading();
    void endLoading();
    void onFriendTap();
    void hideHighlightedFriend();
    void showBlackScreen();
    void hideBlackScreen() override;
    void hideSocialPopup();
    void hideBlackScreenAndReorderButtons();

    // What tests look at.
    engine::Rectangle* blackScreen() const { return blackScreen_.get(); }
    engine::Group* highlightLayer() const { return highlight_.get(); }
    engine::Group* invitePanel() const { return invitePanel_.get(); }
    LoadingLabel* loadingLabel() const { return loading_.get(); }
    bool loadWaitRunning() const { return loadWait_.running(); }

private:
    void buildInvitePanel();
    void checkLoaded();
    void loadingTimedOut();
    void onSystemEvent(const engine::Event& event);
    void goHomeAfterLongAbsence();

    ClassManager& classes_;
    FriendsTableViewController list_;
    SocialLowerBarController lowerBar_;
    SocialPopUpView bubble_;
    engine::Handle<TopBarView> topBar_;
    engine::Handle<engine::Group> invitePanel_;
    engine::Handle<engine::Rectangle> blackScreen_;
    engine::Handle<engine::Group> highlight_;
    /// Swallows the taps on the lifted row.
    engine::Handle<engine::Rectangle> highlightShield_;
    engine::Handle<LoadingLabel> loading_;
    engine::TweenHandle blackScreenTween_;
    engine::TimerHandle badgeTimer_;
    engine::TimerHandle timeout_;
    engine::ListenerHandle systemListener_;
    engine::FrameListener loadWait_;
};

} // namespace game
