// The monkey plays saves at every life stage, linked to the social network and not, with the server
// answering, gone, or answering badly. Nothing may crash or trip the sanitizers, and no screen but the home
// may keep it for good. ZIBU_MONKEY_MINUTES and ZIBU_MONKEY_SEEDS make the runs longer and more, and
// ZIBU_MONKEY_FIRST_SEED lets several processes share out the seeds.
#include "game/data/StorageFault.h"
#include "game/pet/Stage.h"
#include "game/services/StatsController.h"
#include "journeys/Journey.h"
#include "sql/Connection.h"
#include "standins/social/SocialAccounts.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <iostream>
#include <set>

namespace journeys {
namespace {

enum class Server { Answers, Gone, Misbehaves };

struct Save {
    const char* what;
    game::Stage stage;
    bool linked;
    Server server;
    /// The account whose pet another game left on the server: a friend, or the player's own account.
    const char* petOnServer = nullptr;
    /// A game never started: the story, the naming and the search for a backup come first.
    bool fresh = false;
};

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::max(1, std::atoi(value)) : fallback;
}

/// The level each stage is reached at, and the experience that level starts with.
int levelOf(game::Stage stage) {
    return stage == game::Stage::Kid ? 10 : stage == game::Stage::Toddler ? 5 : 1;
}

void makeSave(const std::filesystem::path& folder, const Save& save, const std::string& account = "player",
              const std::string& petName = "Mochi") {
    sql::Connection progress(folder / "main100.png_");
    const bool toddler = save.stage != game::Stage::Baby;
    const bool kid = save.stage == game::Stage::Kid;
    const int level = levelOf(save.stage);
    progress.execute("UPDATE tutorial SET zibu_baby_saw = 1, zibu_toddler_saw = ?, zibu_kid_saw = ?",
                     {toddler ? 1 : 0, kid ? 1 : 0});
    progress.execute("UPDATE user SET zibuName = ?, expLevel = ?, exp = ?",
                     {petName, level, game::StatsController::expLevelThresholds[std::size_t(level - 1)]});
    if (save.linked)
        progress.execute("UPDATE user SET facebookID = ?, facebookName = ?",
                         {standins::accountIdFor(account), account});
}

class MonkeyTest : public JourneyTest {
protected:
    /// Leaves the linked pet of another game on the built-in server in the data folder, and nothing else of
    /// that game: a friend to send gifts and links to, or a pet of the player's own account to choose
    /// between when the player connects.
    void leaveAPetOnTheServer(const std::string& account);
};

void MonkeyTest::leaveAPetOnTheServer(const std::string& account) {
    const JourneyOptions asOther{.account = account};
    start(asOther)->play("wait 1000\n");
    makeSave(dataDir, {"another game", game::Stage::Kid, true, Server::Answers}, account, "Pip");
    start(asOther)->play("wait 5000\n");
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        if (!entry.path().filename().string().starts_with("server.db"))
            std::filesystem::remove_all(entry.path());
}

/// Every request of the game's wire spoilt one way or another, some of the time.
void misbehave(standins::InProcessHttp& server) {
    const auto path = [](const char* name) { return fmt::format("/zibu/php_files/dev/{}.php", name); };
    server.setFault(path("get_msgs"), {.body = "<html>busy</html>", .times = 20});
    server.setFault(path("syncDB"), {.loseReply = true, .times = 10});
    server.setFault(path("syncProfile"), {.delayPolls = 600, .times = 10});
    server.setFault(path("get_social_profile"), {.body = "[{\"friendZibuUserID\":7}]", .times = 10});
    server.setFault(path("check_device"), {.fail = true, .times = 5});
    server.setFault(path("get_user_rings"), {.copies = 2, .times = 10});
    server.setFault(path("send_msg"), {.body = "{}", .times = 10});
    server.setFault(path("getTime"), {.body = "yesterday", .times = 3});
}

/// Where a run of the monkey begins, by taps from the home: the home itself, each minigame in play, the
/// friends. The monkey alone seldom gets past the chooser's cards into the games it does not show first.
struct Place {
    std::string name;
    std::string script;
};

std::vector<Place> startingPlaces() {
    std::vector<Place> places{{"the home", ""}};
    // The chooser's first card is the column puzzle; each swipe sideways brings the next game, from the
    // first.
    for (int game = 1; game <= 4; ++game) {
        std::string script = "wait 3000\ntap 160 440\nwait 2500\n";
        for (int swipe = 0; swipe < game % 4; ++swipe)
            script += "drag 260 220 60 220 300\nwait 800\n";
        places.push_back(
            {fmt::format("game {}", game),
             script + "tap 160 220\nwait 3000\ntap 160 240\nwait 1500\ntap 160 240\nwait 2000\n"});
    }
    places.push_back({"the friends", "wait 3000\ntap 45 440\nwait 8000\n"});
    return places;
}

TEST_F(MonkeyTest, EveryStageLinkedOrNotWithTheServerAnsweringGoneOrMisbehaving) {
    const Save saves[] = {
        {"a new game, online", game::Stage::Baby, false, Server::Answers, nullptr, true},
        {"a baby, online", game::Stage::Baby, false, Server::Answers},
        {"a baby, offline", game::Stage::Baby, false, Server::Gone},
        {"a toddler, with a bad server", game::Stage::Toddler, false, Server::Misbehaves},
        {"a toddler, linked, with a friend, online", game::Stage::Toddler, true, Server::Answers, "friend"},
        {"a kid, online, its account's other pet on the server", game::Stage::Kid, false, Server::Answers,
         "player"},
        {"a kid, linked, offline", game::Stage::Kid, true, Server::Gone},
        {"a kid, linked, with a friend and a bad server", game::Stage::Kid, true, Server::Misbehaves,
         "friend"},
    };
    const int minutes = fromEnvironment("ZIBU_MONKEY_MINUTES", 2);
    const int seeds = fromEnvironment("ZIBU_MONKEY_SEEDS", 1);
    const int firstSeed = fromEnvironment("ZIBU_MONKEY_FIRST_SEED", 1);
    const auto places = startingPlaces();
    std::set<std::string> reached;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        for (std::size_t i = 0; i < std::size(saves); ++i) {
            const Save& save = saves[i];
            // A game never started begins with the story; the others each begin somewhere else.
            const Place& place =
                save.fresh ? places.front() : places[(std::size_t(seed) * 8 + i) % places.size()];
            SCOPED_TRACE(fmt::format("{}, seed {}, from {}", save.what, seed, place.name));
            std::filesystem::remove_all(dataDir);
            std::filesystem::create_directories(dataDir);
            if (save.petOnServer)
                leaveAPetOnTheServer(save.petOnServer);
            if (!save.fresh) {
                start()->play("wait 1000\n");
                makeSave(dataDir, save);
                // The rating letter that greets a grown pet would stand in the way of the taps there.
                if (!place.script.empty())
                    sql::Connection(dataDir / "main100.png_")
                        .execute("UPDATE stats SET lastVersionRated = 1000000");
            }

            auto journey = start({.seed = std::uint32_t(seed)});
            auto& server = *journey->world().builtInServer();
            server.setOnline(save.server != Server::Gone);
            if (save.server == Server::Misbehaves)
                misbehave(server);
            EXPECT_NO_THROW(journey->play(fmt::format("{}monkey {}\n", place.script, minutes * 60)))
                << journey->driver().placeName();
            reached.insert(journey->driver().reached().begin(), journey->driver().reached().end());
        }
    }
    std::cout << fmt::format("The monkey reached {}\n", fmt::join(reached, ", "));
}

// Saves damaged as players' files are found: text that is not UTF-8 on a pet that is backed up, a lost
// row, column or tables, a disk without room and a read-only file. The game plays on through each, and
// what the save held is still there at the end: all of it where nothing could be written.
TEST_F(MonkeyTest, DamagedSavesPlayOnAndKeepTheirRows) {
    using Fault = game::testing::StorageFault;
    struct Damage {
        const char* what;
        const char* script;
        std::optional<Fault::Kind> fault;
    };
    const Damage damages[] = {
        {"text that is not UTF-8",
         "UPDATE user SET zibuName = CAST(X'4D6FFF6368' AS TEXT), expLevel = CAST(X'31FE' AS TEXT);"
         "UPDATE equiped SET hat = CAST(X'33C3' AS TEXT);"},
        {"a lost user row", "DELETE FROM user;"},
        {"a lost column", "ALTER TABLE user DROP COLUMN version;"},
        {"lost tables", "DROP TABLE missions; DROP TABLE stats;"},
        {"a full disk", "", Fault::Kind::FullDisk},
        {"a read-only save", "", Fault::Kind::ReadOnly},
    };
    const int minutes = fromEnvironment("ZIBU_MONKEY_MINUTES", 1);
    const auto rows = [this](const char* table) {
        return sql::Connection(dataDir / "main100.png_", sql::Access::ReadOnly)
            .query(fmt::format("SELECT * FROM {}", table));
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        start()->play("wait 1000\n");
        makeSave(dataDir, {damage.what, game::Stage::Kid, true, Server::Answers});
        sql::Connection(dataDir / "main100.png_")
            .executeScript(std::string("UPDATE minigames SET minigame1 = 4242;"
                                       "UPDATE stats SET lastVersionRated = 1000000;") +
                           damage.script);
        const auto owned = rows("productsOwned");
        const auto user = damage.fault ? rows("user") : std::vector<sql::Row>{};
        {
            std::optional<Fault> fault;
            if (damage.fault)
                fault.emplace(dataDir, *damage.fault);
            auto journey = start();
            EXPECT_NO_THROW(journey->play(fmt::format("monkey {}\n", minutes * 60)))
                << journey->driver().placeName();
        }
        EXPECT_EQ(rows("minigames").at(0)["minigame1"], sql::Value(4242));
        const auto ownedAfter = rows("productsOwned");
        for (const auto& product : owned)
            EXPECT_NE(std::ranges::find(ownedAfter, product), ownedAfter.end());
        if (damage.fault) {
            EXPECT_EQ(rows("user"), user) << "nothing could be written, so nothing changed";
        }
    }
}

} // namespace
} // namespace journeys
