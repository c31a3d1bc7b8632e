/*
 * Serves a flat list of startup rows to QML under the single role "entry", with setRows updating
 * the stored list through keyed changes.
 */
#include "Startup/Views/V5StartupRegistryModel.h"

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
    // Rows are matched by id; rowsChanged is emitted only when the call reports true.
    if (applyKeyedChanges(m_rows, rows, [](const V5StartupRegistryRowValue& row) { return row.row.id(); }, {EntryRole}))
        emit rowsChanged();
}

#include "moc_V5StartupRegistryModel.cpp"
