#include "Security/Views/SecurityLumenoPage.h"

#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"
#include "Security/Views/SecurityLumenoCards.h"
#include "Design/V5/V5RelativeTime.h"

#include <QHostAddress>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace SecurityLumenoRules {

Tier tier(double pageWidth)
{
    if (pageWidth >= 1180) return Tier::wide;
    if (pageWidth >= 820) return Tier::medium;
    return Tier::compact;
}

QList<QStringList> bentoRows(Tier tier)
{
    switch (tier) {
    case Tier::wide: return {{u"posture"_s, u"privacy"_s, u"integrity"_s}, {u"ports"_s, u"threats"_s}};
    case Tier::medium: return {{u"posture"_s, u"privacy"_s}, {u"integrity"_s, u"ports"_s}, {u"threats"_s}};
    case Tier::compact: break;
    }
    return {{u"posture"_s}, {u"privacy"_s}, {u"integrity"_s}, {u"ports"_s}, {u"threats"_s}};
}

QString scanText(const std::optional<Date>& lastScan, bool isLoading, Date now)
{
    if (!lastScan) return isLoading ? u"contrôle en cours…"_s : u"non contrôlé"_s;
    // A scan dated ahead of the clock (the clock was set back) reads as just done rather than "dans …".
    if (now.secondsSinceReference() - lastScan->secondsSinceReference() < 60) return u"contrôlé à l'instant"_s;
    return u"contrôlé "_s + V5RelativeTime::shortText(*lastScan, now);
}

QString resetTitle(const SecurityLumenoResetTarget& target)
{
    return u"Réinitialiser l'accès de « %1 » ?"_s.arg(target.name);
}

QString resetMessage(const SecurityLumenoResetTarget& target)
{
    if (!target.service)
        return u"Orvanel remettra TOUS ses accès à « non décidé ». L'app te les redemandera à sa prochaine "
               u"utilisation. Rien n'est supprimé."_s;
    return u"Orvanel remettra son accès « %1 » à « non décidé ». L'app te le redemandera. Rien n'est supprimé."_s.arg(
        TCCServices::label(*target.service));
}

QString cutTitle(const PortConnection& connection) { return u"Couper « %1 » ?"_s.arg(connection.processName); }

QString cutMessage(const PortConnection& connection)
{
    if (connection.kind == PortConnection::Kind::listening)
        return u"Ce process écoute le port %1. Orvanel lui demandera de se fermer (SIGTERM) — tu pourras le relancer."_s
            .arg(connection.localPort);
    QString remote = u"?"_s;
    if (connection.remoteIP && connection.remotePort) {
        // An IPv6 address takes brackets, or its port would read as one more group.
        const bool six = QHostAddress(*connection.remoteIP).protocol() == QAbstractSocket::IPv6Protocol;
        remote = (six ? u'[' + *connection.remoteIP + u']' : *connection.remoteIP) + u':' +
                 QString::number(*connection.remotePort);
    }
    return u"Orvanel demandera à « %1 » de se fermer, ce qui interrompra sa connexion à %2."_s.arg(
        connection.processName, remote);
}

std::vector<TCCGrant> coreGrants(const PrivacyTCCLedger::Ledger& ledger)
{
    std::vector<TCCGrant> core;
    for (const TCCGrant& grant : ledger.grants)
        if (grant.touchesCore()) core.push_back(grant);
    return core;
}

std::vector<SecurityLumenoHeaderLook> headers(const HeaderInputs& inputs)
{
    const PrivacyTCCLedger::Ledger& ledger = *inputs.ledger;
    const int listed = int(inputs.expertMode ? ledger.grants.size() : coreGrants(ledger).size());
    return {
        {.title = u"Réglages de sécurité"_s, .hasCount = true, .count = inputs.checks, .trailing = u"lecture seule"_s},
        {.title = u"Qui peut te voir"_s,
         .hasCount = ledger.isReadable,
         .count = ledger.isReadable ? listed : 0,
         .trailing = inputs.expertMode ? u"toutes les autorisations"_s : u"caméra · micro · écran · disque"_s},
        {.title = u"Intégrité"_s, .trailing = u"verdict du système"_s},
        {.title = u"Ports & connexions"_s,
         .hasCount = inputs.ports > 0,
         .count = inputs.ports,
         .trailing = u"réseau ouvert"_s},
        {.title = u"Menaces & persistances"_s,
         .hasCount = inputs.threats > 0,
         .count = inputs.threats,
         .trailing = u"au démarrage"_s},
    };
}

Loaders loaders(bool checksKnown, bool isLoading, bool working)
{
    Loaders result;
    result.full = !checksKnown && isLoading;
    result.popup = (isLoading && checksKnown) || working;
    result.popupTitle = working ? u"Réinitialisation de l'accès…"_s : u"Contrôle de sécurité…"_s;
    result.popupPhase = working ? u"l'app redemandera la prochaine fois"_s : u"réglages, accès, intégrité"_s;
    return result;
}

VerdictTag verdictTag(SecurityState state)
{
    switch (state) {
    case SecurityState::protectedSystem: return {u"Protégé"_s, u"good"_s};
    case SecurityState::review: return {u"À examiner"_s, u"amberDeep"_s};
    case SecurityState::action: break;
    }
    return {u"Action requise"_s, u"alert"_s};
}

}  // namespace SecurityLumenoRules

SecurityLumenoContent::SecurityLumenoContent(QObject* parent) : QObject(parent)
{
    connect(this, &SecurityLumenoContent::modelChanged, this, &SecurityLumenoContent::takeOfferedWidth);
}

void SecurityLumenoContent::setHost(SecurityLumenoHost* host)
{
    if (m_host == host) return;
    m_host = host;
    bind();
    emit hostChanged();
    emit expertModeChanged();
    emit modelChanged();
}

void SecurityLumenoContent::bind()
{
    for (const QMetaObject::Connection& connection : m_connections) disconnect(connection);
    m_connections.clear();
    m_entryCount.reset();
    SecurityLumenoViewModel* vm = model();
    if (!vm) return;
    for (auto signal : {&SecurityLumenoViewModel::checksChanged, &SecurityLumenoViewModel::privacyChanged,
                        &SecurityLumenoViewModel::portsChanged, &SecurityLumenoViewModel::threatsChanged,
                        &SecurityLumenoViewModel::vectorsChanged, &SecurityLumenoViewModel::isLoadingChanged,
                        &SecurityLumenoViewModel::lastScanChanged, &SecurityLumenoViewModel::workingChanged,
                        &SecurityLumenoViewModel::resetErrorChanged, &SecurityLumenoViewModel::clientNamesChanged,
                        &SecurityLumenoViewModel::clientIconsChanged})
        m_connections << connect(vm, signal, this, &SecurityLumenoContent::modelChanged);
    if (StartupViewModel* items = startup())
        m_connections << connect(items, &StartupViewModel::entriesChanged, this,
                                 &SecurityLumenoContent::startupEntriesChanged);
    if (Defaults* defaults = m_host->setup().defaults)
        m_connections << connect(defaults, &Defaults::changed, this, [this](const QString& key) {
            if (key == QLatin1String(kExpertModeKey)) {
                emit expertModeChanged();
                emit modelChanged();
            }
        });
}

void SecurityLumenoContent::appear()
{
    SecurityLumenoViewModel* vm = model();
    StartupViewModel* items = startup();
    if (!vm || !items) return;
    items->loadIfNeeded();
    m_entryCount = items->entries().size();
    vm->absorbStartup(items->entries(), items->orphanCount());
    if (!vm->loaded() && !vm->isLoading()) vm->scan();
    if (AISurfaceRegistry* surfaces = m_host->setup().surfaces) surfaces->active = vm;
}

void SecurityLumenoContent::startupEntriesChanged()
{
    StartupViewModel* items = startup();
    // Before the first showing nothing is handed over; afterwards only a new count is.
    if (!m_entryCount || !items || items->entries().size() == *m_entryCount) return;
    m_entryCount = items->entries().size();
    model()->absorbStartup(items->entries(), items->orphanCount());
}

void SecurityLumenoContent::openSettings(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid() || url.scheme().isEmpty()) return;
    // Only settings links lead anywhere; the opener knows this desktop's panes and starts nothing for the others.
    if (url.scheme() != QLatin1String("x-apple.systempreferences")) return;
    if (m_host && m_host->setup().openAddress) (void)m_host->setup().openAddress(address);
}

QString SecurityLumenoContent::glyph(const QString& symbol) { return V5Symbols::text(symbol); }

void SecurityLumenoContent::setPageW(double width)
{
    if (width <= 0) return;
    m_offeredW = width;
    takeOfferedWidth();
}

void SecurityLumenoContent::takeOfferedWidth()
{
    // Kept while the full loader stands in for the page; the column takes the width offered meanwhile once it shows.
    if (m_offeredW == m_pageW || showsFullLoader()) return;
    m_pageW = m_offeredW;
    emit layoutChanged();
}

QVariantList SecurityLumenoContent::bentoRowsValue() const
{
    QVariantList rows;
    for (const QStringList& row : SecurityLumenoRules::bentoRows(tier())) rows << QVariant(row);
    return rows;
}

bool SecurityLumenoContent::expertMode() const
{
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

void SecurityLumenoContent::setExpertMode(bool on)
{
    if (!m_host || !m_host->setup().defaults || on == expertMode()) return;
    m_host->setup().defaults->setBool(kExpertModeKey, on);
}

SecurityLumenoRules::Loaders SecurityLumenoContent::loaders() const
{
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return {};
    return SecurityLumenoRules::loaders(!vm->checks().empty(), vm->isLoading(), vm->working());
}

QString SecurityLumenoContent::verdictWord() const
{
    return model() ? SecurityLumenoRules::verdictTag(model()->verdict().state).word : QString();
}

QString SecurityLumenoContent::verdictColor() const
{
    return model() ? SecurityLumenoRules::verdictTag(model()->verdict().state).color : u"good"_s;
}

QString SecurityLumenoContent::scanText() const
{
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return {};
    return SecurityLumenoRules::scanText(vm->lastScan(), vm->isLoading(), m_host->setup().clock->wallNow());
}

std::vector<SecurityLumenoHeaderLook> SecurityLumenoContent::headers() const
{
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return {};
    return SecurityLumenoRules::headers({.checks = int(vm->checks().size()),
                                         .ledger = &vm->privacy(),
                                         .ports = int(vm->ports().size()),
                                         .threats = int(vm->threats().size()),
                                         .expertMode = expertMode()});
}

QList<SecurityLumenoHeaderLook> SecurityLumenoContent::headersValue() const
{
    const std::vector<SecurityLumenoHeaderLook> all = headers();
    return QList<SecurityLumenoHeaderLook>(all.begin(), all.end());
}

void SecurityLumenoContent::setResetTarget(std::optional<SecurityLumenoResetTarget> target)
{
    if (target == m_resetTarget) return;
    m_resetTarget = std::move(target);
    emit resetTargetChanged();
}

QString SecurityLumenoContent::resetTitle() const
{
    return m_resetTarget ? SecurityLumenoRules::resetTitle(*m_resetTarget) : QString();
}

QString SecurityLumenoContent::resetMessage() const
{
    return m_resetTarget ? SecurityLumenoRules::resetMessage(*m_resetTarget) : QString();
}

void SecurityLumenoContent::confirmReset()
{
    const std::optional<SecurityLumenoResetTarget> target = m_resetTarget;
    clearResetTarget();
    if (!target || !model()) return;
    if (m_host->setup().resetAccess)
        m_host->setup().resetAccess(target->client, target->service);
    else
        model()->resetAccess(target->client, target->service);
}

void SecurityLumenoContent::setCutTarget(std::optional<PortConnection> connection)
{
    if (connection == m_cutTarget) return;
    m_cutTarget = std::move(connection);
    emit cutTargetChanged();
}

QString SecurityLumenoContent::cutTitle() const
{
    return m_cutTarget ? SecurityLumenoRules::cutTitle(*m_cutTarget) : QString();
}

QString SecurityLumenoContent::cutMessage() const
{
    return m_cutTarget ? SecurityLumenoRules::cutMessage(*m_cutTarget) : QString();
}

void SecurityLumenoContent::confirmCut()
{
    const std::optional<PortConnection> target = m_cutTarget;
    clearCutTarget();
    if (!target || !model()) return;
    if (m_host->setup().cutProcesses)
        m_host->setup().cutProcesses({target->pid}, target->processName);
    else
        model()->cutProcesses({target->pid}, target->processName);
}

void SecurityLumenoContent::setConfirmFixAll(bool on)
{
    if (on == m_confirmFixAll) return;
    m_confirmFixAll = on;
    emit confirmFixAllChanged();
}

void SecurityLumenoContent::setInspectReport(std::optional<SecurityLumenoViewModel::AppTrustReport> report)
{
    if (report == m_inspectReport) return;
    m_inspectReport = std::move(report);
    emit inspectReportChanged();
}

bool SecurityLumenoContent::hasResetError() const { return model() && model()->resetError().has_value(); }

QString SecurityLumenoContent::resetErrorText() const
{
    return hasResetError() ? model()->resetErrorFamiliar().value_or(QString()) : QString();
}

void SecurityLumenoContent::dismissResetError()
{
    if (model()) model()->clearResetError();
}

std::vector<SecurityLumenoCheckLook> SecurityLumenoContent::checkLooks() const
{
    std::vector<SecurityLumenoCheckLook> looks;
    if (model())
        for (const HygieneCheck& check : model()->checks()) looks.push_back(SecurityLumenoCards::checkLook(check));
    return looks;
}

QVariantList SecurityLumenoContent::checksValue() const
{
    QVariantList list;
    for (const SecurityLumenoCheckLook& look : checkLooks()) list << QVariant::fromValue(look);
    return list;
}

std::vector<SecurityLumenoVectorLook> SecurityLumenoContent::vectorLooks() const
{
    return SecurityLumenoCards::vectorRows(model() ? model()->vectors() : VectorsReport::empty());
}

QVariantList SecurityLumenoContent::vectorsValue() const
{
    QVariantList list;
    for (const SecurityLumenoVectorLook& look : vectorLooks()) list << QVariant::fromValue(look);
    return list;
}

std::vector<SecurityLumenoGrantLook> SecurityLumenoContent::grantLooks() const
{
    std::vector<SecurityLumenoGrantLook> looks;
    const SecurityLumenoViewModel* vm = model();
    if (!vm || !vm->privacy().isReadable) return looks;
    const bool expert = expertMode();
    for (const TCCGrant& grant : SecurityLumenoCards::listedGrants(vm->privacy(), expert))
        looks.push_back(SecurityLumenoCards::grantLook(grant, vm->clientNames(), vm->clientIcons(), expert));
    return looks;
}

QVariantList SecurityLumenoContent::grantsValue() const
{
    QVariantList list;
    for (const SecurityLumenoGrantLook& look : grantLooks()) list << QVariant::fromValue(look);
    return list;
}

QVariantList SecurityLumenoContent::gateTilesValue() const
{
    QVariantList list;
    for (const SecurityLumenoBadgeLook& tile : SecurityLumenoCards::gateTiles()) list << QVariant::fromValue(tile);
    return list;
}

void SecurityLumenoContent::ask(const QString& question)
{
    if (question.isEmpty() || !m_host || !m_host->setup().notifications) return;
    m_host->setup().notifications->post(SecurityLumenoCards::kAIQuery, question);
}

void SecurityLumenoContent::chooseReset(const QString& client)
{
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return;
    for (const TCCGrant& grant : vm->privacy().grants)
        if (grant.client == client) return setResetTarget(SecurityLumenoCards::resetTarget(grant, vm->clientNames()));
}

void SecurityLumenoContent::openAllFilesSettings() { openSettings(SecurityLumenoCards::kAllFilesLink.toString()); }
