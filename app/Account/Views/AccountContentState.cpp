/*
 * Backs one showing of the account page, joining the stored profile, the device facts, the ledger
 * of outgoing connections and the latest network measurement. Appearing reads the device facts and
 * feed host once, then starts a measurement; its result replaces the previous one and the verdict
 * and well are recomputed from it on each read. Profile texts and ledger rows aren't cached: they
 * are read from their stores whenever asked. Every source may be absent, and each has a fallback.
 */
#include "AccountContentState.h"

#include "Account/OrvanelConnectionsProbe.h"
#include "Account/Views/AccountContentRules.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "UpdaterDelegate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QVariantMap>

#include <memory>

using namespace Qt::StringLiterals;

AccountContentState::Sources AccountContentState::ofThisMachine(Defaults& defaults)
{
    // The sample function below shares ownership of the probe, so the probe lives as long as any
    // copy of these sources. The defaults are held by plain pointer and must outlive them.
    auto probe = std::make_shared<OrvanelConnectionsProbe>();
    return {
        .defaults = &defaults,
        .sample = [probe](QObject* context, Done done) { probe->sample(context, std::move(done)); },
        .modelName = [] { return MacIdentity::modelName(); },
        .chip = [] { return AccountContent::chipText(MacIdentity::sysctl("machdep.cpu.brand_string")); },
        .osVersion = [] { return MacIdentity::osVersion(); },
        .feedHost = [d = &defaults] { return UpdaterDelegate::hote(UpdaterSettings::fromDefaults(*d)); },
    };
}

AccountContentState::AccountContentState(Sources sources, QObject* parent)
    : QObject(parent),
      m_sources(std::move(sources)), m_keys{AccountContent::kFirstNameKey, AccountContent::kLastNameKey,
                                            AccountContent::kEmailKey, AccountContent::kCountryKey}
{
    if (m_sources.defaults)
        connect(m_sources.defaults, &Defaults::changed, this, [this](const QString& key) {
            // The store reports changes to any key, so the prefix keeps unrelated settings from
            // refreshing the profile.
            if (key.startsWith(u"orvanel.account."_s)) emit profileChanged();
        });
    connect(&ledger(), &V5SortiesDeclarees::lignesChanged, this, &AccountContentState::ledgerChanged);
}

const V5SortiesDeclarees& AccountContentState::ledger() const
{
    // Without a ledger of its own the page uses the shared one; the constructor's connection and
    // the reads below all go through here, so they refer to the same ledger.
    return m_sources.ledger ? *m_sources.ledger : V5SortiesDeclarees::partage();
}

Date AccountContentState::now() const { return (m_sources.clock ? *m_sources.clock : systemClock()).wallNow(); }

QVariantList AccountContentState::flowsValue() const
{
    QVariantList rows;
    // The current time is passed in because the ledger's summaries depend on it, so the same
    // ledger can give different rows later.
    for (const AccountContent::FlowRow& row : AccountContent::flowRows(ledger().flux(now())))
        rows.append(QVariantMap{{u"title"_s, row.title},
                                {u"endpoint"_s, row.endpoint},
                                {u"when"_s, row.when},
                                {u"badge"_s, row.badge},
                                {u"reached"_s, row.reached}});
    return rows;
}

QString AccountContentState::ledgerSentence() const { return QString::fromStdString(ledger().resume(now()).phrase()); }

QString AccountContentState::proofTitle() const
{
    return AccountContent::proofTitle(ledger().resume(now()).total == 0);
}

// Uses the host read at the last appear(), so a feed changed while the page is showing appears at
// the next one.
QString AccountContentState::updatesNote() const { return AccountContent::updatesNote(m_feedHost); }

QString AccountContentState::text(const char* key) const
{
    if (!m_sources.defaults) return {};
    return QString::fromStdString(m_sources.defaults->stringValue(key).value_or(std::string()));
}

void AccountContentState::store(const char* key, const QString& value)
{
    // An absent key reads as its default, so an empty text is still written.
    if (!m_sources.defaults || m_sources.defaults->stringValue(key) == value.toStdString()) return;
    m_sources.defaults->setString(key, value.toStdString());
    emit profileChanged();
}

QString AccountContentState::country() const
{
    // Absent and empty differ here: a key never written reads as France, while a stored empty text
    // stays empty and is labelled "Pays".
    if (!m_sources.defaults || !m_sources.defaults->stringValue(m_keys[3]))
        return QStringView(AccountContent::kDefaultCountry).toString();
    return text(m_keys[3]);
}

QString AccountContentState::countryLabel() const { return AccountContent::countryLabel(country()); }

bool AccountContentState::countrySet() const { return AccountContent::countryIsSet(country()); }

QStringList AccountContentState::countries() const { return AccountContent::countries(); }

QString AccountContentState::verdictFigure() const
{
    return AccountContent::verdict(m_probeAvailable, static_cast<int>(m_connections.size())).figure;
}

QString AccountContentState::verdictTitle() const
{
    return AccountContent::verdict(m_probeAvailable, static_cast<int>(m_connections.size())).title;
}

QString AccountContentState::verdictSubtitle() const
{
    return AccountContent::verdict(m_probeAvailable, static_cast<int>(m_connections.size())).subtitle;
}

QVariantList AccountContentState::wellLinesValue() const
{
    QVariantList lines;
    const auto rows = AccountContent::wellLines(m_probeAvailable, m_connections);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Duplicates are kept, so the key carries the position.
        const QString key = i < m_connections.size() && m_probeAvailable ? m_connections[i].id() : rows[i].symbol;
        lines.append(QVariantMap{{u"symbol"_s, rows[i].symbol},
                                 {u"colour"_s, rows[i].colour},
                                 {u"text"_s, rows[i].text},
                                 {u"key"_s, key + u'#' + QString::number(i)}});
    }
    return lines;
}

QVariantList AccountContentState::deviceFactsValue() const
{
    return {QVariantList{u"Modèle"_s, m_modelName}, QVariantList{u"Processeur"_s, m_chip},
            QVariantList{u"Système"_s, m_osVersion}};
}

QString AccountContentState::command() const { return QStringView(AccountContent::kCommand).toString(); }

void AccountContentState::appear()
{
    // All the facts are read before deviceChanged, so listeners see one consistent set. Each
    // missing source resets its fact to a fallback rather than keeping the old value.
    m_modelName = m_sources.modelName ? m_sources.modelName() : u"Ordinateur"_s;
    m_chip = m_sources.chip ? m_sources.chip() : AccountContent::chipText(std::nullopt);
    m_osVersion = m_sources.osVersion ? m_sources.osVersion() : QString();
    m_feedHost = m_sources.feedHost ? m_sources.feedHost() : QString();
    emit deviceChanged();
    emit ledgerChanged();  // "today" may have moved since the last showing
    sample();
}

void AccountContentState::sample()
{
    // The flag is announced only when it changes, but a call made during a measurement still
    // requests another one.
    if (!m_isSampling) {
        m_isSampling = true;
        emit samplingChanged();
    }
    if (!m_sources.sample) {
        // With no sampler the result is delivered at once, through the same path, so the sampling
        // flag still rises and falls.
        take(OrvanelConnectionsResult::unavailable());
        return;
    }
    // The callback may outlive the page, so it holds a guarded pointer.
    m_sources.sample(this, [page = QPointer<AccountContentState>(this)](OrvanelConnectionsResult result) {
        if (page) page->take(std::move(result));
    });
}

void AccountContentState::take(OrvanelConnectionsResult result)
{
    m_connections = std::move(result.connections);
    m_probeAvailable = result.available;
    // Keeps the rule that an unavailable measurement has no connections, whatever the sampler
    // returned.
    if (!m_probeAvailable) m_connections.clear();
    // The new result is announced before sampling ends, so when the busy state goes, the figures
    // are already current.
    emit measured();
    m_isSampling = false;
    emit samplingChanged();
}

void AccountContentState::copyCommand() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(command());
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    clipboard->setMimeData(data);
}
