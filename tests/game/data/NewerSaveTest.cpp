// A save written by a newer game has columns this one does not know. Every write still lands, and those
// columns keep what they hold, through the game's own writes and through a restore from the cloud.
#include "ProgressFixture.h"
#include "game/cloud/BackupTables.h"
#include "game/core/GameClock.h"
#include "game/data/ProgressRows.h"
#include "game/services/ItemController.h"
#include "game/services/StatsController.h"

namespace game::testing {
namespace {

struct NewerSave : ProgressFixture {
    /// A save as the next game leaves it: a column more on each table that holds one row per thing.
    DatabaseManager& openNewer() {
        open();
        database->closeDatabases();
        {
            sql::Connection newer(file());
            newer.executeScript("ALTER TABLE productsOwned ADD COLUMN boughtAt INTEGER DEFAULT 7;"
                                "UPDATE productsOwned SET boughtAt = 99;"
                                "ALTER TABLE consumiblesOwned ADD COLUMN gift TEXT DEFAULT 'none';"
                                "UPDATE consumiblesOwned SET gift = 'kept';"
                                "ALTER TABLE missions ADD COLUMN seenAt INTEGER DEFAULT 0;"
                                "ALTER TABLE friends ADD COLUMN nickname TEXT DEFAULT 'pal';");
        }
        return open();
    }
    std::vector<sql::Row> rows(const std::string& statement) const {
        sql::Connection look(file(), sql::Access::ReadOnly);
        return look.query(statement);
    }
    std::int64_t starter() const {
        return *rows("SELECT min(product_id) FROM productsOwned").at(0).at(0).integer();
    }
};

TEST_F(NewerSave, EveryInsertLandsWhetherItNamesItsColumnsOrNot) {
    auto& progress = openNewer();
    // Without names the values fill the leading columns, as the tables were laid out for this game.
    EXPECT_TRUE(progress.insertValues({.table = "productsOwned", .values = {90001}}));
    EXPECT_TRUE(
        progress.insertValues({.table = "missions",
                               .columns = {"id", "isActive", "isFinished", "progress", "rewardRetrieved"},
                               .values = {4, 1, 0, "{}", 0}}));
    EXPECT_TRUE(progress.insertValues(
        {.table = "friends", .values = {"pet-1", "Bo", "fb-1", "Ana", 3, 0, 0, 0, 2, 0, "{}", "{}"}}));
    EXPECT_TRUE(progress.insertValues({.table = "consumiblesOwned", .values = {90002, 5}}));

    EXPECT_EQ(rows("SELECT boughtAt FROM productsOwned WHERE product_id = 90001").at(0).at(0), sql::Value(7));
    EXPECT_EQ(rows("SELECT seenAt FROM missions WHERE id = 4").size(), 1u);
    EXPECT_EQ(rows("SELECT zibuName, nickname FROM friends").at(0),
              (sql::Row{{{"zibuName", "Bo"}, {"nickname", "pal"}}}));
    EXPECT_EQ(rows("SELECT amount, gift FROM consumiblesOwned WHERE product_id = 90002").at(0),
              (sql::Row{{{"amount", 5}, {"gift", "none"}}}));
    EXPECT_EQ(rows("SELECT count(*) FROM productsOwned WHERE boughtAt = 99").at(0).at(0), sql::Value(9))
        << "the rows that were there are untouched";

    // More values than the table has columns is still refused.
    EXPECT_FALSE(progress.insertValues({.table = "productsOwned", .values = {1, 2, 3}}));
}

TEST_F(NewerSave, APlushBoughtInTheMarketTakesItsCoinsAndIsOwned) {
    auto& progress = openNewer();
    GlobalData data;
    loadGlobalData(data, progress);
    PlayerAction action(progress, data);
    ItemController items(progress, data, action, {}, [](int low, int) { return low; });
    const GameClock gameClock(clock);
    StatsController stats(progress, data, gameClock, items, action, {});
    const auto bunny = progress.getFirst({.database = Database::Resources,
                                          .table = "catalog",
                                          .conditionColumn = "description",
                                          .conditionValue = "houseStuff_plush_bunny"});
    ASSERT_TRUE(bunny);
    const ProductId id = *(*bunny)["product_id"].integer();

    // As the market buys it: the coins and the toy in one action.
    EXPECT_TRUE(stats.payFor(250, [&] { items.addProduct(id, 1); }));
    EXPECT_EQ(data.userData.money, 250);
    EXPECT_EQ(readUser(first("user")).money, 250);
    EXPECT_TRUE(items.checkIfUserOwnsProduct(id));
}

TEST_F(NewerSave, ARestoreKeepsTheUnknownColumnsOfTheRowsItKeeps) {
    auto& progress = openNewer();
    const std::int64_t kept = starter();
    const std::int64_t fruit = *rows("SELECT min(product_id) FROM consumiblesOwned").at(0).at(0).integer();
    RestorePlan plan;
    plan.productsOwned = {kept, 90003};
    plan.consumiblesOwned = {{fruit, 8}, {90004, 2}};
    plan.missions = std::vector<std::int64_t>{11};
    ASSERT_TRUE(writeBackup(progress, plan, 1'700'000'500));

    EXPECT_EQ(rows("SELECT product_id, boughtAt FROM productsOwned ORDER BY product_id"),
              (std::vector<sql::Row>{{{{"product_id", kept}, {"boughtAt", 99}}},
                                     {{{"product_id", 90003}, {"boughtAt", 7}}}}));
    EXPECT_EQ(rows("SELECT product_id, amount, gift FROM consumiblesOwned ORDER BY product_id"),
              (std::vector<sql::Row>{{{{"product_id", fruit}, {"amount", 8}, {"gift", "kept"}}},
                                     {{{"product_id", 90004}, {"amount", 2}, {"gift", "none"}}}}));
    EXPECT_EQ(rows("SELECT id, isFinished, seenAt FROM missions"),
              (std::vector<sql::Row>{{{{"id", 11}, {"isFinished", 1}, {"seenAt", 0}}}}));
}

} // namespace
} // namespace game::testing
