/*
 * Exposes one StorageItemList::State to QML as properties and invokable actions. Properties drawn
 * from the category are CONSTANT, and those that an action can alter share the single signal
 * changed. The owner fills a Setup with the category and its callbacks, creates the object, and
 * the view calls dismissed once the sheet has gone.
 */
#pragma once
// The item list sheet's object for its view: the state's rows and texts as the view draws them, the preview, the
// delete confirmation and the removal for good run away from the main thread.

#include "Clock.h"
#include "StorageItemList.h"
#include "V5GrandApercuLooks.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>

// QML knows the type as StorageItemListModel but cannot create it, since the constructor needs a
// Setup. A new property that varies must notify through changed, or its bindings keep the first
// value they read.
class StorageItemListSheet : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StorageItemListModel)
    QML_UNCREATABLE("made by the storage page")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(bool isDuplicates READ isDuplicates CONSTANT)
    Q_PROPERTY(bool isDeletable READ isDeletable CONSTANT)
    Q_PROPERTY(QStringList sortLabels READ sortLabels CONSTANT)
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool showsSortPicker READ showsSortPicker NOTIFY changed)
    Q_PROPERTY(int sortOrder READ sortOrder WRITE setSortOrder NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QString previewPath READ previewPath NOTIFY changed)
    Q_PROPERTY(QString previewName READ previewName NOTIFY changed)
    Q_PROPERTY(QString previewIcon READ previewIcon NOTIFY changed)
    Q_PROPERTY(V5BrowseNodeValue previewNode READ previewNode NOTIFY changed)
    Q_PROPERTY(bool showDeleteAlert READ showDeleteAlert NOTIFY changed)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY changed)
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
public:
    // Only category must be filled in. Both reveal and remove are tested before use and may stay
    // empty.
    struct Setup {
        StorageCategory category;
        // Not owned, and dereferenced by rows without a null check: it must point to a clock that
        // outlives the sheet.
        const Clock* clock = &systemClock();
        std::function<void(const QString& path)> reveal;  // absent: "Révéler" does nothing
        // Handed to State::dismissed, which decides whether to call it.
        std::function<void()> onDismissWithChanges;
        // The removal for good; absent: StorageItemList::removeListed on the user-initiated pool.
        std::function<StorageItemList::Removal(const StorageItem&)> remove;
    };
    explicit StorageItemListSheet(Setup setup, QObject* parent = nullptr);
    ~StorageItemListSheet() override;

    // Read-only access: changes have to go through the methods below, which also emit changed.
    const StorageItemList::State& state() const { return m_state; }

    QString title() const;
    QString note() const;
    bool isDuplicates() const;
    bool isDeletable() const { return m_state.isDeletable(); }
    QStringList sortLabels() const;
    QVariantList sections() const;
    QString totalText() const;
    bool showsSortPicker() const { return m_state.showsSortPicker(); }
    // The enum crosses into QML as its integer value; setSortOrder makes the reverse conversion
    // after checking the range.
    int sortOrder() const { return int(m_state.sortOrder()); }
    void setSortOrder(int order);
    QVariantList rows() const;
    QString selectedId() const;
    QString previewPath() const;
    QString previewName() const;
    QString previewIcon() const;
    V5BrowseNodeValue previewNode() const;
    bool showDeleteAlert() const { return m_state.showDeleteAlert(); }
    QString deleteMessage() const;
    // True while the state holds the id of an item being removed; the view gets the fact, not the
    // id.
    bool deleting() const { return m_state.deleting().has_value(); }
    bool hasChanges() const { return m_state.hasChanges(); }
    QString failure() const { return m_state.failure(); }

    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE bool pressSpace();
    Q_INVOKABLE void closePreview();
    Q_INVOKABLE void askDelete(const QString& id);
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void reveal(const QString& path) const;
    // The sheet went, whatever closed it.
    Q_INVOKABLE void dismissed();

signals:
    // Carries no detail on what changed, so each property bound to it is read again.
    void changed();

private:
    // Must stay above m_state: members are initialised in declaration order, and m_state is built
    // from this one's category.
    Setup m_setup;
    StorageItemList::State m_state;
};
