// The window that sends a friend a gift box: the open box with its price (half for a linked friend),
// a word about it and the send button. The coins are checked before the gift goes out and taken once the
// window has closed, when the player's pet also gains social, happiness and experience and the bubble's
// gift bounces. A gift the server took is paid for even if the window is swept away before its close.
#pragma once

#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"

#include <memory>

namespace game {

class SocialScene;

class SendGiftWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    SocialScene* parentScene = nullptr;
    FriendInfo shown;
    FriendRef record;
    /// The server has taken the gift.
    bool giftSent = false;
    /// The gift has been paid for, once.
    bool charged = false;
    engine::Handle<SmallButton> sendButton;
    engine::Handle<LoadingLabel> loading;
};

class SendGiftPopup {
public:
    static constexpr int kPrice = 100;
    static constexpr std::chrono::milliseconds kGiftAnimation{1500};

    /// What a gift costs: half for a linked friend.
    static int priceFor(bool isLinked) { return isLinked ? kPrice / 2 : kPrice; }
    static std::unique_ptr<SendGiftWindow> newWindow(ClassManager& classes, const FriendInfo& friendInfo);
};

} // namespace game
