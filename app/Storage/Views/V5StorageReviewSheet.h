#pragma once
// The review sheet for QML: the rules of V5StorageReview with its rows as a list model (built lazily by the
// view), its texts and button states as notifying properties, and the sheet's gestures. The page makes one for
// each opening of a category sheet and hands it the category's items as the engine publishes them. The file
// preview's placeholder word and the reveal of the inspected item are here too. Main thread only.

#include "Clock.h"
#include "Storage/Views/V5StorageReview.h"

#include <QAbstractListModel>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

class V5StorageReviewSheet : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(V5StorageReviewRows)  // the sheet's view is V5StorageReviewSheet.qml
    QML_UNCREATABLE("made by the storage page for each opened category")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(QString criterion READ criterion NOTIFY changed)
    Q_PROPERTY(QString groupsNote READ groupsNote NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY changed)
    Q_PROPERTY(QString choiceSummary READ choiceSummary NOTIFY changed)
    Q_PROPERTY(bool hasChoice READ hasChoice NOTIFY changed)
    Q_PROPERTY(QString lockedText READ lockedText NOTIFY changed)
    Q_PROPERTY(QString hiddenGroupsNote READ hiddenGroupsNote NOTIFY changed)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY changed)
    Q_PROPERTY(bool selectNoneEnabled READ selectNoneEnabled NOTIFY changed)
    Q_PROPERTY(bool trashEnabled READ trashEnabled NOTIFY changed)
    Q_PROPERTY(bool isDestructive READ isDestructive NOTIFY changed)
    Q_PROPERTY(QString trashLabel READ trashLabel NOTIFY changed)
    Q_PROPERTY(QString askQuestion READ askQuestion NOTIFY changed)
    Q_PROPERTY(bool offersAsk READ offersAsk CONSTANT)
    Q_PROPERTY(bool hasInspected READ hasInspected NOTIFY changed)
    Q_PROPERTY(QString inspectedId READ inspectedId NOTIFY changed)
    Q_PROPERTY(QString inspectedName READ inspectedName NOTIFY changed)
    Q_PROPERTY(QString inspectedPath READ inspectedPath NOTIFY changed)
    Q_PROPERTY(bool inspectedIsDirectory READ inspectedIsDirectory NOTIFY changed)
    Q_PROPERTY(QVariantList inspectedFacts READ inspectedFacts NOTIFY changed)
    Q_PROPERTY(QString lockTooltip READ lockTooltip CONSTANT)
    Q_PROPERTY(QString keptLabel READ keptLabel CONSTANT)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        FolderRole,
        SizeRole,
        PathRole,
        IsKeptRole,
        IsLockedRole,
        IsTickedRole,
        IsInspectedRole,
        SectionRole,      // the group's header text ("" outside duplicates)
        SectionLineRole,  // the group's line
        AccessibleNameRole,
    };

    // Shows a file selected in the desktop's file manager.
    using Reveal = std::function<void(const QString& path)>;

    V5StorageReviewSheet(V5StorageReview::Inputs inputs, QString home, V5StorageReview::WritableProbe probe,
                         const Clock* clock, Reveal reveal, bool offersAsk, QObject* parent = nullptr);

    const V5StorageReview& review() const { return m_review; }
    // The category as the engine now publishes it; rows are rebuilt when the item count changes.
    void update(std::vector<StorageItem> items, std::vector<std::vector<StorageItem>> groups, bool isScanning,
                std::int64_t categoryBytes);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString title() const { return m_review.title(); }
    QString headerLine() const { return m_review.headerLine(); }
    QString criterion() const { return m_review.criterion().value_or(QString()); }
    QString groupsNote() const { return m_review.groupsNote().value_or(QString()); }
    bool isEmpty() const { return m_review.rows().empty(); }
    bool isScanning() const { return m_review.inputs().isScanning; }
    QString loadingText() const { return m_review.loadingText(); }
    QString emptyTitle() const { return m_review.emptyTitle(); }
    QString emptyMessage() const { return m_review.emptyMessage(); }
    bool hasGroups() const { return !m_review.shownGroups().empty(); }
    QString choiceSummary() const { return m_review.choiceSummary(); }
    bool hasChoice() const { return !m_review.selection().empty(); }
    QString lockedText() const { return m_review.lockedText().value_or(QString()); }
    QString hiddenGroupsNote() const { return m_review.hiddenGroupsNote().value_or(QString()); }
    bool selectAllEnabled() const { return m_review.selectAllEnabled(); }
    bool selectNoneEnabled() const { return m_review.selectNoneEnabled(); }
    bool trashEnabled() const { return m_review.trashEnabled(); }
    bool isDestructive() const { return m_review.isDestructive(); }
    QString trashLabel() const { return m_review.trashLabel(); }
    QString askQuestion() const { return m_review.askQuestion(); }
    bool offersAsk() const { return m_offersAsk; }
    bool hasInspected() const { return m_review.inspected().has_value(); }
    QString inspectedId() const;
    QString inspectedName() const;
    QString inspectedPath() const;
    bool inspectedIsDirectory() const;
    // [{label, value}]: type, size, modified (when dated), location.
    QVariantList inspectedFacts() const;
    static QString lockTooltip() { return V5StorageReview::lockTooltip(); }
    static QString keptLabel() { return V5StorageReview::keptLabel(); }

    Q_INVOKABLE void setTicked(const QString& id, bool ticked);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void selectNone();
    Q_INVOKABLE void inspect(const QString& id);
    Q_INVOKABLE void revealInspected();
    // The buttons: the ticked rows for the page, the question, or closing.
    Q_INVOKABLE void requestTrash();
    Q_INVOKABLE void requestAsk();
    Q_INVOKABLE void requestClose();

    // The preview's placeholder word for a path: "Dossier" for a folder, else "Pas d’aperçu pour ce type".
    Q_INVOKABLE static QString previewWord(const QString& path, bool isDirectory);

signals:
    void changed();
    void trashRequested(const QList<StorageItem>& items);
    void askRequested(const QString& question);
    void closeRequested();

private:
    struct Entry {
        StorageItem item;
        bool isKept = false;
        int group = -1;
    };
    void rebuildEntries();
    void refreshRows();  // the tick and inspection marks of every row

    V5StorageReview m_review;
    const Clock* m_clock;
    Reveal m_reveal;
    bool m_offersAsk = true;
    std::vector<Entry> m_entries;
    std::vector<bool> m_locked;  // per entry
};

Q_DECLARE_METATYPE(StorageItem)
