#pragma once
// The explorer's list as its view reads it: the disk's families at the disk level, else the level's entries as
// last arranged, with each row's texts, colours, share and state (ticked, selected, hovered). A new arrangement
// resets the list; a tick, the selection or the hover only refresh the rows' state.

#include "V5StorageExplorerState.h"

#include <QAbstractListModel>
#include <QPointer>

class V5StorageExplorerList : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,  // an entry's path or a family's key
        IsFamilyRole,
        NameRole,
        SubtitleRole,
        PathRole,    // the thumbnail's file; "" for a family without parts
        SafetyRole,  // the chip's grade; "" for a family
        GaugeRole,   // the fraction; NaN while measuring
        GaugeLightRole,
        GaugeDarkRole,
        GaugeValueRole,  // what the gauge says to assistive technologies
        SizeRole,
        IsMeasuredRole,
        IsLockedRole,
        IsOpenableRole,
        IsTickedRole,
        IsSelectedRole,
        IsHoveredRole,
        SwatchOpacityRole,
        LockRole,  // why a locked row stays (StorageLock's raw value); "" otherwise
    };

    explicit V5StorageExplorerList(QObject* parent = nullptr);
    void setState(V5StorageExplorerState* state);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row at `index`, for the view's gestures.
    const V5BrowseNode* node(int index) const;
    const V5FamilyEntry* family(int index) const;

private:
    void reset();
    void refreshState();

    QPointer<V5StorageExplorerState> m_state;
    std::vector<V5FamilyEntry> m_families;  // at the disk level
    std::vector<V5BrowseNode> m_nodes;      // below it
    bool m_atDisk = true;
};
