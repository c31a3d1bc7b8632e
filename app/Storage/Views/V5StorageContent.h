#pragma once
// The storage page object: made with each showing of the page over the store's one engine, it keeps the page's
// interface state (the focused family, the opened category sheet, the confirmations waiting, the explorer's
// choice) and one presentation, rebuilt whenever the engine's published state or the agent's latest sample
// changes, from which the layout, the signature panel, the disk rule, the status-bar context, the question and
// the blind-spot note are all read. Showing the page measures the fast categories, then the families; a page
// hidden before the first ends starts no probe. Main thread only.

#include "AI/AIEngine.h"
#include "Clock.h"
#include "Design/V5/Components/V5MeasureLooks.h"
#include "Design/V5/Components/V5UndoBanner.h"
#include "Design/V5/State/V5ShellState.h"
#include "Design/V5/V5QmlValues.h"
#include "Storage/StorageScanEngine.h"
#include "Storage/Views/V5StorageContentRules.h"
#include "Storage/StorageGestures.h"
#include "Storage/Views/V5StoragePresentation.h"
#include "Storage/Views/V5StorageReview.h"
#include "Storage/Views/V5StorageSheets.h"
#include "XPC/AgentConnection.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

class UiNotificationCenter;
class V5StorageReviewSheet;

class V5StorageReadoutValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StorageReadout)
    Q_PROPERTY(bool isMeasured MEMBER isMeasured CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT)
public:
    bool isMeasured = false;
    QString value, unit, label;
    QString accessibleName() const;
    static V5StorageReadoutValue of(const V5StorageContentRules::Readout& readout);
    friend bool operator==(const V5StorageReadoutValue&, const V5StorageReadoutValue&) = default;
};

class V5StorageContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StorageScanEngine* engine READ engine WRITE setEngine NOTIFY sourcesChanged)
    Q_PROPERTY(AgentConnection* connection READ connection WRITE setConnection NOTIFY sourcesChanged)
    Q_PROPERTY(V5ShellState* shell READ shell WRITE setShell NOTIFY sourcesChanged)
    // Read from the presentation.
    Q_PROPERTY(QString layout READ layout NOTIFY presentationChanged)
    Q_PROPERTY(QString state READ stateName NOTIFY presentationChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY presentationChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY presentationChanged)
    Q_PROPERTY(bool hasBadge READ hasBadge NOTIFY presentationChanged)
    Q_PROPERTY(int badgeStatus READ badgeStatus NOTIFY presentationChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY presentationChanged)
    Q_PROPERTY(QString rescanTitle READ rescanTitle NOTIFY presentationChanged)
    Q_PROPERTY(bool rescanEnabled READ rescanEnabled NOTIFY presentationChanged)
    Q_PROPERTY(V5StorageReadoutValue freeReadout READ freeReadout NOTIFY presentationChanged)
    Q_PROPERTY(V5StorageReadoutValue recoverableReadout READ recoverableReadout NOTIFY presentationChanged)
    Q_PROPERTY(V5StorageReadoutValue namedReadout READ namedReadout NOTIFY presentationChanged)
    Q_PROPERTY(double total READ total NOTIFY presentationChanged)
    Q_PROPERTY(double used READ used NOTIFY presentationChanged)
    Q_PROPERTY(double free READ free NOTIFY presentationChanged)
    Q_PROPERTY(QVariant bands READ bandsForView NOTIFY presentationChanged)
    Q_PROPERTY(double recoverable READ recoverable NOTIFY presentationChanged)
    Q_PROPERTY(bool recoverableIsPartial READ recoverableIsPartial NOTIFY presentationChanged)
    Q_PROPERTY(QVariant familiesProgress READ familiesProgress NOTIFY presentationChanged)
    Q_PROPERTY(bool hasBlindSpot READ hasBlindSpot NOTIFY presentationChanged)
    Q_PROPERTY(QString blindSpotTitle READ blindSpotTitle NOTIFY presentationChanged)
    Q_PROPERTY(QString blindSpotText READ blindSpotText NOTIFY presentationChanged)
    Q_PROPERTY(QString question READ question NOTIFY presentationChanged)
    Q_PROPERTY(QString pageContext READ pageContextOrEmpty NOTIFY presentationChanged)
    Q_PROPERTY(bool hasPageContext READ hasPageContext NOTIFY presentationChanged)
    // Fixed texts and looks.
    Q_PROPERTY(QString kicker READ kicker CONSTANT)
    Q_PROPERTY(QString firstScanMessage READ firstScanMessage CONSTANT)
    Q_PROPERTY(QString firstScanAction READ firstScanAction CONSTANT)
    Q_PROPERTY(QString fullDiskAccessButton READ fullDiskAccessButton CONSTANT)
    Q_PROPERTY(bool canOpenFullDiskAccess READ canOpenFullDiskAccess CONSTANT)
    Q_PROPERTY(V5ToneValue pageTone READ pageTone CONSTANT)
    Q_PROPERTY(V5ToneValue buttonAccent READ buttonAccent CONSTANT)
    Q_PROPERTY(double gap READ gap CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
    Q_PROPERTY(double bottomRoom READ bottomRoom CONSTANT)
    // Interface state.
    Q_PROPERTY(QString focusedFamily READ focusedFamily WRITE setFocusedFamily NOTIFY interfaceChanged)
    Q_PROPERTY(QString openedCategory READ openedCategoryName NOTIFY interfaceChanged)
    Q_PROPERTY(bool confirmingTrash READ confirmingTrash WRITE setConfirmingTrash NOTIFY interfaceChanged)
    Q_PROPERTY(bool hasPendingBrowseTrash READ hasPendingBrowseTrash NOTIFY interfaceChanged)
    Q_PROPERTY(bool hasPendingSelectionTrash READ hasPendingSelectionTrash NOTIFY interfaceChanged)
    // The sheets: the open review sheet, and the three confirmations' texts (title, subject, consequence,
    // confirmLabel, isDestructive; empty while closed).
    Q_PROPERTY(QObject* reviewSheet READ reviewSheetObject NOTIFY interfaceChanged)
    Q_PROPERTY(QVariantMap trashConfirmation READ trashConfirmationForView NOTIFY sheetsChanged)
    Q_PROPERTY(QVariantMap reviewConfirmation READ reviewConfirmationForView NOTIFY interfaceChanged)
    Q_PROPERTY(QVariantMap browseConfirmation READ browseConfirmationForView NOTIFY interfaceChanged)
    Q_PROPERTY(bool isSheetOpen READ isSheetOpen NOTIFY interfaceChanged)
    // The explorer's clean-up sheet counts as one of the page's sheets.
    Q_PROPERTY(bool explorerSheetOpen READ explorerSheetOpen WRITE setExplorerSheetOpen NOTIFY interfaceChanged)
    // The four cards: their texts, readout and rows (see cardsForView).
    Q_PROPERTY(QVariantMap cards READ cardsForView NOTIFY presentationChanged)
    // The toast: an undo offer, or the notice of an undo that left items in the Trash.
    Q_PROPERTY(bool isToastShown READ isToastShown NOTIFY toastChanged)
    Q_PROPERTY(QString toastId READ toastId NOTIFY toastChanged)
    Q_PROPERTY(QString toastHeadline READ toastHeadline NOTIFY toastChanged)
    Q_PROPERTY(QString toastDetail READ toastDetail NOTIFY toastChanged)
    Q_PROPERTY(bool offersUndo READ offersUndo NOTIFY toastChanged)
    Q_PROPERTY(QString undoLabel READ undoLabel NOTIFY undoSecondsChanged)

public:
    // Whether the protected folders can be read: asked at every rebuild.
    using AccessTest = std::function<bool()>;
    // Opens a settings pane from its address; false when this desktop has none.
    using PaneOpener = std::function<bool(const QString& address)>;

    explicit V5StorageContent(QObject* parent = nullptr);
    ~V5StorageContent() override;

    StorageScanEngine* engine() const { return m_engine.data(); }
    AgentConnection* connection() const { return m_connection.data(); }
    V5ShellState* shell() const { return m_shell.data(); }
    void setEngine(StorageScanEngine* engine);
    void setConnection(AgentConnection* connection);
    void setShell(V5ShellState* shell);
    // Tests give a clock, a notification centre, an access answer and a pane opener of their own.
    void setClock(const Clock& clock);
    void setNotifications(UiNotificationCenter* notifications) { m_notifications = notifications; }
    void setAccessTest(AccessTest test);
    void setPaneOpener(PaneOpener opener) { m_openPane = std::move(opener); }
    // Whether this desktop has a pane for an address; the button is hidden where it has none.
    void setPaneAvailability(PaneOpener available) { m_paneAvailable = std::move(available); }
    bool canOpenFullDiskAccess() const;
    // The gestures over the same engine; without them no confirmation changes anything on disk.
    void setGestures(StorageGestures* gestures) { m_gestures = gestures; }
    void setReveal(std::function<void(const QString& path)> reveal) { m_reveal = std::move(reveal); }
    // The window's assistant engine, handed on to the explorer for its readings.
    void setAIEngine(AIEngine* engine) { m_aiEngine = engine; }
    // Whether folders may be changed, for the review sheet's locked rows.
    void setWritableProbe(V5StorageReview::WritableProbe probe) { m_writable = std::move(probe); }
    void setHome(QString home) { m_home = std::move(home); }

    // One presentation for layout, context and sheets alike.
    const V5StoragePresentation& presentation() const { return m_presentation; }
    V5StorageContentRules::Layout layoutKind() const;
    std::vector<V5StorageBand> bands() const { return V5StorageContentRules::bands(m_presentation); }

    QString layout() const { return V5StorageContentRules::toString(layoutKind()); }
    QString stateName() const { return toString(m_presentation.state()); }
    QString headline() const { return m_presentation.headline(); }
    QString summary() const { return m_presentation.summary(); }
    bool hasBadge() const;
    int badgeStatus() const;
    QString badgeText() const;
    QString rescanTitle() const { return V5StorageContentRules::rescanTitle(m_presentation.state()); }
    bool rescanEnabled() const { return V5StorageContentRules::rescanEnabled(m_presentation.state()); }
    V5StorageReadoutValue freeReadout() const;
    V5StorageReadoutValue recoverableReadout() const;
    V5StorageReadoutValue namedReadout() const;
    double total() const { return double(m_presentation.totalBytes().value_or(0)); }
    double used() const { return double(m_presentation.usedBytes().value_or(0)); }
    double free() const { return double(m_presentation.freeBytes().value_or(0)); }
    QVariant bandsForView() const;
    double recoverable() const { return double(m_presentation.recoverableBytes()); }
    bool recoverableIsPartial() const { return m_presentation.recoverableIsPartial(); }
    QVariant familiesProgress() const;
    bool hasBlindSpot() const { return m_presentation.hasBlindSpot(); }
    QString blindSpotTitle() const { return V5StorageContentRules::blindSpotTitle(m_presentation); }
    QString blindSpotText() const { return V5StorageContentRules::blindSpotText(m_presentation); }
    QString question() const { return V5StorageContentRules::question(m_presentation); }
    std::optional<QString> pageContext() const { return V5StorageContentRules::pageContext(m_presentation); }
    QString pageContextOrEmpty() const { return pageContext().value_or(QString()); }
    bool hasPageContext() const { return pageContext().has_value(); }
    static QString kicker() { return V5StorageContentRules::kicker(); }
    static QString firstScanMessage() { return V5StorageContentRules::firstScanMessage(); }
    static QString firstScanAction() { return V5StorageContentRules::firstScanAction(); }
    static QString fullDiskAccessButton() { return V5StorageContentRules::fullDiskAccessButton(); }
    static V5ToneValue pageTone() { return {V5StorageContentRules::kPageTone}; }
    static V5ToneValue buttonAccent() { return {V5StorageContentRules::kButtonAccent}; }
    static double gap() { return V5StorageContentRules::kGap; }
    static double inset() { return V5StorageContentRules::kInset; }
    static double bottomRoom() { return V5StorageContentRules::kBottomRoom; }

    QString focusedFamily() const { return m_focusedFamily.value_or(QString()); }
    void setFocusedFamily(const QString& id);
    const std::optional<StorageCategoryKind>& openedCategory() const { return m_openedCategory; }
    QString openedCategoryName() const;
    void setOpenedCategory(std::optional<StorageCategoryKind> kind);
    bool confirmingTrash() const { return m_confirmingTrash; }
    void setConfirmingTrash(bool confirming);
    const std::optional<V5BrowsePendingTrash>& pendingBrowseTrash() const { return m_pendingBrowseTrash; }
    bool hasPendingBrowseTrash() const { return m_pendingBrowseTrash.has_value(); }
    // The explorer's choice: waits for the page's confirmation.
    void storeBrowseTrash(std::vector<StorageItem> items);
    // The explorer shown in the page hands its entries over here.
    Q_INVOKABLE void attachExplorer(QObject* explorer);
    const std::optional<V5StoragePendingTrash>& pendingSelectionTrash() const { return m_pendingSelectionTrash; }
    bool hasPendingSelectionTrash() const { return m_pendingSelectionTrash.has_value(); }
    V5StorageReviewSheet* reviewSheet() const { return m_reviewSheet; }
    QObject* reviewSheetObject() const;
    bool isSheetOpen() const;
    bool explorerSheetOpen() const { return m_explorerSheetOpen; }
    void setExplorerSheetOpen(bool open);
    // Opens the category sheet of a kind (a raw value); any other text opens nothing.
    Q_INVOKABLE void openCategory(const QString& kind);
    Q_INVOKABLE void openTrashConfirmation() { setConfirmingTrash(true); }

    // The cards: {recoverable, decisions, duplicates, trash}, each a map of its texts; rows as maps of id, kind,
    // safety, title, criterion, detail, sizeText, sizeIsMeasured, buttonTitle, measures, buttonEnabled and
    // buttonAccessibleName.
    QVariantMap cardsForView() const;
    // A row's button: measures the kind, or opens its category sheet.
    Q_INVOKABLE void pressRow(const QString& kind, bool measures);
    Q_INVOKABLE void pressDuplicates();

    // The confirmations, each closing its sheet before anything else happens. Dismissing cancels.
    V5ConfirmationSheet trashConfirmationSheet() const { return V5StorageSheets::trashConfirmation(m_presentation); }
    QVariantMap trashConfirmationForView() const;
    QVariantMap reviewConfirmationForView() const;
    QVariantMap browseConfirmationForView() const;
    Q_INVOKABLE void confirmTrash();
    Q_INVOKABLE void cancelTrash();
    Q_INVOKABLE void confirmReview();
    Q_INVOKABLE void cancelReview();
    Q_INVOKABLE void confirmBrowse();
    Q_INVOKABLE void cancelBrowse();

    // The offer to take a gesture back for five seconds on the steady clock; nothing for an empty receipt.
    void armUndo(const StorageTrashReceipt& receipt, const std::set<StorageCategoryKind>& kinds);
    const std::optional<V5StorageUndo>& pendingUndo() const { return m_pendingUndo; }
    bool isToastShown() const { return m_pendingUndo || m_notice; }
    QString toastId() const;
    QString toastHeadline() const;
    QString toastDetail() const;
    bool offersUndo() const;
    std::int64_t undoSecondsLeft() const;
    QString undoLabel() const { return V5StorageSheets::undoLabel(undoSecondsLeft()); }
    Q_INVOKABLE void undo();
    Q_INVOKABLE void closeToast();

    // The page came on screen: the fast categories, then, unless it left meanwhile, the families.
    Q_INVOKABLE void appear();
    // The page left the screen: a start-up still waiting for the fast categories starts no probe.
    Q_INVOKABLE void disappear();
    // Rescan and first-scan buttons: every category, not tied to the page.
    Q_INVOKABLE void rescan();
    // The question row: the assistant opens, then receives the question.
    Q_INVOKABLE void ask();
    // The blind-spot note's button; false (and nothing else) where this desktop has no such pane.
    Q_INVOKABLE bool openFullDiskAccessSettings();

signals:
    void sourcesChanged();
    void presentationChanged();
    void interfaceChanged();
    void sheetsChanged();
    void toastChanged();
    void undoSecondsChanged();

private:
    struct Notice {
        QUuid id;
        QString headline;
        QString detail;
    };
    void connectEngine();
    void closeReviewSheet();
    void refreshReviewSheet();
    void showNotice(Notice notice);
    // Clears the toast with `id` after five seconds, and ticks its countdown every second until then.
    void scheduleToastEnd(QUuid id);
    void scheduleUndoTick(QUuid id, std::int64_t second);
    void rebuild();
    void categoriesMoved();

    QPointer<StorageScanEngine> m_engine;
    QPointer<AgentConnection> m_connection;
    QPointer<V5ShellState> m_shell;
    const Clock* m_clock = &systemClock();
    UiNotificationCenter* m_notifications = nullptr;
    AccessTest m_accessTest;
    PaneOpener m_openPane;
    PaneOpener m_paneAvailable;
    std::shared_ptr<const V5StoragePresentation::Categories> m_categories;  // one copy per change of the engine
    V5StoragePresentation m_presentation;
    std::optional<QString> m_focusedFamily;
    std::optional<StorageCategoryKind> m_openedCategory;
    bool m_confirmingTrash = false;
    std::optional<V5BrowsePendingTrash> m_pendingBrowseTrash;
    bool m_explorerSheetOpen = false;
    bool m_isShown = false;
    quint64 m_showing = 0;  // which appearance a start-up belongs to
    QList<QMetaObject::Connection> m_engineConnections;
    StorageGestures* m_gestures = nullptr;
    std::function<void(const QString& path)> m_reveal;
    QPointer<AIEngine> m_aiEngine;
    V5StorageReview::WritableProbe m_writable = V5StorageReview::systemProbe();
    QString m_home;
    V5StorageReviewSheet* m_reviewSheet = nullptr;  // a child, deleted when the sheet closes
    std::optional<V5StoragePendingTrash> m_pendingSelectionTrash;
    std::optional<V5StorageUndo> m_pendingUndo;
    std::optional<V5UndoCountdown> m_undoCountdown;
    std::optional<Notice> m_notice;
};
