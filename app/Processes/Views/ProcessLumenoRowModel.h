#pragma once
// The rows of one section of the first-generation process lists, kept by group id: a new list, as after a new
// capture, moves, inserts and removes rows rather than rebuilding them, so every group that stays keeps its row
// and its state (its weight bar does not grow in again) and only a new group's row grows in; only the rows whose
// figures changed are announced. A group listed twice keeps its first row.

#include "Design/KeyedRows.h"

#include <QVariantList>
#include <QtQmlIntegration>

class ProcessLumenoRowModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)

public:
    enum Role { rowRole = Qt::UserRole + 1, idRole };
    using KeyedListModel::KeyedListModel;

    QVariantList rows() const { return m_rows; }
    void setRows(const QVariantList& rows);
    int count() const { return static_cast<int>(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void rowsChanged();

private:
    QVariantList m_rows;
};
