/*
 * Runs a DatabaseManager over a SQLite progress file in a temporary folder and checks what a
 * start, a write, a fault or a wipe leaves behind. `open()` puts a new manager in `database` and
 * starts it. Checks on the stored state mostly go through `first()`, which reads the file over a
 * read-only connection of its own and so sees just what has been committed; where the file cannot
 * be written, the tests ask the manager instead. Old and damaged files are made by running SQL on
 * a file the manager laid out, closing it, and opening it again. Lines the manager reports gather
 * in `logged`.
 */
#include "ProgressFixture.h"
#include "StorageFault.h"
#include "game/data/ProgressRows.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace game::testing {
namespace {

using Database = ProgressFixture;

// The name goes into the statement unquoted, so pass plain table names. An aggregate without GROUP
// BY gives one row even for an empty table, which is why the result is dereferenced unchecked.
std::int64_t count(sql::Connection& connection, const std::string& table) {
    return connection.queryFirst("SELECT count(*) FROM " + table)->at(0).integer().value();
}

TEST_F(Database, AFirstRunGivesTheNewPlayerRows) {
    // The manager gets the language through a callback on this field, so it has to be set before
    // the start that writes the prefs row.
    language = "br";
    auto& progress = open();
    auto& file = *progress.progress();

    const auto user = first("user");
    // The version is stored as text and the money as a number; comparing with `sql::Value` checks
    // the type as well as the content.
    EXPECT_EQ(user["version"], sql::Value("12000"));
    EXPECT_EQ(user["money"], sql::Value(500));
    EXPECT_EQ(user["created"].integer(), kStart);
    EXPECT_TRUE(user["zibuName"].isNull());
    // Fields not named here keep the defaults of `StatsRow`, so those defaults and the row a first
    // run writes must agree. Changing one means changing the other.
    EXPECT_EQ(readStats(first("stats")), StatsRow{.lastStatChange = static_cast<std::int64_t>(kStart)});
    EXPECT_EQ(readTutorial(first("tutorial")), TutorialRow{});
    EXPECT_EQ(first("prefs")["language"], sql::Value("br"));
    EXPECT_EQ(first("minigames")["minigame4"], sql::Value(0));
    EXPECT_EQ(count(file, "missions"), 0);

    // Nine starters, each owned and equipped, the slot holding the id as text.
    EXPECT_EQ(count(file, "productsOwned"), 9);
    // One row describes the whole outfit, with a column for each slot and null for an empty one.
    const auto equip = first("equiped");
    int filled = 0;
    for (const auto& field : equip.fields) {
        if (field.value.isNull())
            continue;
        ++filled;
        EXPECT_TRUE(std::holds_alternative<std::string>(field.value.storage())) << field.column;
        // The slot's text is bound as it is and must still find the owned product, so an item that
        // is worn but not owned fails here.
        EXPECT_TRUE(file.queryFirst("SELECT 1 FROM productsOwned WHERE product_id = ?", {field.value}));
    }
    EXPECT_EQ(filled, 9);
    EXPECT_TRUE(equip["hat"].isNull());
    // Sorted, because SQLite promises no row order without ORDER BY.
    EXPECT_EQ(file.query("SELECT amount FROM consumiblesOwned ORDER BY amount"),
              (std::vector<sql::Row>{{{{"amount", 1}}}, {{{"amount", 3}}}}));
    // The streamed part is evaluated only when the expectation fails, so `front()` is not called
    // on an empty vector.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(Database, ARestartKeepsWhatWasStored) {
    open().updateValues({.table = "user", .columns = {"money", "zibuName"}, .values = {321, "Bo"}});
    database->closeDatabases();
    // An hour passes so that a stats row written again by the second start would carry kStart +
    // 3600 and fail the last check.
    clock.advance(3600);
    auto& progress = open();
    EXPECT_EQ(count(*progress.progress(), "user"), 1);
    EXPECT_EQ(readUser(first("user")).money, 321);
    EXPECT_EQ(readUser(first("user")).zibuName, "Bo");
    EXPECT_EQ(readStats(first("stats")).lastStatChange, kStart);
}

TEST_F(Database, AStartKilledBeforeTheRowsKeepsWhatItWroteAndGainsTheRest) {
    {
        // What a start killed between the tables and the rows used to leave behind.
        sql::Connection broken(file());
        // `user` has neither a row nor a version column, while `stats` has a row but lacks most
        // columns. The start has to add a row to the one and columns to the other.
        broken.executeScript("CREATE TABLE user (money INTEGER); CREATE TABLE stats (health INTEGER);"
                             "INSERT INTO stats VALUES (3);");
    }
    auto& progress = open();
    EXPECT_EQ(readUser(first("user")).money, 500);
    EXPECT_EQ(readUser(first("user")).version, 12000);
    // Still one row: the missing columns were added to the row that was there, with no second,
    // default row beside it.
    EXPECT_EQ(count(*progress.progress(), "stats"), 1);
    // The health of 3 comes back as the first need; the second need had no column and takes the
    // default of 50.
    EXPECT_EQ(readStats(first("stats")).needs[0], 3);
    EXPECT_EQ(readStats(first("stats")).needs[1], 50);
    EXPECT_EQ(count(*progress.progress(), "productsOwned"), 9)
        << "the starters come with the missing equipment";
    EXPECT_FALSE(progress.setAsideFile());
}

// A save that SQLite reads but that lost part of its layout or its rows, made from a played one.
struct Damage {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // SQL run on the played file through the manager's own connection, just before it closes.
    const char* script;
    /// The repair cannot keep every row: the file is set aside whole.
    bool setAside = false;
    // The user row is gone but the rest stays: money returns to 500 and the pet has no name, while
    // the other tables keep their rows.
    bool lostUser = false;
};

class Repairs : public ProgressFixture, public ::testing::WithParamInterface<Damage> {
protected:
    /// Every table of the file with its columns, in order.
    std::map<std::string, std::vector<std::string>> layout() const {
        // A separate connection, so the layout is the one in the file and not what the manager
        // believes it to be.
        sql::Connection look(file(), sql::Access::ReadOnly);
        std::map<std::string, std::vector<std::string>> tables;
        // Views are left out. If `prefs` were still a view after the repair, its entry would be
        // missing and the layouts would differ.
        for (const auto& table : look.query("SELECT name FROM sqlite_master WHERE type = 'table'"))
            for (const auto& column :
                 look.query("PRAGMA table_info(" + sql::quoteName(*table.at(0).text()) + ")"))
                tables[*table.at(0).text()].push_back(*column["name"].text());
        // SQLite appends a column added by ALTER TABLE, so a restored column may stand last.
        // Sorting makes the comparison about which columns exist, not where.
        for (auto& [table, columns] : tables)
            std::ranges::sort(columns);
        return tables;
    }
};

// Each value stored here differs from a new player's, so a row that was kept can be told from one
// that was made again: 777 against 500 for money, 4242 against 0 for the first minigame.
TEST_P(Repairs, ADamagedSaveIsRepairedInPlaceOrSetAsideWhole) {
    const Damage& damage = GetParam();
    auto& played = open();
    played.updateValues({.table = "user", .columns = {"money", "zibuName"}, .values = {777, "Bo"}});
    played.updateValues({.table = "minigames", .columns = {"minigame1"}, .values = {4242}});
    played.insertValues({.table = "missions", .values = {3, 0, 1, "{}", 1}});
    played.insertValues({.table = "friends",
                         .values = {"z1", "Pip", "f1", "Ann", 3, 0, 0, 0, 4, 1, sql::Value(), sql::Value()}});
    // Taken before the damage, as the layout the repaired or fresh file has to match.
    const auto intact = layout();
    played.progress()->executeScript(damage.script);
    // Closes the damaged file before the next manager is made, so the repair meets it as a real
    // start would.
    database.reset();

    clock.advance(60);
    auto& progress = open();
    EXPECT_EQ(layout(), intact) << "every table and column is there again";
    EXPECT_EQ(readUser(first("user")).version, 12000);
    if (damage.setAside) {
        // An assertion, since the next line dereferences the optional.
        ASSERT_TRUE(progress.setAsideFile());
        sql::Connection kept(*progress.setAsideFile(), sql::Access::ReadOnly);
        // Neither script that ends in a file set aside touches `minigames`, so the 4242 shows that
        // this is the played save.
        EXPECT_EQ(kept.queryFirst("SELECT minigame1 FROM minigames")->at(0), sql::Value(4242))
            << "kept whole";
        EXPECT_EQ(readUser(first("user")).money, 500) << "the game starts afresh";
        // What follows holds only for a save repaired in place.
        return;
    }
    EXPECT_FALSE(progress.setAsideFile());
    EXPECT_EQ(first("minigames")["minigame1"], sql::Value(4242));
    EXPECT_EQ(count(*progress.progress(), "productsOwned"), 9);
    EXPECT_EQ(count(*progress.progress(), "friends"), 1);
    EXPECT_EQ(readUser(first("user")).money, damage.lostUser ? 500 : 777);
    EXPECT_EQ(readUser(first("user")).zibuName,
              damage.lostUser ? std::nullopt : std::optional<std::string>("Bo"));
    // Reading a version is not enough: in LostColumn the column itself was dropped, and it must
    // take writes again.
    EXPECT_TRUE(progress.updateValues({.table = "user", .columns = {"version"}, .values = {"12000"}}));
}

// The two lost keys mark the border between repair and setting aside. An empty table can be made
// again with nothing lost; the `friends` table holding just 'Pip' has a row that does not fit the
// real layout, so the whole file is kept apart. A view in a table's place is handled the same way.
INSTANTIATE_TEST_SUITE_P(
    Saves, Repairs,
    ::testing::Values(Damage{.name = "LostUserRow", .script = "DELETE FROM user;", .lostUser = true},
                      Damage{.name = "LostColumn", .script = "ALTER TABLE user DROP COLUMN version;"},
                      Damage{.name = "LostColumns",
                             .script = "ALTER TABLE stats DROP COLUMN lightPos; "
                                       "ALTER TABLE minigames DROP COLUMN minigame4;"},
                      Damage{.name = "LostTable", .script = "DROP TABLE missions;"},
                      Damage{.name = "LostTables",
                             .script = "DROP TABLE stats; DROP TABLE prefs; DROP TABLE tutorial;"},
                      Damage{.name = "LostKeyOfAnEmptyTable",
                             .script = "DROP TABLE msgsdeleted; CREATE TABLE msgsdeleted (message TEXT);"},
                      Damage{.name = "LostKeyOfATableWithRows",
                             .script = "DROP TABLE friends; CREATE TABLE friends (zibuName TEXT); INSERT "
                                       "INTO friends VALUES ('Pip');",
                             .setAside = true},
                      Damage{.name = "ATableThatIsAView",
                             .script = "DROP TABLE prefs; CREATE VIEW prefs AS SELECT 1 AS soundPref;",
                             .setAside = true}),
    [](const auto& test) { return std::string(test.param.name); });

// Old layouts, made from a new file by undoing what each step adds.
struct OldFile {
    const char* name;
    // SQL that turns a file of the current layout into the old one.
    const char* layout;
    // Written as text, as the game stores it, so a value that is no number can be tried too.
    const char* version;
    // The version the file should carry after the start; it is compared as text.
    int expected;
    bool hasMinigame4;
    bool hasMissions;
};

class Migrations : public ProgressFixture, public ::testing::WithParamInterface<OldFile> {};

// The old file starts as a current one. The script takes its layout back, the version is set back
// after it, and the second start then has to bring both forward without losing the player's money.
TEST_P(Migrations, BringAnOldFileUpToDate) {
    const auto& old = GetParam();
    open().progress()->executeScript(old.layout);
    database->updateValues({.table = "user", .columns = {"version", "money"}, .values = {old.version, 77}});
    database->closeDatabases();

    auto& progress = open();
    EXPECT_EQ(first("user")["version"], sql::Value(std::to_string(old.expected)));
    EXPECT_EQ(first("user")["money"], sql::Value(77)) << "the player's rows survive";
    // `table_info` gives one row for each column. The old `minigames` has three, so four means
    // that `minigame4` was added.
    const auto columns = progress.progress()->query("PRAGMA table_info(minigames)");
    EXPECT_EQ(columns.size() == 4, old.hasMinigame4);
    if (old.hasMinigame4) {
        // The row was there before the column, so this is the value the step gives to existing
        // rows.
        EXPECT_EQ(first("minigames")["minigame4"], sql::Value(0));
    }
    EXPECT_EQ(
        progress.progress()->queryFirst("SELECT 1 FROM sqlite_master WHERE name = 'missions'").has_value(),
        old.hasMissions);
    EXPECT_TRUE(progress.progress()
                    ->queryFirst("SELECT 1 FROM sqlite_master WHERE name = 'friendsByFacebookID'")
                    .has_value())
        << "the friends' notes are found by index in a file of any age";
}

// The oldest layout tried here: no `missions`, no index on the friends, and a `minigames` of three
// columns with one row. The pieces join into one string without line breaks, so each statement
// needs its own semicolon.
constexpr const char* kBefore10100 = "DROP TABLE missions; DROP TABLE minigames;"
                                     "DROP INDEX friendsByFacebookID;"
                                     "CREATE TABLE minigames (minigame1 INTEGER DEFAULT 0, "
                                     "minigame2 INTEGER DEFAULT 0, minigame3 INTEGER DEFAULT 0);"
                                     "INSERT INTO minigames VALUES (5, 6, 7);";

// Current changes no layout and checks that a start leaves an up-to-date file alone.
// UnreadableVersion pairs the oldest layout with a version that is no number, and must still
// arrive at 12000.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Migrations,
    ::testing::Values(
        OldFile{"Before10100", kBefore10100, "10000", 12000, true, true},
        OldFile{"At10100", "DROP TABLE missions;", "10100", 12000, true, true},
        OldFile{"Current", "INSERT INTO missions VALUES (1, 1, 0, '{}', 0);", "12000", 12000, true, true},
        OldFile{"UnreadableVersion", kBefore10100, "ten", 12000, true, true},
        // A table lost before the steps is made again first, and the steps run over it.
        OldFile{"LostTable", "DROP TABLE missions; DROP TABLE minigames;", "10000", 12000, true, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Database, TextIsStoredAsTextAndOnlyTheTypedNullEmpties) {
    auto& progress = open();
    // The word NULL, a quote with a percent sign, and text that would end a statement: each would
    // come back changed, or do harm, if values were pasted into the SQL.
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
    // The slot holds text; `integer()` reads the number in it, and the search is then made with
    // that number.
    EXPECT_TRUE(progress.getFirst(
        {.table = "equiped", .conditionColumn = "sponge", .conditionValue = sponge.integer().value()}));
    EXPECT_TRUE(progress.getFirst(
        {.table = "productsOwned", .conditionColumn = "product_id", .conditionValue = sponge}));
    // A null condition matches no row. It must not be taken as a search without a condition, which
    // would return the whole table.
    EXPECT_TRUE(
        progress
            .getValues(
                {.table = "productsOwned", .conditionColumn = "product_id", .conditionValue = sql::Value()})
            .empty());
}

TEST_F(Database, FailedWritesAreReportedAndADuplicateIsQuiet) {
    auto& progress = open();
    // An id already in the table, so the insert below is a duplicate: it reports success and logs
    // nothing.
    const auto owned = first("productsOwned")["product_id"];
    EXPECT_TRUE(progress.insertValues({.table = "productsOwned", .values = {owned}}));
    EXPECT_TRUE(logged.empty());

    EXPECT_FALSE(progress.updateValues({.table = "user", .columns = {"nothing"}, .values = {1}}));
    EXPECT_FALSE(progress.insertValues({.table = "productsOwned", .values = {1, 2, 3}}));
    // The resource database takes no writes from the game.
    EXPECT_FALSE(progress.insertValues(
        {.database = game::Database::Resources, .table = "text", .values = {"x", "x", "x", "x"}}));
    // One line for each of the three refused writes, and none for the duplicate.
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(Database, AnActionIsWrittenWholeOrNotAtAll) {
    auto& progress = open();
    // The callback ignores what its writes return; the manager itself notes the third one's
    // failure. The first two are valid, so finding them undone shows that the whole action was
    // rolled back.
    const bool done = progress.atomically([&] {
        progress.updateValues({.table = "user", .columns = {"money"}, .values = {1}});
        progress.insertValues({.table = "consumiblesOwned", .values = {999, 1}});
        progress.updateValues({.table = "stats", .columns = {"missing"}, .values = {1}});
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(readUser(first("user")).money, 500);
    EXPECT_FALSE(progress.getFirst(
        {.table = "consumiblesOwned", .conditionColumn = "product_id", .conditionValue = 999}));

    // A good action right after a failed one shows that no half-open transaction was left behind.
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
    // Both flags start at the opposite of what is expected, so a callback that does not run fails
    // the test. `failed` holds what the write returned: false means it was refused.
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
        // Fails after the inner group has ended. Money stays at 1, not 2, so the end of `together`
        // inside an action commits nothing by itself.
        broken();
    }));
    EXPECT_EQ(readUser(first("user")).money, 1);

    // What was written before a stop half-way is saved all the same, as it would have been alone.
    EXPECT_THROW(progress.together([&] {
        money(3);
        throw std::runtime_error("stopped");
    }),
                 std::runtime_error);
    // The exception passes through `together`, which must still end its transaction on the way
    // out; otherwise later writes would join one that is not committed.
    EXPECT_FALSE(progress.progress()->inTransaction());
    EXPECT_EQ(readUser(first("user")).money, 3);
}

TEST_F(Database, AnUnreadableFileIsSetAsideAndTheGameStartsAfresh) {
    // SQLite expects its own header at the start of a file that is not empty, so this is not a
    // database to it.
    const std::string garbage(8192, 'x');
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the manager opens it.
    std::ofstream(file(), std::ios::binary) << garbage;

    open();
    ASSERT_TRUE(database->setAsideFile());
    // A copy, because the manager it comes from is destroyed below.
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
    // The clock is a manual one and has not been moved, so both files are set aside at the same
    // moment and a name made from the time alone would collide.
    std::ofstream(file(), std::ios::binary) << garbage;
    open();
    EXPECT_NE(*database->setAsideFile(), kept);
    EXPECT_TRUE(fs::exists(kept));
}

// A full disk or a save that cannot be written: the game plays on, each write that fails says so, and the
// player is told once. What the file held stays as it was.
TEST_F(Database, AFullDiskAtTheFirstStartPlaysOnFromMemoryAndTellsOnce) {
    StorageFault full(root, StorageFault::Kind::FullDisk);
    auto& progress = open();
    EXPECT_TRUE(progress.isOpen());
    EXPECT_FALSE(progress.canSave());
    // Asked through the manager, since the new player's rows are in memory and not in the file.
    EXPECT_EQ(readUser(*progress.getFirst({.table = "user"})).money, 500) << "a new player, in memory";
    int told = 0;
    progress.onCannotSave([&] { ++told; });
    EXPECT_EQ(told, 1) << "what was found at the start is told when the game listens";
    progress.updateValues({.table = "user", .columns = {"money"}, .values = {5}});
    EXPECT_EQ(told, 1);

    // Once there is room again, the next start makes the file.
    database.reset();
    full.on = false;
    EXPECT_TRUE(open().canSave());
    EXPECT_EQ(readUser(first("user")).money, 500);
    // `full` goes when the body ends, before the fixture closes its manager, so the manager is
    // closed here while the fault object still exists.
    database.reset();
}

TEST_F(Database, ADiskThatFillsDuringPlayRefusesEachWriteAndTellsOnce) {
    StorageFault full(root, StorageFault::Kind::FullDisk);
    // The fault is in force once made, as the test above relies on; it is lifted here so that the
    // start and the first write succeed.
    full.on = false;
    auto& progress = open();
    progress.updateValues({.table = "user", .columns = {"money"}, .values = {321}});
    int told = 0;
    progress.onCannotSave([&] { ++told; });
    // Nothing has failed yet, so registering the listener does not call it.
    EXPECT_EQ(told, 0);

    full.on = true;
    const auto money = [&](int amount) {
        return progress.updateValues({.table = "user", .columns = {"money"}, .values = {amount}});
    };
    EXPECT_FALSE(money(1));
    EXPECT_FALSE(progress.canSave());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(progress.insertValues({.table = "consumiblesOwned", .values = {999, 1}}));
    EXPECT_FALSE(progress.atomically([&] { money(2); }));
    // Starts true so that only the refused write can make it false.
    bool landed = true;
    progress.together([&] { landed = money(3); });
    EXPECT_FALSE(landed) << "a write saved together reports its own failure";
    EXPECT_EQ(told, 1);
    // Reading still works on the full disk and gives the last value that was saved, not one of the
    // refused ones.
    EXPECT_EQ(readUser(*progress.getFirst({.table = "user"})).money, 321);

    full.on = false;
    // An earlier failure does not shut writing off: the write is tried again and succeeds without
    // a new start.
    EXPECT_TRUE(money(4)) << "room again: writes land";
    database.reset();
    EXPECT_EQ(readUser(first("user")).money, 4);
}

// A read-only file, or a disk without room even for the side files a read makes: the player's own pet
// plays on from the file as it stands, which no write changes.
class Unwritable : public ProgressFixture, public ::testing::WithParamInterface<StorageFault::Kind> {};

TEST_P(Unwritable, ASaveThatCannotBeWrittenIsPlayedAsItStands) {
    open().updateValues({.table = "user", .columns = {"money", "zibuName"}, .values = {777, "Bo"}});
    // Closes the save in good order before the fault begins, so the start below meets a whole file
    // that merely cannot be written.
    database.reset();
    {
        StorageFault fault(root, GetParam());
        auto& progress = open();
        EXPECT_FALSE(progress.canSave());
        // A save that cannot be written is not a damaged one, and must stay in its place.
        EXPECT_FALSE(progress.setAsideFile());
        EXPECT_EQ(readUser(*progress.getFirst({.table = "user"})).zibuName, "Bo") << "the player's own pet";
        EXPECT_FALSE(progress.updateValues({.table = "user", .columns = {"money"}, .values = {1}}));
        EXPECT_EQ(readUser(*progress.getFirst({.table = "user"})).money, 777);
        // Closed inside the block, so even the closing happens with the fault in force.
        database.reset();
    }
    EXPECT_EQ(readUser(first("user")).money, 777);
    EXPECT_TRUE(open().canSave());
}

INSTANTIATE_TEST_SUITE_P(Faults, Unwritable,
                         ::testing::Values(StorageFault::Kind::FullDisk, StorageFault::Kind::ReadOnly),
                         [](const auto& test) {
                             // Whatever is not FullDisk is named ReadOnly. A third kind needs its
                             // own name here, since GoogleTest does not accept two cases with the
                             // same one.
                             return test.param == StorageFault::Kind::FullDisk ? "FullDisk" : "ReadOnly";
                         });

TEST_F(Database, WritesGoThroughALogThatIsFoldedBackOnClose) {
    auto& progress = open();
    EXPECT_EQ(progress.progress()->queryFirst("PRAGMA journal_mode")->at(0).text(), "wal");
    progress.updateValues({.table = "user", .columns = {"money"}, .values = {42}});
    progress.checkpoint();
    // The checkpoint empties the log but leaves the file; `file_size` would throw if it were gone.
    EXPECT_EQ(fs::file_size(file().string() + "-wal"), 0u);
    progress.closeDatabases();
    // Closing twice on purpose: the second call must do nothing.
    progress.closeDatabases();
    EXPECT_FALSE(fs::exists(file().string() + "-wal"));
    EXPECT_EQ(readUser(first("user")).money, 42);
}

TEST_F(Database, AWipeStartsAfreshInThePlayersLanguage) {
    auto& progress = open();
    progress.updateValues({.table = "user", .columns = {"money", "zibuName"}, .values = {9, "Bo"}});
    progress.insertValues({.table = "missions", .values = {1, 1, 0, "{}", 0}});
    // Changed while the game runs, so the new prefs row shows that the language is asked for at
    // the wipe and not remembered from the start.
    language = "es";
    progress.closeDatabases();

    EXPECT_TRUE(progress.deleteDatabase());
    // The wipe opens the new file itself; no `init()` is called here.
    EXPECT_TRUE(progress.isOpen());
    // Compares the whole row: fields not named take the defaults of `UserRow`, so the money of 9
    // and the name Bo must both be gone.
    EXPECT_EQ(readUser(first("user")),
              (UserRow{.version = 12000, .created = static_cast<std::int64_t>(kStart)}));
    EXPECT_EQ(first("prefs")["language"], sql::Value("es"));
    EXPECT_EQ(count(*progress.progress(), "missions"), 0);
}

TEST_F(Database, CleaningATableEmptiesIt) {
    auto& progress = open();
    EXPECT_TRUE(progress.cleanDatabase("productsOwned"));
    EXPECT_TRUE(progress.getValues({.table = "productsOwned"}).empty());
    // Only the named table is emptied. The outfit keeps its row, even though the products it
    // refers to are no longer owned.
    EXPECT_EQ(progress.getValues({.table = "equiped"}).size(), 1u);
}

} // namespace
} // namespace game::testing
