// The presentation's initializer over hand-made audit records: findings of each kind, their order, the accepted
// findings and the engine's verdict, what could not be read, the family modules, the report pillars and the
// last-check line.

#include "Security/Views/V5SecurityOwnerGuard.h"
#include "Security/Views/V5SecurityPresentation.h"

#include "LocalTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using Standing = V5SecurityStanding;
using Family = V5SecurityFamily;
using P = V5SecurityPresentation;
using Reason = PersistenceThreat::Reason;
using CheckState = HygieneCheck::State;
using Fact = V5SecurityFact;

namespace {

// One fixed instant stands in for the clock. The tests build earlier dates by subtracting seconds
// from it, so an expected text such as "il y a 3 jours" is the same at every run.
const Date kNow = Date::fromUnix(1'700'000'000);
// A Killable answers, for a PID and a process name, whether that process may be stopped. With this
// one a port finding is not denied its action by the guard.
const P::Killable kAcceptAll = [](std::int32_t, const QString&) { return true; };
const P::Killable kRefuseAll = [](std::int32_t, const QString&) { return false; };

// The constraint keeps this overload to types whose name member can build a std::string.
// Unconstrained, the template would match a value of any type.
template <class Case>
requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Every text is made from the check's raw value, so a test can spell out what it expects: sip
// gives the title "Titre sip", the hint "Où sip" and the address "url:sip". Passing hasURL as
// false leaves the address absent rather than empty.
HygieneCheck check(HygieneCheck::ID id, CheckState state, bool hasURL = true)
{
    return HygieneCheck{.id = id,
                        .title = u"Titre "_s + HygieneCheck::rawValue(id),
                        .detail = u"Détail "_s + HygieneCheck::rawValue(id),
                        .state = state,
                        .settingsHint = u"Où "_s + HygieneCheck::rawValue(id),
                        .settingsURL =
                            hasURL ? std::optional<QString>(u"url:"_s + HygieneCheck::rawValue(id)) : std::nullopt};
}

// States are given by position in HygieneCheck::allIDs: index 1 is sip and index 2 is gatekeeper,
// which is why tests change checks[1] to act on sip. A shorter list yields just the first checks;
// a list longer than allIDs would read past its end, since the index is not tested.
std::vector<HygieneCheck> checks(std::vector<CheckState> states)
{
    std::vector<HygieneCheck> result;
    for (std::size_t i = 0; i < states.size(); ++i) result.push_back(check(HygieneCheck::allIDs[i], states[i]));
    return result;
}

// The id serves as the name too and the program sits in /opt, so threat("agent", …) is reported as
// "agent — /opt/agent". A test that needs a missing program, a vanished vendor or administrator
// rights sets those fields on the result.
PersistenceThreat threat(const char* id, Reason reason)
{
    return PersistenceThreat{.id = QString::fromUtf8(id),
                             .name = QString::fromUtf8(id),
                             .reason = reason,
                             .programPath = u"/opt/"_s + QString::fromUtf8(id)};
}

// Carries just what ordering needs: standing, family and name, plus an id to recognise the finding
// afterwards. Facts and action keep their defaults.
V5SecurityFinding finding(QString id, Family family, Standing standing, QString name = u"n"_s, QString place = {})
{
    return {.id = std::move(id),
            .family = family,
            .name = std::move(name),
            .place = std::move(place),
            .standing = standing};
}

// Reduces findings to their ids in the given order, so that one ElementsAre checks which findings
// are there, how many and in what sequence.
std::vector<QString> ids(const std::vector<V5SecurityFinding>& findings)
{
    std::vector<QString> out;
    for (const V5SecurityFinding& f : findings) out.push_back(f.id);
    return out;
}

// Joins each fact as "label = value", for example "Port = 8080". One matcher then covers the
// texts, the order of the rows and the absence of extra ones.
std::vector<QString> labels(const std::vector<Fact>& facts)
{
    std::vector<QString> out;
    for (const Fact& fact : facts) out.push_back(fact.label + u" = "_s + fact.value);
    return out;
}

// A scanned machine that read everything and found nothing.
P::Inputs quiet()
{
    // The readable flags and the zero are both needed. A default record counts as unread, and so
    // does a profile count of -1, whereas 0 means read and none found. Tests start from this state
    // and change what they are about, so that any finding comes from their own change.
    return P::Inputs{.checks = checks({CheckState::ok, CheckState::ok, CheckState::ok, CheckState::ok, CheckState::ok,
                                       CheckState::ok}),
                     .integrity = {.xprotectVersion = u"5272"_s, .downloadsReadable = true},
                     .vectors = {.configProfiles = 0, .extensionsReadable = true},
                     .privacy = {.isReadable = true},
                     .ports = {.readable = true},
                     .hasScanned = true,
                     .lastScan = Date(kNow.secondsSinceReference() - 30),
                     .now = kNow,
                     .killable = kAcceptAll};
}

// Returns a copy of the pillar with this id. An unknown id gives a default pillar, so an
// expectation on its measure fails with a message instead of the test reading an invalid element.
P::ReportPillar pillar(const P& presentation, const char* id)
{
    for (const P::ReportPillar& each : presentation.reportPillars())
        if (each.id == QString::fromUtf8(id)) return each;
    return {};
}

}  // namespace

// ---- modules -----------------------------------------------------------------------------------------------------

struct ModuleCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // Already computed: the module function runs while the table is being initialised, before any
    // test body starts.
    V5SecurityModule module;
    QString value;
    QString unit;
    QString status;
    Standing standing;
};
// The rows pair cases that differ in one input. Files listed from an unreadable base still count,
// but none listed gives a dash and unknown, not 0. Profiles at -1 are left out of the sum: with 2
// hosts overrides the value is 2, provided a version was read. Orphans are not counted, so three
// give 0, while one anomalous path and two unsigned items give 3 and exposed. For protections the
// value is the ok checks over all checks, and one critical outranks two attentions in both status
// and standing.
const ModuleCase kModuleCases[] = {
    {"one_marked_download", P::filesModule({{.id = u"a"_s}}, 1, {.downloadsReadable = true}), u"1"_s,
     u"téléchargement marqué"_s, u"Marqués à leur arrivée"_s, Standing::conform},
    {"no_marked_download", P::filesModule({}, 0, {.downloadsReadable = true}), u"0"_s, u"téléchargement marqué"_s,
     u"Aucun fichier marqué"_s, Standing::conform},
    {"unreadable_base_two_files_listed", P::filesModule({{.id = u"a"_s}, {.id = u"b"_s}}, 2, {}), u"2"_s,
     u"téléchargements marqués"_s, u"Marqués à leur arrivée"_s, Standing::conform},
    {"unreadable_base_nothing_listed", P::filesModule({}, 0, {}), u"—"_s, u"marques non lisibles"_s,
     u"Ce disque ne garde pas les marques de téléchargement"_s, Standing::unknown},
    {"unread_profiles_version_two_hosts",
     P::threatsModule({.xprotectVersion = u"5272"_s}, {.configProfiles = -1, .hostsOverrides = 2}), u"2"_s,
     u"signaux locaux"_s, u"2 détournements à vérifier"_s, Standing::review},
    {"unread_profiles_no_version", P::threatsModule({}, {.configProfiles = -1, .hostsOverrides = 2}), u"—"_s,
     u"verdict non lisible"_s, u"Cet ordinateur n’expose pas son verdict"_s, Standing::unknown},
    {"one_profile", P::threatsModule({}, {.configProfiles = 1}), u"1"_s, u"signal local"_s,
     u"1 détournement à vérifier"_s, Standing::review},
    {"nothing_with_version", P::threatsModule({.xprotectVersion = u"5272"_s}, {.configProfiles = 0}), u"0"_s,
     u"signal local"_s, u"Base du système · version 5272"_s, Standing::conform},
    {"nothing_without_version", P::threatsModule({}, {.configProfiles = 0}), u"0"_s, u"signal local"_s,
     u"Aucun signal local"_s, Standing::conform},
    {"three_orphans",
     P::persistenceModule({threat("a", Reason::orphan), threat("b", Reason::orphan), threat("c", Reason::orphan)}),
     u"0"_s, u"élément à examiner"_s, u"Aucune anomalie"_s, Standing::conform},
    {"one_anomalous_two_unsigned",
     P::persistenceModule(
         {threat("a", Reason::anomalousPath), threat("b", Reason::unsignedCode), threat("c", Reason::unsignedCode)}),
     u"3"_s, u"éléments à examiner"_s, u"1 emplacement anormal"_s, Standing::exposed},
    {"two_anomalous", P::persistenceModule({threat("a", Reason::anomalousPath), threat("b", Reason::anomalousPath)}),
     u"2"_s, u"éléments à examiner"_s, u"2 emplacements anormaux"_s, Standing::exposed},
    {"one_unsigned", P::persistenceModule({threat("a", Reason::unsignedCode)}), u"1"_s, u"élément à examiner"_s,
     u"1 à examiner"_s, Standing::review},
    {"six_checks_with_a_critical",
     P::protectionsModule(checks({CheckState::ok, CheckState::ok, CheckState::ok, CheckState::critical,
                                  CheckState::attention, CheckState::attention})),
     u"3/6"_s, u"protections actives"_s, u"1 protection tombée"_s, Standing::exposed},
    {"six_checks_without_critical",
     P::protectionsModule(checks({CheckState::ok, CheckState::ok, CheckState::ok, CheckState::unknown,
                                  CheckState::attention, CheckState::attention})),
     u"3/6"_s, u"protections actives"_s, u"2 points à améliorer"_s, Standing::review},
    {"six_unknown_checks",
     P::protectionsModule(checks({CheckState::unknown, CheckState::unknown, CheckState::unknown, CheckState::unknown,
                                  CheckState::unknown, CheckState::unknown})),
     u"0/6"_s, u"protections actives"_s, u"6 contrôles illisibles"_s, Standing::unknown},
    {"no_check", P::protectionsModule({}), u"—"_s, u"protections non lues"_s, u"Contrôles non effectués"_s,
     Standing::unknown},
};
// Empty because the fixture is there just to carry the parameter type that TEST_P reads through
// GetParam.
class Modules : public testing::TestWithParam<ModuleCase> {};
// The four expectations are non-fatal, so a row that is wrong in several columns reports all of
// them in one run.
TEST_P(Modules, ValueUnitStatusStanding)
{
    EXPECT_EQ(GetParam().module.value, GetParam().value);
    EXPECT_EQ(GetParam().module.unit, GetParam().unit);
    EXPECT_EQ(GetParam().module.status, GetParam().status);
    EXPECT_EQ(GetParam().module.standing, GetParam().standing);
}
INSTANTIATE_TEST_SUITE_P(V5SecurityModules, Modules, testing::ValuesIn(kModuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- report pillars and the last check -------------------------------------------------------------------------

TEST(V5SecurityReport, PillarsInOrderWithTheirItems)
{
    // Each pillar gets something to show on top of the quiet state, and three lists are made
    // longer than the report prints, so that their cuts are visible.
    P::Inputs in = quiet();
    // One check of six leaves the ok state, which gives the measure "5/6" and the single item
    // about sip below.
    in.checks[1].state = CheckState::attention;
    in.quarantined = {{.id = u"/d/a"_s, .name = u"a"_s, .path = u"/d/a"_s}};
    in.quarantinedTotal = 1;
    in.vectors.extensions = {{.id = u"Chrome|x"_s, .browser = u"Chrome"_s, .name = u"X"_s, .isNamed = true}};
    in.vectors.hostsOverrides = 1;
    in.vectors.hostsTargets = {u"exemple.fr → 127.0.0.1"_s};
    // Three servers, though the network pillar names the first two and drops 8.8.8.8.
    in.vectors.dnsServers = {u"1.1.1.1"_s, u"9.9.9.9"_s, u"8.8.8.8"_s};
    in.ports.connections = {
        PortConnection{.id = u"1"_s, .pid = 5, .processName = u"cupsd"_s, .proto = u"TCP"_s, .localPort = 631}};
    in.ports.total = 1;
    // An orphan counts in this pillar, whose measure is "1", while the persistence module leaves
    // orphans out of its value.
    in.threats = {threat("agent", Reason::orphan)};
    for (int i = 0; i < 6; ++i)
        in.privacy.grants.push_back(TCCGrant{.client = u"org.app"_s + QString::number(i),
                                             .accesses = {{TCCService::camera, TCCAuthValue::granted}}});
    // Seven changes against a limit of five items. No severity is given, and the pillar stays
    // conform; the next test sets a severity of 1 and gets review.
    for (int i = 0; i < 7; ++i)
        in.changes.push_back({.id = QString::number(i), .text = u"Changement "_s + QString::number(i)});
    const P p = P::build(in);

    // Id and title are joined into one string per pillar, so a swapped title fails as clearly as a
    // swapped position.
    std::vector<QString> titles;
    for (const P::ReportPillar& each : p.reportPillars()) titles.push_back(each.id + u' ' + each.title);
    EXPECT_THAT(titles,
                ElementsAre(u"posture Posture du système"_s, u"privacy Qui peut vous voir"_s, u"integrity Intégrité"_s,
                            u"network Réseau"_s, u"persistence Persistances"_s, u"changes Ce qui a changé"_s));

    const P::ReportPillar posture = pillar(p, "posture");
    EXPECT_EQ(posture.measure, u"5/6"_s);
    EXPECT_EQ(posture.standing, Standing::review);
    EXPECT_THAT(posture.items, ElementsAre(u"Titre sip — à examiner"_s));

    const P::ReportPillar privacy = pillar(p, "privacy");
    // The measure counts all six clients although the items stop at four, so it must not be taken
    // from the length of the items.
    EXPECT_EQ(privacy.measure, u"6"_s);
    EXPECT_EQ(privacy.standing, Standing::listed);
    EXPECT_EQ(privacy.items.size(), 4);  // the first four of six
    EXPECT_EQ(privacy.items.front(), u"org.app0 — la caméra"_s);

    const P::ReportPillar integrity = pillar(p, "integrity");
    // The measure is not the sum of the two items: one marked file and one extension give "1", not
    // "2".
    EXPECT_EQ(integrity.measure, u"1"_s);
    EXPECT_THAT(integrity.items, ElementsAre(u"1 fichiers marqués à leur arrivée."_s, u"1 extension de navigateur."_s));

    const P::ReportPillar network = pillar(p, "network");
    EXPECT_EQ(network.measure, u"1"_s);
    EXPECT_EQ(network.standing, Standing::review);  // the local-threats module, with one redirection
    EXPECT_THAT(network.items, ElementsAre(u"1 connexion recensée."_s, u"Une redirection est posée dans /etc/hosts"_s,
                                           u"DNS : 1.1.1.1, 9.9.9.9"_s));

    const P::ReportPillar persistence = pillar(p, "persistence");
    EXPECT_EQ(persistence.measure, u"1"_s);
    EXPECT_THAT(persistence.items, ElementsAre(u"agent — /opt/agent"_s));

    const P::ReportPillar changes = pillar(p, "changes");
    // As for privacy, the measure is the full count, 7, and the items are the first five in their
    // given order.
    EXPECT_EQ(changes.measure, u"7"_s);
    EXPECT_EQ(changes.standing, Standing::conform);
    EXPECT_THAT(changes.items, ElementsAre(u"Changement 0"_s, u"Changement 1"_s, u"Changement 2"_s, u"Changement 3"_s,
                                           u"Changement 4"_s));
}

TEST(V5SecurityReport, EmptyAndUnreadForms)
{
    P::Inputs in = quiet();
    // An unreadable ledger must not look like an empty one: the measure becomes a dash and the
    // standing unknown, and the scope text says why.
    in.privacy = PrivacyTCCLedger::Ledger::unreadable();
    in.vectors.dnsServers = {u"192.168.1.1"_s};
    in.ports.connections.push_back({.id = u"1"_s, .pid = 5, .processName = u"a"_s, .proto = u"TCP"_s, .localPort = 1});
    in.ports.connections.push_back({.id = u"2"_s, .pid = 5, .processName = u"a"_s, .proto = u"TCP"_s, .localPort = 2});
    in.changes = {{.id = u"a"_s, .text = u"Pare-feu coupé"_s, .severity = 1}};
    P p = P::build(in);
    EXPECT_EQ(pillar(p, "privacy").measure, u"—"_s);
    EXPECT_EQ(pillar(p, "privacy").standing, Standing::unknown);
    EXPECT_EQ(
        pillar(p, "privacy").scope,
        u"Registre fermé : le registre des autorisations du portail ne répond pas, Orvanel ne sait pas qui a quoi."_s);
    EXPECT_THAT(pillar(p, "integrity").items, ElementsAre(u"Aucun fichier marqué."_s));
    EXPECT_THAT(pillar(p, "network").items, ElementsAre(u"2 connexions recensées."_s, u"DNS : 192.168.1.1"_s));
    EXPECT_THAT(pillar(p, "persistence").items, IsEmpty());
    EXPECT_EQ(pillar(p, "changes").standing, Standing::review);

    // The presentation is a value built from the inputs at one moment, so p does not follow these
    // changes until build is called again.
    in.ports.connections.clear();
    in.changes.clear();
    p = P::build(in);
    EXPECT_THAT(pillar(p, "network").items.front(), u"Rien en écoute ni en sortie sous votre session."_s);
    EXPECT_THAT(pillar(p, "changes").items, ElementsAre(u"Rien n’a bougé depuis le dernier contrôle."_s));
    // An empty list of changes reads in two ways. With an earlier scan date nothing has moved;
    // without one there is nothing to compare with, and the text says it is a first check.
    in.lastScan.reset();
    p = P::build(in);
    EXPECT_THAT(pillar(p, "changes").items, ElementsAre(u"Premier contrôle — pas encore de point de comparaison."_s));
}

TEST(V5SecurityReport, LastScanDetailForms)
{
    // Pins the time zone for the length of the test, so that texts made from dates do not depend
    // on the machine's setting.
    const ScopedTimeZone zone("Europe/Paris");
    // Filled by hand instead of through build, since now, lastScan and scan are the fields this
    // test varies.
    P p;
    p.now = kNow;
    EXPECT_EQ(p.lastScanDetail(), u"aucun contrôle depuis l’ouverture"_s);
    // 7205 seconds earlier: the 5 seconds over are dropped and the text says "2 heures".
    p.lastScan = Date(kNow.secondsSinceReference() - 2 * 3600 - 5);
    EXPECT_EQ(p.lastScanDetail(), u"il y a 2 heures"_s);
    // The line grows by parts: the age, then the duration rounded to one decimal with a French
    // comma (4.24 becomes "4,2 s"), then the interruption. Ten seconds of age, further down, read
    // as "à l’instant" instead of a number.
    p.scan = V5SecurityScan{.duration = 4.24, .interrupted = true};
    EXPECT_EQ(p.lastScanDetail(), u"il y a 2 heures · lecture en 4,2 s · interrompu"_s);
    p.lastScan = Date(kNow.secondsSinceReference() - 10);
    p.scan.interrupted = false;
    EXPECT_EQ(p.lastScanDetail(), u"à l’instant · lecture en 4,2 s"_s);
}

// ---- findings by kind --------------------------------------------------------------------------------------------

TEST(V5SecurityFindingsBuilt, BeforeAnyRecordOnlyWhatTheEmptyRecordsSayIsUnread)
{
    // With hasScanned unset the domains count as not yet read. The extensions and the download
    // marks are listed as unread because a default record does not claim to be readable.
    const P p = P::build(P::Inputs{.now = kNow});
    EXPECT_THAT(p.findings, IsEmpty());
    EXPECT_THAT(p.unreadable, ElementsAre(u"Les marques de téléchargement (ce disque n’en garde pas)"_s,
                                          u"Les extensions de navigateur"_s));
    // What this system has no counterpart for is named once, apart.
    EXPECT_THAT(p.notCovered, ElementsAre(u"la base de signatures du système"_s,
                                          u"le registre des autorisations (caméra, micro, écran)"_s));
    // Fatal on purpose: the loop and the later watches[1] index into this vector. The loop also
    // ties each watch to the domain at the same place in kAllV5SecurityDomains, an order other
    // tests rely on when they use a watch by number.
    ASSERT_EQ(p.watches.size(), 6u);
    for (std::size_t i = 0; i < p.watches.size(); ++i) {
        EXPECT_EQ(p.watches[i].domain, kAllV5SecurityDomains[i]);
        EXPECT_EQ(p.watches[i].standing, Standing::unknown);
        EXPECT_EQ(p.watches[i].measure, u"—"_s);
        EXPECT_EQ(p.watches[i].caption, u"Pas encore lu"_s);
        EXPECT_EQ(p.watches[i].headline, u"Ce domaine n’a pas encore été lu"_s);
        EXPECT_THAT(p.watches[i].facts, IsEmpty());
    }
    EXPECT_EQ(p.watches[1].explain, u"Les six protections que le système expose sans mot de passe."_s);
    EXPECT_EQ(p.modules.size(), 4u);
    // The floor is present even when nothing has been read, which lets the other tests dereference
    // engineFloor after a build.
    EXPECT_TRUE(p.engineFloor);
    EXPECT_EQ(p.scopeLines().front(), u"6 domaines veillés"_s);
}

TEST(V5SecurityFindingsBuilt, QuarantinedFiles)
{
    const ScopedTimeZone zone("Europe/Paris");
    // The first file has every field. The second lacks what may be missing: no date, a dash for
    // the agent, and a path without any separator.
    const std::vector<QuarantinedFile> files{
        {.id = u"/home/u/Téléchargements/a.zip"_s,
         .name = u"a.zip"_s,
         .path = u"/home/u/Téléchargements/a.zip"_s,
         .agentName = u"Firefox"_s,
         .date = Date(kNow.secondsSinceReference() - 3 * 86'400),
         .sizeBytes = 1'536'000},
        {.id = u"b"_s, .name = u"b"_s, .path = u"b"_s, .agentName = u"—"_s, .sizeBytes = 12}};
    const std::vector<V5SecurityFinding> found = P::filesFindings(files, kNow);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, u"file:/home/u/Téléchargements/a.zip"_s);
    EXPECT_EQ(found[0].place, u"/home/u/Téléchargements"_s);
    EXPECT_EQ(found[0].standing, Standing::listed);
    EXPECT_TRUE(found[0].isIsolated);
    EXPECT_THAT(labels(found[0].facts),
                ElementsAre(u"Téléchargé par = Firefox"_s, u"Taille = 1,5 Mo"_s, u"Ajouté = il y a 3 jours"_s,
                            u"Chemin = /home/u/Téléchargements/a.zip"_s));
    EXPECT_EQ(found[0].action, V5SecurityAction::reveal(u"/home/u/Téléchargements/a.zip"_s));
    EXPECT_EQ(found[1].place, QString());  // a path without a separator has no folder
    // The second file's facts are read by index, which relies on the order checked above: agent,
    // size, date, path. Size is still at 1 and date at 2, so an agent given as a dash and an
    // absent date keep their rows.
    EXPECT_EQ(found[1].facts[2].value, u"date inconnue"_s);
    EXPECT_EQ(found[1].facts[1].value, u"12 octets"_s);
}

TEST(V5SecurityFindingsBuilt, ExtensionsNamedOrNot)
{
    // The two entries differ in isNamed and in version. The unnamed one gets the sentence that
    // explains its identifier, and its missing version removes the row instead of leaving it
    // blank.
    VectorsReport vectors{.extensions = {{.id = u"Firefox|x.xpi"_s, .browser = u"Firefox"_s, .name = u"x.xpi"_s},
                                         {.id = u"Chrome|ab"_s,
                                          .browser = u"Chrome"_s,
                                          .name = u"Traducteur"_s,
                                          .isNamed = true,
                                          .version = u"2.1"_s}},
                          .extensionsReadable = true};
    const std::vector<V5SecurityFinding> found = P::extensionFindings(vectors);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].place, u"Extension Firefox"_s);
    EXPECT_EQ(found[0].why, u"Cette extension n’expose pas de nom lisible — ce qui s’affiche est son identifiant. "
                            u"Ouvrez la page des extensions de Firefox pour savoir de quoi il s’agit."_s);
    EXPECT_THAT(labels(found[0].facts), ElementsAre(u"Navigateur = Firefox"_s, u"Identifiant = Firefox|x.xpi"_s));
    EXPECT_EQ(found[1].why, u"Une extension de navigateur voit les pages ouvertes dans ce navigateur. Celle-ci est "
                            u"installée dans Chrome ; son retrait se fait depuis le navigateur."_s);
    EXPECT_THAT(labels(found[1].facts),
                ElementsAre(u"Navigateur = Chrome"_s, u"Identifiant = Chrome|ab"_s, u"Version = 2.1"_s));
    // The action carries the browser as well as the extension's id, because removal happens in the
    // browser itself.
    EXPECT_EQ(found[1].action, V5SecurityAction::openExtensions(u"Chrome"_s, u"Chrome|ab"_s));

    // The extensions are still in the record at this point. The flag alone silences them, so a
    // list from an unreadable source yields no findings.
    vectors.extensionsReadable = false;
    EXPECT_THAT(P::extensionFindings(vectors), IsEmpty());
}

TEST(V5SecurityFindingsBuilt, ProfilesAndHostsRedirections)
{
    // Varies just the profile count and returns the names found. It shows singular and plural, and
    // that unread (-1) and none (0) both give no finding.
    const auto names = [](int profiles) {
        std::vector<QString> out;
        for (const V5SecurityFinding& f : P::threatFindings({.configProfiles = profiles})) out.push_back(f.name);
        return out;
    };
    EXPECT_THAT(names(1), ElementsAre(u"Un profil de configuration est installé"_s));
    EXPECT_THAT(names(2), ElementsAre(u"2 profils de configuration sont installés"_s));
    EXPECT_THAT(names(-1), IsEmpty());
    EXPECT_THAT(names(0), IsEmpty());

    // Profiles are set to -1 so that the hosts finding comes out alone. Three redirections make
    // one finding, with the targets moved into the detail of its first fact.
    const std::vector<V5SecurityFinding> hosts = P::threatFindings(
        {.configProfiles = -1, .hostsOverrides = 3, .hostsTargets = {u"a → 1"_s, u"b → 2"_s, u"c → 3"_s}});
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0].id, u"vector:hosts"_s);
    EXPECT_EQ(hosts[0].name, u"3 redirections sont posées dans /etc/hosts"_s);
    EXPECT_FALSE(hosts[0].action);
    EXPECT_TRUE(hosts[0].isSystem);
    // std::get throws std::bad_variant_access if the detail holds another alternative than Ready,
    // so the test also requires rows that are available at once.
    const auto& rows = std::get<V5SecurityDetail::Ready>(hosts[0].facts[0].detail->source).rows;
    std::vector<QString> rowIDs;
    for (const auto& row : rows) rowIDs.push_back(row.id + u' ' + row.name);
    // Row ids are numbered by position and do not contain the target, so they change when the
    // order of the targets does.
    EXPECT_THAT(rowIDs, ElementsAre(u"hosts-row:0 a → 1"_s, u"hosts-row:1 b → 2"_s, u"hosts-row:2 c → 3"_s));
    EXPECT_EQ(hosts[0].facts[1].label + hosts[0].facts[1].value, u"Fichier/etc/hosts"_s);
}

TEST(V5SecurityFindingsBuilt, PortsListenersOutgoingAndTheGuard)
{
    // The first connection leaves kind at its default and is described as a listener. The last one
    // is established with a remote address but no remote port, and its whole destination then
    // shows as a dash.
    const std::vector<PortConnection> connections{
        {.id = u"7L"_s, .pid = 7, .processName = u"serveur"_s, .proto = u"TCP"_s, .localPort = 8080},
        {.id = u"8E"_s,
         .pid = 8,
         .processName = u"curl"_s,
         .proto = u"TCP"_s,
         .kind = PortConnection::Kind::established,
         .localPort = 50000,
         .remoteIP = u"93.184.216.34"_s,
         .remotePort = 443},
        {.id = u"9E"_s,
         .pid = 9,
         .processName = u"sshd"_s,
         .proto = u"TCP"_s,
         .kind = PortConnection::Kind::established,
         .localPort = 22,
         .remoteIP = u"10.0.0.2"_s}};
    // Refuses just PID 9, so that one call shows a process with a stop action and one without.
    const std::vector<V5SecurityFinding> found =
        P::portFindings(connections, [](std::int32_t pid, const QString&) { return pid != 9; });
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].place, u"écoute le port 8080 · TCP"_s);
    EXPECT_THAT(labels(found[0].facts),
                ElementsAre(u"Processus = serveur · PID 7"_s, u"Protocole = TCP"_s, u"Port = 8080"_s));
    EXPECT_EQ(found[0].action, V5SecurityAction::cutProcess({7}, u"serveur"_s));
    EXPECT_EQ(found[1].place, u"sortie vers 93.184.216.34:443"_s);
    EXPECT_EQ(found[1].facts[2].label + u'=' + found[1].facts[2].value, u"Distant=93.184.216.34:443"_s);
    EXPECT_EQ(found[2].place, u"sortie vers —"_s);  // no remote port
    EXPECT_EQ(found[2].facts[2].value, u"—"_s);
    EXPECT_FALSE(found[2].action);  // the guard refuses its owner

    // A listener whose owner the kernel does not show: an unidentified program with its port, nothing to stop.
    const PortConnection unowned{.id = u"0-L-2024-TCP"_s,
                                 .pid = 0,
                                 .processName = PortConnection::unidentifiedName(),
                                 .proto = u"TCP"_s,
                                 .localPort = 2024};
    // The guard passed here is empty: an unowned port must come out without an action even when
    // there is no predicate to refuse it.
    const std::vector<V5SecurityFinding> orphan = P::portFindings({unowned}, {});
    ASSERT_EQ(orphan.size(), 1u);
    EXPECT_EQ(orphan[0].name, u"Programme non identifié"_s);
    EXPECT_EQ(orphan[0].place, u"écoute le port 2024 · TCP"_s);
    EXPECT_THAT(labels(orphan[0].facts),
                ElementsAre(u"Processus = non identifié : le noyau ne montre pas à qui appartient ce port"_s,
                            u"Protocole = TCP"_s, u"Port = 2024"_s));
    EXPECT_FALSE(orphan[0].action);
}

TEST(V5SecurityFindingsBuilt, PersistenceThreatsByReason)
{
    // Three variations on one reason each. This one has no program path, which turns its place
    // into "programme absent", and its vendor flag replaces the publisher text.
    PersistenceThreat gone = threat("gone", Reason::orphan);
    gone.programPath.reset();
    gone.vendorGone = true;
    PersistenceThreat temp = threat("temp", Reason::anomalousPath);
    PersistenceThreat helper = threat("helper", Reason::unsignedCode);
    helper.needsAuth = true;
    const std::vector<V5SecurityFinding> found = P::persistenceFindings({gone, temp, helper});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].place, u"programme absent"_s);
    EXPECT_EQ(found[0].standing, Standing::review);
    // The key is the finding's id, a "#" and its motive. Because the motive is part of it,
    // accepting a threat for one reason does not cover it for another.
    EXPECT_EQ(found[0].dismissKey(), u"threat:gone#orphan"_s);
    EXPECT_THAT(labels(found[0].facts),
                ElementsAre(u"Raison = reste de désinstallation"_s, u"Programme = absent du disque"_s,
                            u"Éditeur = l’application qui l’a posé ne semble plus installée"_s, u"Droits = session"_s));
    EXPECT_EQ(found[0].action, V5SecurityAction::revealInStartup(u"gone"_s, u"gone"_s));
    EXPECT_EQ(found[1].standing, Standing::exposed);
    EXPECT_EQ(found[1].motive, u"anomalousPath"_s);
    // The motive is its own text and not always the enumerator's name: unsignedCode gives
    // "unsigned", while anomalousPath keeps its spelling. Keys built on motives depend on these
    // exact words.
    EXPECT_EQ(found[2].motive, u"unsigned"_s);
    // Comes from needsAuth, which also turns the last fact, the rights, from "session" into
    // "administrateur".
    EXPECT_TRUE(found[2].isSystem);
    EXPECT_FALSE(found[1].isSystem);
    EXPECT_EQ(found[2].facts.back().value, u"administrateur"_s);
}

TEST(V5SecurityFindingsBuilt, ChecksThatAreNotInOrder)
{
    // By position these are one check in order, then sip unread and gatekeeper critical; firewall
    // is added after them. The findings keep this input order, since ordering by severity is left
    // to sortFindings.
    std::vector<HygieneCheck> list = checks({CheckState::ok, CheckState::unknown, CheckState::critical});
    list[2].settingsURL.reset();
    list.push_back(check(HygieneCheck::ID::firewall, CheckState::attention));
    const std::vector<V5SecurityFinding> found = P::protectionFindings(list);
    // The unread check is no finding: only what was read and is not in order.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, u"check:gatekeeper"_s);
    EXPECT_EQ(found[0].standing, Standing::exposed);
    EXPECT_FALSE(found[0].action);  // no settings address
    EXPECT_EQ(found[1].id, u"check:firewall"_s);
    EXPECT_EQ(found[1].standing, Standing::review);
    // For a check the motive is its state, so a check accepted at attention has a different key
    // once it becomes critical.
    EXPECT_EQ(found[1].dismissKey(), u"check:firewall#attention"_s);
    EXPECT_EQ(found[1].action, V5SecurityAction::openSettings(u"url:firewall"_s, u"Où firewall"_s));
    EXPECT_THAT(labels(found[1].facts), ElementsAre(u"Où corriger = Où firewall"_s));

    // The unread sip check is not lost: a full build reports it among what could not be read,
    // under its title.
    const P p = P::build(P::Inputs{.checks = list, .now = kNow});
    EXPECT_TRUE(p.unreadable.contains(u"Le contrôle « Titre sip » — cet ordinateur n’expose pas son état"_s));
}

// The page addresses the user as "vous": of a check's two sentences the finding says the formal one.
TEST(V5SecurityFindingsBuilt, ACheckSaysWhyAddressingTheUserAsVous)
{
    // Both sentences are set and differ in their first word, so taking the familiar one would show
    // in the result.
    HygieneCheck stealth = check(HygieneCheck::ID::firewallStealth, CheckState::attention);
    stealth.detail = u"Votre ordinateur répond aux sondages réseau — il est repérable sur le réseau."_s;
    stealth.detailFamiliar = u"Ton ordinateur répond aux sondages réseau — il est repérable sur le réseau."_s;
    const std::vector<V5SecurityFinding> found = P::protectionFindings({stealth});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].why, u"Votre ordinateur répond aux sondages réseau — il est repérable sur le réseau."_s);
}

TEST(V5SecurityFindingsBuilt, PrivacyClientsWithAnAllowedService)
{
    // Covers four authorisation values. Denied and undecided accesses leave a client out
    // altogether; granted and limited both count as allowed, which is why org.visio is listed with
    // two services.
    const PrivacyTCCLedger::Ledger ledger{
        .grants = {TCCGrant{.client = u"org.denied"_s,
                            .accesses = {{TCCService::camera, TCCAuthValue::denied},
                                         {TCCService::microphone, TCCAuthValue::notDetermined}}},
                   TCCGrant{.client = u"org.visio"_s,
                            .accesses = {{TCCService::camera, TCCAuthValue::granted},
                                         {TCCService::accessibility, TCCAuthValue::limited}}}},
        .isReadable = true};
    const std::vector<V5SecurityFinding> found = P::privacyFindings(ledger, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, u"tcc:org.visio"_s);
    EXPECT_EQ(found[0].name, u"org.visio"_s);  // missing from the names
    // Accessibility comes first although the camera is written first in the grant: the order of
    // the services does not follow the way the test lists them.
    EXPECT_EQ(found[0].place, u"le contrôle de l’ordinateur · la caméra"_s);
    EXPECT_EQ(found[0].why,
              u"Vous avez autorisé cette application à accéder à le contrôle de l’ordinateur · la caméra. "
              u"Réinitialiser remet ces décisions à « non décidé »."_s);
    // No service is given, matching the single finding made for the client and all its allowed
    // services.
    EXPECT_EQ(found[0].action, V5SecurityAction::resetAccess(u"org.visio"_s, std::nullopt, u"org.visio"_s));
    EXPECT_EQ(P::privacyFindings(ledger, {{u"org.visio"_s, u"Visio"_s}})[0].name, u"Visio"_s);
    EXPECT_THAT(P::privacyFindings(PrivacyTCCLedger::Ledger::unreadable(), {}), IsEmpty());
}

// ---- order, accepted findings and the engine floor ---------------------------------------------------------------

TEST(V5SecurityFindingOrder, RankFamilyThenNameInCodePointOrder)
{
    std::vector<V5SecurityFinding> findings{
        finding(u"1"_s, Family::macOSProtections, Standing::review, u"zeta"_s),
        finding(u"2"_s, Family::localThreats, Standing::review, u"Alpha"_s),
        finding(u"3"_s, Family::persistence, Standing::exposed, u"zz"_s),
        finding(u"4"_s, Family::persistence, Standing::review, u"abri"_s),
        finding(u"5"_s, Family::persistence, Standing::review, u"Zèbre"_s),
        finding(u"6"_s, Family::filesAndApps, Standing::listed, u"\U0001F600 sourire"_s),
        finding(u"7"_s, Family::filesAndApps, Standing::listed, u"\uFFFD remplacé"_s),
        finding(u"8"_s, Family::filesAndApps, Standing::listed, u"même"_s),
        finding(u"9"_s, Family::filesAndApps, Standing::listed, u"même"_s),
        finding(u"10"_s, Family::filesAndApps, Standing::unknown, u"illisible"_s),
    };
    // Ids 6 and 7 tell code point order from a plain UTF-16 comparison. U+1F600 is stored as a
    // surrogate pair starting with 0xD83D, which is below 0xFFFD, so comparing code units would
    // put 6 before 7. Ids 8 and 9 have the same rank, family and name, and just a stable sort
    // keeps them in place. Id 10 shows that unknown ranks before listed, whatever the name.
    P::sortFindings(findings);
    // exposed first whatever its family; review by family label ("Ce qui se relance" < "Protections système" <
    // "Réseau et détournements"), capitals before small letters; U+FFFD before a character beyond U+FFFF; equal keys
    // in their given order.
    EXPECT_THAT(ids(findings),
                ElementsAre(u"3"_s, u"5"_s, u"4"_s, u"1"_s, u"2"_s, u"10"_s, u"8"_s, u"9"_s, u"7"_s, u"6"_s));
}

TEST(V5SecurityAcceptedFindings, LeftOutOfWatchesAndFloorButKept)
{
    P::Inputs in = quiet();
    in.threats = {threat("temp", Reason::anomalousPath), threat("gone", Reason::orphan)};
    const P open = P::build(in);
    // The anomalous path is what raises the floor. Once it is accepted, the orphan left over does
    // not hold the floor above protectedSystem, though it still keeps the watch at review.
    EXPECT_EQ(open.engineFloor->state, SecurityState::action);
    EXPECT_EQ(open.watches[0].exceptions.size(), 2u);

    // Must match the finding's dismissKey exactly, id and motive; the id alone would accept
    // nothing.
    in.dismissed = {u"threat:temp#anomalousPath"_s};
    const P accepted = P::build(in);
    EXPECT_EQ(accepted.findings.size(), 2u);  // still listed
    EXPECT_EQ(accepted.engineFloor->state, SecurityState::protectedSystem);
    EXPECT_THAT(ids(accepted.watches[0].exceptions), ElementsAre(u"threat:gone"_s));
    EXPECT_EQ(accepted.watches[0].assumed, 1);
    EXPECT_EQ(accepted.assumedExposureCount(), 1);
    EXPECT_EQ(accepted.watchStanding(), Standing::review);

    // The same threat under another reason is a new finding, open again.
    in.threats[0].reason = Reason::unsignedCode;
    EXPECT_EQ(P::build(in).watches[0].exceptions.size(), 2u);
}

TEST(V5SecurityAcceptedFindings, ProfilesAndHostsKeepTheFloorAtReview)
{
    P::Inputs in = quiet();
    in.vectors.configProfiles = 1;
    in.vectors.hostsOverrides = 1;
    in.vectors.hostsTargets = {u"a → 1"_s};
    // Accepting these two empties the exceptions of their watch and counts them as assumed, but
    // the floor stays at review. Threats and checks behave differently: accepting them does lower
    // the floor.
    in.dismissed = {u"vector:profiles#review"_s, u"vector:hosts#review"_s};
    const P p = P::build(in);
    EXPECT_EQ(p.engineFloor->state, SecurityState::review);
    EXPECT_EQ(p.watchStanding(), Standing::review);
    EXPECT_THAT(p.watches[3].exceptions, IsEmpty());
    EXPECT_EQ(p.watches[3].assumed, 2);
}

TEST(V5SecurityAcceptedFindings, AnAcceptedCheckLeavesTheFloorAndItsWatch)
{
    P::Inputs in = quiet();
    // Index 1 is sip, hence the key "check:sip#critical" below and the second fact of the
    // protections watch, which then reads as accepted.
    in.checks[1].state = CheckState::critical;
    EXPECT_EQ(P::build(in).engineFloor->state, SecurityState::action);
    in.dismissed = {u"check:sip#critical"_s};
    const P p = P::build(in);
    EXPECT_EQ(p.engineFloor->state, SecurityState::protectedSystem);
    EXPECT_EQ(p.watches[1].facts[1].value, u"assumé par vous"_s);
    EXPECT_EQ(p.watches[1].caption, u"1 point assumé"_s);
}

TEST(V5SecurityInitializer, QuarantinedTotalOrTheFilesListed)
{
    // The total is left unset at first, so the count falls back to the two files listed. Once it
    // is 40 it wins over the list, which may hold just part of the files. The module and the watch
    // must agree in both cases.
    P::Inputs in = quiet();
    in.quarantined = {{.id = u"a"_s, .name = u"a"_s, .path = u"/a"_s}, {.id = u"b"_s, .name = u"b"_s, .path = u"/b"_s}};
    EXPECT_EQ(P::build(in).modules[0].value, u"2"_s);
    EXPECT_EQ(P::build(in).watches[3].facts[3].value, u"2"_s);
    in.quarantinedTotal = 40;
    EXPECT_EQ(P::build(in).modules[0].value, u"40"_s);
    EXPECT_EQ(P::build(in).watches[3].facts[3].value, u"40"_s);
}

TEST(V5SecurityInitializer, QuietMachineIsProtected)
{
    const P p = P::build(quiet());
    EXPECT_THAT(p.findings, IsEmpty());
    EXPECT_THAT(p.unreadable, IsEmpty());
    EXPECT_EQ(p.standing(), Standing::conform);
    EXPECT_EQ(p.watchStanding(), Standing::conform);
    EXPECT_EQ(p.globalHeadline(), u"Cet ordinateur est protégé"_s);
    EXPECT_EQ(p.pageContext(), u"6 domaines veillés · rien à examiner"_s);
    // Holds because quiet() takes both now and lastScan from kNow. With the real clock the two
    // builds could differ.
    EXPECT_EQ(p, P::build(quiet()));  // a value: built twice from the same inputs, equal
}

TEST(V5SecurityOwnerGuardAnswers, AskedOncePerProcessOfAReading)
{
    // Records each PID the predicate is asked about, in order. It is captured by reference, so it
    // must be declared before the guard and outlive it.
    std::vector<std::int32_t> asked;
    V5SecurityOwnerGuard guard([&asked](std::int32_t pid, const QString&) {
        asked.push_back(pid);
        return pid % 2 == 0;
    });
    PortsReport reading{.connections = {{.id = u"a"_s, .pid = 4, .processName = u"x"_s}}, .readable = true, .total = 1};
    const P::Killable first = guard.forReport(reading);
    EXPECT_TRUE(first(4, u"x"_s));
    // PID 5 is not among the reading's connections, yet it is passed on to the predicate and
    // refused as odd.
    EXPECT_FALSE(first(5, u"x"_s));
    // A second request with an equal reading reuses the answer for PID 4, which is why it appears
    // once in the record.
    EXPECT_TRUE(guard.forReport(reading)(4, u"x"_s));
    EXPECT_THAT(asked, ElementsAre(4, 5));

    // Another reading: the processes may have changed, so the guard is asked again.
    reading.total = 2;
    EXPECT_TRUE(guard.forReport(reading)(4, u"x"_s));
    EXPECT_THAT(asked, ElementsAre(4, 5, 4));
}

// The findings of a build are every family's findings in one stable sort; the privacy ones, kept from one build to
// the next, follow every change of the ledger and of the names.
TEST(V5SecurityBuild, FindingsAreEveryFamilysInOrderAndFollowThePrivacyInputs)
{
    // Both the guard and the clock are fixed, so build and the reference below differ just in how
    // they put the findings together.
    P::Inputs in{.now = kNow, .killable = kAcceptAll};
    in.hasScanned = true;
    in.checks = {check(HygieneCheck::allIDs[0], CheckState::attention), check(HygieneCheck::allIDs[1], CheckState::ok)};
    in.vectors = VectorsReport{.configProfiles = 0, .extensionsReadable = true};
    // Names run from "Extension 3" down to "Extension 0", against the input order, so findings
    // left unsorted would be noticed.
    for (int i = 0; i < 4; ++i)
        in.vectors.extensions.push_back({.id = u"Chrome|ext"_s + QString::number(i),
                                         .browser = u"Chrome"_s,
                                         .name = u"Extension "_s + QString::number(3 - i),
                                         .isNamed = i % 2 == 0,
                                         .version = u"1.0"_s});
    in.ports.readable = true;
    in.ports.connections = {
        PortConnection{.id = u"1"_s, .pid = 5, .processName = u"cupsd"_s, .proto = u"TCP"_s, .localPort = 631}};
    in.threats = {threat("agent", Reason::orphan)};
    in.privacy.isReadable = true;
    for (const char* client : {"org.zulu", "org.alpha", "org.mike", "org.alpha2"})
        in.privacy.grants.push_back(
            TCCGrant{.client = QString::fromUtf8(client), .accesses = {{TCCService::camera, TCCAuthValue::granted}}});
    // Two clients share the name "Alpha" and so tie in the sort, where their given order decides.
    // The other two have no entry and appear under their client id.
    in.clientNames = {{u"org.alpha2"_s, u"Alpha"_s}, {u"org.zulu"_s, u"Alpha"_s}};

    // The plain way to the same result: call each family's function, append everything, sort once.
    // As the sort is stable, the order of appending matters just for findings with equal keys. It
    // keeps nothing between calls, so it shows what a fresh computation gives.
    const auto reference = [](const P::Inputs& inputs) {
        std::vector<V5SecurityFinding> all = P::filesFindings(inputs.quarantined, inputs.now);
        for (std::vector<V5SecurityFinding> part :
             {P::extensionFindings(inputs.vectors), P::threatFindings(inputs.vectors),
              P::portFindings(inputs.ports.connections, inputs.killable), P::persistenceFindings(inputs.threats),
              P::protectionFindings(inputs.checks), P::privacyFindings(inputs.privacy, inputs.clientNames)})
            all.insert(all.end(), part.begin(), part.end());
        P::sortFindings(all);
        return all;
    };
    // Hides the helper of the same name and adds the finding's name to the id, so that a client
    // renamed without moving still makes a difference.
    const auto ids = [](const std::vector<V5SecurityFinding>& findings) {
        std::vector<QString> out;
        for (const V5SecurityFinding& finding : findings) out.push_back(finding.id + u' ' + finding.name);
        return out;
    };
    // The short form comes first so that a wrong order can be read in the failure; the next line
    // compares the findings whole.
    EXPECT_EQ(ids(P::build(in).findings), ids(reference(in)));
    EXPECT_EQ(P::build(in).findings, reference(in));

    // From here on, each step changes one privacy input and compares again, since findings kept
    // from the previous build would now be out of date. This one adds a name, and org.mike moves
    // ahead of both "Alpha" entries.
    in.clientNames[u"org.mike"_s] = u"Aaron"_s;
    EXPECT_EQ(ids(P::build(in).findings), ids(reference(in)));
    in.privacy.grants.pop_back();
    EXPECT_EQ(ids(P::build(in).findings), ids(reference(in)));
    // The number of grants and their clients stay the same; just one value inside a grant changes.
    // org.zulu had the camera alone, so its finding must disappear.
    in.privacy.grants.front().accesses[TCCService::camera] = TCCAuthValue::denied;
    EXPECT_EQ(ids(P::build(in).findings), ids(reference(in)));
    // The grants are still in the ledger, so the flag by itself must be noticed and must remove
    // all the privacy findings.
    in.privacy.isReadable = false;
    EXPECT_EQ(ids(P::build(in).findings), ids(reference(in)));
}
