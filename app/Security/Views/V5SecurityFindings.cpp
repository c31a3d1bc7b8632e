// The initializer: every audit record made into a finding of one of four families, the findings in the order of
// seriousness, the accepted ones recognised by their dismissal keys, the engine's verdict over the others, what
// could not be read, the modules and the watches. Each step is one pass over lists already in memory; the sort
// orders indices by precomputed keys, names compared as UTF-8 bytes (code-point order).

#include "Design/V5/V5Format.h"
#include "Security/PortKillGuard.h"
#include "Security/Views/V5SecurityPresentation.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

using Fact = V5SecurityFact;

QString number(std::int64_t value) { return QString::number(value); }

const QString kProfilesURL = u"x-apple.systempreferences:com.apple.Profiles-Settings.extension"_s;
const QString kProfilesPlace = u"Paramètres ▸ Général ▸ VPN et gestion d’appareils"_s;
const QString kHostsPath = u"/etc/hosts"_s;

// The folder of a path: "" without a separator, "/" for a file at the root.
QString folderOf(const QString& path)
{
    // Cuts at the last separator: "/a/b.txt" gives "/a", and "b.txt" gives an empty string because
    // lastIndexOf returns -1.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return {};
    // A separator at index 0 needs its own case: left(0) would return an empty string, and a file
    // at the root would read like a path without a folder.
    if (slash == 0) return u"/"_s;
    return path.left(slash);
}

// The word becomes the motive of a protection finding, so attention and critical leave different
// motives on the same check id. There is no default label, which lets a compiler with switch
// warnings point out a state added later; the return after the switch serves values outside the
// enumeration.
QString stateName(HygieneCheck::State state)
{
    switch (state) {
    case HygieneCheck::State::ok: return u"ok"_s;
    case HygieneCheck::State::attention: return u"attention"_s;
    case HygieneCheck::State::critical: return u"critical"_s;
    case HygieneCheck::State::unknown: return u"unknown"_s;
    }
    return {};
}

// Attention becomes review and critical becomes exposed, the two states that protectionFindings
// lets through. Unknown leaves the switch and shares the last return with any value outside the
// enumeration, so an unexpected state never reads as conform.
V5SecurityStanding checkStanding(HygieneCheck::State state)
{
    switch (state) {
    case HygieneCheck::State::attention: return V5SecurityStanding::review;
    case HygieneCheck::State::critical: return V5SecurityStanding::exposed;
    case HygieneCheck::State::ok: return V5SecurityStanding::conform;
    case HygieneCheck::State::unknown: break;
    }
    return V5SecurityStanding::unknown;
}

// Keeps the order of the services it is given, so the same set must arrive in the same order to
// give the same text. Two services give "A · B", one gives its label alone, none gives an empty
// string.
QString joinedServices(const std::vector<TCCService>& services)
{
    QStringList phrases;
    for (const TCCService service : services) phrases << V5SecurityPresentation::serviceLabel(service);
    return phrases.join(u" · "_s);
}

// The register's order, for one pair of findings: by standing rank, family label, then name, labels and names in
// code-point order.
class FindingOrder {
public:
    // The family labels are fetched once per object, so a comparison reads a stored string instead
    // of asking for the label again. Build one object for a whole merge, not one per comparison.
    FindingOrder()
    {
        // Labels are stored by position in kAllV5SecurityFamilies but read back by the family's
        // numeric value. This holds as long as that array lists the families in the order of their
        // values, starting at zero.
        for (std::size_t i = 0; i < m_labels.size(); ++i) m_labels[i] = familyLabel(kAllV5SecurityFamilies[i]);
    }
    // Must stay the same order as the comparison in sortFindings: mergedInOrder walks lists sorted
    // there and compares them with this one, and a difference would leave the merged register out
    // of order. Two findings with equal rank, family and name are less in neither direction.
    bool operator()(const V5SecurityFinding& x, const V5SecurityFinding& y) const
    {
        const int xRank = standingRank(x.standing);
        const int yRank = standingRank(y.standing);
        if (xRank != yRank) return xRank < yRank;
        // Labels are compared only for different families; within one family the name decides at
        // once.
        if (x.family != y.family)
            return codePointLess(m_labels[std::size_t(x.family)], m_labels[std::size_t(y.family)]);
        return codePointLess(x.name, y.name);
    }

private:
    std::array<QString, kAllV5SecurityFamilies.size()> m_labels;
};

// The privacy findings of the last build on this thread, in order, with what they were made from: a ledger of
// thousands of grants is made into findings and sorted again only when it or the names change.
const std::vector<V5SecurityFinding>& sortedPrivacyFindings(const PrivacyTCCLedger::Ledger& ledger,
                                                            const QHash<QString, QString>& names)
{
    // The result together with the two inputs it was made from. If the building of privacy
    // findings comes to depend on another input, that input must be kept and compared here too, or
    // an outdated list would be returned.
    struct Kept {
        bool isSet = false;
        PrivacyTCCLedger::Ledger ledger;
        QHash<QString, QString> names;
        std::vector<V5SecurityFinding> findings;
    };
    // One copy per thread, so no lock is needed. The returned reference points into this object:
    // it ends with the thread, and its contents are replaced when a later call on the same thread
    // brings another ledger or other names.
    thread_local Kept kept;
    // The comparison is by value, so an equal ledger held in another object still reuses the list.
    // The flag forces the first build, when the kept ledger and names are merely default values.
    if (!kept.isSet || kept.ledger != ledger || kept.names != names) {
        kept.findings = V5SecurityPresentation::privacyFindings(ledger, names);
        // Sorted before it is kept, because mergedInOrder requires both of its lists to be in
        // order already.
        V5SecurityPresentation::sortFindings(kept.findings);
        kept.ledger = ledger;
        kept.names = names;
        kept.isSet = true;
    }
    return kept.findings;
}

// Two lists in the register's order made into one; on a tie the finding of `first` comes first, as a stable sort
// of `first` followed by `second` would put it.
std::vector<V5SecurityFinding> mergedInOrder(std::vector<V5SecurityFinding> first,
                                             const std::vector<V5SecurityFinding>& second)
{
    const FindingOrder less;
    std::vector<V5SecurityFinding> merged;
    merged.reserve(first.size() + second.size());
    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() && b != second.end()) {
        // The test asks whether the second list's finding is strictly smaller. On a tie it is not,
        // so the first list's finding goes out first; testing less(*a, *b) instead would reverse
        // the ties.
        if (less(*b, *a))
            merged.push_back(*b++);
        else
            merged.push_back(std::move(*a++));
    }
    // The loop stops when one list is exhausted, so at most one of these two lines still has
    // something to add. What remains is already in order and not smaller than what was taken.
    std::move(a, first.end(), std::back_inserter(merged));
    std::copy(b, second.end(), std::back_inserter(merged));
    return merged;
}

}  // namespace

// ---- findings by kind --------------------------------------------------------------------------------------------

std::vector<V5SecurityFinding> V5SecurityPresentation::filesFindings(const std::vector<QuarantinedFile>& files,
                                                                     Date now)
{
    std::vector<V5SecurityFinding> findings;
    findings.reserve(files.size());
    // One finding per file, in the order received. The id carries the "file:" prefix, and a file
    // without a date gets a fixed wording instead of a relative time. The path appears twice: cut
    // to its folder as the place, whole in the facts and in the reveal action.
    for (const QuarantinedFile& file : files)
        findings.push_back(V5SecurityFinding{
            .id = u"file:"_s + file.id,
            .family = V5SecurityFamily::filesAndApps,
            .name = file.name,
            .place = folderOf(file.path),
            .standing = V5SecurityStanding::listed,
            .why = u"Le système a marqué ce fichier parce qu’il n’est pas né sur cet ordinateur — téléchargement, "
                   u"partage, pièce jointe. C’est la trace de sa provenance, pas un signalement. Vous pouvez le mettre "
                   u"à la Corbeille si vous n’en avez plus l’usage."_s,
            .facts = {Fact{u"Téléchargé par"_s, file.agentName, std::nullopt},
                      Fact{u"Taille"_s, V5Format::fileCount(file.sizeBytes), std::nullopt},
                      Fact{u"Ajouté"_s, file.date ? relative(*file.date, now) : u"date inconnue"_s, std::nullopt},
                      Fact{u"Chemin"_s, file.path, std::nullopt}},
            .action = V5SecurityAction::reveal(file.path),
            .isIsolated = true});
    return findings;
}

std::vector<V5SecurityFinding> V5SecurityPresentation::extensionFindings(const VectorsReport& vectors)
{
    std::vector<V5SecurityFinding> findings;
    // An unreadable source yields no findings, even if the list holds something. The gap is told
    // by unreadableSources, which tests the same flag, so an empty result here does not mean that
    // no extension is installed.
    if (!vectors.extensionsReadable) return findings;
    for (const BrowserExtension& extension : vectors.extensions) {
        V5SecurityFinding finding{.id = u"ext:"_s + extension.id,
                                  .family = V5SecurityFamily::filesAndApps,
                                  .name = extension.name,
                                  .place = u"Extension "_s + extension.browser,
                                  .standing = V5SecurityStanding::listed,
                                  .action = V5SecurityAction::openExtensions(extension.browser, extension.id)};
        // The reason depends on isNamed: without a readable name, the text says that what is
        // displayed is the identifier and sends the reader to the browser's extensions page. Both
        // texts name the browser.
        finding.why = extension.isNamed
                          ? u"Une extension de navigateur voit les pages ouvertes dans ce navigateur. Celle-ci est "_s +
                                u"installée dans "_s + extension.browser +
                                u" ; son retrait se fait depuis le navigateur."_s
                          : u"Cette extension n’expose pas de nom lisible — ce qui s’affiche est "_s +
                                u"son identifiant. Ouvrez la page des extensions de "_s + extension.browser +
                                u" pour "_s + u"savoir de quoi il s’agit."_s;
        finding.facts = {Fact{u"Navigateur"_s, extension.browser, std::nullopt},
                         Fact{u"Identifiant"_s, extension.id, std::nullopt}};
        // The version is the one optional fact: an empty one is left out rather than shown as a
        // blank tile.
        if (!extension.version.isEmpty()) finding.facts.push_back({u"Version"_s, extension.version, std::nullopt});
        findings.push_back(std::move(finding));
    }
    return findings;
}

// Turns two counts into at most two findings, one for the profiles and one for the hosts file.
// Their ids are fixed and hold no count, so going from 1 to 3 profiles changes the name and the
// fact but keeps the id "vector:profiles".
std::vector<V5SecurityFinding> V5SecurityPresentation::threatFindings(const VectorsReport& vectors)
{
    std::vector<V5SecurityFinding> findings;
    const int profiles = vectors.configProfiles;
    // Zero or a negative count produces nothing. One takes the singular sentence, and 3 gives "3
    // profils de configuration sont installés".
    if (profiles >= 1)
        findings.push_back(V5SecurityFinding{
            .id = u"vector:profiles"_s,
            .family = V5SecurityFamily::localThreats,
            .name = profiles == 1 ? u"Un profil de configuration est installé"_s
                                  : number(profiles) + u" profils de configuration sont installés"_s,
            .place = kProfilesPlace,
            .standing = V5SecurityStanding::review,
            .why = u"Un profil peut imposer des réglages à cet ordinateur — DNS, proxy, restrictions. C’est normal sur "
                   u"une machine d’entreprise, et c’est un vecteur connu ailleurs."_s,
            .facts = {Fact{u"Profils"_s, number(profiles), std::nullopt}},
            .action = V5SecurityAction::openSettings(kProfilesURL, kProfilesPlace),
            .isSystem = true});
    const int hosts = vectors.hostsOverrides;
    if (hosts >= 1) {
        V5SecurityDetail::Ready rows;
        // Row ids come from the position, "hosts-row:0" then "hosts-row:1", so two identical
        // targets still have distinct ids. An id therefore follows the place in the list, not the
        // target.
        for (qsizetype i = 0; i < vectors.hostsTargets.size(); ++i)
            rows.rows.push_back({.id = u"hosts-row:"_s + number(i),
                                 .name = vectors.hostsTargets[i],
                                 .note = kHostsPath,
                                 .standing = V5SecurityStanding::review});
        // The name and the first fact show the count, while the detail's rows come from the list
        // of targets. No action is set on the finding or its rows: the detail's text explains that
        // the file is edited by hand.
        findings.push_back(V5SecurityFinding{
            .id = u"vector:hosts"_s,
            .family = V5SecurityFamily::localThreats,
            .name = hosts == 1 ? u"Une redirection est posée dans /etc/hosts"_s
                               : number(hosts) + u" redirections sont posées dans /etc/hosts"_s,
            .place = kHostsPath,
            .standing = V5SecurityStanding::review,
            .why = u"Une entrée dans ce fichier envoie un nom de domaine ailleurs que là où il pointe. Des outils de "
                   u"développement en posent ; un logiciel malveillant aussi."_s,
            .facts = {Fact{
                          u"Entrées hors défaut"_s, number(hosts),
                          V5SecurityDetail{u"Chaque ligne envoie un nom de domaine vers l’adresse indiquée. Des outils "
                                           u"de développement et des bloqueurs de publicité en posent ; un logiciel "
                                           u"malveillant aussi. Le fichier se modifie à la main, avec les droits "
                                           u"d’administrateur — Orvanel n’y touche pas."_s,
                                           std::move(rows)}},
                      Fact{u"Fichier"_s, kHostsPath, std::nullopt}},
            .isSystem = true});
    }
    return findings;
}

std::vector<V5SecurityFinding> V5SecurityPresentation::portFindings(const std::vector<PortConnection>& connections,
                                                                    const Killable& killable)
{
    std::vector<V5SecurityFinding> findings;
    findings.reserve(connections.size());
    for (const PortConnection& connection : connections) {
        // The kind is read as one of two cases: whatever is not listening is described as an
        // outgoing connection, in the place, the reason and the last fact.
        const bool listening = connection.kind == PortConnection::Kind::listening;
        // Both the remote address and the remote port are needed. With port 443 the text is the
        // address followed by ":443"; if either is missing, a dash stands for the whole, so
        // neither is read while absent.
        const bool hasRemote = connection.remoteIP && connection.remotePort;
        const QString remote = hasRemote ? *connection.remoteIP + u':' + number(*connection.remotePort) : u"—"_s;
        V5SecurityFinding finding{.id = u"port:"_s + connection.id,
                                  .family = V5SecurityFamily::localThreats,
                                  .name = connection.processName,
                                  .standing = V5SecurityStanding::listed};
        if (listening) {
            finding.place = u"écoute le port "_s + number(connection.localPort) + u" · "_s + connection.proto;
            finding.why = u"Ce programme attend des connexions sur cet ordinateur. C’est le cas de beaucoup d’outils "
                          u"légitimes ; ce qui compte est de savoir lequel."_s;
        } else {
            finding.place = u"sortie vers "_s + remote;
            finding.why =
                u"Ce programme a une connexion sortante établie. Orvanel la nomme, il ne juge pas son contenu."_s;
        }
        // The owner is tested before the process number is written: a port without a known owner
        // gets a sentence saying so, not a meaningless PID. The last fact is the local port for a
        // listener and the remote end otherwise.
        finding.facts = {Fact{u"Processus"_s,
                              connection.hasOwner()
                                  ? connection.processName + u" · PID "_s + number(connection.pid)
                                  : u"non identifié : le noyau ne montre pas à qui appartient ce port"_s,
                              std::nullopt},
                         Fact{u"Protocole"_s, connection.proto, std::nullopt},
                         listening ? Fact{u"Port"_s, number(connection.localPort), std::nullopt}
                                   : Fact{u"Distant"_s, remote, std::nullopt}};
        // A rule supplied by the caller replaces PortKillGuard entirely; the two are not combined.
        // The guard decides only when the passed function is empty.
        const bool allowed = killable ? killable(connection.pid, connection.processName)
                                      : PortKillGuard::isKillable(connection.pid, connection.processName);
        // A refused process keeps its finding but gets no cut action, so it stays listed without
        // that button.
        if (allowed) finding.action = V5SecurityAction::cutProcess({connection.pid}, connection.processName);
        findings.push_back(std::move(finding));
    }
    return findings;
}

std::vector<V5SecurityFinding>
V5SecurityPresentation::persistenceFindings(const std::vector<PersistenceThreat>& threats)
{
    std::vector<V5SecurityFinding> findings;
    findings.reserve(threats.size());
    for (const PersistenceThreat& threat : threats) {
        // Standing, reason and motive are not known yet and are filled in below. A missing program
        // path is worded twice, as the place here and as the "Programme" fact later, so the
        // optional is never read while empty.
        V5SecurityFinding finding{.id = u"threat:"_s + threat.id,
                                  .family = V5SecurityFamily::persistence,
                                  .name = threat.name,
                                  .place = threat.programPath.value_or(u"programme absent"_s),
                                  .action = V5SecurityAction::revealInStartup(threat.id, threat.name),
                                  .isSystem = threat.needsAuth};
        QString reason;
        // Each reason sets three things together: the standing, the long explanation and the short
        // word for the "Raison" fact. A temporary location is the one case ranked exposed; a
        // leftover and an unsigned privileged service are both review. A new reason needs its own
        // case, or the fact would be blank and the standing would keep its default.
        switch (threat.reason) {
        case PersistenceThreat::Reason::orphan:
            finding.standing = V5SecurityStanding::review;
            finding.why =
                u"Le programme que ce démarrage lançait n’existe plus. C’est un reste de désinstallation, pas "
                u"une menace."_s;
            reason = u"reste de désinstallation"_s;
            break;
        case PersistenceThreat::Reason::anomalousPath:
            finding.standing = V5SecurityStanding::exposed;
            finding.why = u"Ce démarrage lance un programme depuis un emplacement temporaire. Aucun logiciel installé "
                          u"ne fait cela."_s;
            reason = u"emplacement anormal"_s;
            break;
        case PersistenceThreat::Reason::unsignedCode:
            finding.standing = V5SecurityStanding::review;
            finding.why = u"Ce service tourne avec les droits d’administrateur et ne porte aucune signature. Ce n’est "
                          u"pas une preuve, c’est ce qui mérite d’être regardé."_s;
            reason = u"service privilégié non signé"_s;
            break;
        }
        // The motive is the reason's own text form, not the French wording, so rewording the
        // sentences above leaves it unchanged.
        finding.motive = PersistenceThreat::toString(threat.reason);
        finding.facts = {Fact{u"Raison"_s, reason, std::nullopt},
                         Fact{u"Programme"_s, threat.programPath.value_or(u"absent du disque"_s), std::nullopt}};
        // Added before the rights, so the facts read reason, program, vendor when it applies, then
        // rights. The display follows this order of insertion.
        if (threat.vendorGone)
            finding.facts.push_back(
                {u"Éditeur"_s, u"l’application qui l’a posé ne semble plus installée"_s, std::nullopt});
        finding.facts.push_back({u"Droits"_s, threat.needsAuth ? u"administrateur"_s : u"session"_s, std::nullopt});
        findings.push_back(std::move(finding));
    }
    return findings;
}

std::vector<V5SecurityFinding> V5SecurityPresentation::protectionFindings(const std::vector<HygieneCheck>& checks)
{
    std::vector<V5SecurityFinding> findings;
    for (const HygieneCheck& check : checks) {
        // An unread check is a blind spot, not a fault: it is named among the unread perimeters only.
        if (check.state == HygieneCheck::State::ok || check.state == HygieneCheck::State::unknown) continue;
        // The id joins "check:" and the check's raw value. build rebuilds the same string to find
        // the open checks, so the two must change together.
        V5SecurityFinding finding{.id = u"check:"_s + HygieneCheck::rawValue(check.id),
                                  .family = V5SecurityFamily::macOSProtections,
                                  .name = check.title,
                                  .place = check.settingsHint,
                                  .standing = checkStanding(check.state),
                                  .why = check.detail,
                                  .facts = {Fact{u"Où corriger"_s, check.settingsHint, std::nullopt}},
                                  .isSystem = true,
                                  .motive = stateName(check.state)};
        // Without a settings address the finding has no button; the hint still tells where to go,
        // as the place and in the facts.
        if (check.settingsURL) finding.action = V5SecurityAction::openSettings(check.settingsURL, check.settingsHint);
        findings.push_back(std::move(finding));
    }
    return findings;
}

std::vector<V5SecurityFinding> V5SecurityPresentation::privacyFindings(const PrivacyTCCLedger::Ledger& ledger,
                                                                       const QHash<QString, QString>& names)
{
    std::vector<V5SecurityFinding> findings;
    // An unreadable ledger gives no findings, whatever grants it holds; notCoveredSources names it
    // instead.
    if (!ledger.isReadable) return findings;
    // Many clients hold the same services: their phrases are joined once per set of services.
    QHash<quint32, QString> phrasesOf;
    for (const TCCGrant& grant : ledger.grants) {
        // The allowed services are packed into one integer, which serves both as the test for an
        // empty set and as the key of the phrase cache. A client with no allowed service is
        // skipped, so a ledger of refusals gives an empty list.
        const quint32 set = allowedServiceBits(grant);
        if (set == 0) continue;
        // A client without a known name is shown under its own identifier, so the name falls back
        // to the identifier and is not left blank by a missing entry.
        const QString name = names.value(grant.client, grant.client);
        auto phrase = phrasesOf.constFind(set);
        // On the first sight of a set the phrase is built and inserted, and the iterator is
        // replaced by the one insert returns. Ten clients with the same set cost one join and ten
        // lookups.
        if (phrase == phrasesOf.constEnd()) phrase = phrasesOf.insert(set, joinedServices(servicesOf(set)));
        // The reference points into the hash, where a later insertion may move entries. It is used
        // only until the end of this turn, before the next insertion can happen.
        const QString& phrases = *phrase;
        findings.push_back(V5SecurityFinding{
            .id = u"tcc:"_s + grant.client,
            .family = V5SecurityFamily::macOSProtections,
            .name = name,
            .place = phrases,
            .standing = V5SecurityStanding::listed,
            .why = u"Vous avez autorisé cette application à accéder à "_s + phrases + u". "_s +
                   u"Réinitialiser remet ces décisions à « non décidé »."_s,
            .facts = {Fact{u"Accès"_s, phrases, std::nullopt}, Fact{u"Identifiant"_s, grant.client, std::nullopt}},
            .action = V5SecurityAction::resetAccess(grant.client, std::nullopt, name),
            .isSystem = true});
    }
    return findings;
}

// ---- order, unreadable sources, placeholders ---------------------------------------------------------------------

void V5SecurityPresentation::sortFindings(std::vector<V5SecurityFinding>& findings)
{
    std::vector<std::size_t> order(findings.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<int> ranks;
    ranks.reserve(findings.size());
    // Ranks are stored in the findings' original positions, which is how the comparison looks them
    // up, so the findings must not move until the sort is over.
    for (const V5SecurityFinding& finding : findings) ranks.push_back(standingRank(finding.standing));
    std::array<QString, kAllV5SecurityFamilies.size()> labels;
    // Same condition as in FindingOrder: the array's positions must match the families' numeric
    // values, because the comparison indexes the labels by family.
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = familyLabel(kAllV5SecurityFamilies[i]);
    // The stable sort keeps findings of equal rank, family and name in the order they arrived, so
    // the same input always gives the same register. Any change to these three criteria must also
    // be made in FindingOrder.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (ranks[a] != ranks[b]) return ranks[a] < ranks[b];
        const V5SecurityFinding& x = findings[a];
        const V5SecurityFinding& y = findings[b];
        if (x.family != y.family) return codePointLess(labels[std::size_t(x.family)], labels[std::size_t(y.family)]);
        return codePointLess(x.name, y.name);
    });
    std::vector<V5SecurityFinding> sorted;
    sorted.reserve(findings.size());
    // The order holds each position exactly once, so no finding is moved from twice. With an order
    // of 2, 0, 1 the third finding comes out first, then the first and the second.
    for (const std::size_t i : order) sorted.push_back(std::move(findings[i]));
    findings = std::move(sorted);
}

QStringList V5SecurityPresentation::unreadableSources(const std::vector<HygieneCheck>& checks,
                                                      const IntegrityReport& integrity, const VectorsReport& vectors,
                                                      const PrivacyTCCLedger::Ledger& privacy)
{
    // The signature base, the configuration profiles and the permission ledger have no counterpart on this
    // system: they are not perimeters left unread (see notCoveredSources).
    Q_UNUSED(privacy);
    QStringList sources;
    if (!integrity.downloadsReadable) sources << u"Les marques de téléchargement (ce disque n’en garde pas)"_s;
    if (!vectors.extensionsReadable) sources << u"Les extensions de navigateur"_s;
    // One line per unknown check, naming it by its title. protectionFindings skips these same
    // checks, so this list is where they appear.
    for (const HygieneCheck& check : checks)
        if (check.state == HygieneCheck::State::unknown)
            sources << u"Le contrôle « "_s + check.title + u" » — cet ordinateur n’expose pas son état"_s;
    return sources;
}

QStringList V5SecurityPresentation::notCoveredSources(const IntegrityReport& integrity,
                                                      const PrivacyTCCLedger::Ledger& privacy)
{
    // These two phrases start in lower case and stay apart from the unreadable list, so a source
    // with no counterpart here is not counted as a failed reading.
    QStringList sources;
    if (!integrity.xprotectVersion) sources << u"la base de signatures du système"_s;
    if (!privacy.isReadable) sources << u"le registre des autorisations (caméra, micro, écran)"_s;
    return sources;
}

std::vector<V5SecurityWatch> V5SecurityPresentation::placeholderWatches()
{
    std::vector<V5SecurityWatch> watches;
    // One watch per domain, in the order of the domain list, each with its own explanation and the
    // same unknown standing, dash and captions. A new domain needs a case here, or its explanation
    // stays empty.
    for (const V5SecurityDomain domain : kAllV5SecurityDomains) {
        QString explain;
        switch (domain) {
        case V5SecurityDomain::persistence:
            explain = u"Les éléments qui se lancent à l’ouverture de session ou au démarrage."_s;
            break;
        case V5SecurityDomain::posture:
            explain = u"Les six protections que le système expose sans mot de passe."_s;
            break;
        case V5SecurityDomain::privacy:
            explain = u"Les autorisations d’accès à la caméra, au micro, à l’écran et à vos fichiers."_s;
            break;
        case V5SecurityDomain::integrity:
            explain = u"Le verdict du système, les fichiers marqués à leur arrivée et les extensions."_s;
            break;
        case V5SecurityDomain::network: explain = u"Ce qui écoute le réseau et ce qui en sort."_s; break;
        case V5SecurityDomain::changes: explain = u"Ce qui a bougé depuis le contrôle précédent."_s; break;
        }
        watches.push_back(V5SecurityWatch{.domain = domain,
                                          .standing = V5SecurityStanding::unknown,
                                          .measure = u"—"_s,
                                          .caption = u"Pas encore lu"_s,
                                          .headline = u"Ce domaine n’a pas encore été lu"_s,
                                          .explain = explain});
    }
    return watches;
}

// ---- the initializer ---------------------------------------------------------------------------------------------

V5SecurityPresentation V5SecurityPresentation::build(const Inputs& in)
{
    V5SecurityPresentation p;
    p.hasScanned = in.hasScanned;
    p.isScanning = in.isScanning;
    p.lastScan = in.lastScan;
    p.changes = in.changes;
    p.privacyReadable = in.privacy.isReadable;
    p.dnsServers = in.vectors.dnsServers;
    p.dismissed = in.dismissed;
    p.scan = in.scan;
    p.now = in.now;

    p.unreadable = unreadableSources(in.checks, in.integrity, in.vectors, in.privacy);
    p.notCovered = notCoveredSources(in.integrity, in.privacy);

    // The order of these calls is the order of arrival, which settles ties in the stable sort.
    // Changing it can swap findings that share rank, family and name.
    std::vector<V5SecurityFinding> all = filesFindings(in.quarantined, in.now);
    // Takes the list by value and moves its findings into the common one, so each builder's result
    // is handed over without copying its strings.
    const auto append = [&all](std::vector<V5SecurityFinding> more) {
        all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    append(extensionFindings(in.vectors));
    append(threatFindings(in.vectors));
    append(portFindings(in.ports.connections, in.killable));
    append(persistenceFindings(in.threats));
    append(protectionFindings(in.checks));
    // Privacy findings are left out of this sort and joined by the merge below. The sort must come
    // first, since the merge relies on two ordered lists, and a ledger of thousands of grants is
    // then not sorted again at each build.
    sortFindings(all);
    p.findings = mergedInOrder(std::move(all), sortedPrivacyFindings(in.privacy, in.clientNames));

    // The total supplied by the caller wins over the length of the list; the length is used only
    // when no total is given. The files module and the integrity watch receive the same number.
    const int total = in.quarantinedTotal.value_or(int(in.quarantined.size()));
    p.modules = {filesModule(in.quarantined, total, in.integrity), threatsModule(in.integrity, in.vectors),
                 persistenceModule(in.threats), protectionsModule(in.checks)};

    // Each finding's acceptance, decided once; the watches read the open findings of their own prefix only.
    // A finding's key is built only when some accepted key carries its id.
    QSet<QString> acceptedIDs;
    // Cuts each accepted key at its last '#', so "check:x#attention" gives "check:x" and an id
    // that itself contains '#' stays whole. A key without one is kept entire, because left returns
    // the full string for a negative length.
    for (const QString& key : p.dismissed) acceptedIDs.insert(key.left(key.lastIndexOf(u'#')));
    std::vector<bool> accepted(p.findings.size(), false);
    // The id is a quick filter and the full key decides: a finding whose id matches but whose key
    // differs is still open. The flags follow the positions in p.findings, which must not be
    // reordered before the loop below has read them.
    for (std::size_t i = 0; i < p.findings.size(); ++i)
        accepted[i] = acceptedIDs.contains(p.findings[i].id) && p.dismissed.contains(p.findings[i].dismissKey());
    std::vector<V5SecurityFinding> openThreats, openChecks, openVectors;
    QSet<QString> openIDs;  // of the checks and threats, for the engine's verdict
    int acceptedThreats = 0, acceptedChecks = 0, acceptedVectors = 0;
    // Sorts the findings into open lists and accepted counts for the watches. Open findings are
    // copied because p.findings keeps the full register, accepted ones included.
    for (std::size_t i = 0; i < p.findings.size(); ++i) {
        const V5SecurityFinding& finding = p.findings[i];
        if (!accepted[i] && (finding.id.startsWith(u"check:") || finding.id.startsWith(u"threat:")))
            openIDs.insert(finding.id);
        const auto sortInto = [&](QStringView prefix, std::vector<V5SecurityFinding>& open, int& acceptedCount) {
            if (!finding.id.startsWith(prefix)) return;
            if (accepted[i])
                ++acceptedCount;
            else
                open.push_back(finding);
        };
        // An id begins with at most one of these prefixes, so a finding lands in one group or
        // none. Files, extensions, ports and privacy findings match none and pass through
        // untouched.
        sortInto(u"threat:", openThreats, acceptedThreats);
        sortInto(u"check:", openChecks, acceptedChecks);
        sortInto(u"vector:", openVectors, acceptedVectors);
    }

    // The engine's verdict leaves out the checks and threats the user accepted; the profile and hosts counts go in
    // unchanged, accepted or not.
    std::vector<HygieneCheck> floorChecks;
    // A check that is ok has no finding, so its id is never among the open ones; the first test is
    // what keeps it in the verdict. An unknown check has no finding either and fails both tests,
    // so it is not passed on.
    for (const HygieneCheck& check : in.checks)
        if (check.state == HygieneCheck::State::ok || openIDs.contains(u"check:"_s + HygieneCheck::rawValue(check.id)))
            floorChecks.push_back(check);
    std::vector<PersistenceThreat> floorThreats;
    // Each threat has a finding under the same "threat:" id, so a missing id here means that it
    // was accepted.
    for (const PersistenceThreat& threat : in.threats)
        if (openIDs.contains(u"threat:"_s + threat.id)) floorThreats.push_back(threat);
    p.engineFloor =
        SecurityVerdict::compute(floorChecks, in.vectors.configProfiles, in.vectors.hostsOverrides, floorThreats);

    // Before a first scan the watches are placeholders, whatever the inputs hold. The findings,
    // modules and engine verdict are already filled in at this point and are returned with them.
    if (!in.hasScanned) {
        p.watches = placeholderWatches();
        return p;
    }
    p.watches.reserve(kAllV5SecurityDomains.size());
    // The order of these calls is the order of the watches, and the header's current() falls back
    // to the first one when no domain is opened and none needs a decision.
    p.watches.push_back(persistenceWatch(in.threats, openThreats, acceptedThreats));
    p.watches.push_back(postureWatch(in.checks, openChecks, acceptedChecks));
    p.watches.push_back(privacyWatch(in.privacy, in.clientNames, in.clientLastUsed, in.now));
    p.watches.push_back(integrityWatch(in.integrity, in.vectors, in.quarantined, total, openVectors, acceptedVectors));
    p.watches.push_back(networkWatch(in.ports));
    // Passes whether a previous scan date exists, alongside the changes themselves, so the watch
    // can tell an empty list from the absence of any dated scan.
    p.watches.push_back(changesWatch(in.changes, in.lastScan.has_value()));
    return p;
}
