// A game server on a temporary file with a clock the test moves, and a small client that speaks its
// wire: form fields in, JSON out, signed requests signed as the game signs them.
#pragma once

#include "sql/Connection.h"
#include "standins/server/GameServer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>

namespace standins {

using nlohmann::json;

// Member order matters here: file is built from folder, and the clock lambda in settings captures
// this, so a fixture must stay where it was built.
struct ServerTest : testing::Test {
    ServerTest() {
        // The folder has to exist before GameServer opens its file in it.
        std::filesystem::create_directories(folder);
        server = std::make_unique<GameServer>(file, settings);
    }
    ~ServerTest() override {
        // Closes the database before its folder is deleted; left to the member destructors, the
        // server would outlive its file.
        server.reset();
        std::filesystem::remove_all(folder);
    }

    static std::string path(std::string_view request) {
        return std::string(GameServer::kRequestFolder) + std::string(request) + ".php";
    }
    // Calls the server directly, with no network or form encoding between, and leaves the status
    // for the caller to judge.
    ServerReply raw(std::string_view request, const engine::FormFields& fields) {
        return server->handle(path(request), fields);
    }
    /// A request that must succeed, and its decoded reply.
    json call(std::string_view request, const engine::FormFields& fields) {
        const ServerReply reply = raw(request, fields);
        // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(reply.status, 200) << request << ": " << reply.body;
        // With exceptions off, a body that is not JSON becomes a discarded value; looking up a key
        // in it then throws and fails the test.
        return json::parse(reply.body, nullptr, false);
    }

    static std::string md5(std::string_view text) {
        // The buffer has room for the largest digest OpenSSL makes; size is set to the 16 bytes
        // MD5 uses, which gives 32 hex digits.
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int size = 0;
        EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
        std::string hex;
        // Two digits per byte keep leading zeros: 0x0a must give "0a", or the text would be too
        // short to match.
        for (unsigned int index = 0; index < size; ++index)
            hex += fmt::format("{:02x}", digest[index]);
        return hex;
    }
    std::string when() const { return std::to_string(clock); }
    // The time as it enters a signature: shifted by the offset, then multiplied by the factor.
    // Both come from the same settings the server was given, so the two sides agree.
    std::string transformed() const {
        const SigningSettings& signing = settings.signing;
        return std::to_string((clock - signing.timeOffset) * signing.timeFactor);
    }
    const std::string& secret() const { return settings.signing.signingString; }

    // The reply's id converts to a string here; a reply without one throws a type error instead of
    // passing on an empty id.
    std::string createPet(const std::string& name = "Zibu") {
        return call(
            "zibu_create_user",
            {{"last_version", "12200"}, {"zibuName", name}, {"zibuCreationDate", when()}})["zibuUserID"];
    }
    std::int64_t rings(const std::string& pet) {
        return call("get_user_rings", {{"zibuUserID", pet}})["numRings"];
    }

    // Signs secret, pet and transformed time, joined with no separators, so the order must match
    // the server's. The time field is spelled timeStamp here and timestamp in the other builders.
    engine::FormFields addRings(const std::string& pet) {
        return {{"zibuUserID", pet},
                {"amount", "1"},
                {"sec", md5(secret() + pet + transformed())},
                {"timeStamp", when()}};
    }
    // The table name comes before the pet in the signature.
    engine::FormFields syncDB(const std::string& pet, const std::string& table, const std::string& data) {
        return {{"zibuUserID", pet},
                {"timestamp", when()},
                {"tableName", table},
                {"sec", md5(secret() + table + pet + transformed())},
                {"data", data}};
    }
    // The default level 7 matches expLevel in the backup tests' user table, and the account
    // precedes the pet in the signature.
    engine::FormFields syncProfile(const std::string& pet, const std::string& account, int level = 7) {
        return {{"zibuUserID", pet},
                {"lastVersion", "12200"},
                {"zibuName", "Name of " + pet},
                {"facebookID", account},
                {"facebookName", "Owner of " + pet},
                {"facebookNumFriends", "3"},
                {"minigames", R"([{"minigame1":120,"minigame2":0,"minigame3":5,"minigame4":0}])"},
                {"equiped", R"([{"hat":"31","body_color":"2"}])"},
                {"exp_level", std::to_string(level)},
                {"sec", md5(secret() + account + pet + transformed())},
                {"timestamp", when()}};
    }
    // Signs the time twice, first plain and then transformed. takeAnyway travels as the word
    // "true" or "false" in bp.
    engine::FormFields retrieveDB(const std::string& account, const std::string& device,
                                  bool takeAnyway = false) {
        return {{"facebookID", account},
                {"timestamp", when()},
                {"sec", md5(secret() + account + when() + transformed())},
                {"dv", device},
                {"dvname", "Phone " + device},
                {"bp", takeAnyway ? "true" : "false"}};
    }
    // Unlike the other builders, this one puts both ids before the secret. The device is fixed as
    // device-2, which the merge test looks for afterwards.
    engine::FormFields keepActual(const std::string& oldPet, const std::string& newPet,
                                  const std::string& account) {
        return {{"oldZibuID", oldPet},
                {"newZibuID", newPet},
                {"facebookID", account},
                {"newDeviceID", "device-2"},
                {"newDeviceName", "Phone 2"},
                {"timestamp", when()},
                {"sec", md5(oldPet + newPet + secret() + transformed())}};
    }
    // The recipient, not the sender, goes into the signature, followed by the plain and the
    // transformed time.
    engine::FormFields sendMsg(const std::string& from, const std::string& to, const std::string& type) {
        return {{"toUser", to},
                {"message", type},
                {"sender", from},
                {"sec", md5(secret() + to + when() + transformed())},
                {"timestamp", when()}};
    }
    bool send(const std::string& from, const std::string& to, const std::string& type) {
        return call("send_msg", sendMsg(from, to, type))["msgresult"];
    }
    json messages(const std::string& pet) { return call("get_msgs", {{"zibuUserID", pet}}); }

    /// Every row of every table, read through a connection of its own.
    std::vector<std::vector<sql::Row>> contents() const {
        // Read-only, so taking a snapshot cannot change what it records.
        const sql::Connection reader(file, sql::Access::ReadOnly);
        std::vector<std::vector<sql::Row>> tables;
        // Tables are sorted by name and rows by rowid, so two snapshots of unchanged data compare
        // equal.
        for (const sql::Row& table :
             reader.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            tables.push_back(reader.query("SELECT * FROM " + sql::quoteName(table["name"].text().value()) +
                                          " ORDER BY rowid"));
        return tables;
    }

    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   fmt::format("zibu-server-{}-{}", getpid(),
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = folder / "server.db";
    std::int64_t clock = 1'700'000'000;
    // The lambda reads clock at each call, so a test that does ++clock moves the server's time at
    // once.
    GameServerSettings settings{.now = [this] { return clock; }};
    std::unique_ptr<GameServer> server;
};

} // namespace standins
