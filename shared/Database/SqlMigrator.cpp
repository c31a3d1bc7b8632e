/*
 * Brings a database up to date by running named steps in the order they were added and recording
 * each name in schema_migrations. A later apply skips recorded names: with a and b recorded,
 * adding c runs only c. Steps can call addColumnIfMissing to extend a table.
 */
#include "SqlMigrator.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace {
// Used only inside an assert, which NDEBUG removes, hence maybe_unused.
[[maybe_unused]] bool isPlainIdentifier(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}
}  // namespace

Migrator& Migrator::add(std::string name, Step step)
{
    m_migrations.push_back({std::move(name), std::move(step)});
    return *this;
}

std::vector<std::string> Migrator::names() const
{
    std::vector<std::string> names;
    for (const Migration& migration : m_migrations) names.push_back(migration.name);
    return names;
}

void Migrator::apply(Pool& pool) const
{
    pool.withWriter(
        [](Connection& c) { c.exec("CREATE TABLE IF NOT EXISTS schema_migrations (name TEXT PRIMARY KEY NOT NULL)"); });
    // Read once, before the loop, so names must be unique: a new name added twice would run both
    // steps, and the second INSERT would break the primary key.
    const auto applied = pool.read([](Connection& c) {
        std::unordered_set<std::string> names;
        Statement select = c.prepare("SELECT name FROM schema_migrations");
        while (select.step()) names.emplace(select.columnText(0));
        return names;
    });
    for (const Migration& migration : m_migrations) {
        if (applied.count(migration.name)) continue;
        pool.write([&migration](Connection& c) {
            // The step comes before its record, so one that throws is not marked as applied.
            migration.step(c);
            c.prepare("INSERT INTO schema_migrations (name) VALUES (?)").bindAll(migration.name).run();
        });
    }
}

void addColumnIfMissing(Connection& connection, std::string_view table, std::string_view column, std::string_view type)
{
    assert(isPlainIdentifier(table) && isPlainIdentifier(column) && isPlainIdentifier(type));
    {
        // The block ends this SELECT, resetting it before ALTER TABLE runs.
        Statement columns = connection.prepare("SELECT name FROM pragma_table_info(?)");
        columns.bindAll(table);
        while (columns.step())
            if (columns.columnText(0) == column) return;
    }
    std::string sql = "ALTER TABLE ";
    sql.append(table).append(" ADD COLUMN ").append(column).append(" ").append(type);
    connection.exec(sql);
}
