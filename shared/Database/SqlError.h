#pragma once
// The one exception of the code base. It is thrown only inside the SQL layer and the stores built on it, and
// caught at the edge of each serial-queue block, which turns it into the empty or absent reply its caller expects.

#include <stdexcept>
#include <string>

class DbError : public std::runtime_error {
public:
    // code: SQLite's extended result code, or kNotSql for a failure around the SQL (JSON, file system).
    DbError(int code, const std::string& message, std::string sql = {})
        : std::runtime_error(message), m_code(code), m_sql(std::move(sql))
    {}

    static constexpr int kNotSql = -1;

    int code() const { return m_code; }
    const std::string& sql() const { return m_sql; }  // the statement that failed, for the log; may be empty

private:
    int m_code;
    std::string m_sql;
};
