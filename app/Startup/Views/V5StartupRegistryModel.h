#pragma once
// The registry's rows keyed by item id. A new list removes, inserts and moves rows rather than resetting, so a rescan
// leaves the list where the user scrolled it and each row keeps its place on screen.

#include "Startup/Views/V5StartupLooks.h"

#include "Design/KeyedRows.h"

#include <QList>
#include <QtQmlIntegration>

class V5StartupRegistryModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<V5StartupRegistryRowValue> rows READ rows WRITE setRows NOTIFY rowsChanged)
public:
    enum Role { EntryRole = Qt::UserRole + 1 };  // the whole row value, as "entry"
    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<V5StartupRegistryRowValue> rows() const { return m_rows; }
    // Rows of an id already listed are dropped: one row per item.
    void setRows(const QList<V5StartupRegistryRowValue>& rows);

signals:
    void rowsChanged();

private:
    QList<V5StartupRegistryRowValue> m_rows;
};
