#include "Startup/Views/V5StartupRegistryModel.h"

#include <QSet>

int V5StartupRegistryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant V5StartupRegistryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != EntryRole) return {};
    return QVariant::fromValue(m_rows[index.row()]);
}

QHash<int, QByteArray> V5StartupRegistryModel::roleNames() const { return {{EntryRole, "entry"}}; }

void V5StartupRegistryModel::setRows(const QList<V5StartupRegistryRowValue>& rows)
{
    QList<V5StartupRegistryRowValue> target;
    QSet<QString> targetIds;
    for (const V5StartupRegistryRowValue& row : rows) {
        if (targetIds.contains(row.row.id())) continue;
        targetIds.insert(row.row.id());
        target.append(row);
    }

    for (int at = rowCount() - 1; at >= 0; --at) {
        if (targetIds.contains(m_rows[at].row.id())) continue;
        beginRemoveRows({}, at, at);
        m_rows.removeAt(at);
        endRemoveRows();
    }
    // Every row left is in the target: bring each target row to its place, moving or inserting it.
    for (int i = 0; i < target.size(); ++i) {
        const QString id = target[i].row.id();
        if (i < m_rows.size() && m_rows[i].row.id() == id) {
            m_rows[i] = target[i];
            continue;
        }
        int from = -1;
        for (int j = i + 1; j < m_rows.size(); ++j)
            if (m_rows[j].row.id() == id) {
                from = j;
                break;
            }
        if (from >= 0) {
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            m_rows[i] = target[i];
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, target[i]);
            endInsertRows();
        }
    }
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {EntryRole});
    emit rowsChanged();
}

#include "moc_V5StartupRegistryModel.cpp"
