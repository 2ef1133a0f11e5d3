// The window that asks a friend's pet to link with the player's: the two pets under the stars, what a
// link costs and the player's rings, and either the ask button or, without a ring, a button that buys
// one and asks at once. A request that goes out closes the window, bounces the bubble's heart and
// tells the player that the friend's answer is awaited; one that fails brings the buttons back.
#pragma once

#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"

#include <memory>

namespace game {

class SocialScene;

class SendLinkWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    SocialScene* parentScene = nullptr;
    FriendInfo shown;
    /// The friend's shared record, on which the waiting flag is set.
    FriendRef record;
    engine::Handle<SmallButton> sendButton;
    engine::Handle<engine::Group> buyButton;
    engine::Handle<LoadingLabel> loading;
    engine::Handle<BitmapText> ringsLabel;
};

class SendLinkPopup {
public:
    static constexpr std::chrono::milliseconds kHeartTime{1700};
    static constexpr std::chrono::milliseconds kAlertDelay{200};

    static std::unique_ptr<SendLinkWindow> newWindow(ClassManager& classes, const FriendInfo& friendInfo);
};

} // namespace game
