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
#include "Dialogs/FileChooser.h"
#include "Design/V5/State/V5ShellState.h"
#include "Security/SecurityDismissals.h"
#include "Security/SecurityLumenoViewModel.h"
#include "Security/Views/V5SecurityOwnerGuard.h"
#include "Security/Views/V5SecurityPresentation.h"
#include "Startup/StartupViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <filesystem>
#include <functional>
#include <optional>

// How the page reaches outside itself for the gestures that only open another place.
struct V5SecurityOpeners {
    // Shows a file in the file manager; absent: nothing.
    std::function<void(const QString& path)> reveal;
    // Opens a page with the application of a desktop entry; absent: nothing, and no button offers it.
    std::function<void(const QUrl& entry, const QUrl& page)> openWithApplication;
    // The XDG applications folders in priority order: where a browser's entry is looked for, and where the picker
    // opens (the first that exists).
    std::vector<std::filesystem::path> applicationFolders;
    FileChooser* chooser = nullptr;  // absent: no application is picked
    std::filesystem::path home;      // where the picker opens when no applications folder exists
};

class V5SecurityContent : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool expertMode READ expertMode NOTIFY changed)
    Q_PROPERTY(QString pageContext READ pageContext NOTIFY changed)
    Q_PROPERTY(bool showingAnalysis READ showingAnalysis NOTIFY changed)
    Q_PROPERTY(bool showingReport READ showingReport NOTIFY changed)
    Q_PROPERTY(bool analysisArmed READ analysisArmed NOTIFY changed)
    // The view state the perspectives share, as texts (empty for none): the register's selection, search and filter
    // tag, the open domain tab, fact tile and decision desk.
    Q_PROPERTY(QString selectedID READ selectedIDText WRITE setSelectedIDText NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(QString filter READ filterTag WRITE setFilterTag NOTIFY changed)
    Q_PROPERTY(QString openedDomain READ openedDomainText WRITE setOpenedDomainText NOTIFY changed)
    Q_PROPERTY(QString openFact READ openFactText WRITE setOpenFactText NOTIFY changed)
    Q_PROPERTY(QString openDecision READ openDecisionText WRITE setOpenDecisionText NOTIFY changed)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY changed)
    Q_PROPERTY(bool hasInspectReport READ hasInspectReport NOTIFY changed)
    // Counts the rebuilds of the presentation: what QML reads through a function binds to it.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // Every modal piece of the page: the scene, a sheet or an alert; the shell leaves Escape to it.
    Q_PROPERTY(bool isSheetOpen READ isSheetOpen NOTIFY changed)
    // The analysis scene: state, kicker, title, detail, hasBadge, badge {status, text}, showsProgress, fraction,
    // progressLabel, progressAccessibilityLabel, steps [{title, description, state, accessibilityLabel}],
    // hasLeading, leading {action, label, role, isEnabled}, buttons [the same], scope.
    Q_PROPERTY(QVariantMap scene READ sceneForView NOTIFY changed)
    // The alert on show: kind ("gesture", "resetNotice", "resetError", or "" for none), title, message,
    // buttons [{action, label, role}].
    Q_PROPERTY(QVariantMap alert READ alertForView NOTIFY changed)
    // The consent sheet of the pending finding: title, subject, consequence, confirmLabel, isDestructive.
    Q_PROPERTY(QVariantMap confirmation READ confirmationForView NOTIFY changed)
    // The complete perspective: filterOptions [{tag, label, count}], header, content ("loading", "list", "noMatch",
    // "blindEmpty", "clean"), empty {icon, title, message}, rows [{id, title, subtitle, status, icon, standing,
    // word, isSelected}], selectedIndex (-1 for none shown), workbench {scanLabel, scanEnabled, reportEnabled,
    // footer}, actionBar {isRunning, stepName, progressLabel, fraction, buttons [{action, label, role, accent,
    // isEnabled, help}], lastScanDetail}.
    Q_PROPERTY(QVariantMap complete READ completeForView NOTIFY changed)
    // The report: eyebrow, headline, caption, pillars [{id, title, measure, standing, word, scope, lines}],
    // unreadableTitle, unreadableLines, statement.
    Q_PROPERTY(QVariantMap report READ reportForView NOTIFY changed)
    // The essential perspective: tabs [{domain, title, measure, caption, standing, status, needsDecision, isOpen,
    // accessibilityLabel}], stage {hasWatch, loadingText, domain, standing, kicker, headline, explain, desks [desk],
    // tiles [{key, label, value, hasDetail, isOpen, accessibilityLabel, accessibilityHint, accessibilityValue}],
    // hasDetail, detail {title, intro, rows [{id, name, note, status, hasAction, buttonTitle, actionKind, help,
    // accessibilityLabel}]}, assumed, assumedText}, signature {eyebrow, headline, caption, badge {status, text},
    // hasScanned, loadingText, count, scopeLines, honesty, honestyLines [{icon, text}]}.
    Q_PROPERTY(QVariantMap essential READ essentialForView NOTIFY changed)
    // The inspector: form ("loading", "empty", "finding"), and for a finding id, name, family, standing, icon,
    // showsThumbnail, thumbnailPath, badge {status, text}, why, facts [{label, value}], hasAction, actionLabel,
    // actionKind, actionRole.
    Q_PROPERTY(QVariantMap inspector READ inspectorForView NOTIFY changed)
    // The inspection on show: kicker, name, path, verdict, badge {status, text}, rows [{label, value}].
    Q_PROPERTY(QVariantMap inspection READ inspectionForView NOTIFY changed)

public:
    using Openers = V5SecurityOpeners;
    struct Setup {
        SecurityLumenoViewModel* model = nullptr;  // required, the store's
        StartupViewModel* startup = nullptr;       // required, the store's
        V5ShellState* shell = nullptr;             // required
        SecurityDismissals* assumed = nullptr;     // required, the window's one
        const Clock* clock = &systemClock();
        // Opens a settings address; true when something opened. Absent: nothing opens.
        std::function<bool(const QString& address)> openAddress;
        // Whether an address opens anything on this desktop; a gesture to one that does not is not offered.
        // Absent: every address does.
        std::function<bool(const QString& address)> canOpenAddress;
        // The port-owner guard; absent: this machine's.
        V5SecurityOwnerGuard::Ask killable;
        Openers openers;
    };

    // A check older than this is run again when the application becomes active.
    static constexpr double kStaleSeconds = 300;
    static QString securityPaneAddress();  // where a missing or unusable address leads
    static QString privacyPaneAddress();   // where a refused reset leads when the model names no list
    // The address a settings gesture opens: its own when it is a usable address, else the security pane.
    static QString settingsTarget(const std::optional<QString>& address);
    // False only for a settings gesture whose address opens nothing on this desktop.
    bool canPerform(const V5SecurityAction& action) const;

    explicit V5SecurityContent(Setup setup, QObject* parent = nullptr);

    // --- the presentation, rebuilt from the models after every change
    const V5SecurityPresentation& presentation() const { return m_presentation; }
    int revision() const { return m_revision; }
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

    // The register's selection: kept as given, even when it names no finding.
    const std::optional<QString>& selectedID() const { return m_selectedID; }
    void setSelectedID(const std::optional<QString>& id);
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    const V5SecurityPresentation::Filter& filter() const { return m_filter; }
    void setFilter(const V5SecurityPresentation::Filter& filter);
    // The finding whose gesture waits for confirmation; its sheet shows while it is set.
    const std::optional<V5SecurityFinding>& pending() const { return m_pending; }
    void setPending(const std::optional<V5SecurityFinding>& finding);
    bool hasPending() const { return m_pending.has_value(); }
    const std::optional<V5SecurityDomain>& openedDomain() const { return m_openedDomain; }
    void setOpenedDomain(const std::optional<V5SecurityDomain>& domain);
    const std::optional<QString>& openFact() const { return m_openFact; }
    void setOpenFact(const std::optional<QString>& key);
    const std::optional<QString>& openDecision() const { return m_openDecision; }
    void setOpenDecision(const std::optional<QString>& id);
    // The application inspection shown in its sheet.
    const std::optional<SecurityLumenoViewModel::AppTrustReport>& inspectReport() const { return m_inspectReport; }
    void setInspectReport(const std::optional<SecurityLumenoViewModel::AppTrustReport>& report);
    bool hasInspectReport() const { return m_inspectReport.has_value(); }
    // Closing the confirmation or the inspection sheet by any means.
    Q_INVOKABLE void closePending() { setPending(std::nullopt); }
    Q_INVOKABLE void closeInspection() { setInspectReport(std::nullopt); }

    // The same, as QML reads and writes them: an empty text is none; a filter tag that names no filter is ignored.
    QString selectedIDText() const { return m_selectedID.value_or(QString()); }
    void setSelectedIDText(const QString& id);
    QString filterTag() const { return m_filter.tag(); }
    void setFilterTag(const QString& tag);
    QString openedDomainText() const { return m_openedDomain ? toString(*m_openedDomain) : QString(); }
    void setOpenedDomainText(const QString& raw);
    QString openFactText() const { return m_openFact.value_or(QString()); }
    void setOpenFactText(const QString& key);
    QString openDecisionText() const { return m_openDecision.value_or(QString()); }
    void setOpenDecisionText(const QString& id);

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

    // --- decisions
    // A finding's gesture: one that only opens another place runs now; settings, a reset, a cut or no gesture at
    // all wait for consent in the confirmation sheet. By id: a finding of the presentation, else nothing.
    void trigger(const V5SecurityFinding& finding);
    Q_INVOKABLE void trigger(const QString& findingID);
    // Carries the gesture out.
    void perform(const V5SecurityFinding& finding);
    // The sheet's confirm button: the sheet closes, then the gesture runs.
    Q_INVOKABLE void confirmPending();
    // A desk's main button: unfolds its facts, or folds them; nothing for a finding without facts.
    Q_INVOKABLE void toggleDecision(const QString& findingID);
    // A desk's accept button: folds it, then keeps its dismissal key among the accepted findings.
    Q_INVOKABLE void accept(const QString& findingID);
    // Opens the browser on its extension list; nothing when the browser cannot be found.
    void openExtensions(const QString& browser, const QString& id);
    // Asks for an application bundle, then shows its inspection; a cancelled choice changes nothing.
    Q_INVOKABLE void pickAndInspect();
    // A desk as QML draws it: id, name, why, standing, icon, hasFacts, facts [{label, value}], hasAction,
    // actionLabel, actionKind, accessibilityLabel, accessibilityHint, valueOpen, valueClosed; empty for an unknown id.
    Q_INVOKABLE QVariantMap desk(const QString& findingID) const;
    static QVariantMap deskMap(const V5SecurityFinding& finding);
    QVariantMap confirmationForView() const;
    QVariantMap inspectionForView() const;

    // --- the complete perspective
    // The register's rows under the filter and the search, as positions in the presentation's findings.
    std::vector<std::size_t> registerRows() const;
    // Up ("up"), Down ("down"), Left or Right over the rows shown; true when the selection was set.
    Q_INVOKABLE bool moveSelection(const QString& direction);
    Q_INVOKABLE void select(const QString& findingID) { setSelectedID(findingID); }
    // The form for an offered width, and the register's and inspector's widths in the full form.
    Q_INVOKABLE static bool isFullForm(double offeredWidth);
    Q_INVOKABLE static QVariantMap split(double offeredWidth);
    // The workbench's scan button: the scene follows the scan it starts.
    Q_INVOKABLE void scanFromWorkbench();
    // A button of the action bar, by its action's name ("detail", "interrupt", "scan", "report", "inspect").
    Q_INVOKABLE void actionBarAction(const QString& action);
    QVariantMap completeForView() const;
    QVariantMap reportForView() const;

    // --- the essential perspective and the inspector
    // The watch on the stage: the opened domain's, else the first needing a decision, else the first.
    const V5SecurityWatch* current() const;
    // A tab: its domain goes on the stage.
    Q_INVOKABLE void openDomain(const QString& domain) { setOpenedDomainText(domain); }
    // A tile: opens its detail, closing any other, or closes it; nothing for a fact without detail.
    Q_INVOKABLE void toggleFact(const QString& key);
    Q_INVOKABLE void closeFact() { setOpenFact(std::nullopt); }
    // A detail row's button: settings, browsers, reveals and pages at once; a reset or a cut asks first, naming the
    // row. By the row's id within the opened detail.
    Q_INVOKABLE void runRow(const QString& rowID);
    void runRow(const V5SecurityDetail::Row& row);
    // "Rétablir": every accepted finding of the domain shows again, stored at once.
    Q_INVOKABLE void restoreDomain(const QString& domain);
    // The inspector's button, for the finding it shows.
    Q_INVOKABLE void triggerSelection();
    // The stage's and the tab bar's columns for an offered width: {stage, tabs}.
    Q_INVOKABLE static QVariantMap essentialColumns(double offeredWidth);
    QVariantMap essentialForView() const;
    QVariantMap inspectorForView() const;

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
    const V5SecurityFinding* findingNamed(const QString& id) const;
    // A detail's rows as shown, without the gestures this desktop cannot open.
    std::vector<V5SecurityDetail::Row> shownRows(const V5SecurityDetail& detail) const;
    QVariantList resetErrorButtons() const;
    template <typename T> void assign(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        emit changed();
    }

    Setup m_setup;
    V5SecurityOwnerGuard m_guard;
    V5SecurityPresentation m_presentation;
    bool m_rebuildPending = false;
    int m_revision = 0;
    std::size_t m_entryCount = 0;

    std::optional<QString> m_selectedID;
    QString m_search;
    V5SecurityPresentation::Filter m_filter = V5SecurityPresentation::Filter::all();
    std::optional<V5SecurityFinding> m_pending;
    std::optional<V5SecurityDomain> m_openedDomain;
    std::optional<QString> m_openFact;
    std::optional<QString> m_openDecision;
    std::optional<SecurityLumenoViewModel::AppTrustReport> m_inspectReport;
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
        std::function<bool(const QString& address)> canOpenAddress;
        V5SecurityOwnerGuard::Ask killable;
        V5SecurityOpeners openers;
    };

    explicit V5SecurityModels(Setup setup, QObject* parent = nullptr);
    const Setup& setup() const { return m_setup; }

    // A page over `shell` with every view field at its initial value, deleted with `owner`.
    Q_INVOKABLE V5SecurityContent* makePage(V5ShellState* shell, QObject* owner);

    SecurityDismissals& assumed() { return m_assumed; }

private:
    Setup m_setup;
    SecurityDismissals m_assumed;
};
