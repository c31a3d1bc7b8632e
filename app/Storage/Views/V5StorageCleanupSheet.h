#pragma once
// The clean-up sheet of one explorer folder: its own drill-down from that folder (the trail, the breadcrumb's
// crumbs), the engine's listing of the level it shows arranged into rows, the folder's advice, ticks kept per path
// across levels, and the hand-over of what is ticked. It lists a level through the engine and never waits for it;
// the rows are arranged again only when the level key changes. It moves nothing: the items leave through
// `onTrash`. Main thread only.

#include "Clock.h"
#include "Design/V5/V5Color.h"
#include "Storage/StorageRecords.h"
#include "Storage/StorageScanEngine.h"
#include "V5BrowseNode.h"
#include "V5StorageBrowse.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class V5StorageCleanupSheet : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(V5StorageCleanupRows)  // the sheet's view is V5StorageCleanupSheet.qml
    QML_UNCREATABLE("made by the explorer for each folder it cleans")
    Q_PROPERTY(QString nom READ nom NOTIFY changed)
    Q_PROPERTY(QString sousTitre READ sousTitre NOTIFY changed)
    // {texte, dernier} per crumb; empty while the trail is.
    Q_PROPERTY(QVariantList crumbs READ crumbsForView NOTIFY changed)
    // "echec", "attente", "liste" or "vide".
    Q_PROPERTY(QString corps READ corpsName NOTIFY changed)
    Q_PROPERTY(QString echecMessage READ echecMessage NOTIFY changed)
    Q_PROPERTY(QString attenteTitre READ attenteTitre NOTIFY changed)
    Q_PROPERTY(bool enLecture READ enLecture NOTIFY changed)
    Q_PROPERTY(bool hasConseil READ hasConseil NOTIFY changed)
    Q_PROPERTY(bool conseilBandeau READ conseilBandeau NOTIFY changed)
    Q_PROPERTY(QString conseilTitre READ conseilTitre NOTIFY changed)
    Q_PROPERTY(QString conseilDetail READ conseilDetail NOTIFY changed)
    Q_PROPERTY(QString conseilBouton READ conseilBouton NOTIFY changed)
    Q_PROPERTY(int triIndex READ triIndex WRITE setTriIndex NOTIFY changed)
    Q_PROPERTY(QStringList triLibelles READ triLibelles CONSTANT)
    Q_PROPERTY(QString resume READ resume NOTIFY pickedChanged)
    Q_PROPERTY(bool hasPicked READ hasPicked NOTIFY pickedChanged)
    Q_PROPERTY(QString boutonCorbeille READ boutonCorbeille NOTIFY pickedChanged)

public:
    using TrashHandler = std::function<void(std::vector<StorageItem>)>;
    using CloseHandler = std::function<void()>;

    enum class Corps { echec, attente, liste, vide };

    struct Crumb {
        QString texte;
        bool dernier = false;
        friend bool operator==(const Crumb&, const Crumb&) = default;
    };

    enum Role {
        NameRole = Qt::UserRole + 1,
        PathRole,
        RaisonRole,
        SafetyRole,  // "" when the row shows no chip
        IsLockedRole,
        SizeRole,
        IsOpenableRole,
        IsTickedRole,
        IsHoveredRole,
        LockRole,  // why a locked row stays (StorageLock's raw value); "" otherwise
    };

    V5StorageCleanupSheet(StorageScanEngine& engine, V5BrowseNode root, V5Tone tone, TrashHandler onTrash,
                          CloseHandler onClose, const Clock& clock = systemClock(), QString home = {},
                          QObject* parent = nullptr);

    // Whether entries can be moved out of a folder: the system's answer unless another test is given.
    void setWritabilityTest(V5StorageBrowse::WritabilityTest test);
    // The first show: arranges the rows once and lists the root.
    void show();

    // --- State -------------------------------------------------------------------------------------------------
    const V5BrowseNode& root() const { return m_root; }
    V5Tone tone() const { return m_tone; }
    const std::vector<V5BrowseNode>& trail() const { return m_trail; }
    const std::map<QString, V5BrowseNode>& picked() const { return m_picked; }
    const std::optional<QString>& survolee() const { return m_survolee; }
    V5BrowseSort sort() const { return m_sort; }
    const std::vector<V5BrowseNode>& rows() const { return m_rows; }

    // --- Derived values ----------------------------------------------------------------------------------------
    const V5BrowseNode& here() const { return m_trail.empty() ? m_root : m_trail.back(); }
    std::vector<V5BrowseNode> nodes() const;
    QString levelKey() const;
    std::int64_t pickedBytes() const;
    Corps corps() const;
    bool enLecture() const;
    QString sousTitre() const;
    std::vector<Crumb> crumbs() const;
    // The level's advice; a banner with a tick button when it has targets, else its detail alone.
    std::optional<V5BrowseAdvice> conseil() const;
    QString raison(const V5BrowseNode& node) const;
    // The chip a row shows: none for an unlocked entry to review.
    static std::optional<V5StorageSafety> chipOf(const V5BrowseNode& node);
    QString resume() const;
    QString boutonCorbeille() const;
    bool hasPicked() const { return !m_picked.empty(); }

    // --- Gestures ----------------------------------------------------------------------------------------------
    void setSort(V5BrowseSort sort);
    void ouvrir(const V5BrowseNode& folder);
    // The crumb at `position` (the root at 0) keeps the trail up to it.
    Q_INVOKABLE void suivre(int position);
    void setPicked(const V5BrowseNode& node, bool ticked);
    Q_INVOKABLE void cocherConseil();
    Q_INVOKABLE void toutDecocher();
    Q_INVOKABLE void mettreALaCorbeille();
    Q_INVOKABLE void fermer();
    Q_INVOKABLE void entrerLigne(const QString& path);
    Q_INVOKABLE void quitterLigne(const QString& path);

    // The rows' gestures, by their place in the list.
    Q_INVOKABLE void cocher(int index, bool ticked);
    Q_INVOKABLE void ouvrirLigne(int index);

    // What the view binds to.
    QString nom() const { return here().name; }
    QVariantList crumbsForView() const;
    QString corpsName() const;
    QString echecMessage() const;
    QString attenteTitre() const;
    bool hasConseil() const { return conseil().has_value(); }
    bool conseilBandeau() const;
    QString conseilTitre() const;
    QString conseilDetail() const;
    QString conseilBouton() const;
    int triIndex() const;
    void setTriIndex(int index);
    static QStringList triLibelles();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void changed();
    void pickedChanged();

private:
    void levelMoved();
    void refresh();
    void refreshRowsState();
    const std::vector<StorageItem>* listing() const;
    std::string herePath() const;

    QPointer<StorageScanEngine> m_engine;
    V5BrowseNode m_root;
    V5Tone m_tone;
    TrashHandler m_onTrash;
    CloseHandler m_onClose;
    const Clock& m_clock;
    QString m_home;
    V5StorageBrowse::WritabilityTest m_isWritable = V5StorageBrowse::parentIsWritable;

    std::vector<V5BrowseNode> m_trail;
    std::map<QString, V5BrowseNode> m_picked;
    std::optional<QString> m_survolee;
    V5BrowseSort m_sort = V5BrowseSort::size;
    std::vector<V5BrowseNode> m_rows;

    bool m_shown = false;
    QString m_rowsKey;  // the level key `rows` was arranged for
};
