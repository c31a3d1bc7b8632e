#include "Security/Views/V5SecurityContent.h"

#include "Security/Views/V5SecurityDecisions.h"
#include "Security/Views/V5SecurityScene.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QVariantMap buttonMap(const V5SecurityScene::Button& button)
{
    return {{u"action"_s, V5SecurityScene::toString(button.action)},
            {u"label"_s, button.label},
            {u"role"_s, button.role},
            {u"isEnabled"_s, button.isEnabled}};
}

}  // namespace

QString V5SecurityContent::securityPaneAddress() { return u"x-apple.systempreferences:com.apple.preference.security"_s; }

QString V5SecurityContent::privacyPaneAddress()
{
    return u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension"_s;
}

V5SecurityContent::V5SecurityContent(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_guard(m_setup.killable)
{
    SecurityLumenoViewModel* model = m_setup.model;
    // Every published value of the audit model feeds the presentation.
    for (auto signal : {&SecurityLumenoViewModel::checksChanged, &SecurityLumenoViewModel::privacyChanged,
                        &SecurityLumenoViewModel::integrityChanged, &SecurityLumenoViewModel::vectorsChanged,
                        &SecurityLumenoViewModel::quarantinedChanged, &SecurityLumenoViewModel::quarantinedTotalChanged,
                        &SecurityLumenoViewModel::portsReportChanged, &SecurityLumenoViewModel::threatsChanged,
                        &SecurityLumenoViewModel::changesChanged, &SecurityLumenoViewModel::clientNamesChanged,
                        &SecurityLumenoViewModel::clientLastUsedChanged, &SecurityLumenoViewModel::isLoadingChanged,
                        &SecurityLumenoViewModel::lastScanChanged, &SecurityLumenoViewModel::stepChanged,
                        &SecurityLumenoViewModel::doneStepsChanged, &SecurityLumenoViewModel::scanDurationChanged,
                        &SecurityLumenoViewModel::wasInterruptedChanged, &SecurityLumenoViewModel::gestureChanged,
                        &SecurityLumenoViewModel::resetErrorChanged, &SecurityLumenoViewModel::resetNoticeChanged})
        connect(model, signal, this, &V5SecurityContent::scheduleRebuild);
    connect(model, &SecurityLumenoViewModel::lastScanChanged, this, &V5SecurityContent::lastScanChanged);
    connect(m_setup.startup, &StartupViewModel::entriesChanged, this, &V5SecurityContent::startupEntriesChanged);
    connect(m_setup.startup, &StartupViewModel::entriesChanged, this, &V5SecurityContent::scheduleRebuild);
    connect(m_setup.assumed, &SecurityDismissals::idsChanged, this, &V5SecurityContent::scheduleRebuild);
    connect(m_setup.shell, &V5ShellState::expertModeChanged, this, &V5SecurityContent::changed);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) becameActive();
        });
    m_entryCount = m_setup.startup->entries().size();
    rebuild();
}

// ---- the presentation ---------------------------------------------------------------------------------------------

V5SecurityPresentation V5SecurityContent::freshPresentation()
{
    const SecurityLumenoViewModel& model = *m_setup.model;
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
    const QStringList ids = m_setup.assumed->ids();
    in.dismissed = QSet<QString>(ids.begin(), ids.end());
    in.killable = m_guard.forReport(in.ports);
    return V5SecurityPresentation::build(in);
}

void V5SecurityContent::scheduleRebuild()
{
    if (m_rebuildPending) return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &V5SecurityContent::rebuild, Qt::QueuedConnection);
}

void V5SecurityContent::rebuild()
{
    m_rebuildPending = false;
    m_presentation = freshPresentation();
    ++m_revision;
    emit changed();
}

// ---- the page's tasks ---------------------------------------------------------------------------------------------

void V5SecurityContent::appear()
{
    SecurityLumenoViewModel& model = *m_setup.model;
    if (!model.loaded() && !model.isLoading()) model.scan();
    m_setup.startup->loadIfNeeded();
    if (!m_setup.startup->entries().empty()) takeStartupMeasure();
}

void V5SecurityContent::takeStartupMeasure()
{
    m_setup.model->absorbStartup(m_setup.startup->entries(), m_setup.startup->orphanCount());
}

void V5SecurityContent::startupEntriesChanged()
{
    const std::size_t count = m_setup.startup->entries().size();
    if (count == m_entryCount) return;
    m_entryCount = count;
    takeStartupMeasure();
}

void V5SecurityContent::becameActive()
{
    const bool force = m_awaitingSettings;
    m_awaitingSettings = false;
    rescanIfStale(force);
}

void V5SecurityContent::rescanIfStale(bool force)
{
    SecurityLumenoViewModel& model = *m_setup.model;
    if (model.isLoading()) return;
    if (!model.lastScan()) {
        if (force) model.scan();
        return;
    }
    const double age = m_setup.clock->wallNow().secondsSinceReference() - model.lastScan()->secondsSinceReference();
    if (force || age > kStaleSeconds) model.scan();
}

void V5SecurityContent::lastScanChanged()
{
    if (!m_setup.model->lastScan()) return;
    // An interrupted check did not read every source: what it did not see is not forgotten.
    if (m_setup.model->wasInterrupted()) return;
    m_setup.assumed->purge(freshPresentation().dismissKeys());
}

void V5SecurityContent::openSettings(const QString& address)
{
    openSettings(address.isEmpty() ? std::nullopt : std::optional<QString>(address));
}

void V5SecurityContent::openSettings(const std::optional<QString>& address)
{
    QString target = securityPaneAddress();
    if (address) {
        const QUrl url(*address, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) target = *address;
    }
    m_awaitingSettings = true;
    if (m_setup.openAddress) m_setup.openAddress(target);
}

// ---- view state ---------------------------------------------------------------------------------------------------

void V5SecurityContent::setSelectedID(const std::optional<QString>& id) { assign(m_selectedID, id); }
void V5SecurityContent::setSearch(const QString& search) { assign(m_search, search); }
void V5SecurityContent::setFilter(const V5SecurityPresentation::Filter& filter) { assign(m_filter, filter); }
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
    if (const auto filter = V5SecurityPresentation::Filter::fromTag(tag)) setFilter(*filter);
}

void V5SecurityContent::setOpenedDomainText(const QString& raw)
{
    setOpenedDomain(raw.isEmpty() ? std::nullopt : v5SecurityDomainFromString(raw));
}

// ---- the analysis scene -------------------------------------------------------------------------------------------

bool V5SecurityContent::isSheetOpen() const
{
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
    if (m_analysisArmed == value) return;
    m_analysisArmed = value;
    scheduleRebuild();
}

void V5SecurityContent::openAnalysis(bool armed)
{
    setAnalysisArmed(armed);
    setShowingAnalysis(true);
}

void V5SecurityContent::closeAnalysis() { setShowingAnalysis(false); }

void V5SecurityContent::interruptScan() { m_setup.model->interruptScan(); }

void V5SecurityContent::openReport()
{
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
    if (action == V5SecurityScene::toString(Action::interrupt)) {
        interruptScan();
    } else if (action == V5SecurityScene::toString(Action::letRun) ||
               action == V5SecurityScene::toString(Action::close)) {
        closeAnalysis();
    } else if (action == V5SecurityScene::toString(Action::restart) ||
               action == V5SecurityScene::toString(Action::scan)) {
        setAnalysisArmed(true);
        m_setup.model->scan();
    } else if (action == V5SecurityScene::toString(Action::report)) {
        if (!m_presentation.hasScanned) return;  // the button is disabled until a scan has completed
        closeAnalysis();
        openReport();
    }
}

QVariantMap V5SecurityContent::sceneForView() const
{
    // The armed flag is read as it is now, even when the rebuild it asked for is still pending.
    V5SecurityScan scan = m_presentation.scan;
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
    for (const V5SecurityFinding& finding : m_presentation.findings)
        if (finding.id == id) return &finding;
    return nullptr;
}

void V5SecurityContent::trigger(const V5SecurityFinding& finding)
{
    if (finding.action && !V5SecurityDecisions::needsConfirmation(*finding.action))
        perform(finding);
    else
        setPending(finding);
}

void V5SecurityContent::trigger(const QString& findingID)
{
    if (const V5SecurityFinding* finding = findingNamed(findingID)) trigger(V5SecurityFinding(*finding));
}

void V5SecurityContent::perform(const V5SecurityFinding& finding)
{
    if (!finding.action) return;
    const V5SecurityAction& action = *finding.action;
    using Kind = V5SecurityAction::Kind;
    switch (action.kind()) {
    case Kind::openSettings: openSettings(action.as<V5SecurityAction::OpenSettings>()->url); break;
    case Kind::openExtensions: {
        const auto* open = action.as<V5SecurityAction::OpenExtensions>();
        openExtensions(open->browser, open->id);
        break;
    }
    case Kind::reveal:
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
    case Kind::sortInStorage: m_setup.shell->goTo(V5Destination::storage); break;
    }
}

void V5SecurityContent::confirmPending()
{
    if (!m_pending) return;
    const V5SecurityFinding finding = *m_pending;
    setPending(std::nullopt);
    perform(finding);
}

void V5SecurityContent::toggleDecision(const QString& findingID)
{
    const V5SecurityFinding* finding = findingNamed(findingID);
    if (!finding || finding->facts.empty()) return;
    setOpenDecision(m_openDecision == findingID ? std::nullopt : std::optional<QString>(findingID));
}

void V5SecurityContent::accept(const QString& findingID)
{
    const V5SecurityFinding* finding = findingNamed(findingID);
    if (!finding) return;
    const QString key = finding->dismissKey();
    if (m_openDecision == findingID) setOpenDecision(std::nullopt);
    m_setup.assumed->dismiss(key);
}

void V5SecurityContent::openExtensions(const QString& browser, const QString& /*id*/)
{
    // The browser opens on its whole list: no browser takes an extension's identifier in that address.
    const Openers& openers = m_setup.openers;
    std::optional<QUrl> application;
    if (openers.locateApplication) application = openers.locateApplication(V5SecurityDecisions::bundleID(browser));
    if (!application) application = V5SecurityDecisions::appURL(browser, openers.applications);
    const QUrl page(V5SecurityDecisions::extensionsPage(browser), QUrl::StrictMode);
    if (!application || !page.isValid() || !openers.openWithApplication) return;
    openers.openWithApplication(*application, page);
}

void V5SecurityContent::pickAndInspect()
{
    FileChooser* chooser = m_setup.openers.chooser;
    if (!chooser) return;
    std::error_code error;
    const std::filesystem::path start = std::filesystem::is_directory(m_setup.openers.applications, error)
                                            ? m_setup.openers.applications
                                            : m_setup.openers.home;
    QPointer<V5SecurityContent> self(this);
    chooser->chooseFolder(
        OpenFolderRequest{.title = u"Vérifier une app"_s, .acceptLabel = u"Inspecter"_s, .startFolder = start},
        [self](std::optional<std::filesystem::path> folder) {
            if (!self || !folder) return;
            QString path = QString::fromStdString(folder->string());
            while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
            if (!path.endsWith(u".app"_s)) return;  // application bundles only
            const bool atStartup = V5SecurityDecisions::launchesAtStartup(V5SecurityDecisions::displayName(path),
                                                                          self->m_setup.startup->entries());
            self->setInspectReport(self->m_setup.model->inspect(path, atStartup));
        });
}

QVariantMap V5SecurityContent::desk(const QString& findingID) const
{
    const V5SecurityFinding* finding = findingNamed(findingID);
    return finding ? deskMap(*finding) : QVariantMap();
}

QVariantMap V5SecurityContent::deskMap(const V5SecurityFinding& f)
{
    const V5SecurityFinding* finding = &f;
    QVariantList facts;
    for (const V5SecurityFact& fact : finding->facts)
        facts.append(QVariantMap{{u"label"_s, fact.label}, {u"value"_s, fact.value}});
    const V5SecurityDecisions::DeskMark mark = V5SecurityDecisions::deskMark(finding->standing);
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
            {u"accessibilityLabel"_s, open.label},
            {u"accessibilityHint"_s, open.hint},
            {u"valueOpen"_s, open.value},
            {u"valueClosed"_s, V5SecurityDecisions::deskAccessibility(*finding, false).value},
            {u"acceptHelp"_s, V5SecurityDecisions::acceptHelp()},
            {u"acceptLabel"_s, V5SecurityDecisions::acceptLabel()}};
}

QVariantMap V5SecurityContent::confirmationForView() const
{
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

// ---- alerts -------------------------------------------------------------------------------------------------------

V5SecurityContent::AlertKind V5SecurityContent::alertKind() const
{
    const SecurityLumenoViewModel& model = *m_setup.model;
    if (model.gesture()) return AlertKind::gesture;
    if (model.resetNotice()) return AlertKind::resetNotice;
    if (model.resetError()) return AlertKind::resetError;
    return AlertKind::none;
}

QVariantMap V5SecurityContent::alertForView() const
{
    const SecurityLumenoViewModel& model = *m_setup.model;
    const auto button = [](const QString& answer, const QString& label, const QString& role) {
        return QVariantMap{{u"action"_s, answer}, {u"label"_s, label}, {u"role"_s, role}};
    };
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
                {u"buttons"_s, QVariantList{button(u"close"_s, u"Fermer"_s, u"secondary"_s),
                                            button(u"openSettings"_s, u"Ouvrir les Paramètres"_s, u"primary"_s)}}};
    case AlertKind::none: break;
    }
    return {{u"kind"_s, QString()}, {u"title"_s, QString()}, {u"message"_s, QString()}, {u"buttons"_s, QVariantList{}}};
}

void V5SecurityContent::answerAlert(const QString& answer)
{
    SecurityLumenoViewModel& model = *m_setup.model;
    switch (alertKind()) {
    case AlertKind::gesture: model.clearGesture(); break;
    case AlertKind::resetNotice: model.clearResetNotice(); break;
    case AlertKind::resetError:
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

V5SecurityContent* V5SecurityModels::makePage(V5ShellState* shell, QObject* owner)
{
    auto* page = new V5SecurityContent(
        V5SecurityContent::Setup{.model = m_setup.model,
                                 .startup = m_setup.startup,
                                 .shell = shell,
                                 .assumed = &m_assumed,
                                 .clock = m_setup.clock,
                                 .openAddress = m_setup.openAddress,
                                 .killable = m_setup.killable,
                                 .openers = m_setup.openers},
        owner);
    // Its parent keeps it from the script engine's collector; the owner deletes it.
    return page;
}
