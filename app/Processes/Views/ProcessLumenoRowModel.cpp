#include "ProcessLumenoRowModel.h"

using namespace Qt::StringLiterals;

namespace {
QString idOf(const QVariant& row) { return row.toMap().value(u"id"_s).toString(); }

bool sameIds(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (idOf(a[i]) != idOf(b[i])) return false;
    return true;
}
}  // namespace

void ProcessLumenoRowModel::setRows(const QVariantList& rows)
{
    if (rows == m_rows) return;
    if (sameIds(rows, m_rows)) {
        m_rows = rows;
        if (!m_rows.isEmpty()) emit dataChanged(index(0), index(count() - 1), {rowRole});
    } else {
        beginResetModel();
        m_rows = rows;
        endResetModel();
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
