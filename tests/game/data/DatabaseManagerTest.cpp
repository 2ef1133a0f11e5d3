#include "ProgressFixture.h"
#include "game/data/ProgressRows.h"

#include <fstream>

namespace game::testing {
namespace {

using Database = ProgressFixture;

std::int64_t count(sql::Connection& connection, const std::string& table) {
    return connection.queryFirst("SELECT count(*) FROM " + table)->at(0).integer().value();
}

TEST_F(Database, AFirstRunGivesTheNewPlayerRows) {
    language = "br";
    auto& progress = open();
    auto& file = *progress.progress();

    const auto user = first("user");
    EXPECT_EQ(user["version"], sql::Value("12000"));
    EXPECT_EQ(user["money"], sql::Value(500));
    EXPECT_EQ(user["created"].integer(), kStart);
    EXPECT_TRUE(user["zibuName"].isNull());
    EXPECT_EQ(readStats(first("stats")), StatsRow{.lastStatChange = static_cast<std::int64_t>(kStart)});
    EXPECT_EQ(readTutorial(first("tutorial")), TutorialRow{});
    EXPECT_EQ(first("prefs")["language"], sql::Value("br"));
    EXPECT_EQ(first("minigames")["minigame4"], sql::Value(0));
    EXPECT_EQ(count(file, "missions"), 0);

    // Nine starters, each owned and equipped, the slot holding the id as text.
    EXPECT_EQ(count(file, "productsOwned"), 9);
    const auto equip = first("equiped");
    int filled = 0;
    for (const auto& field : equip.fields) {
        if (field.value.isNull())
            continue;
        ++filled;
        EXPECT_TRUE(std::holds_alternative<std::string>(field.value.storage())) << field.column;
        EXPECT_TRUE(file.queryFirst("SELECT 1 FROM productsOwned WHERE product_id = ?", {field.value}));
    }
    EXPECT_EQ(filled, 9);
    EXPECT_TRUE(equip["hat"].isNull());
    EXPECT_EQ(file.query("SELECT amount FROM consumiblesOwned ORDER BY amount"),
              (std::vector<sql::Row>{{{{"amount", 1}}}, {{{"amount", 3}}}}));
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(Database, ARestartKeepsWhatWasStored) {
    open().updateValues({.table = "user", .columns = {"money", "zibuName"}, .values = {321, "Bo"}});
    database->closeDatabases();
    clock.advance(3600);
    auto& progress = open();
    EXPECT_EQ(count(*progress.progress(), "user"), 1);
    EXPECT_EQ(readUser(first("user")).money, 321);
    EXPECT_EQ(readUser(first("user")).zibuName, "Bo");
    EXPECT_EQ(readStats(first("stats")).lastStatChange, kStart);
}

TEST_F(Database, AStartKilledBeforeTheRowsIsAFirstRun) {
    {
        // What a start killed between the tables and the rows used to leave behind.
        sql::Connection broken(file());
        broken.executeScript("CREATE TABLE user (money INTEGER); CREATE TABLE stats (health INTEGER);"
                             "INSERT INTO stats VALUES (3);");
    }
    auto& progress = open();
    EXPECT_EQ(readUser(first("user")).money, 500);
    EXPECT_EQ(count(*progress.progress(), "stats"), 1);
    EXPECT_EQ(readStats(first("stats")).needs[0], 50);
}

// Old layouts, made from a new file by undoing what each step adds.
struct OldFile {
    const char* name;
    const char* layout;
    const char* version;
    int expected;
    bool hasMinigame4;
    bool hasMissions;
};

class Migrations : public ProgressFixture, public ::testing::WithParamInterface<OldFile> {};

TEST_P(Migrations, BringAnOldFileUpToDate) {
    const auto& old = GetParam();
    open().progress()->executeScript(old.layout);
    database->updateValues({.table = "user", .columns = {"version", "money"}, .values = {old.version, 77}});
    database->closeDatabases();

    auto& progress = open();
    EXPECT_EQ(first("user")["version"], sql::Value(std::to_string(old.expected)));
    EXPECT_EQ(first("user")["money"], sql::Value(77)) << "the player's rows survive";
    const auto columns = progress.progress()->query("PRAGMA table_info(minigames)");
    EXPECT_EQ(columns.size() == 4, old.hasMinigame4);
    if (old.hasMinigame4) {
        EXPECT_EQ(first("minigames")["minigame4"], sql::Value(0));
    }
    EXPECT_EQ(
        progress.progress()->queryFirst("SELECT 1 FROM sqlite_master WHERE name = 'missions'").has_value(),
        old.hasMissions);
}

constexpr const char* kBefore10100 = "DROP TABLE missions; DROP TABLE minigames;"
                                     "CREATE TABLE minigames (minigame1 INTEGER DEFAULT 0, "
                                     "minigame2 INTEGER DEFAULT 0, minigame3 INTEGER DEFAULT 0);"
                                     "INSERT INTO minigames VALUES (5, 6, 7);";

INSTANTIATE_TEST_SUITE_P(
    Layouts, Migrations,
    ::testing::Values(
        OldFile{"Before10100", kBefore10100, "10000", 12000, true, true},
        OldFile{"At10100", "DROP TABLE missions;", "10100", 12000, true, true},
        OldFile{"Current", "INSERT INTO missions VALUES (1, 1, 0, '{}', 0);", "12000", 12000, true, true},
        OldFile{"UnreadableVersion", kBefore10100, "ten", 12000, true, true},
        // The first step cannot run: neither it nor the step after it raises the version.
        OldFile{"FailedStep", "DROP TABLE missions; DROP TABLE minigames;", "10000", 10000, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Database, TextIsStoredAsTextAndOnlyTheTypedNullEmpties) {
    auto& progress = open();
    for (const std::string name : {"NULL", "O'Hara 100%", "Robert'); DROP TABLE user; --"}) {
        ASSERT_TRUE(progress.updateValues({.table = "user", .columns = {"zibuName"}, .values = {name}}));
        EXPECT_EQ(readUser(first("user")).zibuName, name);
    }
    progress.updateValues({.table = "equiped", .columns = {"hat"}, .values = {sql::Value()}});
    EXPECT_TRUE(first("equiped")["hat"].isNull());

    ASSERT_TRUE(progress.insertValues(
        {.table = "friends",
         .values = {"z1", "NULL", "f1", sql::Value(), 0, 0, 0, 0, 0, 0, sql::Value(), sql::Value()}}));
    EXPECT_EQ(first("friends")["zibuName"], sql::Value("NULL"));
    EXPECT_TRUE(first("friends")["facebookName"].isNull());

    // An id given as a number finds the slot that holds it as text, and the other way round.
    const auto sponge = first("equiped")["sponge"];
    EXPECT_TRUE(progress.getFirst(
        {.table = "equiped", .conditionColumn = "sponge", .conditionValue = sponge.integer().value()}));
    EXPECT_TRUE(progress.getFirst(
        {.table = "productsOwned", .conditionColumn = "product_id", .conditionValue = sponge}));
    EXPECT_TRUE(
        progress
            .getValues(
                {.table = "productsOwned", .conditionColumn = "product_id", .conditionValue = sql::Value()})
            .empty());
}

TEST_F(Database, FailedWritesAreReportedAndADuplicateIsQuiet) {
    auto& progress = open();
    const auto owned = first("productsOwned")["product_id"];
    EXPECT_TRUE(progress.insertValues({.table = "productsOwned", .values = {owned}}));
    EXPECT_TRUE(logged.empty());

    EXPECT_FALSE(progress.updateValues({.table = "user", .columns = {"nothing"}, .values = {1}}));
    EXPECT_FALSE(progress.insertValues({.table = "productsOwned", .values = {1, 2, 3}}));
    EXPECT_FALSE(progress.insertValues(
        {.database = game::Database::Resources, .table = "text", .values = {"x", "x", "x", "x"}}));
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(Database, AnActionIsWrittenWholeOrNotAtAll) {
    auto& progress = open();
    const bool done = progress.atomically([&] {
        progress.updateValues({.table = "user", .columns = {"money"}, .values = {1}});
        progress.insertValues({.table = "consumiblesOwned", .values = {999, 1}});
        progress.updateValues({.table = "stats", .columns = {"missing"}, .values = {1}});
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(readUser(first("user")).money, 500);
    EXPECT_FALSE(progress.getFirst(
        {.table = "consumiblesOwned", .conditionColumn = "product_id", .conditionValue = 999}));

    EXPECT_TRUE(progress.atomically(
        [&] { progress.updateValues({.table = "user", .columns = {"money"}, .values = {1}}); }));
    EXPECT_EQ(readUser(first("user")).money, 1);
}

TEST_F(Database, WritesSavedTogetherLandOrFailEachOnItsOwn) {
    auto& progress = open();
    const auto money = [&](int amount) {
        return progress.updateValues({.table = "user", .columns = {"money"}, .values = {amount}});
    };
    const auto broken = [&] {
        return progress.updateValues({.table = "stats", .columns = {"missing"}, .values = {1}});
    };
    bool landed = false;
    bool failed = true;
    progress.together([&] {
        landed = money(1);
        failed = broken();
        progress.insertValues({.table = "consumiblesOwned", .values = {999, 1}});
        // Nothing reaches the file before the end.
        EXPECT_EQ(readUser(first("user")).money, 500);
    });
    EXPECT_TRUE(landed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(readUser(first("user")).money, 1);
    EXPECT_TRUE(progress.getFirst(
        {.table = "consumiblesOwned", .conditionColumn = "product_id", .conditionValue = 999}));

    // Inside an action they belong to it, and are undone with it.
    EXPECT_FALSE(progress.atomically([&] {
        progress.together([&] { money(2); });
        broken();
    }));
    EXPECT_EQ(readUser(first("user")).money, 1);

    // What was written before a stop half-way is saved all the same, as it would have been alone.
    EXPECT_THROW(progress.together([&] {
        money(3);
        throw std::runtime_error("stopped");
    }),
                 std::runtime_error);
    EXPECT_FALSE(progress.progress()->inTransaction());
    EXPECT_EQ(readUser(first("user")).money, 3);
}

TEST_F(Database, AnUnreadableFileIsSetAsideAndTheGameStartsAfresh) {
    const std::string garbage(8192, 'x');
    std::ofstream(file(), std::ios::binary) << garbage;

    open();
    ASSERT_TRUE(database->setAsideFile());
    const auto kept = *database->setAsideFile();
    EXPECT_NE(kept, file());
    EXPECT_EQ(kept.parent_path(), file().parent_path());
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    EXPECT_EQ(readUser(first("user")).money, 500);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find(kept.string()), std::string::npos);

    // A second bad file of the same second does not take the first one's place.
    database.reset();
    std::ofstream(file(), std::ios::binary) << garbage;
    open();
    EXPECT_NE(*database->setAsideFile(), kept);
    EXPECT_TRUE(fs::exists(kept));
}

TEST_F(Database, WritesGoThroughALogThatIsFoldedBackOnClose) {
    auto& progress = open();
    EXPECT_EQ(progress.progress()->queryFirst("PRAGMA journal_mode")->at(0).text(), "wal");
    progress.updateValues({.table = "user", .columns = {"money"}, .values = {42}});
    progress.checkpoint();
    EXPECT_EQ(fs::file_size(file().string() + "-wal"), 0u);
    progress.closeDatabases();
    progress.closeDatabases();
    EXPECT_FALSE(fs::exists(file().string() + "-wal"));
    EXPECT_EQ(readUser(first("user")).money, 42);
}

TEST_F(Database, AWipeStartsAfreshInThePlayersLanguage) {
    auto& progress = open();
    progress.updateValues({.table = "user", .columns = {"money", "zibuName"}, .values = {9, "Bo"}});
    progress.insertValues({.table = "missions", .values = {1, 1, 0, "{}", 0}});
    language = "es";
    progress.closeDatabases();

    EXPECT_TRUE(progress.deleteDatabase());
    EXPECT_TRUE(progress.isOpen());
    EXPECT_EQ(readUser(first("user")),
              (UserRow{.version = 12000, .created = static_cast<std::int64_t>(kStart)}));
    EXPECT_EQ(first("prefs")["language"], sql::Value("es"));
    EXPECT_EQ(count(*progress.progress(), "missions"), 0);
}

TEST_F(Database, CleaningATableEmptiesIt) {
    auto& progress = open();
    EXPECT_TRUE(progress.cleanDatabase("productsOwned"));
    EXPECT_TRUE(progress.getValues({.table = "productsOwned"}).empty());
    EXPECT_EQ(progress.getValues({.table = "equiped"}).size(), 1u);
}

} // namespace
} // namespace game::testing
