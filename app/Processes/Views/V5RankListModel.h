#pragma once
// The rank stage's list: the page's ranks keyed by id. A new list moves, inserts and removes rows rather than
// resetting, so each plate keeps its identity and glides from its old place to its new one.

#include "Processes/Views/V5ProcessPresentation.h"

#include <QAbstractListModel>
#include <QColor>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <vector>

class V5RankListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // [{id, name, cpuShare, memoryShare, cpuPercent, ramBytes, cost, reason, isSystem, isDormant, cells}]
    Q_PROPERTY(QVariantList ranks READ ranks WRITE setRanks NOTIFY ranksChanged)
    // Grows each time the ids of all ranks change, in order or membership, beyond the third too.
    Q_PROPERTY(int orderChanges READ orderChanges NOTIFY orderChangesChanged)
public:
    enum Role {
        RankIdRole = Qt::UserRole + 1,
        NameRole,
        LineRole,
        FigureRole,
        ResourceWordRole,
        ActivityWordRole,
        ShareRole,
        AccentLightRole,
        AccentDarkRole,
        InkLightRole,
        InkDarkRole,
        CellsLabelRole,
        AccessibleValueRole,
        RankRole,  // the rank as the page gave it
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariantList ranks() const { return m_source; }
    void setRanks(const QVariantList& ranks);
    int orderChanges() const { return m_orderChanges; }
    // A rank from its map form; missing fields keep the record's defaults, a null or missing reason is none, and
    // missing cells are the larger share's own.
    static V5ProcessRank rankFrom(const QVariant& value);

    Q_INVOKABLE QColor borderColor(int row, bool isSelected, bool isHovering, bool isDark) const;
    Q_INVOKABLE QColor rowBackground(bool isSelected, bool isHovering, bool isDark) const;
    Q_INVOKABLE QString plateLabel(int position, const QString& name) const;
    Q_INVOKABLE QString positionText(int position) const;
    Q_INVOKABLE int massCells(double share, int count) const;
    Q_INVOKABLE QString cellsValue(int lit, int count) const;

signals:
    void ranksChanged();
    void orderChangesChanged();

private:
    QStringList ids() const;
    QVariantList m_source;
    std::vector<V5ProcessRank> m_ranks;
    int m_orderChanges = 0;
};
