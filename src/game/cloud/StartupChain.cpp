// The start-up chain: once a second it takes the first step not yet done, and stops there.
#include "game/cloud/CloudDelegate.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"

namespace game {

namespace {

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

void ServerManager::update() {
    isEverythingLoaded = false;
    const UserRow& user = setup_.data.userData;
    if (!getConnectionStatus() || !hasText(user.zibuName) || !CloudDelegate)
        return;
    if (!hasText(user.zibuUserID)) {
        CloudDelegate->createNewUserOnServer();
        return;
    }
    if (!setup_.clock.isSynced()) {
        getServerTime();
        return;
    }
    if (!CloudDelegate->isRingsLoadedFromServer) {
        CloudDelegate->getRingsFromServer();
        return;
    }
    // A player who never links an account stops here, with the server user, the clock and the rings.
    if (!hasText(user.facebookID))
        return;
    if (!CloudDelegate->isDeviceConflictChecked) {
        CloudDelegate->checkIfDeviceConflict();
        return;
    }
    if (!MessagesDelegate || !FacebookDelegate || !FriendsDelegate)
        return;
    if (!MessagesDelegate->isMessagesUpdated) {
        MessagesDelegate->init();
        MessagesDelegate->startUpdatingMessages();
        return;
    }
    if (!FacebookDelegate->isLoggedInFacebook) {
        // A login under way keeps its callers: asking again would restart it.
        if (!FacebookDelegate->loginOpen())
            FacebookDelegate->init();
        return;
    }
    if (!FacebookDelegate->isAccountConflictChecked || !FacebookDelegate->isFriendsLoadedFromFacebook)
        return;
    if (!FriendsDelegate->finishedFriendList) {
        FriendsDelegate->init();
        return;
    }
    if (!MessagesDelegate->isMessagesUpdatedAfterFriendsList)
        return;
    finishChain();
}

void ServerManager::finishChain() {
    CloudDelegate->startBackup();
    chain_.cancel();
    isEverythingLoaded = true;
}

void ServerManager::startCheck() {
    chain_.cancel();
    update();
    // A chain that is done at once makes no timer, whose first tick would only start the backup over.
    if (!isEverythingLoaded)
        chain_ = every(kChainInterval, [this] { update(); });
}

void ServerManager::stop() {
    chain_.cancel();
    isEverythingLoaded = false;
    if (CloudDelegate) {
        CloudDelegate->isRingsLoadedFromServer = false;
        CloudDelegate->stopBackup();
    }
    if (MessagesDelegate) {
        MessagesDelegate->isMessagesUpdated = false;
        MessagesDelegate->stopUpdatingMessages();
    }
    if (FriendsDelegate)
        FriendsDelegate->stop();
}

} // namespace game
