/*
 * Serves row maps to QML as a list model keyed by each map's "id", leaving the comparison of old
 * and new rows to applyKeyedChanges.
 */
#include "ProcessLumenoRowModel.h"

using namespace Qt::StringLiterals;

namespace {
QString idOf(const QVariant& row) { return row.toMap().value(u"id"_s).toString(); }
}  // namespace

void ProcessLumenoRowModel::setRows(const QVariantList& rows)
{
    // The signal also refreshes count, and is skipped when the comparison returns false.
    if (applyKeyedChanges(m_rows, rows, idOf, {rowRole})) emit rowsChanged();
}

int ProcessLumenoRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ProcessLumenoRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) return {};
    const QVariant& row = m_rows[index.row()];
    if (role == rowRole) return row;
    if (role == idRole) return idOf(row);
    return {};
}

QHash<int, QByteArray> ProcessLumenoRowModel::roleNames() const { return {{rowRole, "row"}, {idRole, "rowId"}}; }
