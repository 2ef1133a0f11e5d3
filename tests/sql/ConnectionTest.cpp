/*
 * Runs the SQL wrapper against an in-memory SQLite database and checks what its callers rely on:
 * values that come back unchanged, errors thrown as exceptions, nested transactions and reuse of
 * compiled statements. The fixture makes the table and adds rows through bound parameters, and the
 * tests read them back by query. The last test needs no database and covers only how a value is
 * turned into a number or text.
 */
#include "sql/Transaction.h"

#include <gtest/gtest.h>

#include <limits>

namespace sql {
namespace {

// Each test has its own fixture and so its own empty database; ids can be reused from one test to
// the next.
struct SqlTest : testing::Test {
    SqlTest() { database.executeScript("CREATE TABLE pets (id INTEGER PRIMARY KEY, petName TEXT)"); }
    void add(int id, const Value& name = {}) {
        database.execute("INSERT INTO pets VALUES (?, ?)", {id, name});
    }

    Connection database{":memory:"};
};

TEST_F(SqlTest, AnyTextComesBackAsItWasStored) {
    int id = 0;
    // The text "NULL" and the empty string must stay distinct from a real null. The length 3 is
    // given because a plain literal would end at the zero byte and lose the "b".
    for (const Value& name : Values{"NULL", "O'Neil'); --", "", std::string("a\0b", 3), std::nullopt}) {
        add(++id, name);
        // The column was created as petName and is asked for as PETNAME, so the lookup must ignore
        // case.
        EXPECT_EQ(database.queryFirst("SELECT * FROM pets WHERE id = ?", {id}).value()["PETNAME"], name);
    }
}

TEST_F(SqlTest, FailuresThrow) {
    add(1);
    try {
        add(1);
        FAIL();
    } catch (const Error& error) {
        EXPECT_TRUE(error.isDuplicate());
    }
    // One value is given for two placeholders; it must throw and not store a null for the name.
    EXPECT_THROW(database.execute("INSERT INTO pets VALUES (?, ?)", {2}), Error);
    // SQLite can take an unknown name in double quotes for a string literal, so a quoted missing
    // column is worth its own check.
    EXPECT_THROW(database.query("SELECT " + quoteName("missing") + " FROM pets"), Error);
}

// Row 2 goes with its own inner transaction while row 1 is committed by the outer. Row 3 is
// committed by the inner one but undone with the outer that never commits, so only "1" is left.
TEST_F(SqlTest, AnInnerTransactionFallsAloneOrWithTheOuter) {
    {
        Transaction outer(database);
        add(1);
        {
            Transaction abandoned(database);
            add(2);
        }
        outer.commit();
    }
    {
        Transaction abandoned(database);
        Transaction inner(database);
        add(3);
        inner.commit();
    }
    EXPECT_EQ(database.queryFirst("SELECT group_concat(id) FROM pets").value().at(0).text(), "1");
}

TEST_F(SqlTest, AStatementRunAgainIsKeptCompiledAndHoldsNothingBetweenRuns) {
    // Counted from here because the fixture has already run statements of its own.
    const auto before = database.statementsCompiled();
    for (int id = 1; id <= 50; ++id) {
        add(id, "Kiki");
        EXPECT_EQ(database.queryFirst("SELECT * FROM pets WHERE id = ?", {id}).value()["id"], Value(id));
    }
    // A hundred runs, fifty inserts and fifty selects, compile just two statements, since the
    // changing ids are bound and the SQL text stays the same.
    EXPECT_EQ(database.statementsCompiled() - before, 2);
    // One that failed is compiled afresh and runs again.
    EXPECT_THROW(add(1), Error);
    add(51);
    EXPECT_EQ(database.query("SELECT * FROM pets WHERE id = ?", {51}).size(), 1u);
    // A kept statement reads the table as it now stands.
    database.execute("ALTER TABLE pets ADD COLUMN age INTEGER DEFAULT 3");
    // Row 1 was inserted before the column existed and reads its default, 3.
    EXPECT_EQ(database.queryFirst("SELECT * FROM pets WHERE id = ?", {1}).value()["age"], Value(3));
    // A first row read leaves no read open: the table can be dropped at once.
    EXPECT_NO_THROW(database.execute("DROP TABLE pets"));
}

// A fraction is cut off, 12.9 giving 12, and a number too large is held at the 64-bit maximum.
// Text that is not a number as a whole gives no value, even when it begins with digits as "12abc"
// does.
TEST(SqlValue, NumbersAreReadLeniently) {
    EXPECT_EQ(Value("12").integer(), 12);
    EXPECT_EQ(Value("12.9").integer(), 12);
    EXPECT_EQ(Value("1e40").integer(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(12).text(), "12");
    for (const Value& junk : Values{"", "12abc", "nan", std::nullopt})
        EXPECT_EQ(junk.integer(), std::nullopt);
}

} // namespace
} // namespace sql
