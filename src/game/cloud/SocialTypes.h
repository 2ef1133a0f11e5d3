// What the game knows of the other players: a friend who plays, with the game profile the server keeps
// and the player's own notes about them, and a message between two players. The values are checked as
// they arrive, so a friend's level or scores are always numbers in range here.
#pragma once

#include "game/cloud/CloudEvents.h"
#include "game/core/GlobalData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Where a friend stands with the player's pet, by priority: linked, else waiting for a link answer, else
/// favourite, else plain.
enum class FriendLinkState { Linked, Waiting, Favorite, Plain };

inline constexpr int kMinigameCount = 4;

struct FriendInfo {
    /// The friend pet's server id; messages go to it.
    std::string zibuUserID;
    /// The friend's social-network id; it names the picture file.
    std::string facebookID;
    std::string zibuName;
    std::string facebookName;
    std::int64_t facebookNumFriends = 0;
    EquipRow equiped;
    bool isLinked = false;
    /// Unix seconds.
    std::int64_t creationDate = 0;
    int expLevel = 0;
    /// As the server gave it: a JSON array of `minigames` rows. Kept for the friends table.
    std::string minigames;
    /// The friend's best score in each minigame, read from `minigames`; 0 where there is none.
    std::array<std::int64_t, kMinigameCount> bestScores{};
    /// Never together with `isLinked`.
    bool isFavorite = false;
    /// Game-clock times; 0 is never.
    std::int64_t lastContact = 0;
    std::int64_t lastUpdatePicture = 0;
    /// Greeted in the last six hours.
    bool isRecentlyContacted = false;
    bool isWaitingLinkAnswer = false;

    FriendLinkState linkState() const {
        if (isLinked)
            return FriendLinkState::Linked;
        if (isWaitingLinkAnswer)
            return FriendLinkState::Waiting;
        if (isFavorite)
            return FriendLinkState::Favorite;
        return FriendLinkState::Plain;
    }
};

/// The screens and the message poll change friends in place, so everyone holds the same record.
using FriendRef = std::shared_ptr<FriendInfo>;

/// The kinds of message; the last two are made by the server.
enum class MessageType {
    greeting,
    gift,
    askLink,
    acceptLink,
    rejectLink,
    unlink,
    timeOutLink,
    waitingLinkAnswer
};

/// The wire name of a type, such as "askLink".
std::string_view messageTypeName(MessageType type);
std::optional<MessageType> messageTypeNamed(std::string_view name);

struct UserMessage {
    /// The server's id, as text; deleting goes by it.
    std::string id;
    MessageType message = MessageType::greeting;
    /// The sender's pet; answers go to it.
    std::string sender_zibu_id;
    /// Shown in the mailbox and counted: only when the server said the text "1".
    bool isVisible = false;
    /// The mailbox has made its row.
    bool loaded = false;
    /// The sender, when the mailbox found them among the friends.
    FriendRef senderInfo;
};

/// Whether a social-network id may name a file and a picture's address: letters, digits, "_" and "-".
bool isSafeSocialId(std::string_view id);

} // namespace game
