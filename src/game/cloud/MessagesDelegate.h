// The messages between players: greetings, gifts, link requests and their answers. The mailbox is asked
// of the server every half second until the friends list is made and every ten seconds after; friends
// with a link request under way are marked as they arrive. Sends and deletes go out again after a
// failure from one budget of five resends that they share, and each ends, within a deadline, in success
// or failure. Nothing of the mailbox is stored on the device.
#pragma once

#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/SocialTypes.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game {

class MessagesDelegate : public Module, public engine::Owner {
public:
    static constexpr engine::Duration kFirstInterval = std::chrono::milliseconds(500);
    static constexpr engine::Duration kLaterInterval = std::chrono::milliseconds(10000);
    static constexpr int kResends = 5;
    /// A send or delete that has not ended by then has failed.
    static constexpr engine::Duration kAnswerDeadline = std::chrono::seconds(30);

    /// `reloadRings` asks the server for the ring balance again, as a link request that timed out gave
    /// one back.
    MessagesDelegate(SocialSetup setup, FriendsDelegate& friends, std::function<void()> reloadRings);

    std::vector<UserMessage> userMessages;
    bool isMessagesUpdated = false;
    bool isMessagesUpdatedAfterFriendsList = false;

    /// Once per run, before the first poll.
    void init();
    /// Polls now, then every interval.
    void startUpdatingMessages();
    /// Stops the poll; a reply still on its way is dropped.
    void stopUpdatingMessages();
    /// The messages the mailbox shows.
    int getNumMessages() const;
    /// Whether the mailbox lists that message: visible, of a kind the player can open, not paid already
    /// and, once the friends are known, from one of them.
    bool isListed(const UserMessage& message) const;
    /// The pet in the friends list that sent it; none for someone the player does not know.
    FriendRef senderOf(const UserMessage& message) const;
    /// A greeting or gift whose reward was given: for the rest of the run it is not listed again, and if
    /// the server sends it back its delete is only asked again.
    void markPaid(const std::string& id);
    bool isPaid(const std::string& id) const { return paid_.contains(id); }

    /// Sends one message to a friend's pet. The callbacks are optional; exactly one of them is called.
    void sendMessageToUser(MessageType type, const std::string& toZibuUserID,
                           std::function<void()> onSuccess = {}, std::function<void()> onFail = {});
    /// Takes the message out of the mailbox at once and deletes it on the server; `onDone` when the server
    /// confirms, `onFail` when it does not.
    void deleteMessage(const UserMessage& message, std::function<void()> onDone = {},
                       std::function<void()> onFail = {});

    engine::Duration pollInterval() const { return interval_; }

private:
    struct Errand;

    void poll();
    void onMessages(int poll, const engine::HttpReply& reply);
    void markWaitingFriends();
    void sendAttempt(const std::shared_ptr<Errand>& errand);
    void deleteAttempt(const std::shared_ptr<Errand>& errand);
    /// After a failure: again while the budget lasts, otherwise the errand fails.
    void retryOrFail(const std::shared_ptr<Errand>& errand);
    void finish(const std::shared_ptr<Errand>& errand, bool succeeded);

    SocialSetup setup_;
    FriendsDelegate& friends_;
    std::function<void()> reloadRings_;
    SocialLog log_;
    bool initialized_ = false;
    engine::Duration interval_ = kFirstInterval;
    engine::TimerHandle timer_;
    /// Numbers each poll; a reply older than the newest one taken is dropped.
    int pollsSent_ = 0;
    int newestTaken_ = 0;
    int budget_ = kResends;
    std::set<std::string> paid_;
};

} // namespace game
