/*
 * Holds the rules and the content object behind the Security page. The free functions compute
 * layout, wording and loader states from plain values; the content object reads the host's view
 * model, startup items and preferences and passes them through those rules. It stores little
 * itself: the offered and applied widths, the pending confirmations, the inspected report and the
 * last startup count. Changes in the sources are funnelled into one modelChanged signal, after
 * which the values are computed afresh when read. A host must be set first, and appear() then
 * starts the loading and the first scan.
 */
#include "Security/Views/SecurityLumenoPage.h"

#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"
#include "Security/Views/SecurityLumenoCards.h"
#include "Design/V5/V5RelativeTime.h"
#include "Design/V5/State/OrvanelModule.h"
#include "Security/PortKillGuard.h"
#include "Security/Views/V5SecurityDecisions.h"

#include <QDir>
#include <QHostAddress>
#include <QVariant>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace SecurityLumenoRules {

Tier tier(double pageWidth)
{
    // Both limits are inclusive: 1180 is wide, 1179 is medium, 820 is still medium and 819 is
    // compact.
    if (pageWidth >= 1180) return Tier::wide;
    if (pageWidth >= 820) return Tier::medium;
    return Tier::compact;
}

QList<QStringList> bentoRows(Tier tier)
{
    switch (tier) {
    case Tier::wide: return {{u"posture"_s, u"privacy"_s, u"integrity"_s}, {u"ports"_s, u"threats"_s}};
    case Tier::medium: return {{u"posture"_s, u"privacy"_s}, {u"integrity"_s, u"ports"_s}, {u"threats"_s}};
    // Compact leaves the switch for the return below, which stacks one card per row. The three
    // layouts keep the same card order, from posture to threats; only the row breaks move.
    case Tier::compact: break;
    }
    return {{u"posture"_s}, {u"privacy"_s}, {u"integrity"_s}, {u"ports"_s}, {u"threats"_s}};
}

std::array<double, 2> wideRowHeights(double available, double firstNeed, double secondNeed)
{
    // A negative need counts as zero, so it cannot inflate the spare height.
    const double first = std::max(firstNeed, 0.0);
    const double second = std::max(secondNeed, 0.0);
    const double spare = available - first - second;
    // When the needs fill or exceed the height, they are returned as they are and their sum may be
    // larger than `available`. Otherwise the spare is halved: 500 available for needs of 200 and
    // 100 leaves 200, giving 300 and 200.
    if (spare <= 0) return {first, second};
    return {first + spare / 2, second + spare / 2};
}

QString scanText(const std::optional<Date>& lastScan, bool isLoading, Date now)
{
    // Loading matters only before the first scan. During a later one the text goes on giving the
    // age of the last result.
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
    // No service means the reset covers the whole app, so the wording must say that all its
    // accesses go; with a service, only that one is named.
    if (!target.service)
        return u"Orvanel remettra TOUS ses accès à « non décidé ». L'app te les redemandera à sa prochaine "
               u"utilisation. Rien n'est supprimé."_s;
    return u"Orvanel remettra son accès « %1 » à « non décidé ». L'app te le redemandera. Rien n'est supprimé."_s.arg(
        TCCServices::label(*target.service));
}

QString cutTitle(const PortConnection& connection) { return u"Couper « %1 » ?"_s.arg(connection.processName); }

QString cutMessage(const PortConnection& connection)
{
    // A listener has no remote end to name, so its message gives the local port; an outgoing
    // connection is described by what will be interrupted.
    if (connection.kind == PortConnection::Kind::listening)
        return u"Ce process écoute le port %1. Orvanel lui demandera de se fermer (SIGTERM) — tu pourras le relancer."_s
            .arg(connection.localPort);
    // The question mark stays unless both address and port are known, as in the port row's own
    // detail.
    QString remote = u"?"_s;
    if (connection.remoteIP && connection.remotePort) {
        // An IPv6 address takes brackets, or its port would read as one more group.
        const bool six = QHostAddress(*connection.remoteIP).protocol() == QAbstractSocket::IPv6Protocol;
        remote = (six ? u'[' + *connection.remoteIP + u']' : *connection.remoteIP) + u':' +
                 QString::number(*connection.remotePort);
    }
    // The two-argument form of arg() fills both places in one pass. Chained calls would also
    // replace a "%2" that happened to be part of the process name.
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
    // The pointer is followed without a test, so the caller must set `ledger` even when the ledger
    // could not be read.
    const PrivacyTCCLedger::Ledger& ledger = *inputs.ledger;
    // The count follows the mode just as the trailing words do: 12 grants of which 5 touch the
    // core give 12 in expert mode and 5 otherwise.
    const int listed = int(inputs.expertMode ? ledger.grants.size() : coreGrants(ledger).size());
    // The headers come in the same order as the cards in bentoRows. Zero is treated differently by
    // card: the settings count is shown even at 0, the privacy count shows 0 only if the ledger
    // was readable, and ports and threats hide their count at 0.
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
    // The full loader is for a page with nothing to show yet. Once checks exist, a new scan uses
    // the popup and leaves the cards in place.
    result.full = !checksKnown && isLoading;
    result.popup = (isLoading && checksKnown) || working;
    // A reset in progress wins over a scan when both run, for the title as for the phase. Both
    // texts are filled even when `popup` is false, so the flag decides whether they count.
    result.popupTitle = working ? u"Réinitialisation de l'accès…"_s : u"Contrôle de sécurité…"_s;
    result.popupPhase = working ? u"l'app redemandera la prochaine fois"_s : u"réglages, accès, intégrité"_s;
    return result;
}

VerdictTag verdictTag(SecurityState state)
{
    switch (state) {
    case SecurityState::protectedSystem: return {u"Protégé"_s, u"good"_s};
    case SecurityState::review: return {u"À examiner"_s, u"amberDeep"_s};
    // Action leaves the switch for the last return, so a state the switch does not know would also
    // read as the most serious one.
    case SecurityState::action: break;
    }
    return {u"Action requise"_s, u"alert"_s};
}

}  // namespace SecurityLumenoRules

SecurityLumenoContent::SecurityLumenoContent(QObject* parent) : QObject(parent)
{
    // A width that arrived during the full loader was set aside; this connection retries it at
    // each model change, including the one that ends the loader.
    connect(this, &SecurityLumenoContent::modelChanged, this, &SecurityLumenoContent::takeOfferedWidth);
}

void SecurityLumenoContent::setHost(SecurityLumenoHost* host)
{
    if (m_host == host) return;
    m_host = host;
    // Binding comes before the signals, so whoever reads the properties in answer to them finds
    // the new host already connected.
    bind();
    emit hostChanged();
    emit expertModeChanged();
    emit modelChanged();
}

void SecurityLumenoContent::bind()
{
    // Without this, the former host's model would go on triggering updates here, and binding the
    // same model again would double each signal.
    for (const QMetaObject::Connection& connection : m_connections) disconnect(connection);
    m_connections.clear();
    // Forgetting the count closes startupEntriesChanged() until appear() runs for the new host.
    m_entryCount.reset();
    SecurityLumenoViewModel* vm = model();
    if (!vm) return;
    // One signal stands for all these sources. That costs some extra recomputing, but a new model
    // signal that affects the page must be added to this list or the page will not follow it.
    for (auto signal : {&SecurityLumenoViewModel::checksChanged, &SecurityLumenoViewModel::privacyChanged,
                        &SecurityLumenoViewModel::portsChanged, &SecurityLumenoViewModel::threatsChanged,
                        &SecurityLumenoViewModel::vectorsChanged, &SecurityLumenoViewModel::isLoadingChanged,
                        &SecurityLumenoViewModel::lastScanChanged, &SecurityLumenoViewModel::workingChanged,
                        &SecurityLumenoViewModel::resetErrorChanged, &SecurityLumenoViewModel::clientNamesChanged,
                        &SecurityLumenoViewModel::clientIconsChanged, &SecurityLumenoViewModel::changesChanged,
                        &SecurityLumenoViewModel::integrityChanged, &SecurityLumenoViewModel::quarantinedChanged})
        m_connections << connect(vm, signal, this, &SecurityLumenoContent::modelChanged);
    // This connection is made before the ones below on purpose to be kept: Qt runs slots in
    // connection order, so a new entry count reaches the view model before modelChanged makes the
    // page read it again.
    if (StartupViewModel* items = startup()) {
        m_connections << connect(items, &StartupViewModel::entriesChanged, this,
                                 &SecurityLumenoContent::startupEntriesChanged);
        // The threat rows' buttons, the fixable orphans and the deep link follow the startup items.
        for (auto signal :
             {&StartupViewModel::entriesChanged, &StartupViewModel::workingChanged, &StartupViewModel::loadedChanged})
            m_connections << connect(items, signal, this, &SecurityLumenoContent::modelChanged);
    }
    // This listener is what announces a mode change, whether it came from setExpertMode() or from
    // another writer of the same key. modelChanged follows because rows, counts and limits depend
    // on the mode.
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
    // Loading is requested before the entries are read. If they arrive later, the count stored
    // next lets startupEntriesChanged() notice the difference and hand them over.
    items->loadIfNeeded();
    m_entryCount = items->entries().size();
    vm->absorbStartup(items->entries(), items->orphanCount());
    // Showing the page again does not rescan: a scan starts only if none has completed loading and
    // none is running.
    if (!vm->loaded() && !vm->isLoading()) vm->scan();
    if (AISurfaceRegistry* surfaces = m_host->setup().surfaces) surfaces->active = vm;
}

void SecurityLumenoContent::startupEntriesChanged()
{
    StartupViewModel* items = startup();
    // Before the first showing nothing is handed over; afterwards only a new count is.
    if (!m_entryCount || !items || items->entries().size() == *m_entryCount) return;
    // Stored before the handover, so an entries signal raised meanwhile with the same count stops
    // at the test above. An entry merely switched on or off leaves the count alone and is not
    // handed over.
    m_entryCount = items->entries().size();
    model()->absorbStartup(items->entries(), items->orphanCount());
}

void SecurityLumenoContent::openSettings(const QString& address)
{
    // Strict mode makes a malformed address invalid instead of having Qt repair it. QUrl also
    // gives the scheme in lower case, so the comparison below does not depend on how the address
    // was typed.
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid() || url.scheme().isEmpty()) return;
    // Only settings links lead anywhere; the opener knows this desktop's panes and starts nothing for the others.
    if (url.scheme() != QLatin1String("x-apple.systempreferences")) return;
    if (m_host && m_host->setup().openAddress) (void)m_host->setup().openAddress(address);
}

QString SecurityLumenoContent::glyph(const QString& symbol) { return V5Symbols::text(symbol); }

QVariantList SecurityLumenoContent::wideRowHeights(double available, double firstNeed, double secondNeed)
{
    const std::array<double, 2> heights = SecurityLumenoRules::wideRowHeights(available, firstNeed, secondNeed);
    return {heights[0], heights[1]};
}

void SecurityLumenoContent::setPageW(double width)
{
    // A zero or negative width is no layout to adapt to; the last usable one stays in force.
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
    // Each row is wrapped as a single value, so the outer list keeps one element per row instead
    // of one flat list of card names.
    for (const QStringList& row : SecurityLumenoRules::bentoRows(tier())) rows << QVariant(row);
    return rows;
}

bool SecurityLumenoContent::expertMode() const
{
    // A preference that was never written reads as off, and so does a missing host or store.
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

void SecurityLumenoContent::setExpertMode(bool on)
{
    if (!m_host || !m_host->setup().defaults || on == expertMode()) return;
    // No signal is emitted here: the store's own change notice, connected in bind(), does it.
    // Emitting as well would refresh the page twice.
    m_host->setup().defaults->setBool(kExpertModeKey, on);
}

SecurityLumenoRules::Loaders SecurityLumenoContent::loaders() const
{
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return {};
    // An empty list of checks is taken as "not known yet", which is what separates the full loader
    // from the popup.
    return SecurityLumenoRules::loaders(!vm->checks().empty(), vm->isLoading(), vm->working());
}

QString SecurityLumenoContent::verdictWord() const
{
    return model() ? SecurityLumenoRules::verdictTag(model()->verdict().state).word : QString();
}

QString SecurityLumenoContent::verdictColor() const
{
    // Without a model the colour is the calm "good" while the word is empty, so no verdict is
    // spelled out.
    return model() ? SecurityLumenoRules::verdictTag(model()->verdict().state).color : u"good"_s;
}

QString SecurityLumenoContent::scanText() const
{
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return {};
    // m_host is used untested here and in the methods below once model() has answered, so model()
    // must stay null whenever there is no host. The clock must be set too.
    return SecurityLumenoRules::scanText(vm->lastScan(), vm->isLoading(), m_host->setup().clock->wallNow());
}

std::vector<SecurityLumenoHeaderLook> SecurityLumenoContent::headers() const
{
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return {};
    // The ledger is lent by address and only for the duration of this call; the returned headers
    // keep no pointer to it.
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
    // Setting the same target again is silent, so a dialog bound to the signal does not reopen or
    // redraw for nothing.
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
    // The copy is needed because the next line empties m_resetTarget. Clearing first also closes
    // the question before the reset starts, and a second confirmation then finds no target and
    // does nothing.
    const std::optional<SecurityLumenoResetTarget> target = m_resetTarget;
    clearResetTarget();
    if (!target || !model()) return;
    // A handler supplied by the host replaces the model's own reset; the two are never run
    // together.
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
    // Same order as confirmReset(): copy, clear, then act, so one confirmation leads to one
    // request at most.
    const std::optional<PortConnection> target = m_cutTarget;
    clearCutTarget();
    if (!target || !model()) return;
    // The call takes a list of process ids, here with just the one behind the chosen connection.
    // The host's handler, if set, takes the place of the model's.
    if (m_host->setup().cutProcesses)
        m_host->setup().cutProcesses({target->pid}, target->processName);
    else
        model()->cutProcesses({target->pid}, target->processName);
}

void SecurityLumenoContent::setConfirmFixAll(bool on)
{
    // This only holds the state of the confirmation; the repair itself is the separate fixAll().
    if (on == m_confirmFixAll) return;
    m_confirmFixAll = on;
    emit confirmFixAllChanged();
}

void SecurityLumenoContent::setInspectReport(std::optional<SecurityLumenoViewModel::AppTrustReport> report)
{
    // The report is kept by value, so the open sheet and its question go on describing the
    // inspected app even if the model changes. Passing nullopt clears it.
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
        for (const HygieneCheck& check : model()->checks())
            looks.push_back(SecurityLumenoCards::checkLook(check, m_host->setup().canOpenAddress));
    return looks;
}

// This and the other ...Value() methods wrap typed rows in QVariant for QML, while C++ callers can
// use the typed version directly.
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
    // An unreadable ledger gives no rows, in step with the header, which then drops its count
    // instead of claiming zero.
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
    // An app may hold several grants; the first one in ledger order is enough to build the target.
    // A client no longer in the ledger leaves the current target untouched.
    for (const TCCGrant& grant : vm->privacy().grants)
        if (grant.client == client) return setResetTarget(SecurityLumenoCards::resetTarget(grant, vm->clientNames()));
}

QList<LumenoVoice::Run> SecurityLumenoContent::heroTitle() const
{
    // Without a model a default-built verdict is used, so the title still has something to say.
    return SecurityLumenoSpine::heroTitle(model() ? model()->verdict() : SecurityVerdict());
}

QString SecurityLumenoContent::heroTitleMarkup() const { return LumenoVoice::styledMessage(heroTitle()); }

QString SecurityLumenoContent::heroVoice() const
{
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return {};
    return SecurityLumenoSpine::heroVoice({.verdict = vm->verdict(),
                                           .changes = &vm->changes(),
                                           .privacyReadable = vm->privacy().isReadable,
                                           .checks = &vm->checks(),
                                           .vectors = &vm->vectors(),
                                           .threats = &vm->threats()});
}

SecurityLumenoSpine::Tint SecurityLumenoContent::heroTint() const
{
    return SecurityLumenoSpine::heroTint(model() ? model()->verdict().state : SecurityState::protectedSystem);
}

QVariantMap SecurityLumenoContent::heroTintValue() const
{
    const SecurityLumenoSpine::Tint tint = heroTint();
    return {{u"fill"_s, tint.fill},
            {u"fillOpacity"_s, tint.fillOpacity},
            {u"outline"_s, tint.outline},
            {u"outlineOpacity"_s, tint.outlineOpacity}};
}

void SecurityLumenoContent::startScan()
{
    // A request made during a scan is dropped, not queued.
    if (SecurityLumenoViewModel* vm = model(); vm && !vm->isLoading()) vm->scan();
}

std::vector<StartupEntry> SecurityLumenoContent::fixableOrphans() const
{
    return startup() ? SecurityLumenoSpine::fixableOrphans(startup()->entries()) : std::vector<StartupEntry>();
}

void SecurityLumenoContent::fixAll()
{
    StartupViewModel* items = startup();
    if (!items) return;
    // Not toggleAll: that one runs the gestures one after the other with a single rescan, while each orphan here
    // starts at once, as from its own row.
    for (const StartupEntry& entry : SecurityLumenoSpine::keptForFix(fixableOrphans(), items->working()))
        items->toggle(entry);
}

std::vector<SecurityLumenoChangeLook> SecurityLumenoContent::changeRows() const
{
    return model() ? SecurityLumenoSpine::changeRows(model()->changes()) : std::vector<SecurityLumenoChangeLook>();
}

QVariantList SecurityLumenoContent::changeRowsValue() const
{
    QVariantList list;
    for (const SecurityLumenoChangeLook& row : changeRows()) list << QVariant::fromValue(row);
    return list;
}

SecurityLumenoSpine::EmptyChanges SecurityLumenoContent::changesEmpty() const
{
    // Passing whether a scan has ever finished lets the empty section tell "nothing changed" from
    // "not checked yet".
    return SecurityLumenoSpine::emptyChanges(model() && model()->lastScan().has_value());
}

QVariantMap SecurityLumenoContent::changesEmptyValue() const
{
    const SecurityLumenoSpine::EmptyChanges empty = changesEmpty();
    return {{u"symbol"_s, empty.symbol}, {u"ink"_s, empty.ink}, {u"sentence"_s, empty.sentence}};
}

std::vector<SecurityLumenoThreatLook> SecurityLumenoContent::threatRows() const
{
    std::vector<SecurityLumenoThreatLook> rows;
    const SecurityLumenoViewModel* vm = model();
    const StartupViewModel* items = startup();
    // Both sources are needed, since each row combines a threat with the startup entries and the
    // work in progress on them.
    if (!vm || !items) return rows;
    const bool expert = expertMode();
    for (const PersistenceThreat& threat : vm->threats())
        rows.push_back(SecurityLumenoSpine::threatRow(threat, items->entries(), items->working(), expert));
    return rows;
}

QVariantList SecurityLumenoContent::threatRowsValue() const
{
    QVariantList list;
    for (const SecurityLumenoThreatLook& row : threatRows()) list << QVariant::fromValue(row);
    return list;
}

QString SecurityLumenoContent::threatsEmptyDetail() const
{
    return SecurityLumenoSpine::threatsEmptyDetail(startup() && startup()->loaded());
}

QString SecurityLumenoContent::deepLinkText() const
{
    return SecurityLumenoSpine::deepLinkText(startup() ? startup()->startingCount() : 0);
}

void SecurityLumenoContent::toggleThreat(const QString& id)
{
    const SecurityLumenoViewModel* vm = model();
    StartupViewModel* items = startup();
    if (!vm || !items) return;
    const auto threat = std::find_if(vm->threats().begin(), vm->threats().end(),
                                     [&](const PersistenceThreat& t) { return t.id == id; });
    // The flag is checked again here rather than trusting the button, because the list may have
    // changed since the row was drawn.
    if (threat == vm->threats().end() || !threat->togglable) return;
    // A threat and its startup entry share the same id; if no entry carries it any more, nothing
    // happens.
    for (const StartupEntry& entry : items->entries())
        if (entry.id == id) {
            // A copy: the change may publish new entries before toggle returns.
            const StartupEntry chosen = entry;
            // Returning at once matters: if toggle published new entries, the loop's iterator
            // would no longer be valid.
            return items->toggle(chosen);
        }
}

void SecurityLumenoContent::openStartup()
{
    if (m_host && m_host->setup().notifications)
        m_host->setup().notifications->post(orvanelOuvrirDestination, OrvanelModules::rawValue(OrvanelModule::startup));
}

QString SecurityLumenoContent::protectionSentence() const
{
    // An empty string stands for "no version known", the case where the rule returns nullopt.
    return model()
               ? SecurityLumenoIntegrity::protectionSentence(model()->integrity().xprotectVersion).value_or(QString())
               : QString();
}

SecurityLumenoIntegrity::Downloads SecurityLumenoContent::downloads() const
{
    return model() ? SecurityLumenoIntegrity::downloads(model()->quarantined(), expertMode())
                   : SecurityLumenoIntegrity::Downloads();
}

QVariantList SecurityLumenoContent::downloadRowsValue() const
{
    QVariantList list;
    // The loop holds a member of a temporary, which keeps the whole Downloads alive until the end.
    // Reaching the rows through a getter function would not give that guarantee in older C++
    // standards.
    for (const SecurityLumenoDownloadLook& row : downloads().rows) list << QVariant::fromValue(row);
    return list;
}

QString SecurityLumenoContent::downloadsEmpty() const
{
    // A missing model counts as unreadable, so the text says the base could not be read and not
    // that there is nothing to sort.
    return SecurityLumenoIntegrity::downloadsEmpty(model() && model()->integrity().downloadsReadable);
}

std::optional<QString> SecurityLumenoContent::extensionsLine() const
{
    // Nullopt here means there is no line to draw, either for want of a model or because the rule
    // itself found nothing to report.
    if (!model()) return std::nullopt;
    return SecurityLumenoIntegrity::extensionsDetail(model()->vectors(), expertMode());
}

void SecurityLumenoContent::revealDownload(const QString& id)
{
    if (!model() || !m_host->setup().openers.reveal) return;
    for (const QuarantinedFile& file : model()->quarantined())
        if (file.id == id) return m_host->setup().openers.reveal(file.path);
}

void SecurityLumenoContent::trashDownload(const QString& id)
{
    SecurityLumenoViewModel* vm = model();
    if (!vm) return;
    for (const QuarantinedFile& listed : vm->quarantined())
        if (listed.id == id) {
            const QuarantinedFile file = listed;  // the model may publish a new list meanwhile
            if (m_host->setup().trashDownload)
                m_host->setup().trashDownload(file);
            else
                vm->trashDownload(file);
            // Leaving the loop is required, as the list it walks may have been replaced by the
            // call above.
            return;
        }
}

std::vector<SecurityLumenoPortLook> SecurityLumenoContent::portRows() const
{
    std::vector<SecurityLumenoPortLook> rows;
    const SecurityLumenoViewModel* vm = model();
    if (!vm) return rows;
    const bool expert = expertMode();
    // When the host supplies this test it decides alone; PortKillGuard is asked only in its
    // absence. Either way the answer is given per connection, from the process id and name.
    const auto& killable = m_host->setup().killable;
    for (const PortConnection& connection : vm->ports()) {
        const bool stoppable = killable ? killable(connection.pid, connection.processName)
                                        : PortKillGuard::isKillable(connection.pid, connection.processName);
        rows.push_back(SecurityLumenoIntegrity::portRow(connection, expert, stoppable));
    }
    return rows;
}

QVariantList SecurityLumenoContent::portRowsValue() const
{
    QVariantList list;
    for (const SecurityLumenoPortLook& row : portRows()) list << QVariant::fromValue(row);
    return list;
}

QString SecurityLumenoContent::portsEmptyDetail() const
{
    return SecurityLumenoIntegrity::portsEmptyDetail(model() && model()->lastScan().has_value());
}

void SecurityLumenoContent::chooseCut(const QString& id)
{
    if (!model()) return;
    // The target is stored as a copy, so the dialog keeps its text and process id even if the
    // ports are listed anew while it is open. An unknown id changes nothing.
    for (const PortConnection& connection : model()->ports())
        if (connection.id == id) return setCutTarget(connection);
}

void SecurityLumenoContent::pickAndInspect()
{
    if (!m_host || !model() || !startup()) return;
    const V5SecurityOpeners& openers = m_host->setup().openers;
    if (!openers.chooser) return;
    std::filesystem::path start =
        openers.home.empty() ? std::filesystem::path(QDir::homePath().toStdString()) : openers.home;
    std::error_code error;
    // The error_code form does not throw: if the folder is missing or cannot be examined, the test
    // is false and the chooser opens in the home folder.
    if (std::filesystem::is_directory(start / "Applications", error)) start /= "Applications";
    // The choice may come back after this object is gone. The guarded pointer then reads as null,
    // where a captured `this` would dangle.
    QPointer<SecurityLumenoContent> self(this);
    // The bracketed pattern accepts either case for the A and the I, so both "x.AppImage" and
    // "x.appimage" are listed; the other letters must be lower case.
    openers.chooser->chooseFile(
        OpenFileRequest{.title = u"Inspecter une app"_s,
                        .acceptLabel = u"Inspecter"_s,
                        .filterName = u"Applications"_s,
                        .mimePatterns = {u"application/x-desktop"_s, u"application/vnd.appimage"_s},
                        .globPatterns = {u"*.desktop"_s, u"*.[aA]pp[iI]mage"_s},
                        .startFolder = start},
        [self](std::optional<std::filesystem::path> file) {
            // No file means the choice was cancelled. Model and startup items are tested again
            // because the host may have changed while the chooser was open.
            if (!self || !file || !self->model() || !self->startup()) return;
            const QString path = QString::fromStdString(file->string());
            // Desktop entries and AppImages only: anything else names no application.
            const std::optional<SecurityLumenoViewModel::PickedApplication> picked =
                SecurityLumenoViewModel::pickedApplication(path);
            if (!picked) return;
            // Startup is judged by the application's name against the entries as they are now, not
            // as they were when the chooser opened.
            const bool atStartup = V5SecurityDecisions::launchesAtStartup(picked->name, self->startup()->entries());
            self->setInspectReport(self->model()->inspect(path, atStartup));
        });
}

QVariantList SecurityLumenoContent::trustRowsValue() const
{
    QVariantList list;
    if (m_inspectReport)
        for (const SecurityLumenoTrustLook& row : SecurityLumenoIntegrity::trustRows(*m_inspectReport))
            list << QVariant::fromValue(row);
    return list;
}

void SecurityLumenoContent::askAboutInspected()
{
    // The question goes through ask(), so it is dropped quietly if the host has no notification
    // centre.
    if (m_inspectReport) ask(SecurityLumenoIntegrity::question(*m_inspectReport));
}
