// Bringing a pet back from the server, and keeping the current pet under an account's older server id.
#include "game/cloud/BackupTables.h"
#include "game/cloud/CloudDelegate.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/ProgressRows.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace game {

using nlohmann::json;

namespace {

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

bool isTrue(const json& reply, const char* field) {
    const auto found = reply.is_object() ? reply.find(field) : reply.end();
    return reply.is_object() && found != reply.end() && found->is_boolean() && found->get<bool>();
}

} // namespace

/// One restore, from its call to its one report. Its replies and timers end with it, so a late reply
/// cannot write over whatever the player did after the report.
struct CloudDelegate::Restore : engine::Owner {
    using engine::Owner::Owner;
    std::function<void(Restored)> onDone;
    std::function<void(bool)> onFail;
    bool otherDeviceSeen = false;
    bool takingConfirmed = false;
    bool cancelled = false;
    bool answerArrived = false;
    bool backupFound = false;
    bool failed = false;
    int idleTicks = 0;
    int takingTicks = 0;
    /// How things stood when it began, for a restore that does not happen.
    bool hadAccount = false;
    bool savedFacebookUser = true;
    bool accountCheckedBefore = false;
    /// The restore asked for the login itself, and gives it up with itself.
    bool openedLogin = false;
};

/// The ids that keeping the current pet changes, as they were.
struct KeptIds {
    std::optional<std::string> zibuUserID;
    std::optional<std::string> facebookID;
    std::optional<std::string> facebookName;
    bool periodicRanBefore = false;
};

void CloudDelegate::retrieveZibuFromCloud(std::function<void(Restored)> onDone,
                                          std::function<void(bool cancelled)> onFail) {
    if (restore_)
        endRestore(std::nullopt, false);
    auto* facebook = server_.FacebookDelegate;
    restore_ = std::make_shared<Restore>(server_.runtime());
    restore_->onDone = std::move(onDone);
    restore_->onFail = std::move(onFail);
    restore_->hadAccount = hasText(server_.data().userData.facebookID);
    restore_->savedFacebookUser = !facebook || facebook->saveFacebookUser;
    restore_->accountCheckedBefore = facebook && facebook->isAccountConflictChecked;
    restore_->every(kTick, [this] { restoreTick(); });

    if (restore_->hadAccount || (facebook && hasText(facebook->tempFacebookID))) {
        sendRestoreRequest();
    } else if (facebook) {
        restore_->openedLogin = true;
        // The account is stored only once the restore has reported that it wrote the pet or found none.
        facebook->holdIdentityApart();
        const std::weak_ptr<Restore> attempt = restore_;
        facebook->init(
            [this, attempt] {
                if (!attempt.expired() && attempt.lock() == restore_)
                    sendRestoreRequest();
            },
            {}, true);
    }
}

void CloudDelegate::sendRestoreRequest() {
    const auto* facebook = server_.FacebookDelegate;
    const auto& linked = server_.data().userData.facebookID;
    const std::string account = hasText(linked) ? *linked
                                : facebook      ? facebook->tempFacebookID.value_or("")
                                                : "";
    if (!restore_ || account.empty())
        return;
    Restore* attempt = restore_.get();
    auto& requests = server_.requests();
    requests.sendWithResends(
        *attempt,
        [this, &requests, attempt, account] {
            const App& app = server_.app();
            return requests.retrieveDB(account, app.deviceID, app.deviceName, attempt->takingConfirmed);
        },
        kRestoreResends, [this] { server_.trace("ServerManager Error: getZibuBackupOnServer"); },
        [this](const engine::HttpReply& reply) {
            if (reply.ok)
                onRestoreReply(reply.body);
        });
}

void CloudDelegate::onRestoreReply(const std::string& body) {
    Restore& attempt = *restore_;
    if (attempt.answerArrived || attempt.failed)
        return;
    const auto reply = readRestoreReply(body);
    if (!reply) {
        attempt.failed = true;
        return;
    }
    const std::string& thisDevice = server_.app().deviceID;
    const bool otherDevice = reply->deviceID && *reply->deviceID != thisDevice;
    if (otherDevice && (!attempt.takingConfirmed || !reply->hasBackup)) {
        // Once the player chose to take the pet, a reply to an ask from before that choice is no answer.
        if (attempt.otherDeviceSeen || attempt.takingConfirmed)
            return;
        attempt.otherDeviceSeen = true;
        const std::weak_ptr<Restore> weak = restore_;
        DidNotTransferParams params{
            .continueRestore =
                [this, weak] {
                    const auto alive = weak.lock();
                    if (!alive || alive != restore_)
                        return;
                    if (server_.FacebookDelegate)
                        server_.FacebookDelegate->saveFacebookUser = true;
                    alive->takingConfirmed = true;
                },
            .cancel =
                [this, weak] {
                    const auto alive = weak.lock();
                    if (alive && alive == restore_)
                        alive->cancelled = true;
                },
        };
        server_.hooks().sendEvent(events::didNotTransfer, std::move(params));
        return;
    }
    if (reply->hasBackup) {
        if (!reply->backup || !writeBackup(*reply->backup)) {
            attempt.failed = true;
            return;
        }
        attempt.backupFound = true;
    }
    attempt.answerArrived = true;
}

bool CloudDelegate::writeBackup(RestorePlan plan) {
    // The account held apart goes in with the pet, unless the backup names its own.
    if (const auto held =
            server_.FacebookDelegate ? server_.FacebookDelegate->heldIdentity() : std::nullopt) {
        for (const auto& [column, value] :
             {std::pair{"facebookID", held->first}, {"facebookName", held->second}})
            if (std::ranges::none_of(plan.user, [&](const auto& carried) { return carried.first == column; }))
                plan.user.emplace_back(column, value);
    }
    if (!game::writeBackup(server_.database(), plan, server_.getActualTime())) {
        server_.log("CloudDelegate: the backup could not be written; the pet is as it was");
        return false;
    }
    if (server_.FacebookDelegate)
        server_.FacebookDelegate->saveFacebookUser = true;
    GlobalData& data = server_.data();
    loadGlobalData(data, server_.database());
    // The restored pet's rings are its own, and the server tells them at the next load.
    data.userData.numRings.reset();
    isRingsLoadedFromServer = false;
    if (server_.reloadMissions())
        server_.reloadMissions()();
    return true;
}

void CloudDelegate::restoreTick() {
    if (!restore_)
        return;
    Restore& attempt = *restore_;
    if (attempt.cancelled) {
        endRestore(std::nullopt, true);
    } else if (attempt.failed) { // NOLINT(bugprone-branch-clone): a long silence below ends alike
        endRestore(std::nullopt, false);
    } else if (attempt.answerArrived) {
        endRestore(attempt.backupFound ? Restored::Written : Restored::NotFound, false);
    } else if (attempt.otherDeviceSeen && !attempt.takingConfirmed) {
        // The player is choosing; no time runs out meanwhile.
    } else if (attempt.takingConfirmed) {
        if (++attempt.takingTicks * kTick >= kTakingDeadline)
            endRestore(std::nullopt, false);
        else
            sendRestoreRequest();
    } else if (attempt.idleTicks == 9) {
        endRestore(std::nullopt, false);
    } else {
        ++attempt.idleTicks;
    }
}

void CloudDelegate::endRestore(std::optional<Restored> outcome, bool cancelled) {
    // Kept until the end of this call: it may be the attempt's own timer that is running.
    const auto ending = std::move(restore_);
    if (!ending)
        return;
    ending->cancelAll();
    auto* facebook = server_.FacebookDelegate;
    if (outcome) {
        if (facebook && ending->openedLogin && !facebook->keepHeldIdentity())
            server_.log("CloudDelegate: the account could not be stored");
        if (ending->onDone)
            ending->onDone(*outcome);
        return;
    }
    // A recovery that did not happen leaves no account behind, not even from a login that answers late,
    // and the next link of an account is checked again.
    if (facebook) {
        if (ending->openedLogin) {
            facebook->cancelLogin();
            facebook->dropHeldIdentity();
        }
        facebook->isAccountConflictChecked = ending->accountCheckedBefore;
        facebook->saveFacebookUser = ending->savedFacebookUser;
        if (!ending->hadAccount && hasText(server_.data().userData.facebookID))
            facebook->forgetIdentity();
    }
    if (ending->onFail)
        ending->onFail(cancelled);
}

void CloudDelegate::deleteOldZibu(const KeepActualZibuRecord& record, std::function<void()> onSuccess,
                                  std::function<void()> onFail) {
    UserRow& user = server_.data().userData;
    auto kept = std::make_shared<KeptIds>(
        KeptIds{user.zibuUserID, user.facebookID, user.facebookName, periodic_.active()});
    auto fail = [this, kept, onFail = std::move(onFail)] {
        restoreIds(*kept);
        if (onFail)
            onFail();
    };
    if (record.oldZibuID.empty() || record.newZibuID.empty() || record.facebookID.empty()) {
        after(engine::Duration(0), fail);
        return;
    }
    user.zibuUserID = record.oldZibuID;
    server_.database().updateValues(
        {.table = "user", .columns = {"zibuUserID"}, .values = {record.oldZibuID}});
    user.facebookID = record.facebookID;
    user.facebookName = record.facebookName;

    auto keep = [this, record, fail, onSuccess = std::move(onSuccess)] {
        auto& requests = server_.requests();
        auto answered = std::make_shared<bool>(false);
        requests.send(*this,
                      requests.keepActualZibu(record.oldZibuID, record.newZibuID, record.facebookID,
                                              record.newDeviceID, record.newDeviceName),
                      [this, fail, onSuccess, answered](const engine::HttpReply& reply) {
                          // The choice is settled by the first answer; a repeated one changes nothing.
                          if (std::exchange(*answered, true))
                              return;
                          if (!reply.ok) {
                              server_.trace("CloudDelegate Error: deleteOldZibu");
                              fail();
                              return;
                          }
                          const json decoded = json::parse(reply.body, nullptr, false);
                          if (!isTrue(decoded, "securityPass") || !isTrue(decoded, "dbResult") ||
                              isTrue(decoded, "isError")) {
                              fail();
                              return;
                          }
                          if (auto* facebook = server_.FacebookDelegate) {
                              facebook->hasAccountConflict = false;
                              facebook->init();
                          }
                          if (onSuccess)
                              onSuccess();
                      });
    };
    uploadBackup(std::move(keep), fail, false);
}

void CloudDelegate::restoreIds(const KeptIds& kept) {
    UserRow& user = server_.data().userData;
    user.zibuUserID = kept.zibuUserID;
    user.facebookID = kept.facebookID;
    user.facebookName = kept.facebookName;
    server_.database().updateValues(
        {.table = "user", .columns = {"zibuUserID"}, .values = {kept.zibuUserID}});
    // The account stays in conflict: nothing of it is stored, and the device was never asked about it.
    isDeviceConflictChecked = false;
    if (auto* facebook = server_.FacebookDelegate)
        facebook->saveFacebookUser = false;
    // Backing up must not go on under the older id; a backup that ran before goes on under the pet's own.
    if (!kept.periodicRanBefore)
        stopBackup();
}

} // namespace game
