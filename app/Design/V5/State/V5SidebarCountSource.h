#pragma once
// What the sidebar counts, as the central store will give it: the process model's displayed groups, the
// inventoried applications and the startup items. Each answer is nothing when the store holds no such model.
// Implementations emit countsChanged after any of the three changes. Main thread only.

#include <QObject>

#include <optional>

struct V5StartupItemsCount {
    bool loaded = false;  // the startup items have been scanned
    qsizetype entries = 0;
    friend bool operator==(const V5StartupItemsCount&, const V5StartupItemsCount&) = default;
};

class V5SidebarCountSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<qsizetype> displayedProcessGroupCount() const = 0;
    virtual std::optional<qsizetype> applicationCount() const = 0;
    virtual std::optional<V5StartupItemsCount> startupItems() const = 0;

signals:
    void countsChanged();
};
