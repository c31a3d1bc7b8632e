/*
 * Stands between the Security page's view and the models behind it: it gathers the audit model,
 * the startup list, the accepted findings and the clock into m_presentation, then hands the view
 * maps built from it. Model signals do not touch that copy directly; they queue one rebuild, which
 * replaces it and emits changed. User gestures come back as ids or action names, are looked up in
 * the current presentation, and go either straight to perform or through m_pending and
 * confirmPending. Pointers into m_presentation hold only until the next rebuild. V5SecurityModels
 * at the end builds pages that share one set of accepted findings.
 */
#include "Security/Views/V5SecurityContent.h"

#include "Security/Views/V5SecurityComplete.h"
#include "Security/Views/V5SecurityDecisions.h"
#include "Security/Views/V5SecurityEssential.h"
#include "Security/Views/V5SecurityScene.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMetaObject>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The answer text comes back through answerAlert, which compares it with "openSettings"; any other
// answer just clears the alert.
QVariantMap alertButton(const QString& answer, const QString& label, const QString& role)
{
    return QVariantMap{{u"action"_s, answer}, {u"label"_s, label}, {u"role"_s, role}};
}

// The action travels as V5SecurityScene's own text for it, the same text sceneAction compares
// against when the button is pressed.
QVariantMap buttonMap(const V5SecurityScene::Button& button)
{
    return {{u"action"_s, V5SecurityScene::toString(button.action)},
            {u"label"_s, button.label},
            {u"role"_s, button.role},
            {u"isEnabled"_s, button.isEnabled}};
}

}  // namespace

// The address settingsTarget falls back to when it is given none, or one that does not parse as an
// address with a scheme.
QString V5SecurityContent::securityPaneAddress()
{
    return u"x-apple.systempreferences:com.apple.preference.security"_s;
}

// Used for a refused reset that names no settings address of its own.
QString V5SecurityContent::privacyPaneAddress()
{
    return u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension"_s;
}

V5SecurityContent::V5SecurityContent(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_guard(m_setup.killable)
{
    // The guard above is built from m_setup.killable, not from the moved parameter, so m_setup has
    // to be declared before m_guard in the class. The model, startup list, dismissals and clock
    // are dereferenced during construction without a test: they must be set, and must outlive the
    // page.
    SecurityLumenoViewModel* model = m_setup.model;
    // Every published value of the audit model feeds the presentation.
    for (auto signal :
         {&SecurityLumenoViewModel::checksChanged,         &SecurityLumenoViewModel::privacyChanged,
          &SecurityLumenoViewModel::integrityChanged,      &SecurityLumenoViewModel::vectorsChanged,
          &SecurityLumenoViewModel::quarantinedChanged,    &SecurityLumenoViewModel::quarantinedTotalChanged,
          &SecurityLumenoViewModel::portsReportChanged,    &SecurityLumenoViewModel::threatsChanged,
          &SecurityLumenoViewModel::changesChanged,        &SecurityLumenoViewModel::clientNamesChanged,
          &SecurityLumenoViewModel::clientLastUsedChanged, &SecurityLumenoViewModel::isLoadingChanged,
          &SecurityLumenoViewModel::lastScanChanged,       &SecurityLumenoViewModel::stepChanged,
          &SecurityLumenoViewModel::doneStepsChanged,      &SecurityLumenoViewModel::scanDurationChanged,
          &SecurityLumenoViewModel::wasInterruptedChanged, &SecurityLumenoViewModel::gestureChanged,
          &SecurityLumenoViewModel::resetErrorChanged,     &SecurityLumenoViewModel::resetNoticeChanged})
        connect(model, signal, this, &V5SecurityContent::scheduleRebuild);
    // lastScanChanged has two listeners: the loop above queues a rebuild, and this slot prunes the
    // accepted findings. The slot can run before that rebuild, so it must not rely on
    // m_presentation.
    connect(model, &SecurityLumenoViewModel::lastScanChanged, this, &V5SecurityContent::lastScanChanged);
    // The two listeners do different work: this one passes the startup measure to the audit model
    // when the number of entries changes, the next redraws after any change.
    connect(m_setup.startup, &StartupViewModel::entriesChanged, this, &V5SecurityContent::startupEntriesChanged);
    connect(m_setup.startup, &StartupViewModel::entriesChanged, this, &V5SecurityContent::scheduleRebuild);
    connect(m_setup.assumed, &SecurityDismissals::idsChanged, this, &V5SecurityContent::scheduleRebuild);
    // Expert mode is not an input of the presentation, so the view is told to read again without a
    // rebuild.
    connect(m_setup.shell, &V5ShellState::expertModeChanged, this, &V5SecurityContent::changed);
    // Under an application object without a GUI the cast gives null and no activation is followed.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) becameActive();
        });
    // Taken as the starting point, so startupEntriesChanged reacts only to a later change of
    // count; entries that are already there are measured by appear.
    m_entryCount = m_setup.startup->entries().size();
    // Runs at once rather than queued, so the page has a presentation before anyone reads it.
    rebuild();
}

// ---- the presentation ---------------------------------------------------------------------------------------------

V5SecurityPresentation V5SecurityContent::freshPresentation()
{
    // Builds from the models as they are now and leaves m_presentation alone, which lets
    // lastScanChanged ask for current findings while a rebuild is still queued.
    const SecurityLumenoViewModel& model = *m_setup.model;
    // Some inputs are derived from the same value and so cannot disagree: hasScanned from lastScan
    // having a value, and both isScanning and scan.isRunning from isLoading. Only the armed flag
    // comes from the page itself.
    V5SecurityPresentation::Inputs in{
        .checks = model.checks(),
        .integrity = model.integrity(),
        .vectors = model.vectors(),
        .quarantined = model.quarantined(),
        .threats = model.threats(),
        .privacy = model.privacy(),
        .ports = model.portsReport(),
        .quarantinedTotal = model.quarantinedTotal(),
        .changes = model.changes(),
        .clientNames = model.clientNames(),
        .clientLastUsed = model.clientLastUsed(),
        .hasScanned = model.lastScan().has_value(),
        .isScanning = model.isLoading(),
        .lastScan = model.lastScan(),
        .scan = V5SecurityScan{.isRunning = model.isLoading(),
                               .current = model.step(),
                               .done = model.doneSteps(),
                               .duration = model.scanDuration(),
                               .interrupted = model.wasInterrupted(),
                               .armed = m_analysisArmed},
        .now = m_setup.clock->wallNow(),
    };
    // Held in a local so that both iterators of the set below come from one list.
    const QStringList ids = m_setup.assumed->ids();
    in.dismissed = QSet<QString>(ids.begin(), ids.end());
    // Reads the ports already copied into the inputs, so it must follow their initialisation and
    // come before build.
    in.killable = m_guard.forReport(in.ports);
    V5SecurityPresentation presentation = V5SecurityPresentation::build(in);
    // A button that would open nothing is not shown.
    const auto prune = [this](std::optional<V5SecurityAction>& action) {
        // Only the button goes; the finding or row stays listed without an action.
        if (action && !canPerform(*action)) action.reset();
    };
    // The findings and the watches' exceptions are separate objects, so each must be pruned;
    // otherwise the essential page could still offer a button that the register has dropped.
    for (V5SecurityFinding& finding : presentation.findings) prune(finding.action);
    for (V5SecurityWatch& watch : presentation.watches) {
        for (V5SecurityFinding& finding : watch.exceptions) prune(finding.action);
        // Only a detail whose rows are already built can be pruned here. For any other source
        // get_if gives null, and shownRows does the same pruning when its rows are asked for.
        for (V5SecurityFact& fact : watch.facts)
            if (fact.detail)
                if (auto* ready = std::get_if<V5SecurityDetail::Ready>(&fact.detail->source))
                    for (V5SecurityDetail::Row& row : ready->rows) prune(row.action);
    }
    return presentation;
}

std::vector<V5SecurityDetail::Row> V5SecurityContent::shownRows(const V5SecurityDetail& detail) const
{
    // Used both to draw the opened detail and to find the row that was pressed, so a button that
    // was not drawn cannot be run by its id. The rows are the caller's own copies; clearing an
    // action here leaves the presentation as it was.
    std::vector<V5SecurityDetail::Row> rows = V5SecurityEssential::detailRows(detail, m_setup.killable);
    for (V5SecurityDetail::Row& row : rows)
        if (row.action && !canPerform(*row.action)) row.action.reset();
    return rows;
}

void V5SecurityContent::scheduleRebuild()
{
    // A scan can change many published values in a row. The first one queues a rebuild and the
    // rest return here, so five signals in one turn of the event loop cost one rebuild.
    if (m_rebuildPending) return;
    m_rebuildPending = true;
    // Queued, so the rebuild waits until the emitting code has returned; it then reads the values
    // the model has settled on, and does not replace m_presentation under a caller that still
    // holds a pointer into it.
    QMetaObject::invokeMethod(this, &V5SecurityContent::rebuild, Qt::QueuedConnection);
}

void V5SecurityContent::rebuild()
{
    // Cleared before the work, so a change that arrives while rebuilding or while changed is being
    // handled queues another rebuild instead of being lost.
    m_rebuildPending = false;
    // Replaces the whole presentation: every pointer from findingNamed, current or
    // V5SecurityComplete::selection and every index from registerRows ends here.
    m_presentation = freshPresentation();
    ++m_revision;
    emit changed();
}

// ---- the page's tasks ---------------------------------------------------------------------------------------------

void V5SecurityContent::appear()
{
    // May be called each time the page comes on screen: a model that is loaded or loading is not
    // scanned again.
    SecurityLumenoViewModel& model = *m_setup.model;
    if (!model.loaded() && !model.isLoading()) model.scan();
    m_setup.startup->loadIfNeeded();
    // Entries loaded before this page existed raise no further signal, so their measure is passed
    // here. An empty list is skipped; if it fills later, startupEntriesChanged takes over.
    if (!m_setup.startup->entries().empty()) takeStartupMeasure();
}

void V5SecurityContent::takeStartupMeasure()
{
    // The entries and the orphan count are read together, so the model receives both from the same
    // state of the list.
    m_setup.model->absorbStartup(m_setup.startup->entries(), m_setup.startup->orphanCount());
}

void V5SecurityContent::startupEntriesChanged()
{
    const std::size_t count = m_setup.startup->entries().size();
    // Going from 8 entries to 9 passes a new measure; a change that leaves 8 in place only reaches
    // the page through the queued rebuild.
    if (count == m_entryCount) return;
    m_entryCount = count;
    takeStartupMeasure();
}

void V5SecurityContent::becameActive()
{
    // The flag is consumed before the check, so a trip to the settings forces at most one scan;
    // later returns to the window follow the ordinary age rule.
    const bool force = m_awaitingSettings;
    m_awaitingSettings = false;
    rescanIfStale(force);
}

void V5SecurityContent::rescanIfStale(bool force)
{
    SecurityLumenoViewModel& model = *m_setup.model;
    // A running scan is left to finish, even when forced.
    if (model.isLoading()) return;
    // Without a completed scan there is no age to measure. Coming back to the window does not
    // start the first scan, which is left to appear, unless the user was sent to the settings.
    if (!model.lastScan()) {
        if (force) model.scan();
        return;
    }
    // Wall time in seconds. The limit itself still counts as recent because the test is strict,
    // and a clock set back gives a negative age, which does not trigger a scan unless forced.
    const double age = m_setup.clock->wallNow().secondsSinceReference() - model.lastScan()->secondsSinceReference();
    if (force || age > kStaleSeconds) model.scan();
}

void V5SecurityContent::lastScanChanged()
{
    // A scan time that was cleared says nothing about which findings are gone, so the accepted
    // keys stay.
    if (!m_setup.model->lastScan()) return;
    // An interrupted check did not read every source: what it did not see is not forgotten.
    if (m_setup.model->wasInterrupted()) return;
    // Built anew because m_presentation still describes the state before this scan until the
    // queued rebuild runs; purging against it would judge the accepted keys by old findings.
    m_setup.assumed->purge(freshPresentation().dismissKeys());
}

void V5SecurityContent::openSettings(const QString& address)
{
    // The view passes an empty string for no address. Both branches are optionals on purpose: a
    // bare QString would choose this overload again and recurse without end.
    openSettings(address.isEmpty() ? std::nullopt : std::optional<QString>(address));
}

QString V5SecurityContent::settingsTarget(const std::optional<QString>& address)
{
    if (address) {
        // Strict parsing alone is not enough, since plain text such as "privacy" is a valid
        // relative URL. Without a scheme there is nothing to open it with, so it falls back to the
        // security pane.
        const QUrl url(*address, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) return *address;
    }
    return securityPaneAddress();
}

bool V5SecurityContent::canPerform(const V5SecurityAction& action) const
{
    // A browser's extensions need both an opener and the browser's entry in one of the application
    // folders; openExtensions tests the same two before acting.
    if (const auto* browser = action.as<V5SecurityAction::OpenExtensions>())
        return m_setup.openers.openWithApplication &&
               V5SecurityDecisions::browserEntry(browser->browser, m_setup.openers.applicationFolders);
    const auto* settings = action.as<V5SecurityAction::OpenSettings>();
    // The remaining kinds of action are always accepted. An address is refused only when
    // canOpenAddress is set and says no; without that callback it counts as openable. The test
    // runs on the resolved target, so an absent address is judged by the fallback pane.
    return !settings || !m_setup.canOpenAddress || m_setup.canOpenAddress(settingsTarget(settings->url));
}

void V5SecurityContent::openSettings(const std::optional<QString>& address)
{
    const QString target = settingsTarget(address);
    // Returns before the flag is set: when no settings open, the next activation must not force a
    // scan.
    if (m_setup.canOpenAddress && !m_setup.canOpenAddress(target)) return;
    // Set before the address is opened, so that an activation change during the call already finds
    // it. The scan it leads to picks up what the user changed in the settings.
    m_awaitingSettings = true;
    if (m_setup.openAddress) m_setup.openAddress(target);
}

// ---- view state ---------------------------------------------------------------------------------------------------

void V5SecurityContent::setSelectedID(const std::optional<QString>& id) { assign(m_selectedID, id); }
void V5SecurityContent::setSearch(const QString& search) { assign(m_search, search); }
void V5SecurityContent::setFilter(const V5SecurityPresentation::Filter& filter) { assign(m_filter, filter); }
// A set value is what opens the confirmation. It holds a copy of the finding, so it survives
// rebuilds while the user decides.
void V5SecurityContent::setPending(const std::optional<V5SecurityFinding>& finding) { assign(m_pending, finding); }
void V5SecurityContent::setOpenedDomain(const std::optional<V5SecurityDomain>& domain)
{
    assign(m_openedDomain, domain);
}
void V5SecurityContent::setOpenFact(const std::optional<QString>& key) { assign(m_openFact, key); }
void V5SecurityContent::setOpenDecision(const std::optional<QString>& id) { assign(m_openDecision, id); }
void V5SecurityContent::setInspectReport(const std::optional<SecurityLumenoViewModel::AppTrustReport>& report)
{
    assign(m_inspectReport, report);
}

namespace {
// Text properties of the view have no absent value, so an empty string stands for none.
std::optional<QString> noneWhenEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
}  // namespace

void V5SecurityContent::setSelectedIDText(const QString& id) { setSelectedID(noneWhenEmpty(id)); }
void V5SecurityContent::setOpenFactText(const QString& key) { setOpenFact(noneWhenEmpty(key)); }
void V5SecurityContent::setOpenDecisionText(const QString& id) { setOpenDecision(noneWhenEmpty(id)); }

void V5SecurityContent::setFilterTag(const QString& tag)
{
    // An unknown tag leaves the current filter in place, unlike an unknown domain below, which
    // clears the opened one.
    if (const auto filter = V5SecurityPresentation::Filter::fromTag(tag)) setFilter(*filter);
}

void V5SecurityContent::setOpenedDomainText(const QString& raw)
{
    // Empty text and a name that is no domain both end as no opened domain; current then decides
    // which watch is shown.
    setOpenedDomain(raw.isEmpty() ? std::nullopt : v5SecurityDomainFromString(raw));
}

// ---- the analysis scene -------------------------------------------------------------------------------------------

bool V5SecurityContent::isSheetOpen() const
{
    // Alerts count too, although they come from the audit model rather than from a flag of the
    // page.
    return m_showingAnalysis || m_showingReport || m_pending || m_inspectReport || alertKind() != AlertKind::none;
}

void V5SecurityContent::setShowingAnalysis(bool value)
{
    if (m_showingAnalysis == value) return;
    m_showingAnalysis = value;
    emit changed();
}

void V5SecurityContent::setAnalysisArmed(bool value)
{
    // The flag is an input of the presentation, so it asks for a rebuild, which emits changed,
    // instead of emitting here.
    if (m_analysisArmed == value) return;
    m_analysisArmed = value;
    scheduleRebuild();
}

void V5SecurityContent::openAnalysis(bool armed)
{
    // Arming comes first: showing the scene emits changed at once, and a view that reads
    // sceneForView in response must already see the right flag.
    setAnalysisArmed(armed);
    setShowingAnalysis(true);
}

// Only hides the scene; a running scan goes on and the armed flag keeps its value.
void V5SecurityContent::closeAnalysis() { setShowingAnalysis(false); }

void V5SecurityContent::interruptScan() { m_setup.model->interruptScan(); }

void V5SecurityContent::openReport()
{
    // Does not test whether a scan has completed; sceneAction and actionBarAction do that before
    // calling.
    if (m_showingReport) return;
    m_showingReport = true;
    emit changed();
}

void V5SecurityContent::closeReport()
{
    if (!m_showingReport) return;
    m_showingReport = false;
    emit changed();
}

void V5SecurityContent::sceneAction(const QString& action)
{
    using V5SecurityScene::Action;
    // An action text that matches none of the branches is ignored.
    if (action == V5SecurityScene::toString(Action::interrupt)) {
        interruptScan();
    } else if (action == V5SecurityScene::toString(Action::letRun) ||
               action == V5SecurityScene::toString(Action::close)) {
        closeAnalysis();
    } else if (action == V5SecurityScene::toString(Action::restart) ||
               action == V5SecurityScene::toString(Action::scan)) {
        // Armed before the scan starts, so the scene and the rebuilds the scan causes see the flag
        // together with the running state.
        setAnalysisArmed(true);
        m_setup.model->scan();
    } else if (action == V5SecurityScene::toString(Action::report)) {
        if (!m_presentation.hasScanned) return;  // the button is disabled until a scan has completed
        // The scene is closed before the report opens, so this path does not leave both sheets
        // flagged as open.
        closeAnalysis();
        openReport();
    }
}

QVariantMap V5SecurityContent::sceneForView() const
{
    // The armed flag is read as it is now, even when the rebuild it asked for is still pending.
    V5SecurityScan scan = m_presentation.scan;
    // Changes only the local copy of the scan; the state, steps and buttons below are all derived
    // from this copy, so they agree on the flag.
    scan.armed = m_analysisArmed;
    QVariantList steps;
    for (const V5SecurityScene::StepRow& row : V5SecurityScene::steps(scan))
        steps.append(QVariantMap{{u"title"_s, row.title},
                                 {u"description"_s, row.description},
                                 {u"state"_s, toString(row.state)},
                                 {u"accessibilityLabel"_s, row.accessibilityLabel}});
    QVariantList buttons;
    for (const V5SecurityScene::Button& button : V5SecurityScene::buttons(scan, m_presentation.hasScanned))
        buttons.append(buttonMap(button));
    // The badge and the leading button are optional. The map still carries their keys with neutral
    // contents, and hasBadge and hasLeading say whether to draw them.
    const std::optional<V5SecurityScene::Badge> badge = V5SecurityScene::badge(scan);
    const std::optional<V5SecurityScene::Button> leading = V5SecurityScene::leadingButton(scan);
    return {{u"state"_s, V5SecurityScene::toString(V5SecurityScene::state(scan))},
            {u"kicker"_s, V5SecurityScene::kicker()},
            {u"title"_s, V5SecurityScene::title(scan)},
            {u"detail"_s, scan.detail()},
            {u"hasBadge"_s, badge.has_value()},
            {u"badge"_s, badge ? QVariantMap{{u"status"_s, int(badge->status)}, {u"text"_s, badge->text}}
                               : QVariantMap{{u"status"_s, int(V5Status::ok)}, {u"text"_s, QString()}}},
            {u"showsProgress"_s, V5SecurityScene::showsProgress(scan)},
            {u"fraction"_s, V5SecurityScene::fraction(scan)},
            {u"progressLabel"_s, scan.progressLabel()},
            {u"progressAccessibilityLabel"_s, V5SecurityScene::progressAccessibilityLabel()},
            {u"steps"_s, steps},
            {u"hasLeading"_s, leading.has_value()},
            {u"leading"_s, leading ? buttonMap(*leading) : QVariantMap{}},
            {u"buttons"_s, buttons},
            {u"scope"_s, V5SecurityScene::scope()}};
}

// ---- decisions ----------------------------------------------------------------------------------------------------

const V5SecurityFinding* V5SecurityContent::findingNamed(const QString& id) const
{
    // Gives null for an id that a rebuild has removed since the view drew it, so callers treat an
    // outdated press as nothing to do. The pointer must not be kept beyond the next rebuild.
    for (const V5SecurityFinding& finding : m_presentation.findings)
        if (finding.id == id) return &finding;
    return nullptr;
}

void V5SecurityContent::trigger(const V5SecurityFinding& finding)
{
    // Only an action that needs no confirmation runs at once. A finding without any action also
    // goes to the sheet, and confirming it then does nothing because perform returns early.
    if (finding.action && !V5SecurityDecisions::needsConfirmation(*finding.action))
        perform(finding);
    else
        setPending(finding);
}

void V5SecurityContent::trigger(const QString& findingID)
{
    // Passes a copy, so the finding stays whole while the action runs, whatever that does to
    // m_presentation.
    if (const V5SecurityFinding* finding = findingNamed(findingID)) trigger(V5SecurityFinding(*finding));
}

void V5SecurityContent::perform(const V5SecurityFinding& finding)
{
    // Callers must pass a finding that outlives the call, not m_pending's own content or a
    // temporary view of the presentation: action and the pointers taken from it below all lead
    // into it.
    if (!finding.action) return;
    const V5SecurityAction& action = *finding.action;
    using Kind = V5SecurityAction::Kind;
    // Each as<> matches the kind just tested, which is why its result is read without a null test.
    switch (action.kind()) {
    case Kind::openSettings: openSettings(action.as<V5SecurityAction::OpenSettings>()->url); break;
    case Kind::openExtensions: {
        const auto* open = action.as<V5SecurityAction::OpenExtensions>();
        openExtensions(open->browser, open->id);
        break;
    }
    case Kind::reveal:
        // The opener is an optional callback; without one the gesture has no effect.
        if (m_setup.openers.reveal) m_setup.openers.reveal(action.as<V5SecurityAction::Reveal>()->path);
        break;
    case Kind::revealInStartup:
        // The startup page reads the request when it comes on screen.
        m_setup.shell->setFocusRequest(action.as<V5SecurityAction::RevealInStartup>()->id);
        m_setup.shell->goTo(V5Destination::startup);
        break;
    case Kind::resetAccess: {
        const auto* reset = action.as<V5SecurityAction::ResetAccess>();
        m_setup.model->resetAccess(reset->client, reset->service);
        break;
    }
    case Kind::cutProcess: {
        const auto* cut = action.as<V5SecurityAction::CutProcess>();
        m_setup.model->cutProcesses(cut->pids, cut->name);
        break;
    }
    // Goes to the storage page without naming an item; the action carries nothing that is used
    // here.
    case Kind::sortInStorage: m_setup.shell->goTo(V5Destination::storage); break;
    }
}

void V5SecurityContent::confirmPending()
{
    if (!m_pending) return;
    // Copied out first, because clearing m_pending destroys the finding it holds.
    const V5SecurityFinding finding = *m_pending;
    // The sheet closes before the action runs, so an alert raised by the action does not meet a
    // confirmation that is still open, and a second confirm finds nothing pending.
    setPending(std::nullopt);
    perform(finding);
}

void V5SecurityContent::toggleDecision(const QString& findingID)
{
    // The decisions' own rule says whether this press opens the finding, closes it or changes
    // nothing; an unknown id leaves the open one alone.
    if (const V5SecurityFinding* finding = findingNamed(findingID))
        setOpenDecision(V5SecurityDecisions::toggledDecision(*finding, m_openDecision));
}

void V5SecurityContent::accept(const QString& findingID)
{
    const V5SecurityFinding* finding = findingNamed(findingID);
    if (!finding) return;
    // The key is taken before setOpenDecision, which may run the view's handlers; the finding is
    // not read after that. What is stored is the dismiss key, not the id the view sent.
    const QString key = finding->dismissKey();
    if (m_openDecision == findingID) setOpenDecision(std::nullopt);
    // The finding is not removed here: the change of the stored ids queues the rebuild that sorts
    // it out.
    m_setup.assumed->dismiss(key);
}

void V5SecurityContent::openExtensions(const QString& browser, const QString& /*id*/)
{
    // The browser opens on its whole list: no browser takes an extension's identifier in that address.
    const Openers& openers = m_setup.openers;
    const std::optional<QUrl> application = V5SecurityDecisions::browserEntry(browser, openers.applicationFolders);
    const QUrl page(V5SecurityDecisions::extensionsPage(browser), QUrl::StrictMode);
    // All three are needed: the browser's entry, a page address that parses, and the opener. If
    // one is missing nothing is opened.
    if (!application || !page.isValid() || !openers.openWithApplication) return;
    openers.openWithApplication(*application, page);
}

void V5SecurityContent::pickAndInspect()
{
    FileChooser* chooser = m_setup.openers.chooser;
    if (!chooser) return;
    // The dialog starts in the first application folder that exists, in list order, and in the
    // home folder when none does.
    std::filesystem::path start = m_setup.openers.home;
    for (const std::filesystem::path& folder : m_setup.openers.applicationFolders) {
        // The overload with an error code does not throw, so a folder that cannot be examined is
        // simply passed over.
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) {
            start = folder;
            break;
        }
    }
    // The answer may come after the page has been deleted. The callback holds this pointer, which
    // then reads null, instead of a plain this.
    QPointer<V5SecurityContent> self(this);
    // The name patterns spell out letter case: "Tool.AppImage" and "tool.appimage" both match,
    // "TOOL.APPIMAGE" does not.
    chooser->chooseFile(OpenFileRequest{.title = u"Vérifier une app"_s,
                                        .acceptLabel = u"Inspecter"_s,
                                        .filterName = u"Applications"_s,
                                        .mimePatterns = {u"application/x-desktop"_s, u"application/vnd.appimage"_s},
                                        .globPatterns = {u"*.desktop"_s, u"*.[aA]pp[iI]mage"_s},
                                        .startFolder = start},
                        [self](std::optional<std::filesystem::path> file) {
                            // No page or no chosen file ends here, and the report shown before
                            // stays as it was.
                            if (!self || !file) return;
                            const QString path = QString::fromStdString(file->string());
                            // Desktop entries and AppImages only: anything else names no application.
                            const std::optional<SecurityLumenoViewModel::PickedApplication> picked =
                                SecurityLumenoViewModel::pickedApplication(path);
                            // The dialog's filters are not relied on; the path is checked again
                            // here because the rest needs the application's name.
                            if (!picked) return;
                            // Compares the picked name with the startup entries as they are when
                            // the answer arrives, not when the dialog opened.
                            const bool atStartup =
                                V5SecurityDecisions::launchesAtStartup(picked->name, self->m_setup.startup->entries());
                            // Storing the report is what opens the inspection sheet, since
                            // isSheetOpen looks at m_inspectReport.
                            self->setInspectReport(self->m_setup.model->inspect(path, atStartup));
                        });
}

QVariantMap V5SecurityContent::desk(const QString& findingID) const
{
    // An unknown id gives an empty map, without even the usual keys.
    const V5SecurityFinding* finding = findingNamed(findingID);
    return finding ? deskMap(*finding) : QVariantMap();
}

// Shared by desk and by the desks of essentialForView, so a finding is described in the same way
// in both places.
QVariantMap V5SecurityContent::deskMap(const V5SecurityFinding& f)
{
    const V5SecurityFinding* finding = &f;
    QVariantList facts;
    for (const V5SecurityFact& fact : finding->facts)
        facts.append(QVariantMap{{u"label"_s, fact.label}, {u"value"_s, fact.value}});
    const V5SecurityDecisions::DeskMark mark = V5SecurityDecisions::deskMark(finding->standing);
    // Both the open and the closed spoken value are sent, so the view can switch between them
    // without asking again. The label and the hint are taken from the open form alone.
    const V5SecurityDecisions::DeskAccessibility open = V5SecurityDecisions::deskAccessibility(*finding, true);
    return {{u"id"_s, finding->id},
            {u"name"_s, finding->name},
            {u"why"_s, finding->why},
            {u"standing"_s, toString(finding->standing)},
            {u"icon"_s, mark.icon},
            {u"hasFacts"_s, !finding->facts.empty()},
            {u"facts"_s, facts},
            {u"hasAction"_s, finding->action.has_value()},
            {u"actionLabel"_s, finding->action ? finding->action->label() : QString()},
            {u"actionKind"_s, finding->action ? toString(finding->action->kind()) : QString()},
            {u"accessibilityLabel"_s, open.label},
            {u"accessibilityHint"_s, open.hint},
            {u"valueOpen"_s, open.value},
            {u"valueClosed"_s, V5SecurityDecisions::deskAccessibility(*finding, false).value},
            {u"acceptHelp"_s, V5SecurityDecisions::acceptHelp()},
            {u"acceptLabel"_s, V5SecurityDecisions::acceptLabel()}};
}

QVariantMap V5SecurityContent::confirmationForView() const
{
    // Without a pending finding the default sheet supplies the same keys, so bindings still find
    // them while the sheet is closed or closing.
    const V5SecurityDecisions::Confirmation sheet =
        m_pending ? V5SecurityDecisions::confirmation(*m_pending) : V5SecurityDecisions::Confirmation{};
    return {{u"title"_s, sheet.title},
            {u"subject"_s, sheet.subject},
            {u"consequence"_s, sheet.consequence},
            {u"confirmLabel"_s, sheet.confirmLabel},
            {u"isDestructive"_s, sheet.isDestructive}};
}

QVariantMap V5SecurityContent::inspectionForView() const
{
    // The same keys with empty contents for when there is no report; only the heading is real.
    if (!m_inspectReport)
        return {{u"kicker"_s, V5SecurityDecisions::inspectionKicker()},
                {u"name"_s, QString()},
                {u"path"_s, QString()},
                {u"verdict"_s, QString()},
                {u"badge"_s, QVariantMap{{u"status"_s, int(V5Status::ok)}, {u"text"_s, QString()}}},
                {u"rows"_s, QVariantList{}}};
    const SecurityLumenoViewModel::AppTrustReport& report = *m_inspectReport;
    const V5SecurityDecisions::Badge badge = V5SecurityDecisions::inspectionBadge(report);
    QVariantList rows;
    for (const auto& [label, value] : V5SecurityDecisions::inspectionRows(report))
        rows.append(QVariantMap{{u"label"_s, label}, {u"value"_s, value}});
    return {{u"kicker"_s, V5SecurityDecisions::inspectionKicker()},
            {u"name"_s, report.name},
            {u"path"_s, report.path},
            {u"verdict"_s, V5SecurityDecisions::trustVerdict(report)},
            {u"badge"_s, QVariantMap{{u"status"_s, int(badge.status)}, {u"text"_s, badge.text}}},
            {u"rows"_s, rows}};
}

// ---- the complete perspective -------------------------------------------------------------------------------------

std::vector<std::size_t> V5SecurityContent::registerRows() const
{
    // Positions in m_presentation.findings under the current filter and search, valid until the
    // next rebuild. Drawing and keyboard moves both start from this list, so the keys follow the
    // order on screen.
    return m_presentation.registryIndices(m_filter, m_search);
}

bool V5SecurityContent::moveSelection(const QString& direction)
{
    using V5SecurityComplete::Direction;
    // A word that is none of the four stays left, which moves nothing and returns false.
    Direction way = Direction::left;
    if (direction == u"up"_s) way = Direction::up;
    if (direction == u"down"_s) way = Direction::down;
    if (direction == u"right"_s) way = Direction::right;
    std::vector<QString> ids;
    for (const std::size_t i : registerRows()) ids.push_back(m_presentation.findings[i].id);
    const std::optional<QString> chosen = V5SecurityComplete::move(way, ids, m_selectedID);
    // False means the key was not used. At either end of the list the answer is still true,
    // because move returns the row it stays on.
    if (!chosen) return false;
    setSelectedID(chosen);
    return true;
}

bool V5SecurityContent::isFullForm(double offeredWidth) { return V5SecurityComplete::isFullForm(offeredWidth); }

QVariantMap V5SecurityContent::split(double offeredWidth)
{
    // The offered width still includes both insets: 1280 gives 1216 here, then 700 for the
    // register and 500 for the inspector.
    const V5SecurityComplete::Split widths = V5SecurityComplete::split(offeredWidth - 2 * V5SecurityComplete::kInset);
    return {{u"registerWidth"_s, widths.registerWidth}, {u"inspectorWidth"_s, widths.inspectorWidth}};
}

void V5SecurityContent::scanFromWorkbench()
{
    // Starts at once, unlike the action bar's scan button, which only opens the scene. Arming and
    // showing come before scan, so the scene is already up when the first step is reported.
    setAnalysisArmed(true);
    setShowingAnalysis(true);
    m_setup.model->scan();
}

void V5SecurityContent::actionBarAction(const QString& action)
{
    if (action == u"detail"_s) {
        openAnalysis(true);
    } else if (action == u"interrupt"_s) {
        interruptScan();
    } else if (action == u"scan"_s) {
        openAnalysis(false);  // the scene waits for the user to start
    } else if (action == u"report"_s) {
        // Tested again although the button is disabled before the first scan, since the action
        // arrives as plain text.
        if (m_presentation.hasScanned) openReport();
    } else if (action == u"inspect"_s) {
        pickAndInspect();
    }
}

QVariantMap V5SecurityContent::completeForView() const
{
    namespace C = V5SecurityComplete;
    const V5SecurityPresentation& p = m_presentation;
    QVariantList options;
    for (const C::FilterOption& option : C::filterOptions(p, m_search))
        options.append(QVariantMap{{u"tag"_s, option.tag}, {u"label"_s, option.label}, {u"count"_s, option.count}});
    // One list serves the rows, the header's first number and the choice of content, so the three
    // cannot disagree.
    const std::vector<std::size_t> shown = registerRows();
    QVariantList rows;
    // Remains -1 when nothing is selected or when the filter hides the selected row, even if the
    // inspector shows a finding.
    int selectedIndex = -1;
    for (const std::size_t i : shown) {
        const C::Row row = C::row(p.findings[i], m_selectedID);
        // Read before the row is appended, so the current size is the position this row is about
        // to take.
        if (row.isSelected) selectedIndex = int(rows.size());
        rows.append(QVariantMap{{u"id"_s, row.id},
                                {u"title"_s, row.title},
                                {u"subtitle"_s, row.subtitle},
                                {u"status"_s, int(row.status)},
                                {u"icon"_s, row.icon},
                                {u"standing"_s, toString(row.standing)},
                                {u"word"_s, row.word},
                                {u"isSelected"_s, row.isSelected}});
    }
    // Receives the number of rows left after filtering and compares it with the unfiltered
    // findings, which is how a search without a match differs from a page with nothing to show.
    const C::Content content = C::content(p, shown.size());
    const std::optional<C::EmptyState> empty = C::emptyState(p, content);
    QVariantList buttons;
    for (const C::Button& button : C::actionBarButtons(p))
        buttons.append(QVariantMap{{u"action"_s, button.action},
                                   {u"label"_s, button.label},
                                   {u"role"_s, button.role},
                                   {u"accent"_s, button.accent},
                                   {u"isEnabled"_s, button.isEnabled},
                                   {u"help"_s, button.help}});
    // The header counts the rows shown against all findings. When there is no empty state, a
    // neutral icon and empty texts keep the keys present.
    return {
        {u"filterOptions"_s, options},
        {u"header"_s, C::header(shown.size(), p.findings.size())},
        {u"content"_s, C::toString(content)},
        {u"empty"_s,
         empty ? QVariantMap{{u"icon"_s, empty->icon}, {u"title"_s, empty->title}, {u"message"_s, empty->message}}
               : QVariantMap{{u"icon"_s, u"statusInfo"_s}, {u"title"_s, QString()}, {u"message"_s, QString()}}},
        {u"rows"_s, rows},
        {u"selectedIndex"_s, selectedIndex},
        {u"workbench"_s, QVariantMap{{u"scanLabel"_s, C::scanButtonLabel(p.isScanning)},
                                     {u"scanEnabled"_s, !p.isScanning},
                                     {u"reportEnabled"_s, p.hasScanned},
                                     {u"footer"_s, C::workbenchFooter(p)}}},
        {u"actionBar"_s, QVariantMap{{u"isRunning"_s, p.scan.isRunning},
                                     {u"stepName"_s, C::stepName(p.scan.current)},
                                     {u"progressLabel"_s, p.scan.progressLabel()},
                                     {u"fraction"_s, V5SecurityScene::fraction(p.scan)},
                                     {u"buttons"_s, buttons},
                                     {u"lastScanDetail"_s, p.lastScanDetail()}}},
    };
}

QVariantMap V5SecurityContent::reportForView() const
{
    namespace C = V5SecurityComplete;
    // Reads m_presentation as the last rebuild left it, so the relative time in the eyebrow moves
    // on only with a rebuild.
    const V5SecurityPresentation& p = m_presentation;
    QVariantList pillars;
    for (const C::PillarRow& pillar : C::pillarRows(p))
        pillars.append(QVariantMap{{u"id"_s, pillar.id},
                                   {u"title"_s, pillar.title},
                                   {u"measure"_s, pillar.measure},
                                   {u"standing"_s, toString(pillar.standing)},
                                   {u"word"_s, pillar.word},
                                   {u"scope"_s, pillar.scope},
                                   {u"lines"_s, pillar.lines}});
    return {{u"eyebrow"_s, C::reportEyebrow(p)},
            {u"headline"_s, p.headline()},
            {u"caption"_s, p.caption()},
            {u"pillars"_s, pillars},
            {u"unreadableTitle"_s, C::unreadableTitle()},
            {u"unreadableLines"_s, C::unreadableLines(p)},
            {u"statement"_s, V5SecurityScene::scope()}};
}

// ---- the essential perspective and the inspector ------------------------------------------------------------------

const V5SecurityWatch* V5SecurityContent::current() const
{
    // Null when there is no watch to show; callers test for it. The pointer leads into
    // m_presentation.watches.
    return V5SecurityEssential::current(m_presentation.watches, m_openedDomain);
}

void V5SecurityContent::toggleFact(const QString& key)
{
    // The key combines the watch's domain and the fact's label, so it is found by building each
    // fact's key again and comparing.
    for (const V5SecurityWatch& watch : m_presentation.watches)
        for (const V5SecurityFact& fact : watch.facts)
            if (V5SecurityEssential::factKey(watch.domain, fact.label) == key) {
                // A fact without a detail has nothing to open, and whatever was open stays open.
                if (!fact.detail) return;
                // Only one fact can be open: pressing the open one closes it, pressing another
                // replaces it.
                setOpenFact(m_openFact == key ? std::nullopt : std::optional<QString>(key));
                return;
            }
}

void V5SecurityContent::runRow(const QString& rowID)
{
    // Looks only in the detail that is open now, so a press that arrives after it was closed, or
    // after the watch changed, finds no row and does nothing.
    const V5SecurityWatch* watch = current();
    const V5SecurityFact* fact = watch ? V5SecurityEssential::openedDetail(*watch, m_openFact) : nullptr;
    if (!fact) return;
    // The list is a temporary that lives as long as the loop, and the row is used up inside it.
    // The detail is read without a test, so openedDetail must return only facts that have one.
    for (const V5SecurityDetail::Row& row : shownRows(*fact->detail))
        if (row.id == rowID) return runRow(row);
}

void V5SecurityContent::runRow(const V5SecurityDetail::Row& row)
{
    if (!row.action) return;
    // Wrapping the row as a finding lets it use the same confirmation sheet and the same perform
    // as a decision. The local lives through perform, as that method requires.
    const V5SecurityFinding finding = V5SecurityEssential::findingOf(row);
    if (V5SecurityEssential::rowNeedsConfirmation(*row.action))
        setPending(finding);
    else
        perform(finding);
}

void V5SecurityContent::restoreDomain(const QString& domain)
{
    const std::optional<V5SecurityDomain> which = v5SecurityDomainFromString(domain);
    // A name that is no domain restores nothing.
    if (!which) return;
    // A snapshot: each restore changes the set it came from.
    const QStringList keys = V5SecurityEssential::restored(*which, m_setup.assumed->ids());
    for (const QString& key : keys) m_setup.assumed->restore(key);
}

void V5SecurityContent::triggerSelection()
{
    // Acts on the finding the inspector shows, including the first one when nothing is selected or
    // the selected id is gone.
    if (const V5SecurityFinding* finding = V5SecurityComplete::selection(m_presentation, m_selectedID))
        trigger(V5SecurityFinding(*finding));
}

QVariantMap V5SecurityContent::essentialColumns(double offeredWidth)
{
    const V5SecurityEssential::Columns columns = V5SecurityEssential::columns(offeredWidth);
    return {{u"stage"_s, columns.stage}, {u"tabs"_s, columns.tabs}};
}

QVariantMap V5SecurityContent::essentialForView() const
{
    namespace E = V5SecurityEssential;
    const V5SecurityPresentation& p = m_presentation;
    // May be null. Every use below is guarded, and the tabs are then all drawn closed.
    const V5SecurityWatch* watch = current();

    QVariantList tabs;
    for (const V5SecurityWatch& each : p.watches) {
        const E::Tab tab = E::tab(each, watch && each.domain == watch->domain);
        tabs.append(QVariantMap{{u"domain"_s, toString(tab.domain)},
                                {u"title"_s, tab.title},
                                {u"measure"_s, tab.measure},
                                {u"caption"_s, tab.caption},
                                {u"standing"_s, toString(tab.standing)},
                                {u"status"_s, int(tab.status)},
                                {u"needsDecision"_s, tab.needsDecision},
                                {u"isOpen"_s, tab.isOpen},
                                {u"accessibilityLabel"_s, tab.accessibilityLabel}});
    }

    // Without a watch the stage holds only these two keys, so the view must look at hasWatch
    // before reading the rest.
    QVariantMap stage{{u"hasWatch"_s, watch != nullptr}, {u"loadingText"_s, E::loadingText()}};
    if (watch) {
        QVariantList desks;
        for (const V5SecurityFinding& finding : watch->exceptions) desks.append(deskMap(finding));
        QVariantList tiles;
        for (const V5SecurityFact& fact : watch->facts) {
            const E::Tile tile = E::tile(fact, watch->domain, m_openFact);
            tiles.append(QVariantMap{{u"key"_s, tile.key},
                                     {u"label"_s, tile.label},
                                     {u"value"_s, tile.value},
                                     {u"hasDetail"_s, tile.hasDetail},
                                     {u"isOpen"_s, tile.isOpen},
                                     {u"accessibilityLabel"_s, tile.accessibilityLabel},
                                     {u"accessibilityHint"_s, tile.accessibilityHint},
                                     {u"accessibilityValue"_s, tile.accessibilityValue}});
        }
        QVariantMap detail;
        // Null when no fact of this watch is open; detail then stays an empty map and hasDetail is
        // false.
        const V5SecurityFact* opened = E::openedDetail(*watch, m_openFact);
        if (opened) {
            QVariantList rows;
            // The rows come through the same method runRow searches, so an id drawn here is one it
            // can find while the detail stays as it is.
            for (const V5SecurityDetail::Row& row : shownRows(*opened->detail))
                rows.append(QVariantMap{{u"id"_s, row.id},
                                        {u"name"_s, row.name},
                                        {u"note"_s, row.note},
                                        {u"status"_s, int(E::standingStatus(row.standing))},
                                        {u"hasAction"_s, row.action.has_value()},
                                        {u"buttonTitle"_s, row.action ? E::rowButtonTitle(*row.action) : QString()},
                                        {u"actionKind"_s, row.action ? toString(row.action->kind()) : QString()},
                                        {u"help"_s, E::rowHelp(row)},
                                        {u"accessibilityLabel"_s, E::rowAccessibilityLabel(row)}});
            detail = {{u"title"_s, QLocale(QLocale::French, QLocale::France).toUpper(opened->label)},
                      {u"intro"_s, opened->detail->intro},
                      {u"rows"_s, rows}};
        }
        // Inserting a map merges its entries into the stage, so hasWatch and loadingText from
        // above are kept.
        stage.insert(QVariantMap{{u"domain"_s, toString(watch->domain)},
                                 {u"standing"_s, toString(watch->standing)},
                                 {u"kicker"_s, E::kicker(*watch)},
                                 {u"headline"_s, watch->headline},
                                 {u"explain"_s, watch->explain},
                                 {u"desks"_s, desks},
                                 {u"tiles"_s, tiles},
                                 {u"hasDetail"_s, opened != nullptr},
                                 {u"detail"_s, detail},
                                 {u"assumed"_s, watch->assumed},
                                 {u"assumedText"_s, E::assumedText(watch->assumed)}});
    }

    const E::Badge badge = E::signatureBadge(p);
    QVariantList honestyLines;
    for (const E::HonestyLine& line : E::honestyLines(p))
        honestyLines.append(QVariantMap{{u"icon"_s, line.icon}, {u"text"_s, line.text}});
    // Built even without a watch; hasScanned tells the view whether the verdict or the loading
    // text applies.
    const QVariantMap signature{
        {u"eyebrow"_s, u"Sécurité de cet ordinateur"_s},
        {u"headline"_s, p.globalHeadline()},
        {u"caption"_s, p.globalCaption()},
        {u"badge"_s, QVariantMap{{u"status"_s, int(badge.status)}, {u"text"_s, badge.text}}},
        {u"hasScanned"_s, p.hasScanned},
        {u"loadingText"_s, u"Orvanel interroge les protections du système, les téléchargements retenus et ce qui "
                           u"se relance tout seul."_s},
        {u"count"_s, QString::number(p.findings.size())},
        {u"scopeLines"_s, p.scopeLines()},
        {u"honesty"_s, E::honestySentence()},
        {u"honestyLines"_s, honestyLines},
    };
    return {{u"tabs"_s, tabs}, {u"stage"_s, stage}, {u"signature"_s, signature}};
}

QVariantMap V5SecurityContent::inspectorForView() const
{
    namespace E = V5SecurityEssential;
    const V5SecurityFinding* finding = V5SecurityComplete::selection(m_presentation, m_selectedID);
    // Two of the forms carry no finding and return a map with only the form name, so the view must
    // test it first.
    switch (E::inspectorForm(m_presentation, finding)) {
    case E::InspectorForm::loading: return {{u"form"_s, u"loading"_s}};
    case E::InspectorForm::empty: return {{u"form"_s, u"empty"_s}};
    case E::InspectorForm::finding: break;
    }
    // From here the finding is read without a test: inspectorForm must answer finding only when
    // the pointer it was given is not null.
    QVariantList facts;
    for (const V5SecurityFact& fact : finding->facts)
        facts.append(QVariantMap{{u"label"_s, fact.label}, {u"value"_s, fact.value}});
    // The action keys are present even without an action, with empty texts, and hasAction tells
    // the two cases apart.
    return {{u"form"_s, u"finding"_s},
            {u"id"_s, finding->id},
            {u"name"_s, finding->name},
            {u"family"_s, familyLabel(finding->family)},
            {u"standing"_s, toString(finding->standing)},
            {u"icon"_s, V5SecurityComplete::familyIcon(finding->family)},
            {u"showsThumbnail"_s, E::showsThumbnail(*finding)},
            {u"thumbnailPath"_s, E::thumbnailPath(*finding)},
            {u"badge"_s, QVariantMap{{u"status"_s, int(E::standingStatus(finding->standing))},
                                     {u"text"_s, E::lowerWord(finding->standing)}}},
            {u"why"_s, finding->why},
            {u"facts"_s, facts},
            {u"hasAction"_s, finding->action.has_value()},
            {u"actionLabel"_s, finding->action ? finding->action->label() : QString()},
            {u"actionKind"_s, finding->action ? toString(finding->action->kind()) : QString()},
            {u"actionRole"_s, finding->action ? E::actionRole(*finding->action) : QString()}};
}

// ---- alerts -------------------------------------------------------------------------------------------------------

V5SecurityContent::AlertKind V5SecurityContent::alertKind() const
{
    // One alert at a time, in a fixed order. If a gesture and a reset error are both set, the
    // gesture shows first, and clearing it brings up the error.
    const SecurityLumenoViewModel& model = *m_setup.model;
    if (model.gesture()) return AlertKind::gesture;
    if (model.resetNotice()) return AlertKind::resetNotice;
    if (model.resetError()) return AlertKind::resetError;
    return AlertKind::none;
}

QVariantMap V5SecurityContent::alertForView() const
{
    const SecurityLumenoViewModel& model = *m_setup.model;
    const auto button = alertButton;
    // The kind was decided by testing these same values, so the one belonging to the chosen case
    // can be read directly.
    switch (alertKind()) {
    case AlertKind::gesture:
        return {{u"kind"_s, u"gesture"_s},
                {u"title"_s, model.gesture()->title},
                {u"message"_s, model.gesture()->message},
                {u"buttons"_s, QVariantList{button(u"understood"_s, u"Compris"_s, u"primary"_s)}}};
    case AlertKind::resetNotice:
        return {{u"kind"_s, u"resetNotice"_s},
                {u"title"_s, u"Accès réinitialisé"_s},
                {u"message"_s, *model.resetNotice()},
                {u"buttons"_s, QVariantList{button(u"understood"_s, u"Compris"_s, u"primary"_s)}}};
    case AlertKind::resetError:
        return {{u"kind"_s, u"resetError"_s},
                {u"title"_s, u"Le système a refusé la réinitialisation"_s},
                {u"message"_s, *model.resetError()},
                {u"buttons"_s, resetErrorButtons()}};
    case AlertKind::none: break;
    }
    // The empty kind means there is no alert; the other keys stay present for the view.
    return {{u"kind"_s, QString()}, {u"title"_s, QString()}, {u"message"_s, QString()}, {u"buttons"_s, QVariantList{}}};
}

QVariantList V5SecurityContent::resetErrorButtons() const
{
    const auto button = alertButton;
    // The error's own address comes first, then the privacy pane; an address without a scheme
    // still ends at the security pane through settingsTarget.
    const QString target = settingsTarget(m_setup.model->resetErrorTarget().value_or(privacyPaneAddress()));
    // If that target cannot be opened, closing is the only answer and becomes the primary button,
    // so no button leads nowhere.
    if (m_setup.canOpenAddress && !m_setup.canOpenAddress(target))
        return {button(u"close"_s, u"Fermer"_s, u"primary"_s)};
    return {button(u"close"_s, u"Fermer"_s, u"secondary"_s),
            button(u"openSettings"_s, u"Ouvrir les Paramètres"_s, u"primary"_s)};
}

void V5SecurityContent::answerAlert(const QString& answer)
{
    SecurityLumenoViewModel& model = *m_setup.model;
    // The kind is worked out again when the answer arrives, so it clears the alert that is first
    // in order at that moment.
    switch (alertKind()) {
    case AlertKind::gesture: model.clearGesture(); break;
    case AlertKind::resetNotice: model.clearResetNotice(); break;
    case AlertKind::resetError:
        // The address has to be read before clearResetError; the alert is cleared even when the
        // settings could not be opened.
        if (answer == u"openSettings"_s) openSettings(model.resetErrorTarget().value_or(privacyPaneAddress()));
        model.clearResetError();
        break;
    case AlertKind::none: break;
    }
}

// ---- the window's holder ------------------------------------------------------------------------------------------

V5SecurityModels::V5SecurityModels(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_assumed(*m_setup.defaults)
{}

// Each call makes a new page with its own selection, filter and sheets, while the models and
// m_assumed are shared: a finding accepted in one window is accepted in the others. The page keeps
// a pointer to m_assumed, so this holder must outlive the pages it makes.
V5SecurityContent* V5SecurityModels::makePage(V5ShellState* shell, QObject* owner)
{
    auto* page = new V5SecurityContent(V5SecurityContent::Setup{.model = m_setup.model,
                                                                .startup = m_setup.startup,
                                                                .shell = shell,
                                                                .assumed = &m_assumed,
                                                                .clock = m_setup.clock,
                                                                .openAddress = m_setup.openAddress,
                                                                .canOpenAddress = m_setup.canOpenAddress,
                                                                .killable = m_setup.killable,
                                                                .openers = m_setup.openers},
                                       owner);
    // Its parent keeps it from the script engine's collector; the owner deletes it.
    return page;
}
