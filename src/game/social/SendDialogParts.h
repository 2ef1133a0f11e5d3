// What the three send windows of the friends screen share: the friends screen they were opened on, the
// stars picture with the two pets, and the turning label that takes the buttons' place while the
// message goes out.
#pragma once

#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/pet/PlayerController.h"

#include <string>

namespace game {

class SocialScene;

namespace send_dialogs {

/// The friends screen, when it is the current scene.
SocialScene* socialScene(ClassManager& classes);
/// The shared record of the friend the window was opened for: the selected row's, when it is that friend.
FriendRef selectedRecord(SocialScene* scene, const FriendInfo& shown);

/// The stars picture, 256 by 111, centred at `y`.
engine::Image& addStars(GenericWindow& window, ClassManager& classes, float y);
/// The player's pet at `x` and the friend's at -`x`, the mirrored one turned to face the other.
void addPets(GenericWindow& window, ClassManager& classes, const FriendInfo& friendInfo, float x, float y,
             AvatarMood mood, bool mirrorOwn);
/// A loading label whose spinner sits left of its centred text, at `y`.
LoadingLabel& addLoading(GenericWindow& window, ClassManager& classes, float y);
/// Hides or shows the presenter's close button, when the window has one.
void showCloseButton(PopupWindow& window, bool shown);

} // namespace send_dialogs
} // namespace game
