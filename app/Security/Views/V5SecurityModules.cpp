// The four family modules, the six report pillars and the one-line account of the last check.

#include "Security/Views/V5SecurityPresentation.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Takes 64 bits so that int counts and container sizes share one path. QString::number adds no
// grouping: 1200 gives "1200".
QString number(std::int64_t value) { return QString::number(value); }

// The result points into `findings` and keeps its order. The pointers last only as long as that
// vector lives unchanged, so never pass a temporary.
std::vector<const V5SecurityFinding*> withPrefix(const std::vector<V5SecurityFinding>& findings, QStringView prefix)
{
    std::vector<const V5SecurityFinding*> result;
    for (const V5SecurityFinding& finding : findings)
        if (finding.id.startsWith(prefix)) result.push_back(&finding);
    return result;
}

}  // namespace

V5SecurityModule V5SecurityPresentation::filesModule(const std::vector<QuarantinedFile>& quarantined, int total,
                                                     const IntegrityReport& integrity)
{
    V5SecurityModule module{.family = V5SecurityFamily::filesAndApps};
    // Both conditions are needed: if the marks are reported unreadable but some files were still
    // found, the count is shown. With nothing found, a dash avoids presenting an unread disk as a
    // disk with zero marked files.
    if (!integrity.downloadsReadable && quarantined.empty()) {
        module.value = u"—"_s;
        module.unit = u"marques non lisibles"_s;
        module.status = u"Ce disque ne garde pas les marques de téléchargement"_s;
        module.standing = V5SecurityStanding::unknown;
        return module;
    }
    // The figure is `total`, given by the caller, not the length of `quarantined`, which only
    // serves the test above.
    module.value = number(total);
    // French keeps the singular for zero as well as one, hence the test below 2; the other units
    // here follow the same rule.
    module.unit = total < 2 ? u"téléchargement marqué"_s : u"téléchargements marqués"_s;
    module.status = total == 0 ? u"Aucun fichier marqué"_s : u"Marqués à leur arrivée"_s;
    // A marked file is not a fault in itself, so the standing stays conform whatever the count.
    module.standing = V5SecurityStanding::conform;
    return module;
}

// Adds configuration profiles and hosts overrides into one count of local signals. The system's
// own version text is only shown when that count is zero.
V5SecurityModule V5SecurityPresentation::threatsModule(const IntegrityReport& integrity, const VectorsReport& vectors)
{
    V5SecurityModule module{.family = V5SecurityFamily::localThreats};
    const int profiles = vectors.configProfiles;
    // A negative profile count means it could not be read. The verdict is called unreadable only
    // if the version is missing too; one of the two is enough to go on.
    if (!integrity.xprotectVersion && profiles < 0) {
        module.value = u"—"_s;
        module.unit = u"verdict non lisible"_s;
        module.status = u"Cet ordinateur n’expose pas son verdict"_s;
        module.standing = V5SecurityStanding::unknown;
        return module;
    }
    // The clamp stops an unread profile count from lowering the sum: -1 profiles and 2 overrides
    // give 2, not 1.
    const std::int64_t localSignals = std::max(profiles, 0) + std::int64_t(vectors.hostsOverrides);
    module.value = number(localSignals);
    module.unit = localSignals < 2 ? u"signal local"_s : u"signaux locaux"_s;
    if (localSignals == 1) {
        module.status = u"1 détournement à vérifier"_s;
        module.standing = V5SecurityStanding::review;
    } else if (localSignals >= 2) {
        module.status = number(localSignals) + u" détournements à vérifier"_s;
        module.standing = V5SecurityStanding::review;
    } else {
        // Reached with no signals at all. The version is optional, so it is dereferenced only in
        // the branch that has tested it.
        module.status = integrity.xprotectVersion ? u"Base du système · version "_s + *integrity.xprotectVersion
                                                  : u"Aucun signal local"_s;
        module.standing = V5SecurityStanding::conform;
    }
    return module;
}

// Counts threats by reason, then lets the gravest reason choose the standing: an anomalous path
// means exposed, unsigned code alone means review.
V5SecurityModule V5SecurityPresentation::persistenceModule(const std::vector<PersistenceThreat>& threats)
{
    const auto anomalous = std::count_if(threats.begin(), threats.end(), [](const PersistenceThreat& threat) {
        return threat.reason == PersistenceThreat::Reason::anomalousPath;
    });
    const auto unsignedCount = std::count_if(threats.begin(), threats.end(), [](const PersistenceThreat& threat) {
        return threat.reason == PersistenceThreat::Reason::unsignedCode;
    });
    // A threat has a single reason, so none is counted twice in this sum.
    const std::int64_t counted = anomalous + unsignedCount;  // orphans are not counted
    V5SecurityModule module{.family = V5SecurityFamily::persistence};
    module.value = number(counted);
    module.unit = counted < 2 ? u"élément à examiner"_s : u"éléments à examiner"_s;
    // The status names the anomalous paths alone while the value keeps the whole sum. One
    // anomalous path and three unsigned items show the value 4, the status "1 emplacement anormal"
    // and the standing exposed.
    if (anomalous == 1) {
        module.status = u"1 emplacement anormal"_s;
        module.standing = V5SecurityStanding::exposed;
    } else if (anomalous >= 2) {
        module.status = number(anomalous) + u" emplacements anormaux"_s;
        module.standing = V5SecurityStanding::exposed;
    } else if (counted >= 1) {
        module.status = number(counted) + u" à examiner"_s;
        module.standing = V5SecurityStanding::review;
    } else {
        module.status = u"Aucune anomalie"_s;
        module.standing = V5SecurityStanding::conform;
    }
    return module;
}

// The value is the share of checks in order; the status and standing come from the worst state
// present, tested from critical to attention to unknown.
V5SecurityModule V5SecurityPresentation::protectionsModule(const std::vector<HygieneCheck>& checks)
{
    V5SecurityModule module{.family = V5SecurityFamily::macOSProtections};
    // Without this exit an empty list would fall through to the last branch and read "0/0", active
    // and conform, though nothing was checked.
    if (checks.empty()) {
        module.value = u"—"_s;
        module.unit = u"protections non lues"_s;
        module.status = u"Contrôles non effectués"_s;
        module.standing = V5SecurityStanding::unknown;
        return module;
    }
    const auto count = [&checks](HygieneCheck::State state) {
        return std::int64_t(std::count_if(checks.begin(), checks.end(),
                                          [state](const HygieneCheck& check) { return check.state == state; }));
    };
    const std::int64_t ok = count(HygieneCheck::State::ok);
    const std::int64_t critical = count(HygieneCheck::State::critical);
    const std::int64_t attention = count(HygieneCheck::State::attention);
    const std::int64_t unknown = count(HygieneCheck::State::unknown);
    // The denominator is every check, unreadable ones included. Of five checks with three ok, one
    // attention and one unknown, the value is "3/5" and the status reports only the attention,
    // since that branch comes first.
    module.value = number(ok) + u'/' + number(std::int64_t(checks.size()));
    module.unit = u"protections actives"_s;
    if (critical >= 1) {
        module.status = critical == 1 ? u"1 protection tombée"_s : number(critical) + u" protections tombées"_s;
        module.standing = V5SecurityStanding::exposed;
    } else if (attention >= 1) {
        module.status = attention == 1 ? u"1 point à améliorer"_s : number(attention) + u" points à améliorer"_s;
        module.standing = V5SecurityStanding::review;
    } else if (unknown >= 1) {
        // An unreadable check keeps the family from being called conform, but it never hides a
        // fallen protection or a point to improve.
        module.status = unknown == 1 ? u"1 contrôle illisible"_s : number(unknown) + u" contrôles illisibles"_s;
        module.standing = V5SecurityStanding::unknown;
    } else {
        module.status = u"Actives"_s;
        module.standing = V5SecurityStanding::conform;
    }
    return module;
}

// Builds the report from the modules, which give most standings, and from the findings, which give
// the lines under each pillar. The order of the push_back calls is the order of the pillars, and
// each local pillar is moved away, so it must not be read after its push.
std::vector<V5SecurityPresentation::ReportPillar> V5SecurityPresentation::reportPillars() const
{
    std::vector<ReportPillar> pillars;
    // Each lookup may come back empty, so every use below tests the optional and has its own
    // fallback.
    const std::optional<V5SecurityModule> protections = module(V5SecurityFamily::macOSProtections);
    const std::optional<V5SecurityModule> files = module(V5SecurityFamily::filesAndApps);
    const std::optional<V5SecurityModule> threats = module(V5SecurityFamily::localThreats);
    const std::optional<V5SecurityModule> persistence = module(V5SecurityFamily::persistence);
    // The prefix of a finding's id decides which pillar lists it; changing a prefix where ids are
    // made would empty the matching list here without any error.
    const auto checks = withPrefix(findings, u"check:");
    const auto grants = withPrefix(findings, u"tcc:");
    const auto fileFindings = withPrefix(findings, u"file:");
    const auto extensions = withPrefix(findings, u"ext:");
    const auto ports = withPrefix(findings, u"port:");
    const auto vectors = withPrefix(findings, u"vector:");

    ReportPillar posture{.id = u"posture"_s,
                         .title = u"Posture du système"_s,
                         .measure = protections ? protections->value : u"—"_s,
                         .standing = protections ? protections->standing : V5SecurityStanding::unknown,
                         .scope = u"Le contrôle des apps, la protection du système, le chiffrement du disque, le "
                                  u"pare-feu et la connexion automatique."_s};
    for (const V5SecurityFinding* finding : checks)
        posture.items << finding->name + u" — "_s + standingLabel(finding->standing).toLower();
    pillars.push_back(std::move(posture));

    ReportPillar privacy{.id = u"privacy"_s, .title = u"Qui peut vous voir"_s};
    // A register that cannot be read shows a dash and unknown, never 0, which would claim that no
    // application has access. When it can be read the standing is listed: grants are reported, not
    // judged.
    if (privacyReadable) {
        privacy.measure = number(std::int64_t(grants.size()));
        privacy.standing = V5SecurityStanding::listed;
        privacy.scope = u"Les applications autorisées à utiliser la caméra, le micro, l’écran ou vos fichiers."_s;
    } else {
        privacy.measure = u"—"_s;
        privacy.standing = V5SecurityStanding::unknown;
        privacy.scope =
            u"Registre fermé : le registre des autorisations du portail ne répond pas, Orvanel ne sait pas qui a quoi."_s;
    }
    // Only the first four grants are written out while the measure counts them all: with six
    // grants the pillar shows 6 and four lines.
    for (std::size_t i = 0; i < grants.size() && i < 4; ++i)
        privacy.items << grants[i]->name + u" — "_s + grants[i]->place;
    pillars.push_back(std::move(privacy));

    // Kept in a variable because the measure and the sentence below must show the same figure. The
    // module's value is preferred; the number of file findings stands in when there is no module.
    const QString integrityMeasure = files ? files->value : number(std::int64_t(fileFindings.size()));
    ReportPillar integrity{.id = u"integrity"_s,
                           .title = u"Intégrité"_s,
                           .measure = integrityMeasure,
                           .standing = files ? files->standing : V5SecurityStanding::unknown,
                           .scope = u"Les téléchargements que le système a marqués à leur arrivée, et qui sont encore "
                                    u"sur cet ordinateur."_s};
    integrity.items << (fileFindings.empty() ? u"Aucun fichier marqué."_s
                                             : integrityMeasure + u" fichiers marqués à leur arrivée."_s);
    if (!extensions.empty())
        integrity.items << number(std::int64_t(extensions.size())) +
                               (extensions.size() >= 2 ? u" extensions"_s : u" extension"_s) + u" de navigateur."_s;
    pillars.push_back(std::move(integrity));

    const auto portCount = std::int64_t(ports.size());
    // The measure and the standing have different sources: the first counts port findings, the
    // second comes from the threats module. Many connections therefore do not worsen the standing.
    // Without that module, a single vector finding is enough for review.
    ReportPillar network{.id = u"network"_s,
                         .title = u"Réseau"_s,
                         .measure = number(portCount),
                         .standing = threats
                                         ? threats->standing
                                         : (vectors.empty() ? V5SecurityStanding::conform : V5SecurityStanding::review),
                         .scope = u"Le verdict du système exposé par cet ordinateur, et les détournements qu’un "
                                  u"logiciel peut poser sans être un virus."_s};
    // Noun and participle both take the mark: one port gives "1 connexion recensée.", three give
    // "3 connexions recensées."
    const QString plural = portCount >= 2 ? u"s"_s : QString();
    network.items << (portCount > 0 ? number(portCount) + u" connexion"_s + plural + u" recensée"_s + plural + u"."_s
                                    : u"Rien en écoute ni en sortie sous votre session."_s);
    for (const V5SecurityFinding* finding : vectors) network.items << finding->name;
    // At most two servers are shown; mid simply returns fewer when the list is shorter.
    if (!dnsServers.isEmpty()) network.items << u"DNS : "_s + dnsServers.mid(0, 2).join(u", "_s);
    pillars.push_back(std::move(network));

    // Selected by family rather than by id prefix, so findings with different prefixes can meet
    // here. The measure counts them all, unlike persistenceModule, whose value leaves orphans out;
    // the two figures may differ.
    const std::vector<V5SecurityFinding> relaunching = findingsOf(V5SecurityFamily::persistence);
    ReportPillar persistencePillar{
        .id = u"persistence"_s,
        .title = u"Persistances"_s,
        .measure = number(std::int64_t(relaunching.size())),
        .standing = persistence ? persistence->standing : V5SecurityStanding::conform,
        .scope = u"Ce qui se relance tout seul : éléments de connexion, agents, services et extensions. Le retrait se "
                 u"fait dans « Au démarrage »."_s};
    for (const V5SecurityFinding& finding : relaunching)
        persistencePillar.items << finding.name + u" — "_s + finding.place;
    pillars.push_back(std::move(persistencePillar));

    // One change of severity 1 is enough to ask for review. An empty list gives false, and so
    // conform.
    const bool toLook =
        std::any_of(changes.begin(), changes.end(), [](const SecurityChange& change) { return change.severity == 1; });
    ReportPillar changed{.id = u"changes"_s,
                         .title = u"Ce qui a changé"_s,
                         .measure = number(std::int64_t(changes.size())),
                         .standing = toLook ? V5SecurityStanding::review : V5SecurityStanding::conform,
                         .scope = u"La comparaison avec le dernier contrôle : accès accordé, élément ajouté au "
                                  u"démarrage, protection désactivée."_s};
    // No changes can mean two things: a comparison that found nothing, or a first check with
    // nothing to compare against. `lastScan` tells them apart.
    if (changes.empty())
        changed.items << (lastScan ? u"Rien n’a bougé depuis le dernier contrôle."_s
                                   : u"Premier contrôle — pas encore de point de comparaison."_s);
    // Five lines at most, though the measure gives the full count: eight changes show 8 and the
    // first five texts.
    for (std::size_t i = 0; i < changes.size() && i < 5; ++i) changed.items << changes[i].text;
    pillars.push_back(std::move(changed));
    return pillars;
}

// Assembles the line from the parts that exist, so a missing duration or an uninterrupted scan
// leaves no stray separator.
QString V5SecurityPresentation::lastScanDetail() const
{
    // Must come first, as `lastScan` is dereferenced just below.
    if (!lastScan) return u"aucun contrôle depuis l’ouverture"_s;
    // The age is measured against the presentation's own `now`, not the clock at the time of the
    // call, so the text stays the same for a given presentation.
    QStringList parts{relative(*lastScan, now)};
    if (const std::optional<QString> duration = scan.durationLabel()) parts << u"lecture en "_s + *duration;
    if (scan.interrupted) parts << u"interrompu"_s;
    return parts.join(u" · "_s);
}
