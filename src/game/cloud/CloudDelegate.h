// The pet's account on the game server and its progress kept there: the server user made once the pet
// has a name, the ring balance, ring credits and VIP, the binding of a linked account to one device, the
// backup of the progress tables, the restore of a pet from the server, and keeping the current pet under
// an account's older server id.
#pragma once

#include "engine/motion/Owner.h"
#include "engine/motion/Timers.h"
#include "game/cloud/CloudEvents.h"
#include "game/core/Module.h"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ServerManager;
struct RestorePlan;
struct KeptIds;
struct RingCredit;

class CloudDelegate : public Module, public engine::Owner {
public:
    /// The progress tables that the server keeps.
    static constexpr std::array<std::string_view, 7> kBackedUpTables{
        "equiped", "minigames", "productsOwned", "consumiblesOwned", "user", "stats", "missions"};
    static constexpr std::int64_t kBackupAge = 600;
    static constexpr engine::Duration kBackupInterval = std::chrono::seconds(10);
    static constexpr engine::Duration kTick = std::chrono::seconds(1);
    /// A full upload that has not finished by then has failed.
    static constexpr engine::Duration kFullUploadDeadline = std::chrono::seconds(30);
    /// Once the player chose to take the pet from another device, the server must answer within this.
    static constexpr engine::Duration kTakingDeadline = std::chrono::seconds(15);
    static constexpr int kCreateUserResends = 5;
    static constexpr int kRingCreditResends = 5;
    static constexpr int kRestoreResends = 4;

    /// Told what a purchase was granted ("rings" or "vip") and for which transaction.
    using Grant = std::function<void(std::string_view kind, const std::any& transaction)>;
    enum class Restored { Written, NotFound };

    explicit CloudDelegate(ServerManager& server);
    ~CloudDelegate() override;

    // The server account.

    /// The ring balance has been loaded since the chain last started.
    bool isRingsLoadedFromServer = false;
    /// This device still holds the linked account.
    bool isDeviceConflictChecked = false;

    /// Makes the pet's server user; at most once a run.
    void createNewUserOnServer();
    void getRingsFromServer();
    /// Asks whether another device took the linked account; not after a conflict was raised.
    void checkIfDeviceConflict();
    /// Credits one ring on the server; `onFail` when it gives up.
    void addRingInServerWithOnComplete(Grant onComplete, std::any transaction, std::function<void()> onFail);
    /// Makes the player VIP here and on the server; tells `onComplete` before it returns.
    void addVipUserWithOnComplete(const Grant& onComplete, const std::any& transaction);
    /// The server has let this device's binding go in this run.
    bool deviceReleased() const { return deviceReleased_; }

    // The progress on the server.

    /// Uploads every table again once its last upload is older than ten minutes, checking every 10 s.
    void startBackup();
    void stopBackup();
    bool isBackingUp() const { return periodic_.active(); }
    /// Uploads everything now; with `resetDeviceAfter` the server then lets this device go.
    void uploadBackup(std::function<void()> onComplete, std::function<void()> onFail, bool resetDeviceAfter);
    /// Brings the pet of the linked or pending account back from the server. `onFail(true)` when the
    /// player gave it up, `onFail(false)` otherwise; the local pet is then as it was.
    void retrieveZibuFromCloud(std::function<void(Restored)> onDone,
                               std::function<void(bool cancelled)> onFail);
    /// Keeps the current pet under the account's older server id.
    void deleteOldZibu(const KeepActualZibuRecord& record, std::function<void()> onSuccess,
                       std::function<void()> onFail);

    /// Uploads one table; the VIP grant uses it for `user`.
    void syncTable(std::string_view table);

private:
    struct Restore;
    struct FullUpload;

    void resetDevice();
    void sendRingCredit(const std::shared_ptr<RingCredit>& credit);
    void syncProfile();
    void checkBackup();
    void applyLastSync();
    void resetAcknowledgements();
    void fullUploadTick();
    void endFullUpload(bool succeeded);
    void startPeriodic(bool checkNow);
    void sendRestoreRequest();
    void restoreTick();
    void onRestoreReply(const std::string& body);
    void endRestore(std::optional<Restored> outcome, bool cancelled);
    bool writeBackup(RestorePlan plan);
    void restoreIds(const KeptIds& kept);

    ServerManager& server_;

    bool createUserSent_ = false;
    bool deviceConflictRaised_ = false;
    bool deviceReleased_ = false;
    int ringCreditBudget_ = kRingCreditResends;

    std::map<std::string, std::int64_t, std::less<>> acknowledged_;
    std::int64_t profileAcknowledged_ = 0;
    engine::TimerHandle periodic_;
    std::shared_ptr<FullUpload> fullUpload_;
    std::shared_ptr<Restore> restore_;
};

} // namespace game
