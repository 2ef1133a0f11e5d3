// The backup: every progress table and the pet's public profile uploaded whole, again once the last upload
// is ten minutes old, and all of it at once before a logout or a change of account.
#include "game/cloud/BackupTables.h"
#include "game/cloud/CloudDelegate.h"
#include "game/cloud/ServerManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

using nlohmann::json;

namespace {

/// The server's time of an upload it acknowledged, or none.
std::optional<std::int64_t> acknowledgedAt(const json& reply) {
    const auto time = reply.is_object() ? reply.find("timestamp") : reply.end();
    constexpr std::uint64_t latest = 100'000'000'000;
    // The parser stores non-negative integers as unsigned, so 5000 passes while -1, 1.5 and "5000"
    // do not.
    if (!reply.is_object() || time == reply.end() || !time->is_number_unsigned())
        return std::nullopt;
    const auto value = time->get<std::uint64_t>();
    // 0 must never pass as a time, because in the acknowledgement fields it means that nothing has
    // been acknowledged yet.
    if (value == 0 || value > latest)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// A failed request, broken JSON and a reply that is no object all become null, so callers need a
// single `is_object` test.
json decodeObject(const engine::HttpReply& reply) {
    json decoded = reply.ok ? json::parse(reply.body, nullptr, false) : json();
    return decoded.is_object() ? decoded : json();
}

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

// One full upload under way. It owns its own timers, so cancelling it stops its tick and its
// deadline together without touching the periodic backup.
struct CloudDelegate::FullUpload : engine::Owner {
    using engine::Owner::Owner;
    std::function<void()> onComplete;
    std::function<void()> onFail;
    bool resetDeviceAfter = false;
    // Whether the periodic backup was running when the upload began, and so whether a failure must
    // start it again.
    bool periodicRanBefore = false;
    // Ticks on which the profile was acknowledged but some table still was not.
    int idleTicks = 0;
};

CloudDelegate::CloudDelegate(ServerManager& server) : engine::Owner(server.runtime()), server_(server) {
    // Gives each table its entry from the start; over an empty map, the test in `applyLastSync`
    // would hold without a single upload.
    resetAcknowledgements();
}

CloudDelegate::~CloudDelegate() = default;

// Covers the tables only; `uploadBackup` clears the profile's time separately.
void CloudDelegate::resetAcknowledgements() {
    for (const std::string_view table : kBackedUpTables)
        acknowledged_[std::string(table)] = 0;
}

void CloudDelegate::syncTable(std::string_view table) {
    const auto& pet = server_.data().userData.zibuUserID;
    if (!hasText(pet))
        return;
    auto& requests = server_.requests();
    const std::string name(table);
    requests.send(*this, requests.syncDB(*pet, name, tableData(server_.database(), name)),
                  [this, name](const engine::HttpReply& reply) {
                      if (!reply.ok) {
                          server_.log("ServerManager: syncTableWithBackup Error");
                          return;
                      }
                      const json decoded = decodeObject(reply);
                      const auto updated = decoded.is_object() ? decoded.find("tableUpdated") : decoded.end();
                      // `updateState` must be the JSON value true; 1 or "true" compares unequal
                      // and leaves the table unacknowledged.
                      const auto state = decoded.is_object() ? decoded.find("updateState") : decoded.end();
                      const auto time = acknowledgedAt(decoded);
                      // Only the answer about the table that was sent acknowledges it.
                      if (!decoded.is_object() || state == decoded.end() || *state != true ||
                          updated == decoded.end() || *updated != name || !time)
                          return;
                      acknowledged_[name] = *time;
                      // Replies can come in any order, so each one checks whether it was the last
                      // that was missing.
                      applyLastSync();
                      server_.trace("Table " + name + " updated in cloud");
                  });
}

void CloudDelegate::syncProfile() {
    const UserRow& user = server_.data().userData;
    // Without all three nothing is sent, the profile's time stays as it is, and a full upload
    // waits until its deadline.
    if (!hasText(user.zibuUserID) || !hasText(user.facebookID) || !hasText(user.zibuName))
        return;
    auto& requests = server_.requests();
    const ProfileFields profile{
        .zibuUserID = *user.zibuUserID,
        .lastVersion = server_.app().version,
        .zibuName = validUtf8(*user.zibuName),
        .facebookID = *user.facebookID,
        .facebookName = validUtf8(user.facebookName.value_or("")),
        .facebookNumFriends = user.facebookNumFriends,
        .minigames = tableData(server_.database(), "minigames"),
        .equiped = tableData(server_.database(), "equiped"),
        .expLevel = user.expLevel,
    };
    requests.send(*this, requests.syncProfile(profile), [this](const engine::HttpReply& reply) {
        if (!reply.ok) {
            server_.log("ServerManager: syncSocialProfile Error");
            return;
        }
        const auto time = acknowledgedAt(decodeObject(reply));
        if (!time)
            return;
        profileAcknowledged_ = *time;
        applyLastSync();
        server_.trace("Social Profile updated in cloud");
    });
}

void CloudDelegate::applyLastSync() {
    const bool allTables =
        std::ranges::all_of(acknowledged_, [](const auto& entry) { return entry.second != 0; });
    if (!allTables || profileAcknowledged_ == 0)
        return;
    // `lastSync` takes the server's time for the profile, in memory and in the database alike, and
    // only once every table has been acknowledged too.
    server_.data().userData.lastSync = profileAcknowledged_;
    server_.database().updateValues(
        {.table = "user", .columns = {"lastSync"}, .values = {profileAcknowledged_}});
}

void CloudDelegate::checkBackup() {
    const std::int64_t now = server_.getActualTime();
    for (const std::string_view table : kBackedUpTables) {
        // Strictly older: a table acknowledged exactly `kBackupAge` ago waits for the next check.
        // One that stands at 0 is due as soon as the clock is past that age.
        if (acknowledged_[std::string(table)] + kBackupAge < now)
            syncTable(table);
    }
    if (profileAcknowledged_ + kBackupAge < now)
        syncProfile();
}

void CloudDelegate::startPeriodic(bool checkNow) {
    // Cancelled first, so that repeated calls never leave two timers running.
    periodic_.cancel();
    if (checkNow)
        checkBackup();
    periodic_ = every(kBackupInterval, [this] { checkBackup(); });
}

void CloudDelegate::startBackup() {
    // A full upload under way restarts the periodic backup itself when it is done.
    if (fullUpload_)
        return;
    // Makes each table due in the check that follows, whatever its last upload; the profile still
    // goes by its age.
    resetAcknowledgements();
    startPeriodic(true);
}

// Stops the periodic timer alone; a full upload under way carries on.
void CloudDelegate::stopBackup() {
    periodic_.cancel();
}

void CloudDelegate::uploadBackup(std::function<void()> onComplete, std::function<void()> onFail,
                                 bool resetDeviceAfter) {
    // Read before `stopBackup` cancels the timer, or the answer would be lost.
    bool periodicRanBefore = periodic_.active();
    if (fullUpload_) {
        // The earlier upload had already stopped the timer, so its own note is carried over.
        // Ending it as failed also calls its `onFail`.
        periodicRanBefore = periodicRanBefore || fullUpload_->periodicRanBefore;
        endFullUpload(false);
    }
    stopBackup();
    profileAcknowledged_ = 0;
    resetAcknowledgements();

    fullUpload_ = std::make_shared<FullUpload>(server_.runtime());
    fullUpload_->onComplete = std::move(onComplete);
    fullUpload_->onFail = std::move(onFail);
    fullUpload_->resetDeviceAfter = resetDeviceAfter;
    fullUpload_->periodicRanBefore = periodicRanBefore;
    fullUpload_->every(kTick, [this] { fullUploadTick(); });
    // A server that never takes the profile must not hold the player for ever.
    fullUpload_->after(kFullUploadDeadline, [this] { endFullUpload(false); });
    // The first round goes out now instead of one `kTick` later.
    fullUploadTick();
}

// Sends again whatever is still unacknowledged, then decides whether to wait, finish or give up.
// The deadline timer bounds the waits that have no limit of their own here.
void CloudDelegate::fullUploadTick() {
    if (!fullUpload_)
        return;
    int acknowledgedTables = 0;
    for (const std::string_view table : kBackedUpTables) {
        if (acknowledged_[std::string(table)] == 0)
            syncTable(table);
        else
            ++acknowledgedTables;
    }
    if (profileAcknowledged_ == 0) {
        syncProfile();
        // Leaves before the idle count, so waiting for the profile does not use up the table
        // retries.
        return;
    }
    if (acknowledgedTables == static_cast<int>(kBackedUpTables.size())) {
        if (fullUpload_->resetDeviceAfter && !deviceReleased_) {
            // Asked again on each tick until `deviceReleased_` is set; success is reported only
            // after that.
            resetDevice();
            return;
        }
        endFullUpload(true);
        return;
    }
    // Counted once the profile is in but a table is missing: the first three such ticks wait, the
    // fourth ends the upload as failed.
    if (++fullUpload_->idleTicks >= 4)
        endFullUpload(false);
}

void CloudDelegate::endFullUpload(bool succeeded) {
    // Kept until the end of this call: it may be the upload's own timer that is running.
    const auto ending = std::move(fullUpload_);
    // An upload that has already ended has nothing left here, so its callbacks are not run a
    // second time.
    if (!ending)
        return;
    ending->cancelAll();
    // A failed one leaves the backup as it found it: a player who stays keeps being backed up.
    if (succeeded || ending->periodicRanBefore)
        startPeriodic(false);
    // Reported last, with `fullUpload_` already empty and the timer settled, so the callback may
    // start another upload at once.
    const auto& report = succeeded ? ending->onComplete : ending->onFail;
    if (report)
        report();
}

} // namespace game
