#pragma once
// What the first-generation Applications page binds to. The host carries what the window provides (the store's one
// inventory model, the agent client, the settings, the clock, the assistant's registry of surfaces and the
// notification centre); the page object is the page's own state, made anew each time the window shows the page:
// width, filter, search, sort, selection, the refresh spin, the startup and inspection sets, the update states and
// the ticks, with the detail level kept in the settings under "orvanel.expertMode". Main thread only.
//
// Handlers: appear() loads the list if needed and makes the model the assistant's page; a change of the list's
// count (not at first display, not for a same-count reload), of the selection, and the program becoming active
// each say so by a signal, which the inspector and update checks follow.

#include "AI/AISurfaceRegistry.h"
#include "Applications/AppLeftovers.h"
#include "Applications/AppUpdate.h"
#include "Startup/StartupItem.h"
#include "Processes/CodeSignatureService.h"
#include "Applications/Views/ApplicationsLumenoInspector.h"
#include "Applications/Views/ApplicationsLumenoBulk.h"
#include "Applications/Views/ApplicationsLumenoBulkLooks.h"
#include "Applications/Views/ApplicationsLumenoDebugRules.h"
#include "Applications/Views/ApplicationsLumenoRules.h"
#include "ApplicationsViewModel.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "XPC/AgentConnection.h"

#include <QList>
#include <QStringList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class UiNotificationCenter;

// What the page reads of each application beyond the inventory, and how it applies an update. The readers marked
// "blocks" run on worker threads only; the others on any thread. forUser(): the program's signature cache, the
// running instances under /proc, this user's leftovers and units, the update check of installed applications.
struct ApplicationsLumenoSources {
    std::function<CodeSignatureService::Verdict(const QString& path)> verdict;  // blocks
    std::function<std::optional<CodeSignatureService::Verdict>(const QString& path)> verdictWithoutReading;
    std::function<bool(const QString& bundleID, const QString& path)> running;  // blocks
    std::function<std::vector<AppLeftover>(const QString& bundleID, const QString& path, const QString& name)>
        leftovers;                                                                                 // blocks
    std::function<std::vector<StartupItem>(const QString& bundleID, const QString& path)> agents;  // blocks
    std::function<std::vector<StartupItem>()> userAgents;                                          // blocks
    // Runs `done` once, on any thread.
    std::function<void(const QString& path, const QString& version, AppUpdate::Completion done)> checkUpdate;
    std::function<AppUpdate::UpdatePath(const QString& path)> updatePath;
    std::function<bool()> hasSoftwareCentre;
    // Applies an update; `done` runs once, on any thread, true when the application should be checked again.
    std::function<void(const AppUpdate::UpdatePath& how, const QString& path, std::function<void(bool)> done)>
        applyUpdate;
    std::function<void(const QString& path)> openSoftwareCentre;  // on the application's page
    // Switches one of the user's units on or off at start-up; the answer is not used.
    std::function<bool(const QString& label, const QString& plistPath)> enableAgent;  // blocks
    std::function<bool(const QString& label)> disableAgent;                           // blocks
    // Who packages the system's own applications; absent: "Linux".
    std::function<QString()> distributionName;

    static ApplicationsLumenoSources forUser();
};

// What the window hands the page. Every pointer outlives the host.
class ApplicationsLumenoHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window content")
public:
    struct Setup {
        ApplicationsViewModel* model = nullptr;  // required: the store's model
        Defaults* defaults = nullptr;            // required: the standard settings
        AgentConnection* connection = nullptr;   // absent: the local scan alone
        const Clock* clock = &systemClock();
        AISurfaceRegistry* surfaces = nullptr;          // absent: the page registers no surface
        UiNotificationCenter* notifications = nullptr;  // absent: questions go nowhere
        // Absent readers: the inspector and the sets stay empty, no update is checked.
        ApplicationsLumenoSources sources;
        ApplicationsLumenoDebug::Places debugPlaces;
    };
    explicit ApplicationsLumenoHost(Setup setup, QObject* parent = nullptr);
    const Setup& setup() const { return m_setup; }

private:
    Setup m_setup;
};

// One indicator card.
class ApplicationsLumenoKpiLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoKpi)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString sub MEMBER sub CONSTANT)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool acts MEMBER acts CONSTANT)
public:
    QString value, label, sub;
    int kind = 0;  // the value's ink: 0 plain, 1 attention, 2 muted

    bool acts = false;  // a click changes the list
    friend bool operator==(const ApplicationsLumenoKpiLook&, const ApplicationsLumenoKpiLook&) = default;
};

// One filter pill.
class ApplicationsLumenoPillLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoPill)
    Q_PROPERTY(int filter MEMBER filter CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
public:
    int filter = 0;
    QString label;
    int count = 0;
    friend bool operator==(const ApplicationsLumenoPillLook&, const ApplicationsLumenoPillLook&) = default;
};

// One row of the list; its selected, ticked and deleting states are the page's own lists.
class ApplicationsLumenoRowLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString lastUsed MEMBER lastUsed CONSTANT)
    Q_PROPERTY(int lastUsedInk MEMBER lastUsedInk CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(int sizeInk MEMBER sizeInk CONSTANT)
    Q_PROPERTY(bool isSystem MEMBER isSystem CONSTANT)
    Q_PROPERTY(bool dormant MEMBER dormant CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString letter MEMBER letter CONSTANT)
public:
    QString id, name, subtitle, lastUsed;
    int lastUsedInk = 0;  // ApplicationsLumeno::Ink
    QString size;
    int sizeInk = 0;
    bool isSystem = false;
    bool dormant = false;
    QString icon;    // the icon's picture file; empty: the letter square
    QString letter;  // the fallback's character
    friend bool operator==(const ApplicationsLumenoRowLook&, const ApplicationsLumenoRowLook&) = default;
};

// One ticked line of what an uninstall removes.
class ApplicationsLumenoTotalRowLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoTotalRow)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
public:
    QString label, detail, size;
    friend bool operator==(const ApplicationsLumenoTotalRowLook&, const ApplicationsLumenoTotalRowLook&) = default;
};

// The inspector's "total uninstall" block of the selected application.
class ApplicationsLumenoTotalBlockLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoTotalBlock)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(ApplicationsLumenoTotalRowLook application MEMBER application CONSTANT)
    Q_PROPERTY(int leftovers MEMBER leftovers CONSTANT)
    Q_PROPERTY(QList<ApplicationsLumenoTotalRowLook> leftoverRows MEMBER leftoverRows CONSTANT)
    Q_PROPERTY(bool running MEMBER running CONSTANT)
    Q_PROPERTY(QString total MEMBER total CONSTANT)
public:
    bool shown = false;
    ApplicationsLumenoTotalRowLook application;
    int leftovers = 3;  // ApplicationsLumeno::BlockLeftovers
    QList<ApplicationsLumenoTotalRowLook> leftoverRows;
    bool running = false;
    QString total;
    friend bool operator==(const ApplicationsLumenoTotalBlockLook&, const ApplicationsLumenoTotalBlockLook&) = default;
};

// The uninstall overlay: its phase (-1: none) and texts.
class ApplicationsLumenoUninstallLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoUninstall)
    Q_PROPERTY(int phase MEMBER phase CONSTANT)
    Q_PROPERTY(QString loaderTitle MEMBER loaderTitle CONSTANT)
    Q_PROPERTY(QString loaderPhase MEMBER loaderPhase CONSTANT)
    Q_PROPERTY(QString confirmTitle MEMBER confirmTitle CONSTANT)
    Q_PROPERTY(QString confirmSentence MEMBER confirmSentence CONSTANT)
    Q_PROPERTY(QString confirmButton MEMBER confirmButton CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString doneTitle MEMBER doneTitle CONSTANT)
    Q_PROPERTY(QString failedTitle MEMBER failedTitle CONSTANT)
    Q_PROPERTY(QString failedReason MEMBER failedReason CONSTANT)
    Q_PROPERTY(QString close MEMBER close CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString letter MEMBER letter CONSTANT)
    Q_PROPERTY(QList<ApplicationsLumenoTotalRowLook> rows MEMBER rows CONSTANT)
public:
    int phase = -1;
    QString loaderTitle, loaderPhase, confirmTitle;
    QString confirmSentence;  // markup: fixed words, the name escaped in its bold run
    QString confirmButton, cancel, doneTitle, failedTitle, failedReason, close, icon, letter;
    QList<ApplicationsLumenoTotalRowLook> rows;
    friend bool operator==(const ApplicationsLumenoUninstallLook&, const ApplicationsLumenoUninstallLook&) = default;
};

// The inspector's update button; `shown` false: none.
class ApplicationsLumenoUpdateLook {
    Q_GADGET
    QML_VALUE_TYPE(applicationsLumenoUpdate)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool hot MEMBER hot CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
public:
    bool shown = false;
    QString glyph, text;
    bool hot = false;
    bool enabled = false;
    friend bool operator==(const ApplicationsLumenoUpdateLook&, const ApplicationsLumenoUpdateLook&) = default;
};

class ApplicationsLumenoContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ApplicationsLumenoHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(bool expertMode READ expertMode NOTIFY expertModeChanged)
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY pageWidthChanged)
    Q_PROPERTY(int tier READ tierIndex NOTIFY pageWidthChanged)
    Q_PROPERTY(bool showsLoader READ showsLoader NOTIFY listChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY listChanged)
    Q_PROPERTY(QString statusChipText READ statusChipText NOTIFY listChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY listChanged)
    Q_PROPERTY(QString footerStatus READ footerStatus NOTIFY listChanged)
    Q_PROPERTY(int filter READ filterIndex NOTIFY listStateChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY listStateChanged)
    Q_PROPERTY(int sort READ sortIndex NOTIFY listStateChanged)
    Q_PROPERTY(bool sortAsc READ sortAsc NOTIFY listStateChanged)
    Q_PROPERTY(QString selectedID READ selectedIDText WRITE setSelectedIDText NOTIFY selectedIDChanged)
    Q_PROPERTY(bool hasSelectedApp READ hasSelectedApp NOTIFY selectedIDChanged)
    Q_PROPERTY(bool showsInspectorColumn READ showsInspectorColumn NOTIFY layoutChanged)
    Q_PROPERTY(bool showsStackedInspector READ showsStackedInspector NOTIFY layoutChanged)
    Q_PROPERTY(double inspectorWidth READ inspectorWidth NOTIFY pageWidthChanged)
    Q_PROPERTY(QString heroHeadline READ heroHeadlineMarkup NOTIFY listChanged)
    Q_PROPERTY(QString heroBody READ heroBody NOTIFY listChanged)
    Q_PROPERTY(int dormantCount READ dormantCount NOTIFY listChanged)
    Q_PROPERTY(QString dormantButtonText READ dormantButtonText NOTIFY listChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(QString refreshText READ refreshText NOTIFY refreshingChanged)
    Q_PROPERTY(QList<ApplicationsLumenoKpiLook> kpis READ kpis NOTIFY listChanged)
    Q_PROPERTY(QList<ApplicationsLumenoPillLook> pills READ pills NOTIFY columnChanged)
    Q_PROPERTY(int activePill READ activePill NOTIFY columnChanged)
    Q_PROPERTY(QList<ApplicationsLumenoRowLook> rows READ rows NOTIFY columnChanged)
    Q_PROPERTY(QStringList sortArrows READ sortArrows NOTIFY listStateChanged)
    Q_PROPERTY(QString emptyHintSymbol READ emptyHintSymbol NOTIFY listStateChanged)
    Q_PROPERTY(QString emptyHintSentence READ emptyHintSentence NOTIFY listStateChanged)
    Q_PROPERTY(QString closingLine READ closingLine NOTIFY listChanged)
    Q_PROPERTY(QString listFooterText READ listFooterText NOTIFY columnChanged)
    Q_PROPERTY(QStringList checkedIDs READ checkedIDs NOTIFY checkedChanged)
    Q_PROPERTY(QStringList deletingIDs READ deletingIDs NOTIFY deletingChanged)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY columnChanged)
    Q_PROPERTY(bool allTicked READ allTicked NOTIFY tickStateChanged)
    Q_PROPERTY(int updateStates READ updateStatesRevision NOTIFY listStateChanged)
    Q_PROPERTY(QStringList applyingIDs READ applyingIDs NOTIFY inspectorChanged)
    Q_PROPERTY(ApplicationsLumenoUninstallLook uninstall READ uninstallLook NOTIFY uninstallChanged)
    Q_PROPERTY(ApplicationsLumenoTotalBlockLook totalBlock READ totalBlock NOTIFY inspectorChanged)
    Q_PROPERTY(ApplicationsLumenoInspectorLook inspector READ inspectorLook NOTIFY inspectorChanged)
    // The bulk uninstall.
    Q_PROPERTY(bool showsBulkBar READ showsBulkBar NOTIFY bulkBarChanged)
    Q_PROPERTY(ApplicationsLumenoBulkBarLook bulkBar READ bulkBarLook NOTIFY bulkBarChanged)
    Q_PROPERTY(ApplicationsLumenoBulkLook bulk READ bulkLook NOTIFY bulkChanged)

public:
    static constexpr std::chrono::milliseconds kRefreshSpin{950};

    explicit ApplicationsLumenoContent(QObject* parent = nullptr);
    ~ApplicationsLumenoContent() override;

    ApplicationsLumenoHost* host() const { return m_host; }
    void setHost(ApplicationsLumenoHost* host);
    ApplicationsViewModel* model() const;

    // "orvanel.expertMode"; anything but a stored Boolean reads false.
    bool expertMode() const;
    // The header's "Essentiel" (0) / "Complet" (1).
    Q_INVOKABLE void chooseDetail(int index);

    double pageWidth() const { return m_pageW; }
    void setPageWidth(double width);
    ApplicationsLumeno::Tier tier() const { return ApplicationsLumeno::tier(m_pageW); }
    int tierIndex() const { return static_cast<int>(tier()); }
    double inspectorWidth() const { return ApplicationsLumeno::inspectorWidth(tier()); }

    const std::vector<ApplicationsLumeno::AppEntry>& apps() const;
    bool showsLoader() const;
    QString countText() const { return ApplicationsLumeno::countText(apps()); }
    QString statusChipText() const { return ApplicationsLumeno::statusChipText(apps()); }
    QString footerText() const { return ApplicationsLumeno::footerText(apps()); }
    QString footerStatus() const;

    // The list's state and what it shows.
    const ApplicationsLumeno::ListState& listState() const { return m_list; }
    std::vector<ApplicationsLumeno::AppEntry> visibleApps() const;
    std::vector<ApplicationsLumeno::AppEntry> dormant() const;
    ApplicationsLumeno::ListFilter filter() const { return m_list.filter; }
    int filterIndex() const { return static_cast<int>(m_list.filter); }
    void setFilter(ApplicationsLumeno::ListFilter filter);
    const QString& search() const { return m_list.search; }
    void setSearch(const QString& search);
    int sortIndex() const { return static_cast<int>(m_list.sort); }
    bool sortAsc() const { return m_list.sortAsc; }
    void applySort(ApplicationsLumeno::SortKey key);
    Q_INVOKABLE void applySort(int key);

    const std::optional<QString>& selectedID() const { return m_selectedID; }
    void setSelectedID(const std::optional<QString>& id);
    QString selectedIDText() const { return m_selectedID.value_or(QString()); }
    void setSelectedIDText(const QString& id);
    std::optional<ApplicationsLumeno::AppEntry> selectedApp() const;
    bool hasSelectedApp() const { return selectedApp().has_value(); }
    bool showsInspectorColumn() const;
    bool showsStackedInspector() const;

    // In ticking order.
    const ApplicationsLumeno::Ticks& checked() const { return m_checked; }
    void setChecked(ApplicationsLumeno::Ticks checked);

    // The sets and states the inspector and update checks fill.
    void setStartupAppIDs(std::set<QString> ids);
    void setInspectIDs(std::set<QString> ids);
    void setUpdateStates(std::map<QString, AppUpdate::State> states);
    std::optional<int> updatesAvailable() const;

    // The hero and the cards.
    QString heroHeadlineMarkup() const;
    QString heroBody() const;
    int dormantCount() const { return static_cast<int>(dormant().size()); }
    QString dormantButtonText() const;
    QString heroAskPrompt() const;
    QList<ApplicationsLumenoKpiLook> kpis() const;
    Q_INVOKABLE void kpiClicked(int index);
    // The dormant button: the unused filter, by last use, the direction kept.
    Q_INVOKABLE void showDormant();
    // The ask button: the question to the assistant, nothing on the page.
    Q_INVOKABLE void ask();

    bool refreshing() const { return m_refreshing; }
    QString refreshText() const { return ApplicationsLumeno::refreshText(m_refreshing); }
    // Reloads the list; ignored while the spin of an earlier one lasts.
    Q_INVOKABLE void refresh();

    // The list column.
    QList<ApplicationsLumenoPillLook> pills() const;
    int activePill() const;  // -1: the filter has no pill
    Q_INVOKABLE void chooseFilter(int filter);
    QList<ApplicationsLumenoRowLook> rows() const;
    QStringList sortArrows() const;  // by sort key: the arrow's glyph, empty for the other heads
    QString emptyHintSymbol() const;
    QString emptyHintSentence() const;
    QString closingLine() const { return ApplicationsLumeno::closingLine(apps()); }
    QString listFooterText() const;
    QStringList checkedIDs() const;
    QStringList deletingIDs() const;
    bool canSelectAll() const;
    bool allTicked() const;
    Q_INVOKABLE void selectAllClicked();
    Q_INVOKABLE void toggleCheck(const QString& id);
    // A row's click: selects it, or clears the selection when it was the selected one.
    Q_INVOKABLE void rowClicked(const QString& id);

    // The inspector's facts of the selected application, and the whole-list sets.
    const std::optional<std::vector<AppLeftover>>& leftovers() const { return m_leftovers; }
    bool leftoversLoading() const { return m_leftoversLoading; }
    const std::optional<CodeSignatureService::Verdict>& signature() const { return m_signature; }
    bool selectedRunning() const { return m_selectedRunning; }
    const std::vector<StartupItem>& startupAgents() const { return m_startupAgents; }
    const std::optional<QString>& pendingDisable() const { return m_pendingDisable; }
    const std::set<QString>& startupAppIDs() const { return m_list.startupAppIDs; }
    const std::set<QString>& inspectIDs() const { return m_list.inspectIDs; }
    const std::map<QString, AppUpdate::State>& updateStates() const { return m_list.updateStates; }
    // Resets the inspector's facts and, for an application that is not the system's, loads them anew.
    void loadInspector(const std::optional<QString>& id);
    void computeToInspect();
    void computeStartupApps();
    // Checks the applications without a state (all of them when forced), every check at once.
    void checkUpdates(bool force);
    // Checks again, one after the other, those with an available update.
    void recheckPendingUpdates();
    std::optional<ApplicationsLumeno::UpdateButton> updateButton(const QString& id) const;
    // The same for QML; re-read on `listStateChanged` and `inspectorChanged`.
    Q_INVOKABLE ApplicationsLumenoUpdateLook updateLook(const QString& id) const;
    Q_INVOKABLE void updateClicked(const QString& id);
    bool isApplyingUpdate(const QString& id) const { return m_applying.contains(id); }
    // What QML bindings depend on to read the update states and the updates under way again.
    int updateStatesRevision() const { return static_cast<int>(m_list.updateStates.size()); }
    QStringList applyingIDs() const { return QStringList(m_applying.begin(), m_applying.end()); }

    // The single uninstall: the flow shown, if any.
    static constexpr std::chrono::milliseconds kUninstallSettle{500};
    const std::optional<ApplicationsLumeno::UninstallFlow>& uninstallFlow() const { return m_uninstall; }
    ApplicationsLumenoUninstallLook uninstallLook() const;
    // What the selected application's removal takes, from the inspector's leftovers.
    ApplicationsLumenoTotalBlockLook totalBlock() const;
    // Reads whether it runs and its leftovers afresh on a worker, then opens the confirmation; the last scan to
    // end is the one shown.
    Q_INVOKABLE void startUninstall(const QString& id);
    // Removes the flow's application with exactly its leftovers.
    Q_INVOKABLE void performUninstall();
    // "Annuler", "Fermer": no flow; nothing while the removal runs.
    Q_INVOKABLE void closeUninstall();

    // The inspector of the selected application; it follows the list, the detail level and the removals.
    ApplicationsLumenoInspectorLook inspectorLook() const;
    QString distributionName() const;
    QString askPrompt(const ApplicationsLumeno::AppEntry& app) const;
    // The close button and the scrim: no selection.
    Q_INVOKABLE void closeInspector();
    // The ask row: the selected application's question to the assistant, nothing on the page.
    Q_INVOKABLE void askAboutSelected();
    // The two steps of a switch-off: one service at a time awaits its confirmation.
    Q_INVOKABLE void askToCut(const QString& label);
    Q_INVOKABLE void cancelCut();
    // Switches the selected application's service (by its file) on or off on a worker, then reloads that
    // inspector if it is still the one shown, and the startup set.
    Q_INVOKABLE void toggleStartup(const QString& plistPath);
    void toggleStartup(const StartupItem& item);
    // The bulk uninstall. The bar shows while something is ticked and no batch is open; its batch is built from the
    // ticks and the list each time it is read.
    static constexpr std::chrono::milliseconds kBulkOpenMotion{200}, kBulkMotion{160}, kBulkDoneMotion{200};
    bool showsBulkBar() const { return !m_checked.empty() && !m_bulk; }
    ApplicationsLumeno::Batch bulkBatch() const { return ApplicationsLumeno::batch(m_checked, apps()); }
    ApplicationsLumenoBulkBarLook bulkBarLook() const;
    const std::optional<ApplicationsLumeno::BulkFlow>& bulk() const { return m_bulk; }
    // `motion`: the page motion the screens show the change with; 0 for none.
    void setBulk(std::optional<ApplicationsLumeno::BulkFlow> flow, std::chrono::milliseconds motion = kBulkMotion);
    std::chrono::milliseconds bulkMotion() const { return m_bulkMotion; }
    ApplicationsLumenoBulkLook bulkLook() const;
    // "Tout décocher".
    Q_INVOKABLE void uncheckAll();
    // Opens the confirmation of `apps`; nothing for none.
    void startBulk(std::vector<ApplicationsLumeno::AppEntry> apps);
    // The bar's button: the batch it shows.
    Q_INVOKABLE void startBulk();
    // Removes the flow's applications one after the other and returns at once; nothing while a batch runs. The
    // run outlives the page.
    void performBulk(const ApplicationsLumeno::BulkFlow& flow);
    // The confirmation's button: the batch it shows.
    Q_INVOKABLE void performBulk();
    // "Annuler", "Fermer": no batch; nothing while one runs.
    Q_INVOKABLE void closeBulk();

    // The page came into view.
    Q_INVOKABLE void appear();
    // The developer's hook: what the "orvanel.debug.apps…" settings ask, at most one task per showing.
    void applyDebugStage();
    // A symbol's glyph in the symbol face.
    Q_INVOKABLE static QString glyph(const QString& symbol);

signals:
    void hostChanged();
    void expertModeChanged();
    void pageWidthChanged();
    void layoutChanged();
    void listChanged();
    void listStateChanged();
    void selectedIDChanged();
    void checkedChanged();
    void refreshingChanged();
    void columnChanged();
    void deletingChanged();
    void tickStateChanged();
    void inspectorChanged();
    void uninstallChanged();
    void bulkChanged();
    void bulkBarChanged();
    // The handlers' moments, for the inspector and update checks.
    void appeared();
    void countChanged();
    void refreshEnded();
    void becameActive();

private:
    void modelChanged();
    Date now() const;
    const ApplicationsLumenoSources* sources() const;
    // Runs `job` on a worker, then `done` on the main thread while this page lives.
    template <class Result>
    void inBackground(std::function<Result()> job, std::function<void(ApplicationsLumenoContent&, Result)> done);
    void storeUpdate(const QString& id, const AppUpdate::State& state);
    void recheckNext(std::vector<std::pair<QString, QString>> pending);
    void setRefreshing(bool refreshing);

    QPointer<ApplicationsLumenoHost> m_host;
    QList<QMetaObject::Connection> m_connections;
    double m_pageW = 1200;
    ApplicationsLumeno::ListState m_list;
    bool m_filterChosen = false;  // by a pill, a card or the hero: the list no longer follows openingFilter
    std::optional<QString> m_selectedID;
    ApplicationsLumeno::Ticks m_checked;
    bool m_refreshing = false;
    std::optional<std::size_t> m_lastCount;  // none before the first display

    std::optional<std::vector<AppLeftover>> m_leftovers;
    bool m_leftoversLoading = false;
    std::optional<CodeSignatureService::Verdict> m_signature;
    bool m_selectedRunning = false;
    std::vector<StartupItem> m_startupAgents;
    std::optional<QString> m_pendingDisable;
    std::uint64_t m_loadToken = 0;  // the inspector load whose results may be stored
    // Whole-list runs may overlap: a result older than the last one stored is dropped.
    std::uint64_t m_inspectRun = 0, m_inspectStored = 0;
    std::uint64_t m_startupRun = 0, m_startupStored = 0;
    std::set<QString> m_applying;
    std::optional<ApplicationsLumeno::UninstallFlow> m_uninstall;
    void setUninstall(std::optional<ApplicationsLumeno::UninstallFlow> flow);
    mutable std::optional<QString> m_distributionName;  // read once

    friend class ApplicationsLumenoBulkRun;
    std::optional<ApplicationsLumeno::BulkFlow> m_bulk;
    std::chrono::milliseconds m_bulkMotion{0};
    void forgetUpdateState(const QString& id);
    // The run's end: no tick, no selection, the sets and every update state looked at again, then the result.
    void finishBulk(const ApplicationsLumeno::BulkFlow& flow);
};
