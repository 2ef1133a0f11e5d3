// The window that ends the link between the player's pet and a friend's: the two cross pets with a broken
// heart, and Keep or Unlink. Unlink answers no tap: it must be held for three seconds, so that nobody
// unlinks by accident. Once the server has taken the unlink, the window closes and the friend's row
// leaves the linked block.
#pragma once

#include "engine/display/Shapes.h"
#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"

#include <memory>

namespace game {

class SocialScene;

class SendUnlinkWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    SocialScene* parentScene = nullptr;
    FriendInfo shown;
    FriendRef record;
    /// The server has taken the unlink.
    bool unlinkOnClose = false;
    engine::Handle<SmallButton> cancelButton;
    engine::Handle<SmallButton> unlinkButton;
    /// Lights the Unlink button while it is held.
    engine::Handle<engine::Image> glow;
    engine::Handle<LoadingLabel> loading;
    engine::TimerHandle holdTimer;
    bool holding = false;
};

class SendUnlinkPopup {
public:
    static constexpr std::chrono::milliseconds kHoldTime{3000};

    static std::unique_ptr<SendUnlinkWindow> newWindow(ClassManager& classes, const FriendInfo& friendInfo);
};

} // namespace game
