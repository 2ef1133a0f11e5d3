// The server account: the server user, the ring balance, ring credits, VIP and the device binding.
#include "game/cloud/CloudDelegate.h"

#include "game/cloud/ServerManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace game {

using nlohmann::json;

namespace {

// Gives back either a JSON object or null: a failed reply, a malformed body and valid JSON such as
// `[1]` or `5` all become null. `isTrue` and `isFalse` both answer false for null, so callers can
// test fields without asking first whether the reply was usable.
json decode(const engine::HttpReply& reply) {
    if (!reply.ok)
        return nullptr;
    // With exceptions turned off, a malformed body parses to a discarded value, which is not an
    // object and so becomes null below.
    json decoded = json::parse(reply.body, nullptr, false);
    return decoded.is_object() ? decoded : json(nullptr);
}

/// A field that is the boolean true; text or numbers that look true do not count.
bool isTrue(const json& reply, const char* field) {
    const auto found = reply.is_object() ? reply.find(field) : reply.end();
    return reply.is_object() && found != reply.end() && found->is_boolean() && found->get<bool>();
}

// Not the opposite of `isTrue`: a missing field, a null reply or a non-boolean value makes both
// answer false. `checkIfDeviceConflict` relies on this to tell a clear no from no answer.
bool isFalse(const json& reply, const char* field) {
    const auto found = reply.is_object() ? reply.find(field) : reply.end();
    return reply.is_object() && found != reply.end() && found->is_boolean() && !found->get<bool>();
}

/// A count given as a number or as its decimal text.
std::optional<int> countOf(const json& value) {
    constexpr std::int64_t most = 1'000'000'000;
    // A value that is neither an integer nor text, such as 2.5, true or null, leaves this at -1
    // and is refused by the range check at the end.
    std::int64_t count = -1;
    if (value.is_number_integer()) {
        // A huge unsigned number is cut to 1,000,000,001 first, which fits the signed type and
        // still lies above the limit, so it is refused and not taken as a billion.
        count = value.is_number_unsigned()
                    ? static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), most + 1))
                    : value.get<std::int64_t>();
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const auto* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, count);
        // The whole text must be digits: "12" gives 12, while "12a", " 12" and "" are refused.
        // "-3" parses, then fails the range check.
        if (text.empty() || error != std::errc{} || stop != end)
            return std::nullopt;
    }
    if (count < 0 || count > most)
        return std::nullopt;
    return static_cast<int>(count);
}

// Accepts 1 to 64 ASCII letters, digits, underscores or hyphens. The id is stored in the user
// table and sent with later requests, so anything else is dropped before it gets there.
bool isWellFormedId(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace

// One purchase on its way to the server. The first send and its resends share it, so `reported`
// holds across all their replies and the callbacks live as long as a reply may still need them.
struct RingCredit {
    CloudDelegate::Grant onComplete;
    std::any transaction;
    std::function<void()> onFail;
    /// A purchase is granted or refused once, however often the server's answer arrives.
    bool reported = false;
};

void CloudDelegate::createNewUserOnServer() {
    auto& user = server_.data().userData;
    if (createUserSent_ || !user.zibuName || user.zibuName->empty())
        return;
    // Set after the name check, so a call made before the pet has a name does not use up the one
    // attempt.
    createUserSent_ = true;
    auto& requests = server_.requests();
    requests.sendWithResends(
        *this,
        [this, &requests] {
            const auto& row = server_.data().userData;
            return requests.createUser(server_.app().version, row.zibuName.value_or(""), row.created);
        },
        kCreateUserResends, [this] { server_.log("CloudDelegate: createNewUserOnServer Error"); },
        [this](const engine::HttpReply& reply) {
            const json decoded = decode(reply);
            if (!isTrue(decoded, "dbResultUser") || !isTrue(decoded, "dbresultBackup"))
                return;
            const auto id = decoded.find("zibuUserID");
            if (id == decoded.end() || !id->is_string() || !isWellFormedId(id->get_ref<const std::string&>()))
                return;
            server_.trace("Zibu Debug Alert: User successfully created on every database");
            auto& row = server_.data().userData;
            // An id already held wins: a repeated reply, or one that comes after the pet got its
            // id another way, must not replace it.
            if (row.zibuUserID && !row.zibuUserID->empty())
                return;
            row.zibuUserID = id->get<std::string>();
            server_.database().updateValues(
                {.table = "user", .columns = {"zibuUserID"}, .values = {*row.zibuUserID}});
        });
}

void CloudDelegate::getRingsFromServer() {
    const auto& pet = server_.data().userData.zibuUserID;
    if (!pet || pet->empty())
        return;
    server_.requests().send(*this, server_.requests().getUserRings(*pet),
                            [this](const engine::HttpReply& reply) {
                                if (!reply.ok) {
                                    server_.log("ServerManager: getRingsFromServer Error");
                                    return;
                                }
                                const json decoded = decode(reply);
                                // `decoded` is const, and reading a missing key from a const
                                // object with `[]` is undefined, so `contains` has to come first.
                                const auto rings = decoded.is_object() && decoded.contains("numRings")
                                                       ? countOf(decoded["numRings"])
                                                       : std::nullopt;
                                // An unusable count leaves both the old balance and the loaded
                                // flag as they were.
                                if (!rings)
                                    return;
                                server_.data().userData.numRings = *rings;
                                isRingsLoadedFromServer = true;
                            });
}

void CloudDelegate::checkIfDeviceConflict() {
    const auto& account = server_.data().userData.facebookID;
    if (deviceConflictRaised_ || !account || account->empty())
        return;
    const App& app = server_.app();
    auto& requests = server_.requests();
    requests.send(*this, requests.checkDevice(*account, app.deviceID, app.deviceName),
                  [this](const engine::HttpReply& reply) {
                      if (!reply.ok) {
                          server_.log("ServerManager: checkDevice Error");
                          return;
                      }
                      // Several asks can be under way, since a call does not look at
                      // `isDeviceConflictChecked` before sending. The first reply that settles the
                      // matter counts and later ones are ignored.
                      if (deviceConflictRaised_ || isDeviceConflictChecked)
                          return;
                      const json decoded = decode(reply);
                      // The second pair is accepted even when `isSameDevice` is false, so this
                      // test must stay ahead of the conflict branch.
                      if (isTrue(decoded, "isSameDevice") ||
                          (isTrue(decoded, "didLogOut") && isTrue(decoded, "updatedDB"))) {
                          isDeviceConflictChecked = true;
                          return;
                      }
                      // Wiping the pet takes a clear answer: anything the server did not plainly say is
                      // asked again at the next step of the chain.
                      if (!isFalse(decoded, "isSameDevice"))
                          return;
                      // Raised before the event goes out, so a handler that calls back into this
                      // check sends nothing.
                      deviceConflictRaised_ = true;
                      server_.hooks().sendEvent(events::deviceConflict);
                  });
}

void CloudDelegate::addRingInServerWithOnComplete(Grant onComplete, std::any transaction,
                                                  std::function<void()> onFail) {
    auto credit = std::make_shared<RingCredit>(
        RingCredit{std::move(onComplete), std::move(transaction), std::move(onFail)});
    const auto& pet = server_.data().userData.zibuUserID;
    if (!pet || pet->empty()) {
        // No server user yet: nothing can be credited, and the store hears so as from the server.
        after(engine::Duration(0), [credit] {
            if (credit->onFail)
                credit->onFail();
        });
        return;
    }
    sendRingCredit(credit);
}

// Sends one credit and calls itself again after a failed reply. The pet's id is read afresh for
// each send.
void CloudDelegate::sendRingCredit(const std::shared_ptr<RingCredit>& credit) {
    auto& requests = server_.requests();
    const std::string pet = server_.data().userData.zibuUserID.value_or("");
    requests.send(*this, requests.addRings(pet), [this, credit](const engine::HttpReply& reply) {
        if (credit->reported)
            return;
        if (!reply.ok) {
            server_.log("ServerManager Error: addRingInServerWithOnComplete");
            // The budget belongs to the delegate, not to the credit, so credits under way together
            // draw on the same five resends. For a lone credit, failures one to five bring it from
            // 5 to 0, and the sixth falls through to the refusal below.
            if (ringCreditBudget_ > 0) {
                --ringCreditBudget_;
                sendRingCredit(credit);
                return;
            }
        }
        ringCreditBudget_ = kRingCreditResends;
        // Marked before the callbacks run, so a repeated reply that arrives during or after them
        // finds the purchase settled.
        credit->reported = true;
        // A failed reply decodes to null and ends in `onFail`. So does a delivered reply without a
        // true `dbresult`, which is refused at once without a resend.
        if (isTrue(decode(reply), "dbresult")) {
            if (credit->onComplete)
                credit->onComplete("rings", credit->transaction);
        } else if (credit->onFail) {
            credit->onFail();
        }
    });
}

// The grant does not wait for the server: memory and the local database are changed first, then
// the upload is asked for, and `onComplete` is told whatever becomes of that upload.
void CloudDelegate::addVipUserWithOnComplete(const Grant& onComplete, const std::any& transaction) {
    server_.data().userData.isVIP = true;
    server_.database().updateValues({.table = "user", .columns = {"isVIP"}, .values = {1}});
    syncTable("user");
    if (onComplete)
        onComplete("vip", transaction);
}

void CloudDelegate::resetDevice() {
    const auto& account = server_.data().userData.facebookID;
    if (!account || account->empty())
        return;
    server_.requests().send(*this, server_.requests().resetDevice(*account),
                            [this](const engine::HttpReply& reply) {
                                if (!reply.ok) {
                                    server_.log("ServerManager: resetDevice Error");
                                    return;
                                }
                                // A delivered reply is not enough: `deviceReleased_` changes when
                                // the server confirms its own update, and otherwise keeps its
                                // value.
                                if (!isTrue(decode(reply), "updatedDb"))
                                    return;
                                server_.trace("Reseted Device in Server");
                                deviceReleased_ = true;
                            });
}

} // namespace game
