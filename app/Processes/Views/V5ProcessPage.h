#pragma once
// The second-generation process page's state for one showing: search text and selection, the page clock (`now`,
// moved every 5 s), the one lighten flow of the page's life, and the presentation rebuilt once per change of what it
// is made of (a whole reading or another change of the model's list, the memory facts of the agent's sample, the
// flow's phase, the clock).
// It keeps the store's process model polling while shown, clears a quit's sentence 6 s after it appears or at
// once on leaving, redraws the undo countdown every second from the quit's start, and with "orvanel.debug.lighten"
// starts a scan 14 s after showing. The process model outlives it; the view that shows it owns it.
// Main thread only; every wait runs on the injected clock.

#include "Processes/ProcessViewModel.h"
#include "V5LightenFooter.h"
#include "V5LightenResults.h"
#include "V5LightenScan.h"
#include "V5ProcessComplete.h"
#include "V5ProcessEssential.h"
#include "V5ProcessFrame.h"
#include "V5ProcessPresentation.h"

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "XPC/AgentConnection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

class UiNotificationCenter;
class V5ShellState;

class V5ProcessPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by V5ProcessPageModels for each showing of the page")
    Q_PROPERTY(V5LightenScan* lighten READ lighten CONSTANT)
    Q_PROPERTY(QString pageContext READ pageContext NOTIFY presentationChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY presentationChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY presentationChanged)
    Q_PROPERTY(QString freshness READ freshness NOTIFY presentationChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(
        QString selectedGroupID READ selectedGroupIDOrEmpty WRITE setSelectedGroupIDText NOTIFY selectedGroupIDChanged)
    Q_PROPERTY(bool isQuitSheetOpen READ isQuitSheetOpen NOTIFY quitChanged)
    Q_PROPERTY(QVariantMap quitSheet READ quitSheetForView NOTIFY quitChanged)
    Q_PROPERTY(QString bannerKind READ bannerKind NOTIFY quitChanged)
    Q_PROPERTY(QString undoMessage READ undoMessage NOTIFY quitChanged)
    Q_PROPERTY(int undoSeconds READ undoSeconds NOTIFY undoSecondsChanged)
    Q_PROPERTY(QString pendingQuitID READ pendingQuitID NOTIFY quitChanged)
    Q_PROPERTY(QString outcome READ outcome NOTIFY quitChanged)
    Q_PROPERTY(bool lightenEnabled READ lightenEnabled NOTIFY lightenChanged)
    Q_PROPERTY(QString lightenCardLabel READ lightenCardLabel NOTIFY lightenChanged)
    Q_PROPERTY(QString lightenButtonLabel READ lightenButtonLabel CONSTANT)
    Q_PROPERTY(QString lightenHelp READ lightenHelp CONSTANT)
    Q_PROPERTY(QString lightenCardTitle READ lightenCardTitle CONSTANT)
    Q_PROPERTY(QString lightenCardSubtitle READ lightenCardSubtitle CONSTANT)
    Q_PROPERTY(bool isLightenSheetOpen READ isLightenSheetOpen NOTIFY lightenChanged)
    // The essential perspective's content for the current presentation and selection.
    Q_PROPERTY(QVariantMap essential READ essentialForView NOTIFY essentialChanged)
    // The complete perspective's register and inspector for the presentation, search and selection.
    Q_PROPERTY(QVariantMap complete READ completeForView NOTIFY completeChanged)
    // The process model's sort ("cpu", "ram", "name") and system switch, written through to it.
    Q_PROPERTY(QString sortMode READ sortModeName WRITE setSortModeName NOTIFY sortModeChanged)
    Q_PROPERTY(bool showSystemProcesses READ showSystemProcesses WRITE setShowSystemProcesses NOTIFY
                   showSystemProcessesChanged)
    // The lighten sheet's results, confirmation, report and footer for the flow's current state.
    Q_PROPERTY(QVariantMap lightenView READ lightenViewForView NOTIFY lightenViewChanged)
    // Any sheet of the page is open: the shell then leaves Escape to it.
    Q_PROPERTY(bool isSheetOpen READ isSheetOpen NOTIFY sheetOpenChanged)

public:
    struct Setup {
        ProcessViewModel* model = nullptr;  // required; the store's, outlives the page
        const Clock* clock = &systemClock();
        const Defaults* defaults = nullptr;     // required; the flow's and the debug key's settings
        AgentConnection* connection = nullptr;  // absent: the memory pressure reads normal
        LightenSources lightenSources;
        UiNotificationCenter* notifications = nullptr;  // absent: the application's
        // Where a program comes from; absent: this system's places. Its package question is put on a worker
        // thread once per path, and a row's origin waits for the answer.
        std::shared_ptr<const V5ProcessEssential::OriginFacts> originFacts;
        // Runs the package question; absent: the shared thread pool.
        std::function<void(std::function<void()>)> background;
    };

    explicit V5ProcessPage(const Setup& setup, QObject* parent = nullptr);
    // Leaving: as disappear().
    ~V5ProcessPage() override;

    ProcessViewModel& model() const { return *m_model; }
    V5LightenScan* lighten() const { return m_lighten.get(); }
    const V5ProcessPresentation& presentation() const { return m_presentation; }
    Date now() const { return m_now; }
    bool isShown() const { return m_isShown; }

    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    const std::optional<QString>& selectedGroupID() const { return m_selectedGroupID; }
    void setSelectedGroupID(std::optional<QString> id);

    // The page came on screen: polling starts (the model ignores a second start); with the debug key, a scan
    // follows 14 s later.
    Q_INVOKABLE void appear();
    // The page left the screen: polling stops (a reading in flight is still applied), the quit's sentence goes at
    // once, and a debug scan still waiting starts now. A pending quit goes on in the model.
    Q_INVOKABLE void disappear();

    // The lighten entries: a scan over the store's model; ignored while the flow scans or closes.
    Q_INVOKABLE void startLighten();
    // Every way the lighten sheet closes.
    Q_INVOKABLE void dismissLighten();

    // The shell whose assistant a question opens; the view sets it.
    void setShell(V5ShellState* shell);

    // --- the essential perspective
    // A map per width: isWide, contentWidth, columnWidth, signatureWidth, sideWidth.
    Q_INVOKABLE QVariantMap essentialLayout(double width) const;
    // The gesture button of program `id`: a quit asks the model about the displayed group with that id (nothing
    // once it left the list); "Inspecter" selects the program.
    Q_INVOKABLE void actOn(const QString& id);
    // A row's head: folds the unfolded row (the selection clears) or unfolds a folded one (it is selected).
    Q_INVOKABLE void toggleRow(const QString& id);
    // A question for the assistant: the shell opens it, then the question is posted, once.
    Q_INVOKABLE void ask(const QString& question);
    // stateTitle, badgeStatus, freshness, detail, isLoading, signature (rank maps), focus (a rank map with
    // costLine and action; empty without ranks), legend ({label, emphasis}), watch ("loading", "nothing",
    // "rows"), signals ({title, detail, status}), scope, shortlist (rank maps with action, isUnfolded, hint, and
    // for the unfolded row explanation, origin and question).
    QVariantMap essentialForView() const;

    // --- the lighten sheet's content
    // sections ({heading, buttonLabel, items ({id, name, reason, memory, isSelected, accessibilityLabel})}),
    // hasCandidates, tally, empty, networkMeasured, confirmation ({summary, consequence, items}), report
    // ({headline, isSuccess, cards}) when there is one, footer ({label, role, accent, isEnabled, act}).
    QVariantMap lightenViewForView() const;
    Q_INVOKABLE void toggleFamily(int index);
    Q_INVOKABLE void deselectAll();
    // "Relancer la recherche".
    Q_INVOKABLE void rescan();
    // A footer button's act ("close", "askConfirmation", "back", "closeNow").
    Q_INVOKABLE void lightenAct(const QString& act);
    // Return (true) or Escape in the sheet: the footer's default or cancel button, only while it is enabled.
    Q_INVOKABLE void lightenKey(bool isReturn);

    // --- the complete perspective
    // isWide, registerWidth, registerHeight, inspectorWidth, inspectorHeight, panelHeight.
    Q_INVOKABLE QVariantMap completeLayout(double width, double height) const;
    // A register row: selects it (again: it stays selected).
    Q_INVOKABLE void select(const QString& id) { setSelectedGroupIDText(id); }
    // The inspector's "Fermer": asks the model about the inspected group; nothing when none is inspected.
    Q_INVOKABLE void quitInspected();
    // count, rows ({id, title, subtitle, status (-1 none), isSelected, trailing}), empty ({title, message} when
    // no row passes), freshness, inspector ("detail" or "summary") with detail or summary maps.
    QVariantMap completeForView() const;
    QString sortModeName() const;
    void setSortModeName(const QString& mode);
    bool showSystemProcesses() const { return m_model->showSystemProcesses(); }
    void setShowSystemProcesses(bool show) { m_model->setShowSystemProcesses(show); }

    // The quit's sheet and banner, through the model.
    Q_INVOKABLE void confirmQuit();
    Q_INVOKABLE void cancelQuit();
    Q_INVOKABLE void cancelPendingQuit();

    QString pageContext() const { return m_presentation.pageContextOrEmpty(); }
    QString headline() const { return m_presentation.headline(); }
    QString detail() const { return m_presentation.detail(); }
    QString freshness() const { return m_presentation.freshness(); }
    QString selectedGroupIDOrEmpty() const { return m_selectedGroupID.value_or(QString()); }
    void setSelectedGroupIDText(const QString& id);  // empty clears
    bool isQuitSheetOpen() const { return m_model->showQuitConfirmation(); }
    V5ConfirmationSheet quitSheet() const;
    QVariantMap quitSheetForView() const;
    V5ProcessFrame::Banner banner() const;
    QString bannerKind() const;  // "none", "undo", "outcome"
    QString undoMessage() const;
    int undoSeconds() const;
    QString pendingQuitID() const;
    QString outcome() const { return m_model->quitOutcome().value_or(QString()); }
    bool lightenEnabled() const { return V5ProcessFrame::lightenEnabled(m_lighten->phase()); }
    QString lightenCardLabel() const { return V5ProcessFrame::lightenCardLabel(m_lighten->phase()); }
    QString lightenButtonLabel() const { return V5ProcessFrame::lightenButtonLabel(); }
    QString lightenHelp() const { return V5ProcessFrame::lightenHelp(); }
    QString lightenCardTitle() const { return V5ProcessFrame::lightenCardTitle(); }
    QString lightenCardSubtitle() const { return V5ProcessFrame::lightenCardSubtitle(); }
    bool isLightenSheetOpen() const { return V5ProcessFrame::showsLightenSheet(m_lighten->phase()); }
    bool isSheetOpen() const { return isQuitSheetOpen() || isLightenSheetOpen(); }

signals:
    void presentationChanged();
    void searchChanged();
    void selectedGroupIDChanged();
    void quitChanged();
    void undoSecondsChanged();
    void lightenChanged();
    void sheetOpenChanged();
    void essentialChanged();
    void completeChanged();
    void lightenViewChanged();
    void sortModeChanged();
    void showSystemProcessesChanged();

private:
    // What the page reads of the agent's sample.
    struct MemoryFacts {
        std::optional<MemoryMetrics::MemoryPressure> pressure;
        std::uint64_t physicalBytes = 0;
        friend bool operator==(const MemoryFacts&, const MemoryFacts&) = default;
    };
    MemoryFacts memoryFacts() const;
    // `listChanged`: the model's list was signalled, so the rows' origins are read again even when nothing else
    // changed.
    // Whether the presentation shown changed (and presentationChanged was emitted).
    bool rebuild(bool listChanged = false);
    // The selected program's identity rows at the page clock: the inspector's texts the clock moves.
    std::vector<V5ProcessComplete::IdentityRow> clockedIdentity() const;
    void tickClock(std::uint64_t generation);
    void outcomeChanged();
    void armOutcomeWait();
    void pendingChanged();
    void scheduleUndoTick(std::uint64_t generation);
    void runDebugScan();
    void noteSheetOpen();
    // The facts the views read: the package question answered from the answers so far, asking the rest.
    V5ProcessEssential::OriginFacts originFacts() const;
    std::optional<bool> packagedAnswer(const std::string& path) const;

    ProcessViewModel* m_model;
    const Clock& m_clock;
    const Defaults& m_defaults;
    QPointer<AgentConnection> m_connection;
    UiNotificationCenter* m_notifications;
    mutable std::shared_ptr<const V5ProcessEssential::OriginFacts> m_originFacts;
    std::function<void(std::function<void()>)> m_background;
    mutable std::unordered_map<std::string, bool> m_packaged;  // the answers so far, by path
    mutable std::unordered_set<std::string> m_packagedAsked;   // questions under way
    QPointer<V5ShellState> m_shell;
    std::unique_ptr<V5LightenScan> m_lighten;

    QString m_search;
    std::optional<QString> m_selectedGroupID;
    Date m_now;
    V5ProcessPresentation m_presentation;
    MemoryFacts m_memoryFacts;  // the ones the presentation was built from

    bool m_isShown = false;
    bool m_debugScanWaiting = false;
    bool m_wasSheetOpen = false;
    std::uint64_t m_clockGeneration = 0;    // a new one at each showing: older ticks stop
    std::uint64_t m_outcomeGeneration = 0;  // a new one at each sentence: an older wait clears nothing
    std::uint64_t m_undoGeneration = 0;     // a new one at each pending quit
    std::uint64_t m_debugGeneration = 0;
};

// What the window keeps for the whole run for the process page: the store's one process model and what each page
// made over it needs. The page view asks it for a page of its own when it is created.
class V5ProcessPageModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application entry over the store's process model")

public:
    explicit V5ProcessPageModels(V5ProcessPage::Setup setup, QObject* parent = nullptr);

    // A page with every interface field at its initial value, deleted with `owner` (the view that shows it).
    Q_INVOKABLE V5ProcessPage* makePage(QObject* owner, V5ShellState* shell = nullptr) const;
    ProcessViewModel& model() const { return *m_setup.model; }
    const V5ProcessPage::Setup& setup() const { return m_setup; }

private:
    V5ProcessPage::Setup m_setup;
};
