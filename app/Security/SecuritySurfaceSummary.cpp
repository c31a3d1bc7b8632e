/*
 * Builds the assistant's rows from values the model has already published; nothing is scanned or
 * read here. The model's aiContextSummary() passes its getters to the pure function above it, and
 * the verdict among them is computed afresh on that call. Rows are appended in a fixed order, so a
 * row left out never moves the others around.
 */
#include "SecuritySurfaceSummary.h"

#include "CountText.h"
#include "Security/SecurityLumenoViewModel.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Later changes are dropped from the row without a mark that there were more.
constexpr std::size_t kListedChanges = 4;

// The plural suffix goes at the very end, so `word` must be a single noun and not a phrase.
QString plural(int count, const QString& word) { return QString::number(count) + u' ' + word + CountText::s(count); }

QString stateWord(SecurityState state)
{
    switch (state) {
    case SecurityState::protectedSystem: return u"Protégé"_s;
    case SecurityState::review: return u"À examiner"_s;
    case SecurityState::action: return u"Action requise"_s;
    }
    return {};
}

}  // namespace

std::vector<CitedMetric> PageSurfaceSummaries::security(const std::vector<HygieneCheck>& checks,
                                                        const SecurityVerdict& verdict,
                                                        const std::vector<SecurityChange>& changes,
                                                        const PrivacyTCCLedger::Ledger& privacy,
                                                        const IntegrityReport& integrity, const VectorsReport& vectors)
{
    // Without this return, a model that has not been scanned yet would still produce a verdict
    // row.
    if (checks.empty()) return {};
    std::vector<CitedMetric> rows;
    const QString flags = verdict.flagCount < 1 ? u" — tout est en ordre"_s
                                                : u" — "_s + plural(verdict.flagCount, u"point"_s) + u" à regarder"_s;
    rows.push_back({u"État de sécurité"_s, stateWord(verdict.state) + flags});

    QStringList points;
    // Checks in the unknown state are not named here; the next row gives only their number, taken
    // from the verdict.
    for (const HygieneCheck& check : checks)
        if (check.state == HygieneCheck::State::attention || check.state == HygieneCheck::State::critical)
            points.append(check.title);
    if (!points.isEmpty()) rows.push_back({u"Points à traiter"_s, points.join(u", "_s)});

    if (verdict.unknownCount > 0)
        rows.push_back({u"Non vérifiable ici"_s, plural(verdict.unknownCount, u"vérification"_s)});

    if (!changes.empty()) {
        QStringList texts;
        for (std::size_t i = 0; i < changes.size() && i < kListedChanges; ++i) texts.append(changes[i].text);
        rows.push_back({u"Changements depuis le dernier contrôle"_s, texts.join(u" · "_s)});
    }

    // An unreadable ledger gives no row at all, while a readable one without core access gives
    // "0": the two must stay distinct.
    if (privacy.isReadable) {
        const auto core = std::count_if(privacy.grants.begin(), privacy.grants.end(),
                                        [](const TCCGrant& grant) { return grant.touchesCore(); });
        rows.push_back({u"Apps avec accès sensible (caméra/micro/écran/disque)"_s, QString::number(core)});
    }
    if (integrity.xprotectVersion)
        rows.push_back({u"Base de signatures (ClamAV)"_s, u"version "_s + *integrity.xprotectVersion});
    // The count is -1 when none is available, so testing for more than zero leaves out both the
    // unknown and the nothing-to-report case.
    if (vectors.configProfiles > 0)
        rows.push_back({u"Profils imposés installés"_s, QString::number(vectors.configProfiles)});
    if (vectors.hostsOverrides > 0)
        rows.push_back({u"Redirections réseau (hosts)"_s, QString::number(vectors.hostsOverrides)});
    return rows;
}

// The model's side of the assistant surface: its summary from what it publishes now; navigation only.
std::vector<CitedMetric> SecurityLumenoViewModel::aiContextSummary() const
{
    return PageSurfaceSummaries::security(checks(), verdict(), changes(), privacy(), integrity(), vectors());
}
