// The pet's account: its creation, the server clock, the ring balance, the device an account is bound
// to, and the purchase log.
#include "standins/server/Requests.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <array>

namespace standins::requests {

using nlohmann::json;

namespace {

constexpr std::int64_t kLatestTime = 100'000'000'000;
// Upper end of the range for the amount in one addRings request; the lower end is 1.
constexpr std::int64_t kMostRingsACredit = 10;
constexpr std::size_t kNameBytes = 200;
// Shared by the device's id and its name.
constexpr std::size_t kDeviceBytes = 200;

/// A fresh id nobody can guess: 12 random bytes in hex.
std::string newPetId(const sql::Connection& database) {
    // Draws again while the id is already taken in pets. With 96 random bits a second round is
    // very unlikely.
    for (;;) {
        std::array<unsigned char, 12> bytes{};
        // RAND_bytes returns 1 only on success. On failure the array may still hold its zeros,
        // which would make a guessable id, so the request fails instead.
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
            throw RequestError(500, "no random numbers");
        std::string id;
        // Two digits a byte keep leading zeros: 0x0a becomes "0a", so an id has 24 characters.
        for (const unsigned char byte : bytes)
            id += fmt::format("{:02x}", byte);
        if (!database.queryFirst("SELECT 1 FROM pets WHERE id = ?", {id}))
            return id;
    }
}

} // namespace

// The reply is the bare decimal number, not a JSON object as in the other requests here.
std::string getTime(Context& context) {
    return std::to_string(context.now);
}

std::string createUser(Context& context) {
    const std::int64_t version = context.form.integer("last_version", 0, 1'000'000'000);
    const std::string name = context.form.text("zibuName", kNameBytes);
    const std::int64_t created = context.form.integer("zibuCreationDate", 0, kLatestTime);
    // Drawn after the form fields are read, and returned in the reply, since the caller has no
    // other way to learn it.
    const std::string id = newPetId(context.database);
    context.database.execute("INSERT INTO pets (id, name, created, version) VALUES (?, ?, ?, ?)",
                             {id, name, created, version});
    return replyText(json{{"dbResultUser", true}, {"dbresultBackup", true}, {"zibuUserID", id}});
}

std::string getUserRings(Context& context) {
    const std::string pet = context.form.id("zibuUserID");
    ensurePet(context, pet);
    // Runs before the balance is read, so the reply reflects anything it changes in the pet's row.
    expireLinkRequests(context);
    const auto rings = context.database.queryFirst("SELECT rings FROM pets WHERE id = ?", {pet});
    // value() throws when there is no row, so this relies on ensurePet having run for the same id.
    // A NULL balance is reported as 0.
    return replyText(json{{"numRings", rings.value()["rings"].integer().value_or(0)}});
}

std::string addRings(Context& context) {
    const std::string pet = context.form.id("zibuUserID");
    const std::int64_t amount = context.form.integer("amount", 1, kMostRingsACredit);
    const std::int64_t time = timestamp(context, "timeStamp");
    // Stands before ensurePet and the update, so a request turned away here leaves the balance as
    // it was.
    requireDigest(context, {context.settings.signing.signingString, pet,
                            transformedTime(context.settings.signing, time)});
    ensurePet(context, pet);
    // The sum is made inside the statement, so no balance read earlier can be written back: 7
    // rings and an amount of 3 give 10.
    context.database.execute("UPDATE pets SET rings = rings + ? WHERE id = ?", {amount, pet});
    return replyText(json{{"dbresult", true}});
}

// Decides whether a device may use an account. Say A holds it: A asking again is bound anew, and B
// is refused while released is 0. After resetDevice() B is bound, which sets released back to 0,
// so A is then refused in its turn.
std::string checkDevice(Context& context) {
    const std::string account = context.form.id("facebookID");
    const std::string device = context.form.text("deviceID", kDeviceBytes);
    const std::string deviceName = context.form.text("deviceName", kDeviceBytes);
    const auto bound = context.database.queryFirst(
        "SELECT deviceID, released FROM accounts WHERE facebookID = ?", {account});
    // Creates the account's row or takes over the existing one. The update names only the device
    // columns and released, so the petId that syncProfile() stored stays. Clearing released means
    // one logout lets one new device in.
    const auto bind = [&] {
        context.database.execute(
            "INSERT INTO accounts (facebookID, deviceID, deviceName, released) VALUES (?, ?, ?, 0) "
            "ON CONFLICT (facebookID) DO UPDATE SET deviceID = excluded.deviceID, "
            "deviceName = excluded.deviceName, released = 0",
            {account, device, deviceName});
    };
    // Empty both for an unknown account and for a row whose deviceID is NULL; either way the
    // asking device gets the account. Past the next test a row surely exists, so dereferencing
    // bound there is sound.
    const std::optional<std::string> boundDevice = bound ? (*bound)["deviceID"].text() : std::nullopt;
    if (!boundDevice || *boundDevice == device) {
        // Binding the same device again is not idle: it refreshes the name and withdraws an
        // earlier release.
        bind();
        return replyText(json{{"isSameDevice", true}, {"didLogOut", false}, {"updatedDB", true}});
    }
    // Another device holds the account; it gives it up only by logging out first.
    if ((*bound)["released"].integer().value_or(0) == 1) {
        bind();
        return replyText(json{{"isSameDevice", false}, {"didLogOut", true}, {"updatedDB", true}});
    }
    // Refused without a write, so the holder's binding is untouched.
    return replyText(json{{"isSameDevice", false}, {"didLogOut", false}, {"updatedDB", false}});
}

// Only marks the account as released. The deviceID stays, so checkDevice() still knows the old
// device as the same one if it returns first. An account without a row gets one.
std::string resetDevice(Context& context) {
    const std::string account = context.form.id("facebookID");
    context.database.execute("INSERT INTO accounts (facebookID, released) VALUES (?, 1) "
                             "ON CONFLICT (facebookID) DO UPDATE SET released = 1",
                             {account});
    return replyText(json{{"updatedDb", true}});
}

std::string saveTransaction(Context& context) {
    const std::string pet = context.form.id("zibuUserID");
    const std::string product = context.form.text("productIdentifier", 128);
    const std::string platform = context.form.text("platform", 32);
    const std::string state = context.form.text("state", 32);
    // These three may be absent; an empty optional is bound as SQL NULL, which keeps "not sent"
    // apart from an empty text.
    const auto transaction = context.form.optionalText("transactionIdentifier", 256);
    const auto errorType = context.form.optionalText("errorType", 64);
    const auto errorString = context.form.optionalText("errorString", 1024);
    ensurePet(context, pet);
    // Only logs the purchase, stamped with the server's time; the ring balance is not touched
    // here.
    context.database.execute(
        "INSERT INTO purchases (petId, productIdentifier, platform, state, "
        "transactionIdentifier, errorType, errorString, logged) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {pet, product, platform, state, transaction, errorType, errorString, context.now});
    return replyText(json{{"saved", true}});
}

} // namespace standins::requests
