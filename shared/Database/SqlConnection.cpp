/*
 * Runs SQL over one sqlite3 connection and turns SQLite's failure codes into DbError. After open,
 * prepare hands out a short-lived Statement over a compiled statement that the connection's cache
 * owns; the caller binds, steps and reads columns, then lets it go. exec and queryText bypass that
 * cache. Failures in binding, stepping and preparing meet in throwError, which reads the
 * connection's latest error, so it must run before another call on that connection replaces it.
 */
#include "SqlConnection.h"

#include "SqlError.h"

namespace {
// Being noreturn lets step() end on this call without a return value. The exception copies the
// message, which SQLite owns and may overwrite on its next call.
[[noreturn]] void throwError(sqlite3* db, int rc, std::string_view sql)
{
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw DbError(code, message ? message : sqlite3_errstr(rc), std::string(sql));
}
}  // namespace

Statement::~Statement()
{
    // Reset keeps the bound values, hence the second call. Its result repeats the error of the
    // last step, which step() has already thrown, so it is dropped.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK) throwError(m_db, rc, sqlite3_sql(m_statement));
}

Statement& Statement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_statement, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may die before step().
    // A view whose data pointer is null binds NULL, not an empty text.
    check(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bind(int index, std::nullopt_t)
{
    check(sqlite3_bind_null(m_statement, index));
    return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes)
{
    check(sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throwError(m_db, rc, sqlite3_sql(m_statement));
}

void Statement::run()
{
    while (step()) {}
}

bool Statement::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
int Statement::columnType(int column) const { return sqlite3_column_type(m_statement, column); }
double Statement::columnDouble(int column) const { return sqlite3_column_double(m_statement, column); }
std::int64_t Statement::columnInt64(int column) const { return sqlite3_column_int64(m_statement, column); }

std::optional<double> Statement::optionalDouble(int column) const
{
    // SQLite reads NULL as 0.0, so the type is asked first to tell a stored 0 from an absent
    // value.
    if (isNull(column)) return std::nullopt;
    return columnDouble(column);
}

std::optional<std::int64_t> Statement::optionalInt64(int column) const
{
    if (isNull(column)) return std::nullopt;
    return columnInt64(column);
}

std::string_view Statement::columnText(int column) const
{
    // The text call comes first because it may convert the value to UTF-8, and the byte count must
    // describe the converted form. NULL gives an empty view, just as '' does; optionalText tells
    // them apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

std::optional<std::string> Statement::optionalText(int column) const
{
    if (isNull(column)) return std::nullopt;
    return std::string(columnText(column));
}

std::string_view Statement::columnBlob(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(size)) : std::string_view();
}

Connection Connection::open(const std::filesystem::path& path, OpenMode mode, std::chrono::milliseconds busyTimeout)
{
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::readWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case OpenMode::readWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::readOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqliteHandle db(raw);  // sqlite3_open_v2 hands back a handle even on failure; it must be closed
    if (rc != SQLITE_OK) {
        const std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        throw DbError(rc, message + " (" + path.string() + ")");
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), static_cast<int>(busyTimeout.count()));
    return Connection(std::move(db));
}

Statement Connection::prepare(std::string_view sql)
{
    // The key is the exact text, so a difference in spacing compiles a second statement. Two live
    // Statements for one text would share a single sqlite3_stmt: let the first leave scope before
    // preparing that text again.
    auto found = m_statements.find(std::string(sql));
    if (found == m_statements.end()) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(m_db.get(), sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        StatementHandle statement(raw);
        if (rc != SQLITE_OK) throwError(m_db.get(), rc, sql);
        found = m_statements.emplace(std::string(sql), std::move(statement)).first;
    }
    return Statement(m_db.get(), found->second.get());
}

void Connection::exec(std::string_view sql)
{
    // sqlite3_exec needs a terminating NUL, which a view does not promise.
    const std::string text(sql);
    const int rc = sqlite3_exec(m_db.get(), text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throwError(m_db.get(), rc, sql);
}

std::optional<std::string> Connection::queryText(std::string_view sql)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(m_db.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    const StatementHandle handle(raw);
    if (rc != SQLITE_OK) throwError(m_db.get(), rc, sql);
    // Declared after the handle, so it resets the statement before the handle finalises it.
    Statement statement(m_db.get(), raw);
    if (!statement.step() || statement.isNull(0)) return std::nullopt;
    return std::string(statement.columnText(0));
}
