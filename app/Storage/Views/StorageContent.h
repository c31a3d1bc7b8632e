#pragma once
// What the first-generation storage page binds to. The host carries what the window provides (the store's engine
// and its one set of gestures, the settings, the agent client and the clock); the page object is the page's own
// state, made anew each time the window shows the page: the measured folder groups, the open item list, whether
// the details were opened, and the loading cover.
//
// Coming on screen (appear()): the cover goes at once when a usable snapshot is in hand (disk figures and three
// measured categories), else at the first change of the disk figures or of the engine's last scan date that
// finds one, and in any case 25 s later on the host's clock. The engine's fast scan and the walk of the five
// folder groups start; the groups are walked at once on the engine's utility pool and each total is written as
// it arrives. Leaving (leave(), or the page object going): what is still running ends unseen; a walk or the 25 s
// timer ending after the page object is gone touches nothing.
// Main thread only.

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Design/OrvanelControls.h"
#include "Storage/StorageGestures.h"
#include "Storage/StorageScanEngine.h"
#include "StorageBreakdown.h"
#include "StorageDiskCards.h"
#include "StorageDevTargets.h"
#include "StorageItemListSheet.h"
#include "StorageToDo.h"
#include "XPC/AgentConnection.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

// What the window hands the page. Every pointer outlives the host.
class StorageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window content")
    Q_PROPERTY(OrvanelClockHandle* clock READ clockHandle CONSTANT)
public:
    struct Setup {
        StorageScanEngine* engine = nullptr;    // required: the store's engine
        StorageGestures* gestures = nullptr;    // the one instance over `engine`
        Defaults* defaults = nullptr;           // required: the standard settings
        AgentConnection* connection = nullptr;  // absent: no sample ever arrives
        const Clock* clock = &systemClock();
        // Where the developer targets lie; absent: this user's, read when the page first needs them.
        std::optional<StorageDevTargets::Places> devTargetPlaces;
        // Cleans one category, `then(true)` on success; absent: the gestures' clean.
        std::function<void(StorageCategoryKind, std::function<void(bool)>)> clean;
        // Moves listed items of one category to the Trash; absent: the gestures' trash.
        std::function<void(const std::vector<StorageItem>&, StorageCategoryKind, std::function<void()>)> trash;
        // Shows a file selected in the desktop's file manager; absent: the item list's "Révéler" does nothing.
        std::function<void(const QString& path)> reveal;
        // The kind of disk the home volume lies on; absent: this machine's, read once.
        std::optional<DiskKind> diskKind;
    };
    explicit StorageHost(Setup setup, QObject* parent = nullptr);
    const Setup& setup() const { return m_setup; }
    OrvanelClockHandle* clockHandle() const { return m_clock.get(); }

private:
    Setup m_setup;
    std::unique_ptr<OrvanelClockHandle> m_clock;
};

// The top bar: titles, the free space and the expert-mode pill.
class StorageTopBarLook {
    Q_GADGET
    QML_VALUE_TYPE(storageTopBarLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString freeText MEMBER freeText CONSTANT)
    Q_PROPERTY(QString pillLabel MEMBER pillLabel CONSTANT)
    Q_PROPERTY(QString pillGlyph MEMBER pillGlyph CONSTANT)
    Q_PROPERTY(QColor pillColor MEMBER pillColor CONSTANT)
    Q_PROPERTY(QColor pillBackground MEMBER pillBackground CONSTANT)
public:
    QString title, subtitle;
    QString freeText;  // empty without disk figures
    QString pillLabel, pillGlyph;
    QColor pillColor, pillBackground;  // transparent background while expert mode is off
    friend bool operator==(const StorageTopBarLook&, const StorageTopBarLook&) = default;
};

// One row of the category card.
class StorageCategoryRowLook {
    Q_GADGET
    QML_VALUE_TYPE(storageCategoryRowLook)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QColor swatch MEMBER swatch CONSTANT)
    Q_PROPERTY(bool measuring MEMBER measuring CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(double barWidth MEMBER barWidth CONSTANT)
public:
    QString id, label;
    QString detail;  // empty: the title alone
    QColor color, swatch;
    bool measuring = false;  // no size yet: the spinner and "…"
    QString sizeText;
    double barWidth = 0;
    friend bool operator==(const StorageCategoryRowLook&, const StorageCategoryRowLook&) = default;
};

class StorageCategoriesLook {
    Q_GADGET
    QML_VALUE_TYPE(storageCategoriesLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString usedText MEMBER usedText CONSTANT)
    Q_PROPERTY(QList<StorageCategoryRowLook> rows MEMBER rows CONSTANT)
public:
    QString title, usedText;
    QList<StorageCategoryRowLook> rows;
    friend bool operator==(const StorageCategoriesLook&, const StorageCategoriesLook&) = default;
};

// One row of the to-do card.
class StorageToDoRowLook {
    Q_GADGET
    QML_VALUE_TYPE(storageToDoRowLook)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
public:
    QString label, detail, sizeText;
    friend bool operator==(const StorageToDoRowLook&, const StorageToDoRowLook&) = default;
};

// The to-do card, the details heading and the disclosure row.
class StorageWatchlistLook {
    Q_GADGET
    QML_VALUE_TYPE(storageWatchlistLook)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(bool offersCleanAll MEMBER offersCleanAll CONSTANT)
    Q_PROPERTY(QString cleanAllText MEMBER cleanAllText CONSTANT)
    Q_PROPERTY(QString alertTitle MEMBER alertTitle CONSTANT)
    Q_PROPERTY(QList<StorageToDoRowLook> rows MEMBER rows CONSTANT)
    Q_PROPERTY(QString scanDateText MEMBER scanDateText CONSTANT)
    Q_PROPERTY(QString usedPercentText MEMBER usedPercentText CONSTANT)
public:
    QString countText;
    bool offersCleanAll = false;
    QString cleanAllText, alertTitle;
    QList<StorageToDoRowLook> rows;
    QString scanDateText;     // "Scan : 19 déc. · 14:30"; empty without a last scan
    QString usedPercentText;  // "42 %"; empty without disk figures
    friend bool operator==(const StorageWatchlistLook&, const StorageWatchlistLook&) = default;
};

// The narrative card: the verdict's icon, title and body.
class StorageNarrativeLook {
    Q_GADGET
    QML_VALUE_TYPE(storageNarrativeLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QColor wash MEMBER wash CONSTANT)
public:
    QString title, body, glyph;
    QColor color, wash;
    friend bool operator==(const StorageNarrativeLook&, const StorageNarrativeLook&) = default;
};

class StorageDiskSegmentLook {
    Q_GADGET
    QML_VALUE_TYPE(storageDiskSegmentLook)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
public:
    QString id;
    QColor color;
    double x = 0, width = 0;  // on the bar, once placed
    friend bool operator==(const StorageDiskSegmentLook&, const StorageDiskSegmentLook&) = default;
};

class StorageLegendItemLook {
    Q_GADGET
    QML_VALUE_TYPE(storageLegendItemLook)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
public:
    QString label;
    QColor color;
    QString sizeText;
    friend bool operator==(const StorageLegendItemLook&, const StorageLegendItemLook&) = default;
};

// The disk card: header, value line, the bar's segments (placed by `spans`) and the legend.
class StorageDiskLook {
    Q_GADGET
    QML_VALUE_TYPE(storageDiskLook)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString headerFigures MEMBER headerFigures CONSTANT)
    Q_PROPERTY(QString usedText MEMBER usedText CONSTANT)
    Q_PROPERTY(QString freeText MEMBER freeText CONSTANT)
    Q_PROPERTY(QList<StorageLegendItemLook> legend MEMBER legend CONSTANT)
public:
    QString label;
    QString headerFigures;  // empty without disk figures
    QString usedText, freeText;
    QList<StorageLegendItemLook> legend;
    std::vector<StorageDiskCards::Segment> segments;
    std::int64_t totalBytes = 1;
    // The segments placed on a bar `width` wide.
    Q_INVOKABLE QList<StorageDiskSegmentLook> spans(double width) const;
    friend bool operator==(const StorageDiskLook&, const StorageDiskLook&) = default;
};

// One row of the deep scans card; `trailing` is "analyse", "scanning", "result", "empty", "unavailable" or "error".
class StorageDeepScanRowLook {
    Q_GADGET
    QML_VALUE_TYPE(storageDeepScanRowLook)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString trailing MEMBER trailing CONSTANT)
    Q_PROPERTY(QString resultText MEMBER resultText CONSTANT)
    Q_PROPERTY(QString errorMessage MEMBER errorMessage CONSTANT)
public:
    QString kind, glyph, label, detail, trailing, resultText, errorMessage;
    friend bool operator==(const StorageDeepScanRowLook&, const StorageDeepScanRowLook&) = default;
};

// Faces the page's views draw with.
class StorageContentLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(QFont cardNote READ cardNote CONSTANT)
    Q_PROPERTY(QFont rowLabel READ rowLabel CONSTANT)
    Q_PROPERTY(QFont rowDetail READ rowDetail CONSTANT)
    Q_PROPERTY(QFont rowSize READ rowSize CONSTANT)
    Q_PROPERTY(QFont rowMeasuring READ rowMeasuring CONSTANT)
    Q_PROPERTY(QFont freeSpace READ freeSpace CONSTANT)
    Q_PROPERTY(QFont pillWord READ pillWord CONSTANT)
    Q_PROPERTY(QFont pillSymbol READ pillSymbol CONSTANT)
    Q_PROPERTY(QFont sectionTitle READ sectionTitle CONSTANT)
    Q_PROPERTY(QFont countBadge READ countBadge CONSTANT)
    Q_PROPERTY(QFont buttonWord READ buttonWord CONSTANT)
    Q_PROPERTY(QFont rowTitle READ rowTitle CONSTANT)
    Q_PROPERTY(QFont rowExplanation READ rowExplanation CONSTANT)
    Q_PROPERTY(QFont headingButton READ headingButton CONSTANT)
    Q_PROPERTY(QFont narrativeTitle READ narrativeTitle CONSTANT)
    Q_PROPERTY(QFont narrativeBody READ narrativeBody CONSTANT)
    Q_PROPERTY(QFont verdictSymbol READ verdictSymbol CONSTANT)
    Q_PROPERTY(QFont diskFigures READ diskFigures CONSTANT)
    Q_PROPERTY(QFont valueLine READ valueLine CONSTANT)
    Q_PROPERTY(QFont legendLabel READ legendLabel CONSTANT)
    Q_PROPERTY(QFont legendSize READ legendSize CONSTANT)
    Q_PROPERTY(QFont tileSymbol READ tileSymbol CONSTANT)
    Q_PROPERTY(QFont scanButton READ scanButton CONSTANT)
    Q_PROPERTY(QFont scanState READ scanState CONSTANT)
    Q_PROPERTY(QFont scanResult READ scanResult CONSTANT)
    Q_PROPERTY(QFont rescanSymbol READ rescanSymbol CONSTANT)
public:
    using QObject::QObject;
    static QFont cardTitle();       // 8-point bold capitals, tracked 1.3
    static QFont cardNote();        // 9 points
    static QFont rowLabel();        // 11-point medium
    static QFont rowDetail();       // 9 points
    static QFont rowSize();         // 11-point bold monospaced
    static QFont rowMeasuring();    // 11-point monospaced
    static QFont freeSpace();       // 11-point medium monospaced
    static QFont pillWord();        // 10-point semibold, tracked 0.4
    static QFont pillSymbol();      // the symbol face at 9 points
    static QFont sectionTitle();    // 9-point bold capitals, tracked 0.9
    static QFont countBadge();      // 9-point semibold monospaced
    static QFont buttonWord();      // 11-point semibold
    static QFont rowTitle();        // 12-point semibold
    static QFont rowExplanation();  // 11 points
    static QFont headingButton();   // 10-point medium
    static QFont narrativeTitle();  // 14-point semibold
    static QFont narrativeBody();   // 12 points
    static QFont verdictSymbol();   // the symbol face at 14 points
    static QFont diskFigures();     // 10-point monospaced
    static QFont valueLine();       // 10 points
    static QFont legendLabel();     // 9 points
    static QFont legendSize();      // 9-point monospaced
    static QFont tileSymbol();      // the symbol face at 11 points
    static QFont scanButton();      // 10-point semibold
    static QFont scanState();       // 10 points
    static QFont scanResult();      // 10-point semibold monospaced
    static QFont rescanSymbol();    // the symbol face at 10 points
    // A symbol's glyph in the symbol face.
    Q_INVOKABLE static QString glyph(const QString& symbol);
};

class StorageContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StorageHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString loaderCaption READ loaderCaption CONSTANT)
    Q_PROPERTY(bool expertMode READ expertMode NOTIFY expertModeChanged)
    Q_PROPERTY(bool detailsExpanded READ detailsExpanded NOTIFY detailsChanged)
    Q_PROPERTY(bool showsDetails READ showsDetails NOTIFY detailsChanged)
    Q_PROPERTY(bool hasReceivedFirstData READ hasReceivedFirstData NOTIFY hasReceivedFirstDataChanged)
    Q_PROPERTY(QString toDoSlot READ toDoSlotName NOTIFY toDoSlotChanged)
    Q_PROPERTY(StorageTopBarLook topBar READ topBar NOTIFY topBarChanged)
    Q_PROPERTY(StorageCategoriesLook categories READ categoriesLook NOTIFY breakdownChanged)
    Q_PROPERTY(QString listSheetKind READ listSheetKindName NOTIFY listSheetKindChanged)
    Q_PROPERTY(StorageWatchlistLook watchlist READ watchlist NOTIFY toDoSlotChanged)
    Q_PROPERTY(StorageNarrativeLook narrative READ narrative NOTIFY diskCardsChanged)
    Q_PROPERTY(StorageDiskLook diskCard READ diskCard NOTIFY diskCardsChanged)
    Q_PROPERTY(QList<StorageDeepScanRowLook> deepScans READ deepScans NOTIFY breakdownChanged)
    Q_PROPERTY(bool showSafeCleanAllAlert READ showSafeCleanAllAlert WRITE setShowSafeCleanAllAlert NOTIFY
                   showSafeCleanAllAlertChanged)

public:
    explicit StorageContent(QObject* parent = nullptr);
    ~StorageContent() override;

    StorageHost* host() const { return m_host; }
    void setHost(StorageHost* host);
    StorageScanEngine* engine() const;

    static QString loaderCaption() { return QStringLiteral("Lecture du stockage en cours…"); }

    // "orvanel.expertMode"; anything but a stored Boolean reads false.
    bool expertMode() const;
    bool detailsExpanded() const { return m_detailsExpanded; }
    bool showsDetails() const { return StorageFrameRules::showsDetails(expertMode(), m_detailsExpanded); }
    bool hasReceivedFirstData() const { return m_hasReceivedFirstData; }

    // The agent's latest disk figures; none while the client has no sample.
    std::optional<DiskMetrics> disk() const;
    bool hasUsableSnapshot() const;

    std::vector<StorageToDo::Item> actionableCleanItems() const;
    bool hasActionableItems() const { return !actionableCleanItems().empty(); }
    std::int64_t reclaimableNow() const;
    bool isCleaningKind(StorageCategoryKind kind) const { return m_cleaningKinds.contains(kind); }
    // A row's "Nettoyer": its category cleaned (node_modules: its listed folders to the Trash, or with none in hand
    // measured again), or its developer target emptied. A press for what is being cleaned is ignored.
    void runAction(const StorageToDo::Item& item, std::function<void()> then = {});
    // "Tout nettoyer": the four safe kinds one after the other, a failed one skipped.
    void cleanAll(std::function<void()> then = {});
    // "Réanalyser": the fast scan, then the folder groups, then the developer targets.
    void reanalyse(std::function<void()> then = {});
    Q_INVOKABLE void reanalyseNow() { reanalyse(); }
    // The row drawn at `index`; nothing for one no longer listed.
    Q_INVOKABLE void runActionAt(int index);
    StorageWatchlistLook watchlist() const;
    bool showSafeCleanAllAlert() const { return m_showSafeCleanAllAlert; }
    void setShowSafeCleanAllAlert(bool shown);
    // The confirmation's "Tout nettoyer": closes it and cleans.
    Q_INVOKABLE void confirmCleanAll();
    // The last scan's date as the heading writes it ("d MMM · HH:mm", French, local time).
    static QString scanDateText(const Date& date);
    StorageFrameRules::ToDoSlot toDoSlot() const;
    QString toDoSlotName() const;
    std::vector<StorageFrameRules::Card> cards() const;

    const StorageBreakdown::Sizes& overviewSizes() const { return m_overviewSizes; }
    std::vector<StorageBreakdown::Item> categoryBreakdown() const;
    std::optional<StorageBreakdown::Item> topCategory() const;
    std::int64_t otherBytes() const;
    StorageBreakdown::Card categoriesCard() const;

    StorageTopBarLook topBar() const;
    StorageCategoriesLook categoriesLook() const;

    // The narrative's recoverable estimate: what the one-click kinds hold plus the larger to-do entries.
    std::int64_t recoverableEstimate() const;
    StorageNarrativeLook narrative() const;
    std::vector<StorageDiskCards::Segment> diskSegments() const;
    StorageDiskLook diskCard() const;
    DiskKind diskKind() const;
    std::vector<StorageDiskCards::DeepScanRow> deepScanRows() const;
    QList<StorageDeepScanRowLook> deepScans() const;
    // "Analyser" and the rescan icon: the engine measures that category; a kind's raw value, anything else ignored.
    Q_INVOKABLE void scanDeep(const QString& kind);

    // The category whose item list is open; none while closed.
    const std::optional<StorageCategoryKind>& listSheetKind() const { return m_listSheetKind; }
    QString listSheetKindName() const;
    void openList(StorageCategoryKind kind);
    // A kind's raw value ("largeFiles"); anything else is ignored.
    Q_INVOKABLE void openList(const QString& kind);
    // The sheet closed; with changes, its category is measured again.
    Q_INVOKABLE void dismissList(bool withChanges);
    // The sheet of the listed category, on its own copy of the engine's items; measures it again when it goes
    // after a deletion. Owned by the caller (QML: JavaScript ownership).
    Q_INVOKABLE StorageItemListSheet* makeListSheet();

    // Walks the five folder groups at once and writes each total as it ends; `then` once all five are in, never
    // when the page has left or gone first. Nothing is cleared: earlier totals stay until replaced.
    void scanOverviewSizes(std::function<void()> then = {});

    // The developer clean targets, made at first use; their sizes measured during this showing and the ones
    // emptied during it.
    const std::vector<DevCleanTarget>& devCleanTargets() const;
    std::set<std::string> installedDevTargets() const;
    const std::map<std::string, std::int64_t>& devCleanSizes() const { return m_devCleanSizes; }
    const std::set<std::string>& devCleanCleared() const { return m_devCleanCleared; }
    bool isCleaningDevTarget(const std::string& id) const { return m_devCleaning.contains(id); }
    // Measures the present targets at once on the utility pool, writing each size as it ends; `then` once all are
    // in. A size whose walk began before a clean of its target is dropped.
    void scanDevCleanups(std::function<void()> then = {});
    // Empties the target's folders for good, away from the main thread. Recorded cleaned (size 0) only when
    // nothing was left behind; otherwise measured again, so its row shows what remains. A press while the target
    // is being cleaned is ignored.
    void cleanDevTarget(const std::string& id, std::function<void()> then = {});

    bool isOnScreen() const { return m_onScreen; }
    // The page came on screen: the cover's rules arm, the fast scan and the folder walk start.
    Q_INVOKABLE void appear();
    // The page left the screen: late results are dropped. Nothing when it is not on screen.
    Q_INVOKABLE void leave();
    // The "Complet" pill: inverts "orvanel.expertMode".
    Q_INVOKABLE void toggleExpertMode();
    Q_INVOKABLE void expandDetails();
    Q_INVOKABLE void collapseDetails();

signals:
    void hostChanged();
    void expertModeChanged();
    void detailsChanged();
    void hasReceivedFirstDataChanged();
    void toDoSlotChanged();
    void topBarChanged();
    void breakdownChanged();
    void listSheetKindChanged();
    void devCleanChanged();
    void showSafeCleanAllAlertChanged();
    void diskCardsChanged();

private:
    void liftCoverIfUsable();
    void liftCover();
    void diskMayHaveChanged();

    QPointer<StorageHost> m_host;
    QList<QMetaObject::Connection> m_connections;
    bool m_onScreen = false;
    // Counts the appearances and departures: a result started under another count is dropped.
    std::uint64_t m_visit = 0;
    bool m_hasReceivedFirstData = false;
    bool m_detailsExpanded = false;
    std::optional<DiskMetrics> m_lastDisk;
    StorageBreakdown::Sizes m_overviewSizes;
    std::optional<StorageCategoryKind> m_listSheetKind;
    void measureDevTargets(const std::vector<DevCleanTarget>& targets, std::function<void()> then);
    mutable std::optional<std::vector<DevCleanTarget>> m_devTargets;
    std::map<std::string, std::int64_t> m_devCleanSizes;
    std::set<std::string> m_devCleanCleared;
    std::set<std::string> m_devCleaning;
    std::map<std::string, std::uint64_t> m_devCleanCount;  // cleans started per target
    std::set<StorageCategoryKind> m_cleaningKinds;
    bool m_showSafeCleanAllAlert = false;
    void cleanKind(StorageCategoryKind kind, std::function<void(bool)> then);
    void cleanNext(std::size_t index, std::function<void()> then);
};
