#include "ProcessLumenoRowModel.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
QString idOf(const QVariant& row) { return row.toMap().value(u"id"_s).toString(); }
}  // namespace

void ProcessLumenoRowModel::setRows(const QVariantList& rows)
{
    QVariantList target;
    QSet<QString> seen;
    for (const QVariant& row : rows) {
        const QString id = idOf(row);
        if (seen.contains(id)) continue;  // one row per group
        seen.insert(id);
        target.append(row);
    }
    if (target == m_rows) return;
    QHash<QString, QVariant> before;
    for (const QVariant& row : m_rows) before.insert(idOf(row), row);

    applyKeyed(m_rows, target, idOf);
    // Only the rows that stayed and whose figures changed are drawn again.
    for (int at = 0; at < count(); ++at) {
        const auto old = before.constFind(idOf(m_rows[at]));
        if (old != before.constEnd() && *old != m_rows[at]) emit dataChanged(index(at), index(at), {rowRole});
    }
    emit rowsChanged();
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
