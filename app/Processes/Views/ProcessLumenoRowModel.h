#pragma once
// The rows of one section of the first-generation process lists, kept by group id: new figures for the same
// groups in the same order update the rows in place (a row keeps its state, so its weight bar does not grow in
// again); any other list, as after a new capture, rebuilds them.

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQmlIntegration>

class ProcessLumenoRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)

public:
    enum Role { rowRole = Qt::UserRole + 1, idRole };
    using QAbstractListModel::QAbstractListModel;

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
