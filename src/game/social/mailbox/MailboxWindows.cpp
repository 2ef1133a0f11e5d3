/*
 * Teaches the popup table how to build each mailbox window, so that openPopup can reach one by its
 * key. The constructors keep a reference to the class manager, which must therefore outlive the
 * table's use of them.
 */
#include "game/social/mailbox/MailboxWindows.h"

#include "game/gui/builders/GenericAlerts.h"
#include "game/social/mailbox/LinkAcceptedPopup.h"
#include "game/social/mailbox/LinkAnswerPopups.h"
#include "game/social/mailbox/OpenGiftPopup.h"
#include "game/social/mailbox/SocialNotificationsPopup.h"

namespace game {

void registerMailboxWindows(ClassManager& classes, PopupTable& popups) {
    // The mailbox takes no message; each of the other constructors gets the one that its window is
    // about.
    popups.setConstructor(popups::showNotifications,
                          [&classes] { return SocialNotificationsPopup::newWindow(classes); });
    popups.setConstructor(popups::askLink, [&classes](const UserMessage& message) {
        return AskLinkPopup::newWindow(classes, message);
    });
    popups.setConstructor(popups::askRejectLink, [&classes](const UserMessage& message) {
        return ConfirmRejectLinkPopup::newWindow(classes, message);
    });
    popups.setConstructor(popups::noLink, [&classes](const UserMessage& message) {
        return UnlinkRejectLinkOrTimeOutPopup::newWindow(classes, message);
    });
    // This one is a general alert made from the sender's name and id; senderOf supplies an empty
    // record if the message has none.
    popups.setConstructor(popups::confirmReject, [&classes](const UserMessage& message) {
        return classes.get<GenericAlerts>().newRejectLinkSent(senderOf(message).zibuName,
                                                              message.sender_zibu_id);
    });
    popups.setConstructor(popups::openGift, [&classes](const UserMessage& message) {
        return OpenGiftPopup::newWindow(classes, message);
    });
    popups.setConstructor(popups::linkAccepted, [&classes](const UserMessage& message) {
        return LinkAcceptedPopup::newWindow(classes, message);
    });
}

} // namespace game
