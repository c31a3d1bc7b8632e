#pragma once
// A thin owner of one sqlite3 connection and its prepared statements. Every failure throws DbError. A Connection is
// used by one thread at a time (the pool hands it out); it is not locked itself.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct SqliteClose {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteClose>;

struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

// One use of a cached prepared statement: bind, step, read columns. Leaving the scope resets the statement and
// clears its bindings, so the next use starts clean. Columns and parameters count from 0 and 1 as in SQLite.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, double value);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, std::string_view text);  // with its length: embedded NULs are kept
    Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, std::nullopt_t);
    template <class T> Statement& bind(int index, const std::optional<T>& value)
    {
        return value ? bind(index, *value) : bind(index, std::nullopt);
    }
    Statement& bindBlob(int index, std::string_view bytes);
    template <class... Args> Statement& bindAll(const Args&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    bool step();  // true: a row is ready; false: done
    void run();   // steps to the end; for statements whose rows, if any, are not wanted

    bool isNull(int column) const;
    int columnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    double columnDouble(int column) const;
    std::int64_t columnInt64(int column) const;
    std::optional<double> optionalDouble(int column) const;
    std::optional<std::int64_t> optionalInt64(int column) const;
    std::string_view columnText(int column) const;  // valid until the next step or the end of the scope
    std::optional<std::string> optionalText(int column) const;
    std::string_view columnBlob(int column) const;  // likewise

private:
    void check(int rc) const;
    sqlite3* m_db;
    sqlite3_stmt* m_statement;
};

// readOnly never creates the file and refuses every write; it suits reading another program's database. Every mode
// opens without the connection's own mutex (SQLITE_OPEN_NOMUTEX) and never as a URI: a connection is used by one
// thread at a time.
enum class OpenMode { readWriteCreate, readWrite, readOnly };

class Connection {
public:
    // Throws DbError when the file cannot be opened. Extended result codes are on; busyTimeout covers another
    // process (the sqlite3 tool) holding a lock, since inside the agent the pool already serialises writers.
    static Connection open(const std::filesystem::path& path, OpenMode mode, std::chrono::milliseconds busyTimeout);

    // A statement prepared once per connection and kept for its life. `sql` must be a fixed text of ours: every
    // value goes through a placeholder.
    Statement prepare(std::string_view sql);
    // Runs one or more statements without keeping them (schema, pragmas, transaction control).
    void exec(std::string_view sql);
    // Runs a statement that yields one text row (PRAGMA journal_mode=WAL answers the mode it took).
    std::optional<std::string> queryText(std::string_view sql);

    std::int64_t changes() const { return sqlite3_changes64(m_db.get()); }
    sqlite3* handle() const { return m_db.get(); }

private:
    explicit Connection(SqliteHandle db) : m_db(std::move(db)) {}
    SqliteHandle m_db;  // declared first: the statements below are finalised before the connection closes
    std::unordered_map<std::string, StatementHandle> m_statements;
};
