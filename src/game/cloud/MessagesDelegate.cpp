/*
 * Keeps the player's mailbox in step with the server and carries out sends and deletes. Each poll
 * takes a number, and the reply taken replaces the whole list, deletes paid messages that came
 * back, marks friends with a link under way and, once the friends are known, moves to the slower
 * interval. A send or delete lives in a shared errand that passes through attempts, replies and
 * retryOrFail until finish ends it once. Errands share one resend budget, so failures of one leave
 * fewer resends for the others.
 */
#include "game/cloud/MessagesDelegate.h"

#include "engine/motion/Timers.h"
#include "game/cloud/SocialReplies.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

using replies::json;

/// One send or delete, from its call to its end.
struct MessagesDelegate::Errand {
    enum class Kind { Send, Delete };
    Kind kind;
    // Read for sends alone; a delete leaves the default in place.
    MessageType type = MessageType::greeting;
    // The receiving pet's id for a send, the message's own id for a delete.
    std::string target;
    std::function<void()> onSuccess;
    std::function<void()> onFail;
    bool ended = false;
    /// Counts the requests, so that only the reply to the newest is heard.
    int attempt = 0;
    // Covers the errand as a whole: a resend does not start it anew.
    engine::TimerHandle deadline;
};

namespace {

// An entry without a usable id, known type or safe sender id is dropped by itself, and the rest of
// the mailbox still loads. Visibility must be the string "1"; a number 1 or a true leaves the
// message hidden.
std::optional<UserMessage> readMessage(const json& entry) {
    using namespace replies;
    const auto id = idOf(member(entry, "id"));
    const auto type = messageTypeNamed(textOf(member(entry, "message")));
    const auto sender = idOf(member(entry, "sender_zibu_id"));
    if (!id || id->empty() || !type || !sender || !isSafeSocialId(*sender))
        return std::nullopt;
    const json& visible = member(entry, "isVisible");
    return UserMessage{.id = *id,
                       .message = *type,
                       .sender_zibu_id = *sender,
                       .isVisible = visible.is_string() && visible.get<std::string>() == "1",
                       .loaded = false,
                       .senderInfo = nullptr};
}

} // namespace

// The base reads the runtime before setup is moved from, and log_ is built from setup_ rather than
// the emptied argument, so setup_ must stay declared ahead of log_.
MessagesDelegate::MessagesDelegate(SocialSetup setup, FriendsDelegate& friends,
                                   std::function<void()> reloadRings)
    : engine::Owner(setup.runtime), setup_(std::move(setup)), friends_(friends),
      reloadRings_(std::move(reloadRings)), log_(setup_.log, setup_.app.isDebug) {}

void MessagesDelegate::init() {
    initialized_ = true;
}

void MessagesDelegate::startUpdatingMessages() {
    timer_.cancel();
    poll();
    timer_ = every(interval_, [this] { poll(); });
}

void MessagesDelegate::stopUpdatingMessages() {
    timer_.cancel();
    // Counts every poll sent so far as taken. With four polls sent this becomes 4, so late replies
    // 1 to 4 are dropped while the next poll, number 5, is heard.
    newestTaken_ = pollsSent_;
}

int MessagesDelegate::getNumMessages() const {
    return int(std::count_if(userMessages.begin(), userMessages.end(),
                             [this](const UserMessage& message) { return isListed(message); }));
}

// The answer for one message can change without a new poll: a stranger's greeting is counted until
// the friends list is finished, and not after.
bool MessagesDelegate::isListed(const UserMessage& message) const {
    if (!message.isVisible || message.message == MessageType::waitingLinkAnswer || isPaid(message.id))
        return false;
    // Before the friends are known nobody can be told apart from a stranger.
    return !friends_.finishedFriendList || senderOf(message) != nullptr;
}

FriendRef MessagesDelegate::senderOf(const UserMessage& message) const {
    for (const FriendRef& each : friends_.friendsList)
        if (each && each->zibuUserID == message.sender_zibu_id)
            return each;
    return nullptr;
}

void MessagesDelegate::markPaid(const std::string& id) {
    // Only noted here: the message stays in userMessages until the caller deletes it or the next
    // mailbox taken still holds it.
    paid_.insert(id);
}

void MessagesDelegate::poll() {
    const auto& zibuUserID = setup_.data.userData.zibuUserID;
    // Without a pet id nothing is sent and no number is used up; the timer simply tries again.
    if (!zibuUserID || zibuUserID->empty())
        return;
    const int number = ++pollsSent_;
    setup_.requests.send(*this, setup_.requests.getMsgs(*zibuUserID),
                         [this, number](const engine::HttpReply& reply) { onMessages(number, reply); });
}

void MessagesDelegate::onMessages(int number, const engine::HttpReply& reply) {
    // A repeated or overtaken reply would put back an older mailbox.
    if (number <= newestTaken_)
        return;
    const json answer = reply.ok ? replies::decode(reply.body) : json();
    const json& list = replies::member(answer, "userMsgs");
    // A null list is an empty mailbox, while any other non-array is a failure. A failure keeps the
    // old messages and leaves newestTaken_ alone, so if poll 3 fails, a slower reply to poll 2 can
    // still be taken.
    if (!answer.is_object() || !(list.is_array() || list.is_null())) {
        log_.failure("MessagesDelegate Error: downloadMessages");
        return;
    }
    newestTaken_ = number;
    std::vector<UserMessage> messages;
    if (list.is_array())
        for (const json& entry : list)
            if (auto message = readMessage(entry))
                messages.push_back(std::move(*message));
    userMessages = std::move(messages);
    // Walks a copy, because deleteMessage erases from userMessages at once and would invalidate
    // the loop's iterators.
    isMessagesUpdated = true;
    // A paid message whose delete was lost is deleted again, and pays nothing.
    for (const UserMessage& message : std::vector<UserMessage>(userMessages))
        if (isPaid(message.id))
            deleteMessage(message);

    const json& timedOut = replies::member(answer, "hasLinkTimeOut");
    if (timedOut.is_boolean() && timedOut.get<bool>() && reloadRings_)
        reloadRings_();
    markWaitingFriends();

    if (friends_.finishedFriendList) {
        // Raised after the marking above, so whoever waits for it finds the waiting friends
        // already marked.
        isMessagesUpdatedAfterFriendsList = true;
        // Restarting makes the timer use the new interval and polls again at once. The test lets
        // this happen a single time, as later replies find the interval already changed.
        if (interval_ != kLaterInterval) {
            interval_ = kLaterInterval;
            stopUpdatingMessages();
            startUpdatingMessages();
        }
    }
}

// Hidden messages count too, and the mark is only ever set here, not cleared when the message
// goes.
void MessagesDelegate::markWaitingFriends() {
    for (const UserMessage& message : userMessages) {
        if (message.message != MessageType::waitingLinkAnswer && message.message != MessageType::askLink)
            continue;
        for (const FriendRef& each : friends_.friendsList)
            if (each->zibuUserID == message.sender_zibu_id)
                each->isWaitingLinkAnswer = true;
    }
}

void MessagesDelegate::sendMessageToUser(MessageType type, const std::string& toZibuUserID,
                                         std::function<void()> onSuccess, std::function<void()> onFail) {
    auto errand = std::make_shared<Errand>(Errand{.kind = Errand::Kind::Send,
                                                  .type = type,
                                                  .target = toZibuUserID,
                                                  .onSuccess = std::move(onSuccess),
                                                  .onFail = std::move(onFail)});
    // Set before the ids are checked, so that each way out goes through finish, which cancels it.
    errand->deadline = after(kAnswerDeadline, [this, errand] { finish(errand, false); });
    const auto& sender = setup_.data.userData.zibuUserID;
    if (!sender || !isSafeSocialId(*sender) || !isSafeSocialId(toZibuUserID)) {
        // Nothing to send from or to: the caller hears so, though never inside its own call.
        after(engine::Duration(0), [this, errand] { finish(errand, false); });
        return;
    }
    sendAttempt(errand);
}

void MessagesDelegate::sendAttempt(const std::shared_ptr<Errand>& errand) {
    const int attempt = ++errand->attempt;
    // Built afresh each time, so a resend carries a new time and digest.
    const Outgoing request = setup_.requests.sendMsg(errand->target, messageTypeName(errand->type),
                                                     setup_.data.userData.zibuUserID.value_or(""));
    setup_.requests.send(*this, request, [this, errand, attempt](const engine::HttpReply& reply) {
        // A second reply to an attempt already answered would otherwise start one more resend and
        // spend the budget twice.
        if (errand->ended || attempt != errand->attempt)
            return;
        const json answer = reply.ok ? replies::decode(reply.body) : json();
        const json& result = replies::member(answer, "msgresult");
        if (result.is_boolean() && result.get<bool>()) {
            log_.trace("Zibu Debug Alert: Message Sent, server time received: " +
                       replies::member(answer, "serverTime").dump());
            budget_ = kResends;
            finish(errand, true);
            return;
        }
        // Unlike a delete, a send is tried again even when the server answered, if the answer was
        // not a true msgresult.
        retryOrFail(errand);
    });
}

void MessagesDelegate::deleteMessage(const UserMessage& message, std::function<void()> onDone,
                                     std::function<void()> onFail) {
    // Copies the id first: the message may be an element of userMessages, which the first attempt
    // erases, so it must not be read after that.
    auto errand = std::make_shared<Errand>(Errand{.kind = Errand::Kind::Delete,
                                                  .target = message.id,
                                                  .onSuccess = std::move(onDone),
                                                  .onFail = std::move(onFail)});
    errand->deadline = after(kAnswerDeadline, [this, errand] { finish(errand, false); });
    deleteAttempt(errand);
}

// Each attempt looks for the message again, since a poll in between may have brought it back. A
// failed delete does not restore it; the next poll does, if the server still lists it.
void MessagesDelegate::deleteAttempt(const std::shared_ptr<Errand>& errand) {
    // Out of the mailbox before the server answers, so the badges drop at once.
    const auto found = std::find_if(userMessages.begin(), userMessages.end(),
                                    [&](const UserMessage& each) { return each.id == errand->target; });
    if (found != userMessages.end())
        userMessages.erase(found);
    const int attempt = ++errand->attempt;
    setup_.requests.send(*this, setup_.requests.deleteMsgs(errand->target),
                         [this, errand, attempt](const engine::HttpReply& reply) {
                             if (errand->ended || attempt != errand->attempt)
                                 return;
                             const json answer = reply.ok ? replies::decode(reply.body) : json();
                             const json& state = replies::member(answer, "queryState");
                             const auto id = replies::idOf(replies::member(answer, "msgID"));
                             // The confirmation must name this very message; an answer without an
                             // id does not match.
                             if (state.is_boolean() && state.get<bool>() && id == errand->target) {
                                 budget_ = kResends;
                                 finish(errand, true);
                                 return;
                             }
                             // Only a lost request is sent again: a server that answered has said no.
                             if (reply.ok) {
                                 finish(errand, false);
                                 return;
                             }
                             retryOrFail(errand);
                         });
}

// Resends go out at once, without a pause. An errand alone with a full budget of 5 gets six
// attempts: five failures take the budget to 0, and the sixth ends it and refills the budget for
// whatever comes next.
void MessagesDelegate::retryOrFail(const std::shared_ptr<Errand>& errand) {
    if (budget_ <= 0) {
        budget_ = kResends;
        finish(errand, false);
        return;
    }
    --budget_;
    if (errand->kind == Errand::Kind::Send)
        sendAttempt(errand);
    else
        deleteAttempt(errand);
}

void MessagesDelegate::finish(const std::shared_ptr<Errand>& errand, bool succeeded) {
    if (errand->ended)
        return;
    // Set before the callback runs, so nothing the callback starts, nor a late reply or the
    // deadline, can end the errand twice.
    errand->ended = true;
    errand->deadline.cancel();
    const auto& call = succeeded ? errand->onSuccess : errand->onFail;
    if (call)
        call();
}

} // namespace game
