// The in-app store, run by ourselves: it lists the game's seven products with prices, asks the player to
// confirm each purchase in a card that says no money is charged, and keeps every purchase that the game
// has not yet finished (Apple) or consumed (Google) in a small file, delivering it again at the next
// start.
//
// The file is replaced whole or not at all. One that cannot be read is set aside, said in the log, and the
// store goes on from nothing. Purchase identifiers never come back: each file numbers its purchases in a
// series of its own, drawn at random when the file is made, so a lost file does not restart at an
// identifier that the game has already paid for.
//
// Tests can make any call fail, answer late, answer twice, answer nonsense or not answer at all, lock
// purchases as a parent would, and answer the confirmation themselves.
#pragma once

#include "engine/device/Device.h"
#include "engine/motion/Owner.h"
#include "game/services/StorePlatform.h"
#include "standins/store/ModalCard.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standins {

/// What goes wrong with one kind of call, until cleared or until its count runs out.
struct StoreFault {
    /// The call ends in a "failed" transaction with this error; for the price list, an empty list.
    bool fail = false;
    std::string errorType = "2";
    std::string errorString = "The store could not be reached";
    /// Nothing comes back.
    bool silent = false;
    /// The transaction comes with this state instead, whatever it means.
    std::optional<std::string> state;
    /// How many times the answer comes.
    int copies = 1;
    /// Waits this much more before the answer.
    engine::Duration delay{};
    /// How many calls it spoils; all of them when empty.
    std::optional<int> times;
};

/// A purchase that the game has not ended yet.
struct OpenPurchase {
    std::string identifier;
    std::string productId;
};

class LocalStore : public game::StorePlatform {
public:
    /// The names of the calls, for faults.
    static constexpr const char* kProducts = "products";
    static constexpr const char* kPurchase = "purchase";
    static constexpr const char* kConsume = "consume";
    static constexpr const char* kRedelivery = "redelivery";

    static constexpr engine::Duration kLatency = std::chrono::milliseconds(200);

    using LogLine = std::function<void(const std::string& line)>;

    /// `file` keeps the open purchases between runs; `flow` is the store the build sells through. `log`
    /// hears what went wrong with the file; the console's error stream when empty.
    LocalStore(engine::Store flow, std::filesystem::path file, LogLine log = {});
    ~LocalStore() override;

    void start(const game::StoreScreen& screen, OnTransaction onTransaction) override;
    void stop() override;
    bool canLoadProducts() const override { return true; }
    void loadProducts(const std::vector<std::string>& productIds, OnProducts onProducts) override;
    bool canMakePurchases() const override { return !parentalLock; }
    void purchase(const std::string& productId) override;
    void finishTransaction(const game::StoreTransaction& transaction) override;
    void consumePurchase(const game::StoreTransaction& transaction) override;
    void restorePending() override;

    // For tests.
    /// The cards' textures, when not the device's.
    engine::Textures* cardTextures = nullptr;
    void setFault(const std::string& call, StoreFault fault) { faults_[call] = std::move(fault); }
    void clearFaults() { faults_.clear(); }
    bool parentalLock = false;
    /// Answers every confirmation at once: true buys, false cancels.
    std::optional<bool> autoConfirm;
    /// Answers the confirmation that is up; false when none is.
    bool confirm(bool buy);
    bool confirmationShown() const { return confirmation_.get() != nullptr; }
    const std::vector<OpenPurchase>& openPurchases() const { return open_; }
    ModalCards* cards() { return cards_.get(); }

private:
    std::optional<StoreFault> takeFault(const std::string& call);
    /// Sends `transaction` later as the fault on `call` says.
    void deliver(const std::string& call, game::StoreTransaction transaction, engine::Duration delay = {});
    void answerConfirmation(const std::string& productId, bool buy);
    /// The next identifier, once the count past it is kept; none when the file cannot be written.
    std::optional<std::string> newIdentifier();
    std::string text(std::string_view key, std::string_view fallback) const;
    void load();
    /// Starts from nothing in a fresh series, after setting aside what lies at the file's place.
    void startAfresh(const std::string& why);
    /// Replaces the file whole; false, with the old file left as it was, when that failed.
    bool save() const;

    engine::Store flow_;
    std::filesystem::path file_;
    LogLine log_;
    std::vector<OpenPurchase> open_;
    std::string series_;
    std::int64_t nextId_ = 1;
    std::map<std::string, StoreFault> faults_;

    std::function<std::string(std::string_view)> translate_;
    OnTransaction onTransaction_;
    std::unique_ptr<engine::Owner> owner_;
    std::unique_ptr<ModalCards> cards_;
    engine::Handle<engine::Group> confirmation_;
    std::string confirming_;
};

} // namespace standins
