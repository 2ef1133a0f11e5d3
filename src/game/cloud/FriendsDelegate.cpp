#include "game/cloud/FriendsDelegate.h"

#include "engine/device/PlainFile.h"
#include "engine/motion/Timers.h"
#include "game/cloud/SocialReplies.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <set>
#include <unordered_set>

namespace game {

using replies::json;

namespace {

constexpr int kHighestLevel = 50;
constexpr std::int64_t kMostFriends = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLatestTime = std::numeric_limits<std::int64_t>::max() / 2;

/// One record of the server's reply; none without a pet id that could be addressed.
std::optional<FriendInfo> readFriend(const json& record) {
    using namespace replies;
    const auto zibuUserID = idOf(member(record, "friendZibuUserID"));
    if (!zibuUserID || !isSafeSocialId(*zibuUserID))
        return std::nullopt;
    FriendInfo info;
    info.zibuUserID = *zibuUserID;
    info.facebookID = idOf(member(record, "friendFacebookID")).value_or("");
    info.zibuName = textOf(member(record, "friendZibuName"));
    info.facebookName = textOf(member(record, "friendName"));
    info.facebookNumFriends = integerOf(member(record, "friendNumFriends"), 0, kMostFriends).value_or(0);
    info.equiped = equipOf(member(record, "equiped"));
    info.isLinked = flagOf(member(record, "isLinked"));
    info.creationDate = integerOf(member(record, "creation_date"), 0, kLatestTime).value_or(0);
    info.expLevel = int(integerOf(member(record, "exp_level"), 0, kHighestLevel).value_or(0));
    info.minigames = textOf(member(record, "minigames"));
    info.bestScores = bestScoresOf(info.minigames);
    return info;
}

/// Linked friends, then those waiting for an answer, then favourites, each block from the end of the merged
/// list back to its start; then the rest in the merged order.
std::vector<FriendRef> sortedByLinkState(const std::vector<FriendRef>& merged) {
    std::array<std::vector<FriendRef>, 4> blocks;
    for (const FriendRef& each : merged)
        blocks.at(static_cast<std::size_t>(each->linkState())).push_back(each);
    std::vector<FriendRef> sorted;
    sorted.reserve(merged.size());
    for (const auto state : {FriendLinkState::Linked, FriendLinkState::Waiting, FriendLinkState::Favorite}) {
        const auto& block = blocks.at(static_cast<std::size_t>(state));
        sorted.insert(sorted.end(), block.rbegin(), block.rend());
    }
    const auto& rest = blocks.at(static_cast<std::size_t>(FriendLinkState::Plain));
    sorted.insert(sorted.end(), rest.begin(), rest.end());
    return sorted;
}

} // namespace

FriendsDelegate::FriendsDelegate(SocialSetup setup, FacebookDelegate& facebook)
    : engine::Owner(setup.runtime), setup_(std::move(setup)), facebook_(facebook),
      log_(setup_.log, setup_.app.isDebug), merger_(*this, [this] { mergeSlice(); }) {}

void FriendsDelegate::init() {
    poll_.cancel();
    pollTick();
    // A list that this tick has made is made once: polling on would only sort it again.
    if (!finishedFriendList)
        poll_ = every(kPollInterval, [this] { pollTick(); });
}

void FriendsDelegate::stop() {
    poll_.cancel();
    ++generation_;
    merger_.stop();
    reading_.drop();
    arriving_.clear();
    pictureQueue_.clear();
    downloading_ = false;
    merged_.clear();
    finishedFriendList = false;
    profilesArrived_ = false;
    friendsList.clear();
}

void FriendsDelegate::pollTick() {
    if (profilesArrived_) {
        poll_.cancel();
        finishList();
        return;
    }
    // A reply is being merged: nothing to ask again.
    if (merger_.running())
        return;
    const auto& zibuUserID = setup_.data.userData.zibuUserID;
    if (!zibuUserID || zibuUserID->empty())
        return;
    json ids = json::array();
    for (const FacebookFriend& each : facebook_.friendsInFacebookList)
        ids.push_back(each.facebookID);
    const int generation = generation_;
    setup_.requests.send(
        *this, setup_.requests.getSocialProfile(ids.dump(), *zibuUserID),
        [this, generation](const engine::HttpReply& reply) { onProfiles(generation, reply); });
}

std::optional<std::vector<FriendsDelegate::Arrival>> FriendsDelegate::readProfiles(const std::string& body) {
    const json records = replies::decode(body);
    if (!records.is_array())
        return std::nullopt;
    std::vector<Arrival> arrivals;
    std::set<std::string> seen;
    for (const json& record : records)
        if (auto info = readFriend(record); info && seen.insert(info->zibuUserID).second) {
            std::string equip = replies::equipText(info->equiped);
            arrivals.push_back({std::make_shared<FriendInfo>(std::move(*info)), std::move(equip)});
        }
    return arrivals;
}

void FriendsDelegate::onProfiles(int generation, const engine::HttpReply& reply) {
    // Only the first good reply since the last stop counts.
    if (generation != generation_ || profilesArrived_ || merger_.running() || !reply.ok)
        return;
    // A thousand friends take the game several milliseconds to read, so they are read beside it. After a
    // stop what was read is dropped; without a thread the reply counts as not come, and the next poll asks
    // again.
    if (!reading_.start(&readProfiles, reply.body, setup_.runtime.steps()))
        return;
    merged_.clear();
    arriving_.clear();
    merger_.start();
}

bool FriendsDelegate::takeArrivals() {
    auto arrivals = reading_.take();
    if (!arrivals || !*arrivals) {
        // Not a list, or no memory to read it in: the next poll asks again.
        merger_.stop();
        return false;
    }
    arriving_ = std::move(**arrivals);
    return true;
}

void FriendsDelegate::mergeSlice() {
    if (reading_.reading() && (!reading_.due(setup_.runtime.steps()) || !takeArrivals()))
        return;
    const engine::Clock& device = setup_.runtime.platform().clock;
    const double start = device.unixNow();
    std::size_t mergedNow = 0;
    // The notes of the slice are saved together: the slice costs the frame one save.
    setup_.database.together([&] {
        while (merged_.size() < arriving_.size() && mergedNow < kMostMergedAStep) {
            const Arrival& arrival = arriving_[merged_.size()];
            mergeLocalNotes(*arrival.info, arrival.equipText);
            merged_.push_back(arrival.info);
            ++mergedNow;
            if (device.unixNow() - start >= kMergeSecondsAStep)
                break;
        }
    });
    if (merged_.size() < arriving_.size())
        return;
    merger_.stop();
    arriving_.clear();
    profilesArrived_ = true;
    friendsList = merged_;
}

void FriendsDelegate::mergeLocalNotes(FriendInfo& info, const std::string& equipText) {
    auto& database = setup_.database;
    // Found by the table's key, which starts with the pet's id: the first of the pet's notes by
    // social-network id, read without going through the other friends' notes.
    const auto note = database.getFirst({.table = "friends",
                                         .conditionColumn = "zibuUserID",
                                         .conditionValue = info.zibuUserID,
                                         .order = "facebookID"});
    if (!note) {
        database.insertValues(
            {.table = "friends",
             .columns = {"zibuUserID", "zibuName", "facebookID", "facebookName", "facebookNumFriends",
                         "created", "lastContact", "lastUpdatePicture", "expLevel", "isFavorite", "equiped",
                         "minigames"},
             .values = {info.zibuUserID, info.zibuName, info.facebookID, info.facebookName,
                        info.facebookNumFriends, 0, 0, 0, 0, 0, equipText, info.minigames}});
        return;
    }
    const std::int64_t now = setup_.clock.getActualTime();
    info.lastUpdatePicture = (*note)["lastUpdatePicture"].integer().value_or(0);
    info.lastContact = (*note)["lastContact"].integer().value_or(0);
    info.isFavorite = (*note)["isFavorite"].integer() == 1 && !info.isLinked;
    info.isRecentlyContacted = now < info.lastContact + kRecentContact;
    database.updateValues(
        {.table = "friends",
         .conditionColumn = "facebookID",
         .conditionValue = info.facebookID,
         .columns = {"facebookName", "facebookNumFriends", "expLevel", "minigames", "equiped"},
         .values = {info.facebookName, info.facebookNumFriends, info.expLevel, info.minigames, equipText}});
}

void FriendsDelegate::finishList() {
    friendsList = sortedByLinkState(merged_);
    finishedFriendList = true;
    refreshPictures();
}

void FriendsDelegate::refreshPictures() {
    const std::int64_t now = setup_.clock.getActualTime();
    // The queue only grows at its back, which moves none of the ids that the set looks at.
    std::unordered_set<std::string_view> queued(pictureQueue_.begin(), pictureQueue_.end());
    auto enqueue = [this, &queued](const std::string& id) {
        // An id that could not name a file gets no download: the default avatar stands in.
        if (isSafeSocialId(id) && !queued.contains(id))
            queued.insert(pictureQueue_.emplace_back(id));
    };
    for (const FriendRef& each : friendsList)
        if (each->lastUpdatePicture + kPictureAge < now)
            enqueue(each->facebookID);
    if (const auto& own = setup_.data.userData.facebookID)
        enqueue(*own);
    if (!downloading_)
        downloadNext();
}

void FriendsDelegate::downloadNext() {
    if (pictureQueue_.empty())
        return;
    const std::string id = pictureQueue_.front();
    downloading_ = true;
    const int generation = generation_;
    setup_.network.downloadPicture(
        *this, id, kPictureSize, *pictureFile(id),
        [this, generation, id](const engine::HttpReply& reply) { onPicture(generation, id, reply); });
}

void FriendsDelegate::onPicture(int generation, const std::string& id, const engine::HttpReply& reply) {
    if (generation != generation_)
        return;
    downloading_ = false;
    if (!reply.ok || reply.body != id + ".png") {
        log_.trace("FriendsDelegate Error: downloadPictureFromFacebook");
        return;
    }
    log_.trace("IMAGE DOWNLOADED, " + id);
    const std::int64_t now = setup_.clock.getActualTime();
    setup_.database.updateValues({.table = "friends",
                                  .conditionColumn = "facebookID",
                                  .conditionValue = id,
                                  .columns = {"lastUpdatePicture"},
                                  .values = {now}});
    for (const FriendRef& each : friendsList)
        if (each->facebookID == id)
            each->lastUpdatePicture = now;
    if (!pictureQueue_.empty() && pictureQueue_.front() == id)
        pictureQueue_.pop_front();
    downloadNext();
}

std::optional<std::filesystem::path> FriendsDelegate::pictureFile(const std::string& facebookID) const {
    if (!isSafeSocialId(facebookID))
        return std::nullopt;
    return setup_.runtime.platform().files.documents() / (facebookID + ".png");
}

bool FriendsDelegate::checkIfImageDownloaded(const std::string& facebookID) const {
    const auto file = pictureFile(facebookID);
    if (!file)
        return false;
    // A PNG starts with its signature and a header chunk that gives a size.
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const int descriptor = engine::openPlainFile(*file);
    if (descriptor < 0)
        return false;
    unsigned char header[24] = {};
    const auto got = ::read(descriptor, header, sizeof header);
    ::close(descriptor);
    if (got != static_cast<ssize_t>(sizeof header))
        return false;
    const bool signed_ = std::equal(std::begin(kSignature), std::end(kSignature), header);
    const bool sized = (header[16] | header[17] | header[18] | header[19]) != 0 &&
                       (header[20] | header[21] | header[22] | header[23]) != 0;
    return signed_ && std::string_view(reinterpret_cast<const char*>(header + 12), 4) == "IHDR" && sized;
}

std::filesystem::path FriendsDelegate::getFriendPicture(const std::string& facebookID) const {
    if (checkIfImageDownloaded(facebookID))
        return *pictureFile(facebookID);
    return setup_.runtime.platform().files.resources() / kDefaultAvatar;
}

std::vector<FriendsDelegate::HighScore>
FriendsDelegate::getHighScoresForMinigame(int gameNumber, std::int64_t ownScore) const {
    std::vector<HighScore> scores{{setup_.data.userData.facebookID.value_or(""), ownScore}};
    const bool known = gameNumber >= 1 && gameNumber <= kMinigameCount;
    for (const FriendRef& each : friendsList)
        scores.push_back({each->facebookID, known ? each->bestScores[gameNumber - 1] : 0});
    std::stable_sort(scores.begin(), scores.end(),
                     [](const HighScore& one, const HighScore& other) { return one.score > other.score; });
    if (scores.size() > 3)
        scores.resize(3);
    return scores;
}

} // namespace game
