// The six domain watches and the rows a port or permission detail opens on. Names of people's choosing (display
// names, places) sort with a French collation, letter case ignored; process names of the busiest-process facts in
// code-point order.

#include "Security/NetworkAddressReader.h"
#include "CountText.h"
#include "Security/PortKillGuard.h"
#include "Security/Views/V5SecurityPresentation.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <map>
#include <mutex>
#include <numeric>
#include <string>

using namespace Qt::StringLiterals;

namespace {

using Row = V5SecurityDetail::Row;

// Plain digits without grouping, whatever the locale: 12000 gives "12000".
QString number(std::int64_t value) { return QString::number(value); }

// "1 application", "2 applications".
QString counted(std::int64_t count, const QString& noun) { return number(count) + u' ' + noun + CountText::s(count); }

constexpr double kDormantSeconds = 7'776'000;  // 90 days, strictly exceeded
// Divides an idle time in seconds into days; the fraction is dropped where it is used.
constexpr double kDaySeconds = 86'400;

// Start of the path shown in words; grantRows completes it with the capitalized label of the
// service.
const QString kSettingsPrivacyPath = u"Paramètres ▸ Confidentialité et sécurité ▸ "_s;
const QString kProfilesURL = u"x-apple.systempreferences:com.apple.Profiles-Settings.extension"_s;
// Serves twice in integrityWatch: as the note of the row that opens the profiles, and as the hint
// inside its action.
const QString kProfilesHint = u"Paramètres ▸ Général ▸ VPN et gestion d’appareils"_s;

// The French, case-insensitive collation key of a name. Keys are kept for the life of the program (the same names
// come back at every rebuild of the page), up to a bound past which the memory is given back.
QCollatorSortKey collationKey(const QString& name)
{
    // Guards both the collator and the key table, since rows may be sorted from several threads at
    // once.
    static std::mutex lock;
    static QCollator collator = [] {
        QCollator french{QLocale(QLocale::French, QLocale::France)};
        french.setCaseSensitivity(Qt::CaseInsensitive);
        return french;
    }();
    static QHash<QString, QCollatorSortKey> keys;
    constexpr qsizetype kMostKeys = 50'000;
    std::scoped_lock guard(lock);
    const auto found = keys.constFind(name);
    if (found != keys.constEnd()) return *found;
    // The whole table is dropped rather than one entry, which needs no record of age. The 50,001st
    // distinct name empties it, and the keys of names still in use are computed again on demand.
    if (keys.size() >= kMostKeys) keys.clear();
    // Returned by value while the lock is held, so a later clear from another thread cannot
    // invalidate a key the caller still uses.
    return *keys.insert(name, collator.sortKey(name));
}

// Indices of `names` in the collation's ascending order; equal names keep their order.
std::vector<std::size_t> collatedOrder(const std::vector<QString>& names)
{
    // Each key is fetched once per name before the sort, so comparisons neither take the lock nor
    // run the collation again.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const QString& name : names) keys.push_back(collationKey(name));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts positions instead of names, so the caller can reorder several parallel lists with one
    // result. With letter case ignored, {"Zoom", "arc", "Arc"} gives 1, 2, 0: the two equal names
    // stay in their input order.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

// Picks the findings of one domain by the start of their id and copies them in their original
// order. The prefixes passed by the watches include the colon, so one kind cannot match a longer
// kind that begins alike.
std::vector<V5SecurityFinding> withPrefix(const std::vector<V5SecurityFinding>& findings, QStringView prefix)
{
    std::vector<V5SecurityFinding> result;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(result),
                 [prefix](const V5SecurityFinding& finding) { return finding.id.startsWith(prefix); });
    return result;
}

// The fallback applies only to an empty list: {review, exposed} gives exposed whatever the
// fallback, while {} with conform gives conform. Each caller thus decides what having no open
// finding means for its domain.
V5SecurityStanding worstOr(const std::vector<V5SecurityFinding>& findings, V5SecurityStanding fallback)
{
    std::vector<V5SecurityStanding> standings;
    for (const V5SecurityFinding& finding : findings) standings.push_back(finding.standing);
    return worstStanding(standings).value_or(fallback);
}

QString reasonText(PersistenceThreat::Reason reason)
{
    switch (reason) {
    case PersistenceThreat::Reason::orphan: return u"reste de désinstallation"_s;
    case PersistenceThreat::Reason::anomalousPath: return u"emplacement anormal"_s;
    case PersistenceThreat::Reason::unsignedCode: return u"service privilégié non signé"_s;
    }
    return {};
}

// A client without an entry in the names is shown under its own identifier, so its row still has
// something to display and to sort on.
QString displayName(const QHash<QString, QString>& names, const QString& client) { return names.value(client, client); }

// Gives the guard's check the plain signature portRows needs when its caller passes no rule.
bool defaultKillable(std::int32_t pid, const QString& name) { return PortKillGuard::isKillable(pid, name); }

}  // namespace

// ---- persistence -------------------------------------------------------------------------------------------------

V5SecurityWatch V5SecurityPresentation::persistenceWatch(const std::vector<PersistenceThreat>& threats,
                                                         const std::vector<V5SecurityFinding>& open, int assumed)
{
    // The fields not named here keep their defaults, so the standing is unknown until it is set
    // below.
    V5SecurityWatch watch{.domain = V5SecurityDomain::persistence};
    // The exceptions come from the open findings, whereas the threats hold everything that was
    // found. With three threats of which one is accepted, the measure reads 2 and the fact below
    // reads 3.
    watch.exceptions = withPrefix(open, u"threat:");
    watch.assumed = assumed;
    // With no open threat the domain is conform, even when accepted ones remain.
    watch.standing = worstOr(watch.exceptions, V5SecurityStanding::conform);
    const auto n = std::int64_t(watch.exceptions.size());
    watch.measure = number(n);

    watch.facts.push_back({u"Ce qui est examiné"_s,
                           u"Les éléments qui se lancent à l’ouverture de session ou au démarrage."_s, std::nullopt});
    V5SecurityFact listed{CountText::form(std::int64_t(threats.size()), u"Élément relevé"_s, u"Éléments relevés"_s),
                          number(std::int64_t(threats.size())), std::nullopt};
    // With no threat the fact keeps no detail, so there is nothing to open under a count of 0.
    if (!threats.empty()) {
        V5SecurityDetail::Ready ready;
        // Each threat gets a review row, accepted or not, because the list is the full record. The
        // "threat-row:" prefix keeps these ids apart from the "threat:" ids of the findings.
        for (const PersistenceThreat& threat : threats)
            ready.rows.push_back(Row{.id = u"threat-row:"_s + threat.id,
                                     .name = threat.name,
                                     .note = reasonText(threat.reason) +
                                             (threat.programPath ? u" · "_s + *threat.programPath : QString()),
                                     .standing = V5SecurityStanding::review});
        listed.detail = V5SecurityDetail{
            u"Tout ce qui se relance et qu’Orvanel a classé, y compris ce que vous avez assumé."_s, std::move(ready)};
    }
    // The fact is moved away here, so its detail has to be attached before this point.
    watch.facts.push_back(std::move(listed));

    const QString lookExplain = u"Ouvrez une carte pour voir l’emplacement et les droits ; la croix retire le "
                                u"signalement si vous connaissez le programme."_s;
    // The texts follow the number of open threats first; only when there is none does the accepted
    // count choose between nothing suspect and nothing that is not already accepted.
    if (n == 1) {
        watch.caption = watch.exceptions.front().name;
        watch.headline = u"Un élément se relance et mérite un regard"_s;
        watch.explain = lookExplain;
    } else if (n >= 2) {
        watch.caption = number(n) + u" éléments à examiner"_s;
        watch.headline = number(n) + u" éléments se relancent et méritent un regard"_s;
        watch.explain = lookExplain;
    } else if (assumed == 0) {
        watch.caption = u"Rien de suspect"_s;
        watch.headline = u"Rien de suspect ne se relance"_s;
        watch.explain = u"Aucun lanceur non signé, aucun emplacement anormal, aucun reste de désinstallation parmi ce "
                        u"qui s’ouvre à l’ouverture de session."_s;
    } else {
        // One accepted threat gives "1 assumé par vous", three give "3 assumés par vous".
        watch.caption = number(assumed) + (assumed == 1 ? u" assumé"_s : u" assumés"_s) + u" par vous"_s;
        watch.headline = u"Rien qui ne soit déjà assumé"_s;
        watch.explain = u"Ce qu’Orvanel avait relevé, vous l’avez écarté : le détail le garde."_s;
    }
    return watch;
}

// ---- posture -----------------------------------------------------------------------------------------------------

V5SecurityWatch V5SecurityPresentation::postureWatch(const std::vector<HygieneCheck>& checks,
                                                     const std::vector<V5SecurityFinding>& open, int assumed)
{
    V5SecurityWatch watch{.domain = V5SecurityDomain::posture};
    watch.exceptions = withPrefix(open, u"check:");
    watch.assumed = assumed;
    // A set of the open ids, so that each check below can be matched to its finding without
    // walking the exceptions again.
    QSet<QString> exceptionIDs;
    for (const V5SecurityFinding& finding : watch.exceptions) exceptionIDs.insert(finding.id);
    const auto n = std::int64_t(watch.exceptions.size());

    // Unread checks are counted apart because they are neither in order nor at fault; the count
    // weighs on the standing and on all three texts.
    const auto unread = std::int64_t(std::count_if(checks.begin(), checks.end(), [](const HygieneCheck& check) {
        return check.state == HygieneCheck::State::unknown;
    }));
    // Without any check there is nothing to divide by, so a dash stands in place of "0/0".
    if (checks.empty()) {
        watch.standing = V5SecurityStanding::unknown;
        watch.measure = u"—"_s;
    } else {
        // Unread checks never raise the standing; with nothing read at fault, they leave it unknown.
        watch.standing =
            worstOr(watch.exceptions, unread > 0 ? V5SecurityStanding::unknown : V5SecurityStanding::conform);
        const auto ok = std::count_if(checks.begin(), checks.end(),
                                      [](const HygieneCheck& check) { return check.state == HygieneCheck::State::ok; });
        // Only checks in the ok state count above the bar. Four in order, one unread and one at
        // fault give "4/6", and accepting the faulty one leaves the ratio at 4/6.
        watch.measure = number(ok) + u'/' + number(std::int64_t(checks.size()));
    }

    // Becomes true when a check that is not ok has its finding among the exceptions. It selects
    // the headline, while the caption and the explanation go by the number of exceptions.
    bool isOpen = false;
    for (const HygieneCheck& check : checks) {
        const bool isOK = check.state == HygieneCheck::State::ok;
        const QString raw = HygieneCheck::rawValue(check.id);
        // The link between a check and its finding is this id alone: "check:" followed by the raw
        // value. Changing either side of that form would make open checks read as accepted.
        const bool isException = exceptionIDs.contains(u"check:"_s + raw);
        if (!isOK && isException) isOpen = true;
        QString value;
        // An unread check says so whether or not it has a finding. A check at fault without an
        // open finding is taken as accepted by the user.
        switch (check.state) {
        case HygieneCheck::State::ok: value = u"en ordre"_s; break;
        case HygieneCheck::State::unknown: value = u"non lu"_s; break;
        case HygieneCheck::State::attention:
        case HygieneCheck::State::critical: value = isException ? u"à corriger"_s : u"assumé par vous"_s; break;
        }
        const bool isUnread = check.state == HygieneCheck::State::unknown;
        // The name is left out here because it depends on whether a settings address exists.
        // Attention and critical both become review in this row, and so do accepted checks.
        Row row{.id = u"check-open:"_s + raw,
                .note = check.settingsHint,
                .standing = isOK       ? V5SecurityStanding::conform
                            : isUnread ? V5SecurityStanding::unknown
                                       : V5SecurityStanding::review};
        // Without an address the row has no action; its note, the settings hint, then carries the
        // directions alone.
        if (check.settingsURL) {
            row.name = isOK || isUnread ? u"Voir ce réglage"_s : u"Corriger ce point"_s;
            row.action = V5SecurityAction::openSettings(check.settingsURL, check.settingsHint);
        } else {
            row.name = u"Comment le rétablir"_s;
        }
        // One fact per check, in the order received, each opening on a single row under the
        // check's own explanation.
        watch.facts.push_back({check.title, value, V5SecurityDetail{check.detail, V5SecurityDetail::Ready{{row}}}});
    }

    // What needs correcting comes first, then what could not be read, then what was accepted. With
    // no exception, two unread checks and one accepted, the caption is "2 non lus" and the
    // accepted one goes unmentioned.
    if (n >= 1)
        watch.caption = number(n) + u" à corriger"_s;
    else if (unread > 0)
        watch.caption = number(unread) + u" non lu"_s + CountText::s(unread);
    else if (assumed == 0)
        watch.caption = u"Les six répondent"_s;
    else
        watch.caption = number(assumed) + (assumed == 1 ? u" point assumé"_s : u" points assumés"_s);

    // A partly read posture claims only that the checks it read are in order; when the unread
    // count equals the number of checks, the headline says that none could be read.
    if (isOpen)
        watch.headline =
            n == 1 ? u"Une protection demande votre geste"_s : number(n) + u" protections demandent votre geste"_s;
    else if (unread > 0)
        watch.headline = unread == std::int64_t(checks.size()) ? u"Aucune protection n’a pu être lue"_s
                                                               : u"Les protections lues sont en ordre"_s;
    else
        watch.headline =
            assumed == 0 ? u"Les protections du système sont en ordre"_s : u"Les protections restantes sont en ordre"_s;

    // Follows the same precedence as the caption, so the two describe the same case.
    if (n >= 1)
        watch.explain = u"Chaque carte porte son point et son geste."_s;
    else if (unread > 0)
        watch.explain = u"Ce que cet ordinateur n’expose pas reste « non lu » : Orvanel ne le compte ni en ordre, ni "
                        u"à corriger."_s;
    else if (assumed == 0)
        watch.explain = u"Chiffrement du disque, démarrage sécurisé, AppArmor ou SELinux, pare-feu, mode furtif et "
                        u"connexion automatique : les six répondent."_s;
    else
        watch.explain = u"Ce qu’Orvanel signalait ici a été écarté en connaissance de cause. Le point reste visible "
                        u"dans le détail de sa protection."_s;
    return watch;
}

// ---- privacy -----------------------------------------------------------------------------------------------------

V5SecurityWatch V5SecurityPresentation::privacyWatch(const PrivacyTCCLedger::Ledger& ledger,
                                                     const QHash<QString, QString>& names,
                                                     const QHash<QString, Date>& lastUsed, Date now)
{
    V5SecurityWatch watch{.domain = V5SecurityDomain::privacy};
    // An unreadable ledger is answered before the kept watch is consulted or replaced, so the last
    // readable result survives for the next call.
    if (!ledger.isReadable) {
        // The desktop portal's permission store is this system's ledger of who was granted the camera, the
        // microphone or the screen; when it does not answer the domain is said not covered, with nothing to grant.
        watch.standing = V5SecurityStanding::unknown;
        watch.measure = u"—"_s;
        watch.caption = u"Non couvert ici"_s;
        watch.headline = u"Le registre des autorisations du portail ne répond pas"_s;
        watch.explain = u"Orvanel ne peut pas dire quelles applications ont obtenu la caméra, le micro ou l’écran. "
                        u"Il ne dira pas « aucune » : il ne le sait pas."_s;
        // The fact has no detail because there are no grants to list.
        watch.facts.push_back({u"Ce qui manque"_s, u"le registre des autorisations du portail"_s, std::nullopt});
        return watch;
    }

    // Pointers into the ledger's own grants, valid for this call because the ledger is not
    // modified. The allowed bits are pushed in step, so one index serves both lists.
    std::vector<const TCCGrant*> sensitive;
    std::vector<quint32> allowed;
    for (const TCCGrant& grant : ledger.grants) {
        const quint32 bits = allowedServiceBits(grant);
        // A grant counts as sensitive when it allows at least one core service. One that allows
        // the camera and a service outside the core set is kept with both bits; one that allows
        // only the latter is skipped.
        if (!(bits & kCoreServiceBits)) continue;
        sensitive.push_back(&grant);
        allowed.push_back(bits);
    }
    // Only the dormant grants and their idle days depend on `now`: with them, the ledger and the names, they decide
    // the whole watch, which is built again only when one of them changes.
    std::vector<std::size_t> dormant;  // positions in the ledger
    std::vector<std::int64_t> idleDays;
    for (const TCCGrant* grant : sensitive) {
        const auto used = lastUsed.constFind(grant->client);
        // A client without a recorded last use is left out: not knowing when it was opened does
        // not make it dormant.
        if (used == lastUsed.constEnd()) continue;
        const double idle = now.secondsSinceReference() - used->secondsSinceReference();
        // Written as a negated comparison so that a result that is not a number is skipped too. An
        // idle time of exactly 7,776,000 seconds is not dormant; one second more is.
        if (!(idle > kDormantSeconds)) continue;
        // Subtracting the start of the array turns the pointer into a position. Positions can be
        // kept and compared between calls, which pointers into a ledger that may be gone could
        // not.
        dormant.push_back(std::size_t(grant - ledger.grants.data()));
        // Truncated to whole days, so the list changes at most once a day per client: 7,900,000
        // seconds is 91.4 days and becomes 91.
        idleDays.push_back(std::int64_t(idle / kDaySeconds));
    }
    // The last inputs that matter, next to the watch they produced. The flag keeps a record that
    // was never filled from matching a first call by its default values.
    struct Kept {
        bool isSet = false;
        PrivacyTCCLedger::Ledger ledger;
        QHash<QString, QString> names;
        std::vector<std::size_t> dormant;
        std::vector<std::int64_t> idleDays;
        V5SecurityWatch watch;
    };
    // One record per thread, which needs no lock; a call from another thread builds its own watch
    // once.
    thread_local Kept kept;
    // The short lists are compared before the names and the ledger, so a change in dormancy is
    // noticed without walking the larger values. Neither the last uses nor the current time is
    // compared, since they act only through the dormant positions and days.
    if (kept.isSet && kept.dormant == dormant && kept.idleDays == idleDays && kept.names == names &&
        kept.ledger == ledger)
        return kept.watch;

    const auto s = std::int64_t(sensitive.size());
    // Grants are recorded, not judged, so the standing is listed even when there are none.
    watch.standing = V5SecurityStanding::listed;
    watch.measure = number(s);

    // Every service a sensitive grant allows, the core ones and the others; grants are copied once per group.
    std::map<TCCService, std::vector<std::size_t>> members;
    // The stored values are positions in the sensitive list. A first grant with camera and
    // microphone and a second with camera alone give camera {0, 1} and microphone {0}, so one
    // grant may appear under several services.
    for (std::size_t i = 0; i < sensitive.size(); ++i)
        for (const TCCService service : servicesOf(allowed[i])) members[service].push_back(i);
    std::vector<TCCService> services;
    for (const auto& [service, indices] : members) services.push_back(service);
    // Most held service first, then the raw identifier. The tie-break leaves no two services
    // equal, so the order is the same at every build. The lookups add no entry, because the
    // services were taken from the map's own keys.
    std::sort(services.begin(), services.end(), [&members](TCCService a, TCCService b) {
        if (members[a].size() != members[b].size()) return members[a].size() > members[b].size();
        return TCCServices::rawValue(a) < TCCServices::rawValue(b);
    });
    const QString resetIntro = u"Réinitialiser remet la décision à « non décidé ». Retirer définitivement un accès ne "
                               u"se fait que dans les Paramètres : le système ne l’autorise à aucune application."_s;
    for (const TCCService service : services) {
        std::vector<TCCGrant> grants;
        grants.reserve(members[service].size());
        for (const std::size_t i : members[service]) grants.push_back(*sensitive[i]);
        // Taken before the grants are moved into the detail below.
        const auto count = std::int64_t(grants.size());
        // The detail carries the grants, the service and the names, and grantRows can turn them
        // into rows when it is opened; no row is built here.
        watch.facts.push_back(
            {capitalizedFirst(serviceLabel(service)), counted(count, u"application"_s),
             V5SecurityDetail{resetIntro, V5SecurityDetail::Grants{std::move(grants), service, names}}});
    }

    // Dormant grants come from the sensitive ones, so this fact appears only when at least one
    // service fact precedes it.
    if (!dormant.empty()) {
        std::vector<QString> dormantNames;
        // The names are listed in the order of the dormant positions, so the names, positions and
        // idle days share one index, which the sorted loop below relies on.
        for (const std::size_t at : dormant) dormantNames.push_back(displayName(names, ledger.grants[at].client));
        V5SecurityDetail::Ready ready;
        for (const std::size_t i : collatedOrder(dormantNames)) {
            const TCCGrant& grant = ledger.grants[dormant[i]];
            // The reset names no service, so it covers every access of the client, unlike the rows
            // of grantRows, which reset a single one.
            ready.rows.push_back(
                Row{.id = u"tcc-dormant:"_s + grant.client,
                    .name = dormantNames[i],
                    .note = u"ouverte il y a "_s + number(idleDays[i]) + u" jours"_s,
                    .standing = V5SecurityStanding::listed,
                    .action = V5SecurityAction::resetAccess(grant.client, std::nullopt, dormantNames[i])});
        }
        watch.facts.push_back(
            {u"Accès dormants"_s, counted(std::int64_t(dormant.size()), u"application"_s),
             V5SecurityDetail{u"Ces applications gardent un accès et n’ont pas été ouvertes depuis plus de trois mois. "
                              u"Rien ne cloche : c’est un ménage possible, pas un signalement. Réinitialiser leur "
                              u"accès ne les désinstalle pas."_s,
                              std::move(ready)}});
    }

    const QString grantedExplain =
        u"Des autorisations accordées, pas des intrusions. Ouvrez un accès pour voir qui le détient."_s;
    // Without a sensitive grant there is neither a service nor a dormant fact, so these texts are
    // all the watch shows.
    if (s == 0) {
        watch.caption = u"Aucun accès sensible"_s;
        watch.headline = u"Aucune application n’a d’accès sensible"_s;
        watch.explain =
            u"Ni la caméra, ni le micro, ni l’écran, ni vos fichiers ne sont ouverts à une application tierce."_s;
    } else {
        watch.caption = u"Rien de nouveau"_s;
        watch.headline =
            s == 1 ? u"Une application a un accès sensible"_s : number(s) + u" applications ont un accès sensible"_s;
        watch.explain = grantedExplain;
    }
    // Stored last, once every text is set, since later calls return this copy unchanged. The
    // dormant lists can be moved because nothing reads them afterwards.
    kept = Kept{true, ledger, names, std::move(dormant), std::move(idleDays), watch};
    return watch;
}

// ---- integrity ---------------------------------------------------------------------------------------------------

V5SecurityWatch V5SecurityPresentation::integrityWatch(const IntegrityReport& integrity, const VectorsReport& vectors,
                                                       const std::vector<QuarantinedFile>& quarantined,
                                                       int quarantinedTotal, const std::vector<V5SecurityFinding>& open,
                                                       int assumed)
{
    // Only the open "vector:" findings count as exceptions here; profiles, extensions, marked
    // files and name servers are shown as facts.
    V5SecurityWatch watch{.domain = V5SecurityDomain::integrity};
    watch.exceptions = withPrefix(open, u"vector:");
    watch.assumed = assumed;
    const auto n = std::int64_t(watch.exceptions.size());
    watch.measure = number(n);
    // A signature base or configuration profiles this system does not have are not covered here, never a part of
    // the perimeter left unread: their facts show only where they were read.
    const bool partial = !integrity.downloadsReadable || !vectors.extensionsReadable;
    // An open finding outranks a gap in the reading: with one review finding and unreadable
    // extensions the standing is review. The gap makes the domain unknown only when nothing is
    // open.
    watch.standing = worstOr(watch.exceptions, partial ? V5SecurityStanding::unknown : V5SecurityStanding::conform);

    if (integrity.xprotectVersion)
        watch.facts.push_back(
            {u"Base du système"_s, u"version "_s + *integrity.xprotectVersion,
             V5SecurityDetail{u"C’est la base de signatures du système, mise à jour en arrière-plan. Orvanel lit sa "
                              u"version ; il ne la remplace pas."_s,
                              V5SecurityDetail::Ready{}}});

    // The profile count has three cases: above 0 the profiles are listed, at 0 the detail is one
    // sentence, and below 0 the fact built here is dropped further down.
    V5SecurityFact profiles{u"Profils imposés"_s, number(vectors.configProfiles), std::nullopt};
    if (vectors.configProfiles > 0) {
        V5SecurityDetail::Ready ready;
        for (const QString& identifier : vectors.profileIdentifiers)
            ready.rows.push_back(Row{.id = u"profile-row:"_s + identifier,
                                     .name = identifier,
                                     .note = u"profil de configuration installé"_s,
                                     .standing = V5SecurityStanding::review});
        // Added after the identifiers, so the row that opens the settings closes the list.
        ready.rows.push_back(Row{.id = u"vector-profiles-open"_s,
                                 .name = u"Ouvrir la liste des profils"_s,
                                 .note = kProfilesHint,
                                 .standing = V5SecurityStanding::review,
                                 .action = V5SecurityAction::openSettings(kProfilesURL, kProfilesHint)});
        profiles.detail = V5SecurityDetail{u"Un profil peut imposer des réglages à cet ordinateur — DNS, proxy, "
                                           u"restrictions. Voici lesquels, et où ils se regardent."_s,
                                           std::move(ready)};
    } else if (vectors.configProfiles == 0) {
        profiles.detail =
            V5SecurityDetail{u"Aucun profil n’impose de réglage à cette machine."_s, V5SecurityDetail::Ready{}};
    }
    // A negative count means there is no figure to show, so the fact is left out instead of
    // reading as 0.
    if (vectors.configProfiles >= 0) watch.facts.push_back(std::move(profiles));

    V5SecurityDetail::Ready extensionRows;
    for (const BrowserExtension& extension : vectors.extensions) {
        Row row{.id = u"ext-row:"_s + extension.id,
                .standing = V5SecurityStanding::listed,
                .action = V5SecurityAction::openExtensions(extension.browser, extension.id)};
        // An extension whose name could not be read is still listed, with its browser and id in
        // the note so that it can be recognized.
        if (extension.isNamed) {
            row.name = extension.name;
            // An empty version drops the separator as well, which would otherwise trail after the
            // browser's name.
            row.note =
                extension.version.isEmpty() ? extension.browser : extension.browser + u" · "_s + extension.version;
        } else {
            row.name = u"Nom non lisible"_s;
            row.note = extension.browser + u" · "_s + extension.id;
        }
        extensionRows.rows.push_back(std::move(row));
    }
    // This fact is present in both cases: an unreadable list says "illisibles", so it cannot be
    // mistaken for a count of 0.
    watch.facts.push_back(
        {u"Extensions de navigateur"_s,
         vectors.extensionsReadable ? number(std::int64_t(vectors.extensions.size())) : u"illisibles"_s,
         V5SecurityDetail{vectors.extensionsReadable
                              ? u"Une extension voit les pages ouvertes dans son navigateur. Orvanel les nomme ; leur "
                                u"retrait se fait depuis le navigateur qui les héberge."_s
                              : u"Orvanel n’a pas pu lire les extensions installées."_s,
                          std::move(extensionRows)}});

    V5SecurityDetail::Ready storageRow;
    // The row that leads to storage depends on the list of files, while the figure in the fact
    // comes from the separate total. Without files the detail shows its introduction alone.
    if (!quarantined.empty())
        storageRow.rows.push_back(Row{.id = u"files-to-storage"_s,
                                      .name = u"Faire le tri dans Stockage"_s,
                                      .note = u"sélection multiple, suppression différée"_s,
                                      .standing = V5SecurityStanding::conform,
                                      .action = V5SecurityAction::sortInStorage()});
    watch.facts.push_back(
        {u"Fichiers marqués à leur arrivée"_s,
         // Marks that cannot be read are not "none".
         integrity.downloadsReadable || quarantinedTotal > 0 ? number(quarantinedTotal) : u"illisibles"_s,
         V5SecurityDetail{u"Le système marque ce qui n’est pas né sur cet ordinateur — téléchargement, partage, pièce "
                          u"jointe — dans Téléchargements et sur le Bureau. C’est une provenance, pas un signalement, "
                          u"et ce n’est pas parce qu’un fichier vient d’Internet."_s,
                          std::move(storageRow)}});

    if (!vectors.dnsServers.isEmpty()) {
        V5SecurityDetail::Ready ready;
        // The position goes into the id, so two identical server addresses still get distinct
        // rows: "dns-row:0" and "dns-row:1".
        for (qsizetype i = 0; i < vectors.dnsServers.size(); ++i)
            ready.rows.push_back(Row{.id = u"dns-row:"_s + number(i),
                                     .name = vectors.dnsServers[i],
                                     .note = u"serveur de noms actif"_s,
                                     .standing = V5SecurityStanding::listed});
        watch.facts.push_back({u"Serveurs DNS"_s, number(vectors.dnsServers.size()),
                               V5SecurityDetail{u"Ce sont les serveurs qui traduisent les noms de sites en adresses. "
                                                u"En changer change qui sait quels sites sont consultés."_s,
                                                std::move(ready)}});
    }

    // The same precedence as the standing: open findings, then a partial reading, then nothing
    // imposed.
    if (n >= 1) {
        watch.caption = number(n) + u" à examiner"_s;
        watch.headline =
            n == 1 ? u"Un réglage imposé mérite un regard"_s : number(n) + u" réglages imposés méritent un regard"_s;
        watch.explain = u"Chaque carte porte ce qui a été relevé."_s;
    } else if (partial) {
        watch.caption = u"Périmètre partiel"_s;
        watch.headline = u"Une partie du périmètre n’a pas pu être lue"_s;
        watch.explain = u"Orvanel a lu ce que le système expose. Ce qu’il n’a pas pu lire reste inconnu — il ne le "
                        u"compte pas comme conforme."_s;
    } else {
        watch.caption = u"Rien d’imposé"_s;
        watch.headline = u"Rien n’est imposé à cette machine"_s;
        // The signature base is mentioned only when its version was read, in line with its fact,
        // which is absent otherwise.
        watch.explain = integrity.xprotectVersion
                            ? u"Aucun réglage imposé, aucun nom de domaine détourné, la base de signatures du système "
                              u"répond."_s
                            : u"Aucun réglage imposé, aucun nom de domaine détourné."_s;
    }
    return watch;
}

// ---- network -----------------------------------------------------------------------------------------------------

V5SecurityWatch V5SecurityPresentation::networkWatch(const PortsReport& ports)
{
    V5SecurityWatch watch{.domain = V5SecurityDomain::network};
    // A failed reading returns at once with the standing unknown, so an empty list of connections
    // is not presented as a quiet network.
    if (!ports.readable) {
        watch.standing = V5SecurityStanding::unknown;
        watch.measure = u"—"_s;
        watch.caption = u"Relevé impossible"_s;
        watch.headline = u"Cet ordinateur n’a pas répondu sur ses connexions"_s;
        watch.explain = u"Orvanel demande au système quels programmes écoutent le réseau et lesquels sortent. La "
                        u"commande n’a rien rendu. Il ne dira pas « rien n’écoute » : il ne le sait pas."_s;
        watch.facts.push_back({u"Ce qui manque"_s, u"la lecture des connexions ouvertes"_s, std::nullopt});
        return watch;
    }

    std::vector<PortConnection> listening;
    std::vector<PortConnection> established;
    // Whatever is not listening goes with the established connections, so the two lists together
    // hold each connection once.
    for (const PortConnection& connection : ports.connections)
        (connection.kind == PortConnection::Kind::listening ? listening : established).push_back(connection);
    // Open connections are described, not judged: once the reading succeeded, the standing is
    // conform whatever the lists contain.
    watch.standing = V5SecurityStanding::conform;
    // The total may exceed the number of connections listed; the explanation says so when it does.
    watch.measure = number(ports.total);
    const auto l = std::int64_t(listening.size());
    const auto e = std::int64_t(established.size());

    // The connections travel as they are and portRows can group them when the detail opens. The
    // true flag names the rows by process, with the place in the note.
    watch.facts.push_back(
        {u"Joignables sur le réseau local"_s, counted(l, u"programme"_s),
         V5SecurityDetail{l > 0 ? u"Fermer un programme lui demande de s’arrêter proprement ; rien n’est supprimé. Le "
                                  u"système et Orvanel lui-même n’ont pas de bouton."_s
                                : u"Aucun programme n’attend de connexion entrante."_s,
                          V5SecurityDetail::Ports{listening, true}}});
    watch.facts.push_back(
        {u"Connexions vers Internet"_s, number(e) + u" en cours"_s,
         V5SecurityDetail{e > 0 ? u"Qui sort, et vers où. Orvanel nomme la connexion, il ne lit pas ce qui passe "
                                  u"dedans. Le système et Orvanel lui-même n’ont pas de bouton."_s
                                : u"Aucune sortie établie."_s,
                          V5SecurityDetail::Ports{established, true}}});

    // The three busiest processes: most connections first, then their names in code-point order.
    std::map<std::string, std::vector<PortConnection>> byName;
    // The keys are UTF-8 strings, which the map orders by their bytes, and that order is the
    // code-point order. Compared as UTF-16 units, some rare characters would sort differently.
    for (const PortConnection& connection : ports.connections)
        byName[connection.processName.toStdString()].push_back(connection);
    // Points at the map's entries to avoid copying the connections; the map is not changed after
    // this, so the pointers hold.
    std::vector<const std::pair<const std::string, std::vector<PortConnection>>*> busiest;
    for (const auto& entry : byName) busiest.push_back(&entry);
    // Stability keeps the map's name order between equal counts: a with 2, b with 2 and c with 5
    // come out as c, a, b.
    std::stable_sort(busiest.begin(), busiest.end(),
                     [](const auto* a, const auto* b) { return a->second.size() > b->second.size(); });
    for (std::size_t i = 0; i < busiest.size() && i < 3; ++i) {
        const QString name = QString::fromStdString(busiest[i]->first);
        // The fact already bears the process name, so the false flag has its rows named by place
        // instead.
        watch.facts.push_back({name, counted(std::int64_t(busiest[i]->second.size()), u"connexion"_s),
                               V5SecurityDetail{u"Le détail de ce que "_s + name + u" tient ouvert en ce moment."_s,
                                                V5SecurityDetail::Ports{busiest[i]->second, false}}});
    }

    const auto listed = std::int64_t(ports.connections.size());
    if (listed > 0) {
        watch.caption = u"Rien d’inattendu"_s;
        watch.headline = u"Vos programmes utilisent le réseau normalement"_s;
        // Zero and one take the singular, as French does. One listener and three outgoing
        // connections give "1 programme attend qu’on le contacte" and "3 connexions sortent".
        watch.explain = number(l) + u" programme"_s + (l < 2 ? u" attend"_s : u"s attendent"_s) + u" "_s +
                        u"qu’on le"_s + (l >= 2 ? u"s"_s : QString()) + u" contacte sur le réseau local, et "_s +
                        number(e) + u" connexion"_s + (e < 2 ? u" sort"_s : u"s sortent"_s) + u" vers "_s +
                        u"Internet. Ouvrez un chiffre pour voir lesquels."_s;
        // With 200 connections listed out of 350, the sentence ends on "les 200 premières sur
        // 350", so the difference between the measure and the lists is explained.
        if (listed < ports.total)
            watch.explain +=
                u" Les listes montrent les "_s + number(listed) + u" premières sur "_s + number(ports.total) + u"."_s;
    } else {
        watch.caption = u"Rien d’ouvert"_s;
        watch.headline = u"Rien n’écoute et rien ne sort"_s;
        watch.explain = u"Aucun programme n’attend de connexion entrante et aucune sortie n’est établie."_s;
    }
    return watch;
}

// ---- changes -----------------------------------------------------------------------------------------------------

V5SecurityWatch V5SecurityPresentation::changesWatch(const std::vector<SecurityChange>& changes, bool everScanned)
{
    // A computed watch only exists once a scan has a date; before that the presentation shows a placeholder.
    Q_UNUSED(everScanned);
    V5SecurityWatch watch{.domain = V5SecurityDomain::changes};
    // One change of severity 1 is enough to bring the domain to review; any other severity leaves
    // it conform, however many changes there are.
    const bool toLook =
        std::any_of(changes.begin(), changes.end(), [](const SecurityChange& change) { return change.severity == 1; });
    watch.standing = toLook ? V5SecurityStanding::review : V5SecurityStanding::conform;
    const auto n = std::int64_t(changes.size());
    watch.measure = number(n);
    if (n >= 1) {
        V5SecurityDetail::Ready ready;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const bool look = changes[i].severity == 1;
            // The id uses the position because two changes may carry the same text. The row
            // repeats the severity rule of the watch, so a review standing can be traced to its
            // rows.
            ready.rows.push_back(Row{.id = u"change-row:"_s + number(std::int64_t(i)),
                                     .name = changes[i].text,
                                     .note = look ? u"à regarder"_s : u"noté"_s,
                                     .standing = look ? V5SecurityStanding::review : V5SecurityStanding::conform});
        }
        watch.facts.push_back(
            {n == 1 ? u"Changement relevé"_s : u"Changements relevés"_s, number(n),
             V5SecurityDetail{u"Un changement n’est pas une alerte : c’est un fait à reconnaître ou pas."_s,
                              std::move(ready)}});
        watch.caption = counted(n, u"changement"_s);
        watch.headline = n == 1 ? u"Un changement depuis le dernier contrôle"_s
                                : number(n) + u" changements depuis le dernier contrôle"_s;
        watch.explain = u"Voici ce qui a changé depuis le contrôle précédent. Un changement n’est pas une alerte : "
                        u"c’est un fait à reconnaître ou pas."_s;
    } else {
        // With no change the watch still gets one fact, which says what is compared and opens on
        // its introduction alone.
        watch.facts.push_back(
            {u"Ce qui est comparé"_s, u"protections, accès, démarrage, DNS"_s,
             V5SecurityDetail{u"À chaque contrôle, Orvanel compare l’état de cet ordinateur à celui du contrôle "
                              u"précédent. C’est la seule chose que ni le contrôle des apps ni la base de signatures "
                              u"ne font : se souvenir d’hier."_s,
                              V5SecurityDetail::Ready{}}});
        watch.caption = u"Rien n’a bougé"_s;
        watch.headline = u"Rien n’a bougé depuis le dernier contrôle"_s;
        watch.explain = u"C’est la seule chose que ni le contrôle des apps ni la base de signatures ne font : se "
                        u"souvenir de l’état d’hier. Un pare-feu coupé, un accès accordé, un élément ajouté au "
                        u"démarrage — Orvanel vous le dira ici."_s;
    }
    return watch;
}

// ---- detail rows -------------------------------------------------------------------------------------------------

QString V5SecurityPresentation::portPlace(const PortConnection& connection)
{
    if (connection.kind == PortConnection::Kind::established) {
        // The destination needs both the remote address and the port; when either is absent, the
        // protocol is shown instead.
        if (connection.remoteIP && connection.remotePort)
            return u"vers "_s + NetworkAddressReader::describe(*connection.remoteIP, *connection.remotePort);
        return u"sortie établie · "_s + connection.proto;
    }
    // A port missing from the table yields an empty string, and the protocol then takes the place
    // of the service name.
    const QString service = NetworkAddressReader::services().value(connection.localPort);
    return u"attend sur le port "_s + number(connection.localPort) + u" · "_s +
           (service.isEmpty() ? connection.proto : service);
}

// Merges the connections that share a process name and a place into one row, offers to stop the
// processes the rule accepts, then sorts the rows by the name shown. Groups are first built in the
// order met, which settles the order of rows whose names compare equal.
std::vector<V5SecurityDetail::Row> V5SecurityPresentation::portRows(const std::vector<PortConnection>& connections,
                                                                    bool byProcess, const Killable& killable)
{
    struct Group {
        QString key;
        // Points into the caller's list, which outlives the groups; it supplies the process name
        // without another copy.
        const PortConnection* first = nullptr;
        QString place;
        int count = 0;
        std::vector<std::int32_t> pids;
    };
    std::vector<Group> groups;
    // Holds positions and not pointers, because adding a group may move the others in memory.
    QHash<QString, std::size_t> indexOf;
    for (const PortConnection& connection : connections) {
        const QString place = portPlace(connection);
        const QString key = connection.processName + u'|' + place;
        auto found = indexOf.constFind(key);
        if (found == indexOf.constEnd()) {
            // The size is read before the group is added, so it is exactly the position the new
            // group takes.
            found = indexOf.insert(key, groups.size());
            groups.push_back({key, &connection, place, 0, {}});
        }
        Group& group = groups[*found];
        ++group.count;
        // Each connection raises the count, but a process id is kept once. Three connections to
        // one place by pids 40, 40 and 41 give a count of 3, the suffix "×3" and the ids {40, 41}.
        if (std::find(group.pids.begin(), group.pids.end(), connection.pid) == group.pids.end())
            group.pids.push_back(connection.pid);
    }

    // An empty rule would throw when called, so the default guard replaces it. The conditional
    // produces a temporary, which the reference keeps alive to the end of the function.
    const Killable& accepts = killable ? killable : Killable(defaultKillable);
    std::vector<Row> rows;
    rows.reserve(groups.size());
    for (const Group& group : groups) {
        const QString suffix = group.count >= 2 ? u" · ×"_s + number(group.count) : QString();
        const QString& process = group.first->processName;
        Row row{.id = u"port-row:"_s + group.key, .standing = V5SecurityStanding::conform};
        row.name = byProcess ? process : group.place;
        row.note = (byProcess ? group.place : process) + suffix;
        std::vector<std::int32_t> allowed;
        // The rule is asked for each process id, so a group may offer to stop some of its
        // processes and leave the others out.
        std::copy_if(group.pids.begin(), group.pids.end(), std::back_inserter(allowed),
                     [&](std::int32_t pid) { return accepts(pid, process); });
        // When no id is accepted the row has no action and therefore no button.
        if (!allowed.empty()) row.action = V5SecurityAction::cutProcess(std::move(allowed), process);
        rows.push_back(std::move(row));
    }

    // The names are copied out first, since the rows are emptied by the moves below while the
    // order still depends on them.
    std::vector<QString> names;
    names.reserve(rows.size());
    for (const Row& row : rows) names.push_back(row.name);
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // The order contains each position exactly once, so no row is moved twice.
    for (const std::size_t i : collatedOrder(names)) sorted.push_back(std::move(rows[i]));
    return sorted;
}

std::vector<V5SecurityDetail::Row> V5SecurityPresentation::grantRows(const std::vector<TCCGrant>& grants,
                                                                     TCCService service,
                                                                     const QHash<QString, QString>& names)
{
    std::vector<QString> displayNames;
    displayNames.reserve(grants.size());
    // In step with the grants, so a position from the collated order selects both the name and the
    // grant.
    for (const TCCGrant& grant : grants) displayNames.push_back(displayName(names, grant.client));
    const QString raw = QString::fromLatin1(TCCServices::rawValue(service));
    std::vector<Row> rows;
    // The id joins the service and the client, so one client has a distinct row under each
    // service. The reset is limited to this service, and the note shows the raw client behind the
    // display name.
    for (const std::size_t i : collatedOrder(displayNames))
        rows.push_back(Row{.id = u"tcc-row:"_s + raw + u':' + grants[i].client,
                           .name = displayNames[i],
                           .note = grants[i].client,
                           .standing = V5SecurityStanding::listed,
                           .action = V5SecurityAction::resetAccess(grants[i].client, service, displayNames[i])});
    const QString hint = kSettingsPrivacyPath + capitalizedFirst(serviceLabel(service));
    // Added after the sorted holders so that it stays last whatever their names, and present even
    // when there are no grants.
    rows.push_back(Row{.id = u"tcc-pane:"_s + raw,
                       .name = u"Ouvrir la liste du système"_s,
                       .note = hint,
                       .standing = V5SecurityStanding::listed,
                       .action = V5SecurityAction::openSettings(TCCServices::settingsURL(service), hint)});
    return rows;
}
