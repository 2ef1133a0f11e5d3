// The player's friends who play: their game profiles asked of the server once a second until they come,
// joined with the player's own notes on each friend (favourite, last greeting, picture age) from the
// friends table, sorted linked first, then waiting for a link answer, then favourites, then the rest;
// then the friends' pictures are fetched, one at a time and at most once a day each. It also answers
// the top three of a minigame among the player and the friends.
//
// A reply is read beside the game, off its thread, and taken a few steps after it came, however long the
// reading takes; the friends are then merged with their notes a slice a step, each slice ending after
// about a millisecond on the device's clock or a few dozen friends, whichever comes first, so that a
// thousand friends cost no frame more than about a millisecond. The list is made once the last slice is
// in. On virtual time the clock stands still within a step, and the slices are the same on every run.
//
// The first good reply counts; a reply that comes after stop, or after the list was made, is dropped, so
// a late one neither reshuffles the list nor writes into a file that was wiped meanwhile.
#pragma once

#include "engine/motion/Timers.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/ReadBeside.h"
#include "game/cloud/SocialTypes.h"
#include "sql/Row.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

class FriendsDelegate : public Module, public engine::Owner {
public:
    static constexpr engine::Duration kPollInterval = std::chrono::milliseconds(1000);
    static constexpr int kPictureSize = 120;
    /// A friend's picture is fetched again once it is older than this.
    static constexpr std::int64_t kPictureAge = 86400;
    /// A friend greeted within this long counts as recently contacted.
    static constexpr std::int64_t kRecentContact = 21600;
    static constexpr const char* kDefaultAvatar = "assets/graphics/social/avatar.png";
    /// The most friends merged with their notes in one step, and the device time after which a step merges
    /// no more.
    static constexpr std::size_t kMostMergedAStep = 32;
    static constexpr double kMergeSecondsAStep = 0.001;

    FriendsDelegate(SocialSetup setup, FacebookDelegate& facebook);

    std::vector<FriendRef> friendsList;
    bool finishedFriendList = false;

    /// Asks for the friends' profiles now and every second until the list is made.
    void init();
    /// Forgets the friends, the pictures still to fetch and any reply still on its way.
    void stop();

    struct HighScore {
        std::string facebookID;
        std::int64_t score = 0;
    };
    /// The best three of `gameNumber` (1 to 4) among the player, with `ownScore`, and the friends.
    std::vector<HighScore> getHighScoresForMinigame(int gameNumber, std::int64_t ownScore) const;
    /// Whether that id's picture is in the documents folder and reads as a picture.
    bool checkIfImageDownloaded(const std::string& facebookID) const;
    /// The picture to show for that id, 46 points square: its own, or the default avatar (a resource).
    std::filesystem::path getFriendPicture(const std::string& facebookID) const;

    /// The picture file of that id; none when the id could not name a file.
    std::optional<std::filesystem::path> pictureFile(const std::string& facebookID) const;

private:
    void pollTick();
    struct Arrival;
    /// The friends of a reply, each pet once, in reply order; none when it is no list. Runs beside the game.
    static std::optional<std::vector<Arrival>> readProfiles(const std::string& body);
    void onProfiles(int generation, const engine::HttpReply& reply);
    /// Merges the next slice of the friends that arrived; with the last, the profiles have arrived.
    void mergeSlice();
    /// Takes what the reading of the reply found; false, and the merge given up, when it was no list.
    bool takeArrivals();
    /// Merges the friend's stored note, the first by social-network id among those of the friend's pet,
    /// into `info` and brings the note up to date; with none, notes the friend for the first time.
    void mergeLocalNotes(FriendInfo& info, const std::string& equipText);
    void finishList();
    void refreshPictures();
    void downloadNext();
    void onPicture(int generation, const std::string& id, const engine::HttpReply& reply);

    SocialSetup setup_;
    FacebookDelegate& facebook_;
    SocialLog log_;
    bool profilesArrived_ = false;
    /// Raised by stop, so that replies to what was asked before are dropped.
    int generation_ = 0;
    /// A friend of the reply as it was read, with the text its equipment is stored as.
    struct Arrival {
        FriendRef info;
        std::string equipText;
    };
    /// The reading of the reply being merged: the friends it found, or none when it was no list.
    ReadBeside<std::optional<std::vector<Arrival>>> reading_;
    std::vector<Arrival> arriving_;
    engine::FrameListener merger_;
    std::vector<FriendRef> merged_;
    std::deque<std::string> pictureQueue_;
    bool downloading_ = false;
    engine::TimerHandle poll_;
};

} // namespace game
