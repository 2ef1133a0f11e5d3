#include "apps/zibu-load/Players.h"

#include "standins/server/GameServer.h"
#include "standins/server/Requests.h"
#include "standins/server/ServerSettings.h"
#include "standins/social/SocialAccounts.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <chrono>

namespace load {

using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<std::string_view, kAsks> kNames = {"join",   "create",   "time",      "rings",
                                                        "device", "messages", "directory", "friends",
                                                        "backup", "profile",  "greeting",  "gift"};

const standins::SigningSettings& signing() {
    static const standins::SigningSettings settings = standins::defaultSigning();
    return settings;
}

std::string md5(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int index = 0; index < size; ++index)
        hex += fmt::format("{:02x}", digest[index]);
    return hex;
}

std::int64_t unixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string path(std::string_view request) {
    return fmt::format("{}{}.php", standins::GameServer::kRequestFolder, request);
}

/// The seven tables a backup sends, as a game with a few days of play has them.
std::vector<std::pair<std::string, std::string>> backupTables(const Player& player) {
    return {
        {"equiped", R"([{"hat":"31","glasses":"44","body_color":"2"}])"},
        {"minigames", R"([{"minigame1":120,"minigame2":40,"minigame3":5,"minigame4":0}])"},
        {"productsOwned", "[12,40,41,55,63]"},
        {"consumiblesOwned", R"([{"product_id":3,"amount":2},{"product_id":7,"amount":1}])"},
        {"user", fmt::format(R"([{{"zibuName":"Zibu {}","coins":250,"expLevel":7,"created":1700000000}}])",
                             player.number)},
        {"stats", R"([{"health":80,"food":70,"energy":60,"happiness":90,"friendship":40}])"},
        {"missions", "[1,2,3,5,8]"},
    };
}

bool isTrue(const json& reply, const char* field) {
    return reply.is_object() && reply.contains(field) && reply[field] == true;
}

} // namespace

std::string_view nameOf(Ask ask) {
    return kNames[static_cast<std::size_t>(ask)];
}

Town::Town(int count, int port) {
    players_.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        Player& player = players_[static_cast<std::size_t>(index)];
        player.number = index + 1;
        player.name = fmt::format("player{:04}", index + 1);
        player.device = fmt::format("load-device-{}", index + 1);
        // 127.1.0.1 onwards: every player is a client of its own, as on a network of many machines.
        player.line =
            std::make_unique<LoadClient>(port, fmt::format("127.1.{}.{}", index / 250, index % 250 + 1));
    }
}

Outcome Town::send(Player& player, Ask ask, const std::string& request, const std::string& form,
                   std::string* body) {
    const auto started = Clock::now();
    const Reply reply = player.line->post(request, form);
    const std::chrono::duration<double, std::milli> took = Clock::now() - started;
    Outcome outcome{.ask = ask, .milliseconds = took.count()};
    if (reply.status == 0)
        outcome.error = reply.error;
    else if (reply.status != 200)
        outcome.error = fmt::format("status {}: {}", reply.status, reply.body.substr(0, 120));
    if (body)
        *body = reply.body;
    return outcome;
}

std::vector<Outcome> Town::play(Player& player, Ask ask, std::mt19937& random) {
    const auto others = static_cast<std::size_t>(players_.size() - 1);
    std::string body;
    const auto checked = [&](Outcome outcome, auto&& fine, std::string_view fault) {
        if (outcome.error.empty() && !fine(json::parse(body, nullptr, false)))
            outcome.error = std::string(fault);
        return std::vector<Outcome>{std::move(outcome)};
    };
    const std::int64_t time = unixNow();
    const std::string now = std::to_string(time);
    const std::string transformed = standins::requests::transformedTime(signing(), time);
    const std::string& secret = signing().signingString;
    switch (ask) {
    case Ask::Join:
        return checked(
            send(player, ask, std::string(standins::directory::kJoin),
                 engine::formBody({{"name", player.name}}), &body),
            [&](const json& reply) {
                if (!reply.is_object() || !reply.contains("id"))
                    return false;
                player.social = reply["id"];
                return true;
            },
            "no account id");
    case Ask::Create:
        return checked(
            send(player, ask, path("zibu_create_user"),
                 engine::formBody({{"last_version", "12200"},
                                   {"zibuName", fmt::format("Zibu {}", player.number)},
                                   {"zibuCreationDate", "1700000000"}}),
                 &body),
            [&](const json& reply) {
                if (!reply.is_object() || !reply.contains("zibuUserID"))
                    return false;
                player.pet = reply["zibuUserID"];
                return true;
            },
            "no pet id");
    case Ask::Time: {
        Outcome outcome = send(player, ask, path("getTime"), "", &body);
        if (outcome.error.empty() &&
            (body.empty() || body.find_first_not_of("0123456789") != std::string::npos))
            outcome.error = "the time is no number";
        return {outcome};
    }
    case Ask::Rings:
        return checked(
            send(player, ask, path("get_user_rings"), engine::formBody({{"zibuUserID", player.pet}}), &body),
            [](const json& reply) { return reply.is_object() && reply.contains("numRings"); }, "no rings");
    case Ask::Device:
        return checked(
            send(player, ask, path("check_device"),
                 engine::formBody({{"facebookID", player.social},
                                   {"deviceID", player.device},
                                   {"deviceName", "Load " + player.device}}),
                 &body),
            [](const json& reply) { return isTrue(reply, "isSameDevice"); }, "another device holds it");
    case Ask::Messages:
        return checked(
            send(player, ask, path("get_msgs"), engine::formBody({{"zibuUserID", player.pet}}), &body),
            [](const json& reply) { return reply.is_object() && reply["userMsgs"].is_array(); },
            "no messages list");
    case Ask::Directory:
        return checked(
            send(player, ask, std::string(standins::directory::kAccounts),
                 engine::formBody({{"id", player.social}}), &body),
            [&](const json& reply) {
                return reply.is_object() && reply["data"].is_array() && reply["data"].size() >= others;
            },
            "accounts are missing");
    case Ask::Friends: {
        json friends = json::array();
        for (const Player& other : players_)
            if (&other != &player)
                friends.push_back(other.social);
        return checked(
            send(player, ask, path("get_social_profile"),
                 engine::formBody({{"friendsTableEncoded", friends.dump()}, {"zibuUserID", player.pet}}),
                 &body),
            [&](const json& reply) { return reply.is_array() && reply.size() == others; },
            "friends are missing");
    }
    case Ask::Backup: {
        std::vector<Outcome> outcomes;
        for (const auto& [table, data] : backupTables(player)) {
            const std::string form =
                engine::formBody({{"zibuUserID", player.pet},
                                  {"timestamp", now},
                                  {"tableName", table},
                                  {"sec", md5(secret + table + player.pet + transformed)},
                                  {"data", data}});
            auto outcome = checked(
                send(player, ask, path("syncDB"), form, &body),
                [](const json& reply) { return isTrue(reply, "updateState"); }, "not stored");
            outcomes.push_back(std::move(outcome.front()));
        }
        return outcomes;
    }
    case Ask::Profile:
        return checked(
            send(player, ask, path("syncProfile"),
                 engine::formBody({{"zibuUserID", player.pet},
                                   {"lastVersion", "12200"},
                                   {"zibuName", fmt::format("Zibu {}", player.number)},
                                   {"facebookID", player.social},
                                   {"facebookName", player.name},
                                   {"facebookNumFriends", std::to_string(others)},
                                   {"minigames", backupTables(player)[1].second},
                                   {"equiped", backupTables(player)[0].second},
                                   {"exp_level", std::to_string(player.number % 30 + 1)},
                                   {"sec", md5(secret + player.social + player.pet + transformed)},
                                   {"timestamp", now}}),
                 &body),
            [](const json& reply) { return reply.is_object() && reply.contains("timestamp"); }, "not stored");
    case Ask::Greeting:
    case Ask::Gift: {
        std::uniform_int_distribution<std::size_t> pick(0, others - 1);
        std::size_t index = pick(random);
        if (&players_[index] == &player)
            index = others;
        const std::string& recipient = players_[index].pet;
        return checked(
            send(player, ask, path("send_msg"),
                 engine::formBody({{"toUser", recipient},
                                   {"message", ask == Ask::Gift ? "gift" : "greeting"},
                                   {"sender", player.pet},
                                   {"sec", md5(secret + recipient + now + transformed)},
                                   {"timestamp", now}}),
                 &body),
            [](const json& reply) { return isTrue(reply, "msgresult"); }, "not sent");
    }
    }
    return {};
}

} // namespace load
