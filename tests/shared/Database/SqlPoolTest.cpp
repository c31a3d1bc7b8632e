// The SQL layer on its own: transactions, snapshot reads beside a writer, values through the statement, and the
// named migrator's bookkeeping.

#include "Database/SqlError.h"
#include "Database/SqlMigrator.h"
#include "Database/SqlPool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each test a database file of its own, with an empty one-column table and readers already
// open. The column has no declared type, so SQLite stores values as they are bound.
class SqlPoolTest : public testing::Test {
protected:
    SqlPoolTest() : pool(path())
    {
        // The table is created before the readers open, so they start on a file that already holds
        // it.
        pool.write([](Connection& c) { c.exec("CREATE TABLE t (v)"); });
        pool.openReaders();
    }

    std::filesystem::path path() const { return std::filesystem::path(dir.path().toStdString()) / "test.sqlite"; }
    // Counts through a pooled read, so it shows what has been committed rather than what a writer
    // has pending.
    std::int64_t rows()
    {
        return pool.read([](Connection& c) {
            Statement count = c.prepare("SELECT COUNT(*) FROM t");
            count.step();
            return count.columnInt64(0);
        });
    }

    // Must stay declared before the pool: members are built in this order and destroyed in
    // reverse. The directory therefore exists when the constructor calls path(), and the pool is
    // gone before the directory is removed.
    QTemporaryDir dir;
    Pool pool;
};

}  // namespace

// The first insert succeeds and the second statement fails, so a count of 0 shows that the error
// undid both. The later write shows that the pool still works after the failure.
TEST_F(SqlPoolTest, WriteThatThrowsLeavesNothingBehind)
{
    EXPECT_THROW(pool.write([](Connection& c) {
        c.prepare("INSERT INTO t (v) VALUES (?)").bindAll(1).run();
        c.exec("INSERT INTO missing_table VALUES (1)");
    }),
                 DbError);
    EXPECT_EQ(rows(), 0);
    pool.write([](Connection& c) { c.prepare("INSERT INTO t (v) VALUES (?)").bindAll(2).run(); });
    EXPECT_EQ(rows(), 1);
}

TEST_F(SqlPoolTest, ReadSeesOneCommittedStateWhileAnotherConnectionWrites)
{
    Connection other = Connection::open(path(), OpenMode::readWrite, std::chrono::seconds(1));
    // BEGIN IMMEDIATE takes the write lock at once, so the count below runs beside an active
    // writer.
    other.exec("BEGIN IMMEDIATE; INSERT INTO t (v) VALUES (1);");
    EXPECT_EQ(rows(), 0);  // not committed yet, and the read is not blocked by the writer
    other.exec("COMMIT");

    // The first count fixes the snapshot, and the second must match it although a row was
    // committed in between: 1 and 1 inside, then 2 for a new read. This relies on write-ahead
    // logging; with a rollback journal the commit would have to wait for the reader.
    const auto [first, second] = pool.read([&](Connection& c) {
        Statement count = c.prepare("SELECT COUNT(*) FROM t");
        count.step();
        const std::int64_t before = count.columnInt64(0);
        other.exec("INSERT INTO t (v) VALUES (2)");  // commits in the middle of the read
        Statement again = c.prepare("SELECT COUNT(*) AS n FROM t");
        again.step();
        return std::pair(before, again.columnInt64(0));
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(rows(), 2);
}

TEST_F(SqlPoolTest, ValuesKeepTheirKindThroughTheStatement)
{
    // The length of 3 keeps the zero byte and the "b" after it.
    const std::string withNul("a\0b", 3);
    pool.write([&](Connection& c) {
        // One call fills the four placeholders in order and makes four rows, read back below by
        // rowid. The integer does not fit in 32 bits, and 0.0 beside the null shows that zero is
        // not taken for an absent value.
        c.prepare("INSERT INTO t (v) VALUES (?), (?), (?), (?)")
            .bindAll(withNul, std::int64_t{1} << 62, 0.0, std::nullopt)
            .run();
    });
    pool.read([&](Connection& c) {
        Statement select = c.prepare("SELECT v FROM t ORDER BY rowid");
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.columnText(0), withNul);
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.optionalInt64(0), std::int64_t{1} << 62);
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.optionalDouble(0), 0.0);
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.optionalDouble(0), std::nullopt);
        EXPECT_FALSE(select.step());
    });
}

TEST_F(SqlPoolTest, MigratorRunsEachNameOnceAndIgnoresNamesItDoesNotKnow)
{
    int runs = 0;
    Migrator migrator;
    // The second call asks for a column that now exists. SQLite refuses a duplicate column, so the
    // helper must notice it and do nothing, or the migration would fail.
    migrator.add("first", [&](Connection& c) {
        ++runs;
        addColumnIfMissing(c, "t", "w", "REAL");
        addColumnIfMissing(c, "t", "w", "REAL");
    });
    // Prepares the bookkeeping table by hand, with a name this migrator was never given.
    pool.write([](Connection& c) {
        c.exec("CREATE TABLE schema_migrations (name TEXT PRIMARY KEY NOT NULL);"
               "INSERT INTO schema_migrations VALUES ('from_a_newer_program')");
    });
    migrator.apply(pool);
    migrator.apply(pool);
    EXPECT_EQ(runs, 1);
    const std::int64_t recorded = pool.read([](Connection& c) {
        Statement count = c.prepare("SELECT COUNT(*) FROM schema_migrations");
        count.step();
        return count.columnInt64(0);
    });
    // The two rows are the foreign name, left in place, and "first", recorded once despite two
    // calls to apply.
    EXPECT_EQ(recorded, 2);
}

// A page cache set for the pool holds on every connection, the writer and each reader; none set, SQLite's own.
TEST(SqlPoolCache, EveryConnectionKeepsTheCacheItWasGiven)
{
    for (const int kiB : {0, 512}) {
        QTemporaryDir dir;
        Pool pool(std::filesystem::path(dir.path().toStdString()) / "cache.sqlite",
                  Pool::Options{.readerCount = 3, .cacheKiB = kiB});
        // SQLite reports a cache size given in KiB as a negative number, so 512 reads back as
        // -512, and its own default as -2000.
        const auto cacheOf = [](Connection& c) { return c.queryText("PRAGMA cache_size").value_or(""); };
        const std::string expected = kiB == 0 ? "-2000" : "-" + std::to_string(kiB);
        EXPECT_EQ(pool.withWriter(cacheOf), expected) << kiB;
        pool.openReaders();
        // Three reads at once, each on a reader of its own.
        const auto caches = pool.read([&](Connection& first) {
            // The outer reads are still running when the inner ones start, so each level needs
            // another connection. The nesting is as deep as readerCount; keep the two equal when
            // changing either.
            return pool.read([&](Connection& second) {
                return pool.read([&](Connection& third) {
                    EXPECT_NE(&first, &second);
                    EXPECT_NE(&second, &third);
                    return std::vector<std::string>{cacheOf(first), cacheOf(second), cacheOf(third)};
                });
            });
        });
        EXPECT_EQ(caches, std::vector<std::string>(3, expected)) << kiB;
    }
}

TEST(SqlConnection, ReadOnlyNeitherCreatesNorWrites)
{
    const QTemporaryDir dir;
    const std::filesystem::path missing = std::filesystem::path(dir.path().toStdString()) / "missing.sqlite";
    // Opening must fail without leaving an empty file behind, which the next check confirms.
    EXPECT_THROW(Connection::open(missing, OpenMode::readOnly, std::chrono::milliseconds(0)), DbError);
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::filesystem::path existing = std::filesystem::path(dir.path().toStdString()) / "existing.sqlite";
    // This connection is a temporary, gone at the end of the statement, before the read-only one
    // opens.
    Connection::open(existing, OpenMode::readWriteCreate, std::chrono::milliseconds(0))
        .exec("CREATE TABLE t (v); INSERT INTO t VALUES (1)");
    Connection reader = Connection::open(existing, OpenMode::readOnly, std::chrono::milliseconds(0));
    EXPECT_EQ(sqlite3_db_mutex(reader.handle()), nullptr);  // no connection mutex: one thread at a time uses it
    Statement count = reader.prepare("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt64(0), 1);
    // The same connection has just read the table, so the refusal concerns writing alone.
    EXPECT_THROW(reader.exec("INSERT INTO t VALUES (2)"), DbError);
}
