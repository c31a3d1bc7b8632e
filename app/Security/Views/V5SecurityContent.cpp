#include "Security/Views/V5SecurityContent.h"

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

// ---- the analysis scene -------------------------------------------------------------------------------------------

bool V5SecurityContent::isSheetOpen() const
{
    return m_showingAnalysis || m_showingReport || alertKind() != AlertKind::none;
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
    return new V5SecurityContent(
        V5SecurityContent::Setup{.model = m_setup.model,
                                 .startup = m_setup.startup,
                                 .shell = shell,
                                 .assumed = &m_assumed,
                                 .clock = m_setup.clock,
                                 .openAddress = m_setup.openAddress,
                                 .killable = m_setup.killable},
        owner);
}
