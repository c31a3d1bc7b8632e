#pragma once
// Named schema migrations. The names applied so far are recorded in `schema_migrations`; applying the migrator runs,
// in list order, each migration whose name is not recorded yet, in its own write transaction that also records the
// name, so a failing migration leaves the earlier ones applied and its own changes rolled back. Recorded names the
// list does not hold (a newer program's) are ignored. Steps are written to be idempotent, so a database made before
// the bookkeeping existed, with any part of the schema, reaches the full schema too.

#include "SqlPool.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Migrator {
public:
    using Step = std::function<void(Connection&)>;

    Migrator& add(std::string name, Step step);
    void apply(Pool& pool) const;  // throws DbError from the failing migration
    std::vector<std::string> names() const;

private:
    struct Migration {
        std::string name;
        Step step;
    };
    std::vector<Migration> m_migrations;
};

// Adds the column only when the table lacks one of that exact name; the table's columns are read anew each time.
// `table`, `column` and `type` are fixed identifiers of ours (asserted), never input.
void addColumnIfMissing(Connection& connection, std::string_view table, std::string_view column, std::string_view type);
