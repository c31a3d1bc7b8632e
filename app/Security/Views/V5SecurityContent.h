#pragma once
// The second-generation security page's one owner of state: what the user has open, chosen or waiting for
// confirmation, the presentation rebuilt from the audit model, the startup model and the accepted findings, and
// the page's tasks: the check started on the first appearance, the startup measure handed to the audit model, a
// new check when the application becomes active again after five minutes or after the page sent the user to the
// system's settings, the purge of accepted findings after each complete check, and the three outcome alerts.
//
// The presentation is rebuilt once per turn of the event loop after any of its sources changed, never on a read.
// Main thread only; time comes from the clock it is given.

#include "Clock.h"
#include "Design/V5/State/V5ShellState.h"
#include "Security/SecurityDismissals.h"
#include "Security/SecurityLumenoViewModel.h"
#include "Security/Views/V5SecurityOwnerGuard.h"
#include "Security/Views/V5SecurityPresentation.h"
#include "Startup/StartupViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class V5SecurityContent : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool expertMode READ expertMode NOTIFY changed)
    Q_PROPERTY(QString pageContext READ pageContext NOTIFY changed)
    Q_PROPERTY(bool showingAnalysis READ showingAnalysis NOTIFY changed)
    Q_PROPERTY(bool showingReport READ showingReport NOTIFY changed)
    Q_PROPERTY(bool analysisArmed READ analysisArmed NOTIFY changed)
    // Every modal piece of the page: the scene, a sheet or an alert; the shell leaves Escape to it.
    Q_PROPERTY(bool isSheetOpen READ isSheetOpen NOTIFY changed)
    // The analysis scene: state, kicker, title, detail, hasBadge, badge {status, text}, showsProgress, fraction,
    // progressLabel, progressAccessibilityLabel, steps [{title, description, state, accessibilityLabel}],
    // hasLeading, leading {action, label, role, isEnabled}, buttons [the same], scope.
    Q_PROPERTY(QVariantMap scene READ sceneForView NOTIFY changed)
    // The alert on show: kind ("gesture", "resetNotice", "resetError", or "" for none), title, message,
    // buttons [{action, label, role}].
    Q_PROPERTY(QVariantMap alert READ alertForView NOTIFY changed)

public:
    struct Setup {
        SecurityLumenoViewModel* model = nullptr;  // required, the store's
        StartupViewModel* startup = nullptr;       // required, the store's
        V5ShellState* shell = nullptr;             // required
        SecurityDismissals* assumed = nullptr;     // required, the window's one
        const Clock* clock = &systemClock();
        // Opens a settings address; true when something opened. Absent: nothing opens.
        std::function<bool(const QString& address)> openAddress;
        // The port-owner guard; absent: this machine's.
        V5SecurityOwnerGuard::Ask killable;
    };

    // A check older than this is run again when the application becomes active.
    static constexpr double kStaleSeconds = 300;
    static QString securityPaneAddress();  // where a missing or unusable address leads
    static QString privacyPaneAddress();   // where a refused reset leads when the model names no list

    explicit V5SecurityContent(Setup setup, QObject* parent = nullptr);

    // --- the presentation, rebuilt from the models after every change
    const V5SecurityPresentation& presentation() const { return m_presentation; }
    // A presentation built now from the models as they are.
    V5SecurityPresentation freshPresentation();

    // --- view state
    bool expertMode() const { return m_setup.shell->expertMode(); }
    QString pageContext() const { return m_presentation.pageContext(); }
    bool showingAnalysis() const { return m_showingAnalysis; }
    bool showingReport() const { return m_showingReport; }
    bool analysisArmed() const { return m_analysisArmed; }
    bool awaitingSettings() const { return m_awaitingSettings; }
    bool isSheetOpen() const;

    // --- the page's tasks
    // The page came on screen: the first check when none ever finished and none runs, the startup model's load,
    // and the startup measure when its entries are known.
    Q_INVOKABLE void appear();
    // The application became active: a check when the page sent the user to the settings, or the last one is old.
    void becameActive();
    // A check unless one runs: forced, or the last is more than five minutes old (never without one unless forced).
    void rescanIfStale(bool force);
    // Opens the address, or the security pane when it is absent or not an address; the next return to the
    // application checks again.
    Q_INVOKABLE void openSettings(const QString& address);
    void openSettings(const std::optional<QString>& address);

    // --- the analysis scene
    // Opens the scene, following a scan when `armed` (the action bar's "Voir le détail"), else waiting.
    Q_INVOKABLE void openAnalysis(bool armed);
    // Escape, the scrim and every closing button: the scan goes on.
    Q_INVOKABLE void closeAnalysis();
    // A button of the scene, by its action's name ("interrupt", "letRun", "restart", "report", "close", "scan").
    Q_INVOKABLE void sceneAction(const QString& action);
    // Asks the running scan to stop; nothing without one.
    Q_INVOKABLE void interruptScan();
    Q_INVOKABLE void openReport();
    Q_INVOKABLE void closeReport();
    QVariantMap sceneForView() const;

    // --- alerts
    enum class AlertKind { none, gesture, resetNotice, resetError };
    AlertKind alertKind() const;
    QVariantMap alertForView() const;
    // An alert's button ("understood", "openSettings", "close"), or "dismissed" for Escape and any other way.
    Q_INVOKABLE void answerAlert(const QString& answer);

signals:
    void changed();

private:
    void scheduleRebuild();
    void rebuild();
    void takeStartupMeasure();
    void startupEntriesChanged();
    void lastScanChanged();
    void setShowingAnalysis(bool value);
    void setAnalysisArmed(bool value);

    Setup m_setup;
    V5SecurityOwnerGuard m_guard;
    V5SecurityPresentation m_presentation;
    bool m_rebuildPending = false;
    std::size_t m_entryCount = 0;

    bool m_showingReport = false;
    bool m_showingAnalysis = false;
    bool m_analysisArmed = false;
    bool m_awaitingSettings = false;
};

// What the window keeps for the whole run for the security page: the store's two models, the accepted findings
// (the window's one instance) and the system's openers. The page view asks it for a page of its own.
class V5SecurityModels : public QObject {
    Q_OBJECT
public:
    struct Setup {
        SecurityLumenoViewModel* model = nullptr;  // required
        StartupViewModel* startup = nullptr;       // required
        Defaults* defaults = nullptr;              // required: where accepted findings are kept
        const Clock* clock = &systemClock();
        std::function<bool(const QString& address)> openAddress;
        V5SecurityOwnerGuard::Ask killable;
    };

    explicit V5SecurityModels(Setup setup, QObject* parent = nullptr);

    // A page over `shell` with every view field at its initial value, deleted with `owner`.
    Q_INVOKABLE V5SecurityContent* makePage(V5ShellState* shell, QObject* owner);

    SecurityDismissals& assumed() { return m_assumed; }

private:
    Setup m_setup;
    SecurityDismissals m_assumed;
};
