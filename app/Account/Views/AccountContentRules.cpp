/*
 * Turns measurements, ledger entries and stored profile values into the widths and French texts of
 * the account page. Nothing is kept between calls; the page state passes in what it holds and
 * shows what comes back. A failed measurement has its own wording throughout, so it is never
 * presented as zero connections.
 */
#include "AccountContentRules.h"

#include "System/MacIdentityCard.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace AccountContent {

bool isWide(double offered) { return offered >= kBentoBreakpoint; }

// An offer of 1000 gives 948, and 1400 gives 1348, capped to 1280. Below 52 the difference is
// negative and the clamp returns 0.
double columnWidth(double offered) { return std::clamp(offered - 2 * kInset, 0.0, kColumnMax); }

// Centres the column but never lets it start inside the inset: 1400 gives (1400 - 1280) / 2 = 60,
// while 40 gives 20, raised to 26.
double columnX(double offered) { return std::max(kInset, (offered - columnWidth(offered)) / 2); }

Verdict verdict(bool available, int count)
{
    static const QString measured = u"Mesuré sur les process Orvanel, à l'instant."_s;
    // Availability is tested first, so the count is ignored when nothing was measured.
    if (!available)
        return {u"—"_s, u"mesure indisponible"_s, u"lsof n'a pas pu mesurer — on n'invente pas de « 0 »."_s};
    if (count <= 0) return {u"0"_s, u"connexion sortante en ce moment"_s, measured};
    return {QString::number(count), u"connexion(s) sortante(s)"_s, measured};
}

QString proofText(const OrvanelConnection& connection)
{
    return connection.process + u" → "_s + connection.remote + u"  ·  "_s + connection.proto + u' ' + connection.state;
}

// Either a single status line, or exactly one line per connection in the same order. The page
// state relies on that matching order when it builds row keys.
std::vector<ProofLine> wellLines(bool available, const std::vector<OrvanelConnection>& connections)
{
    if (!available)
        return {{u"questionmark.circle"_s, u"benchInkFaint"_s, u"Mesure réseau indisponible sur cet ordinateur."_s}};
    if (connections.empty())
        return {{u"checkmark.seal.fill"_s, u"signalGoodInk"_s, u"Aucune connexion active — Orvanel est silencieux."_s}};
    std::vector<ProofLine> lines;
    lines.reserve(connections.size());
    for (const OrvanelConnection& connection : connections)
        lines.push_back({u"arrow.up.right"_s, u"dataBlue"_s, proofText(connection)});
    return lines;
}

QStringList countries()
{
    return {u"France"_s,  u"Belgique"_s, u"Canada"_s,      u"Suisse"_s,     u"Luxembourg"_s, u"Allemagne"_s,
            u"Espagne"_s, u"Italie"_s,   u"Royaume-Uni"_s, u"États-Unis"_s, u"Autre"_s};
}

QString countryLabel(const QString& country) { return country.isEmpty() ? u"Pays"_s : country; }

bool countryIsSet(const QString& country) { return !country.isEmpty(); }

QString chipText(const std::optional<QString>& brand)
{
    // A missing or blank brand becomes a dash; any other is returned untrimmed.
    if (!brand || brand->trimmed().isEmpty()) return u"—"_s;  // the row's label already says "Processeur"
    return *brand;
}

std::vector<FlowRow> flowRows(const std::vector<V5FluxDeSortie>& flows)
{
    std::vector<FlowRow> rows;
    for (const V5FluxDeSortie& flow : flows)
        rows.push_back({.title = QString::fromStdString(flow.libelle),
                        .endpoint = QString::fromStdString(flow.hote),
                        .when = flow.frequence(),
                        .badge = flow.aAbouti ? u"aboutie"_s : u"échouée"_s,
                        .reached = flow.aAbouti});
    return rows;
}

QString proofTitle(bool ledgerIsEmpty)
{
    return ledgerIsEmpty ? u"Rien n'est sorti — la preuve"_s : u"Ce qui sort — la preuve"_s;
}

QString updatesNote(const QString& feedHost)
{
    // An empty host falls back to a generic phrase, which keeps the sentence whole.
    return u"Les mises à jour d’Orvanel ne vont vers "_s + (feedHost.isEmpty() ? u"leur serveur"_s : feedHost) +
           u" que quand tu les vérifies."_s;
}

}  // namespace AccountContent

namespace MacIdentity {

std::optional<QString> sysctl(const std::string& name, const SystemRoots& roots)
{
    return MacIdentityCard::sysctl(name, roots);
}

QString modelName(const SystemRoots& roots) { return MacIdentityCard::modelName(roots); }

QString osVersion(const SystemRoots& roots) { return MacIdentityCard::osVersion(roots); }

}  // namespace MacIdentity
