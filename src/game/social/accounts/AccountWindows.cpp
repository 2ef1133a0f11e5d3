/*
 * Fills two lookup tables so that account windows and the auxiliary scene can be opened by key,
 * without the caller knowing their classes. Nothing is built here: each entry is a small function
 * that makes a new window or scene when the table calls it.
 */
#include "game/social/accounts/AccountWindows.h"

#include "game/social/accounts/AccountConflictPopups.h"
#include "game/social/accounts/AccountLinkPopups.h"
#include "game/social/accounts/AuxScene.h"
#include "game/social/accounts/LeavingDevicePopups.h"

namespace game {

// The stored functions keep a reference to `classes`, not a copy, so it has to outlive the popup
// table.
void registerAccountWindows(ClassManager& classes, PopupTable& popups) {
    popups.setConstructor(popups::showTopBarOptions,
                          [&classes] { return ShowTopBarOptionsPopup::newWindow(classes); });
    popups.setConstructor(popups::retrievingZibu,
                          [&classes] { return RetrievingZibuPopup::newWindow(classes); });
    popups.setConstructor(popups::requireFacebook,
                          [&classes] { return RequireFacebookPopup::newWindow(classes); });
    // This window is built around what its opener knows: the record goes straight on to
    // `newWindow`, as it does for the next two entries.
    popups.setConstructor(popups::accountConflict, [&classes](const AccountConflictRecord& record) {
        return AccountConflictPopup::newWindow(classes, record);
    });
    popups.setConstructor(popups::afterChoosingZibu, [&classes](const ZibuChoiceRecord& choice) {
        return AfterChoosingZibuPopup::newWindow(classes, choice);
    });
    popups.setConstructor(popups::didNotTransfer, [&classes](const DidNotTransferParams& answers) {
        return DidNotTransferPopup::newWindow(classes, answers);
    });
    popups.setConstructor(popups::logoutForTransfer,
                          [&classes] { return LogoutForTransferPopup::newWindow(classes); });
    popups.setConstructor(popups::logginOut, [&classes] { return LogginOutPopup::newWindow(classes); });
    popups.setConstructor(popups::deviceConflict,
                          [&classes] { return DeviceConflictPopup::newWindow(classes); });
}

void registerAccountScenes(ClassManager& classes, engine::SceneManager& scenes) {
    // `leaveForFarewell` passes this same constant to `gotoScene`, so the two must stay equal.
    scenes.add(AuxScene::kName,
               [&classes](engine::Runtime& runtime) { return std::make_unique<AuxScene>(runtime, classes); });
}

} // namespace game
