// The six domain watches over hand-made audit records, and the rows a port or permission detail opens on.

#include "Security/Views/V5SecurityPresentation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using Standing = V5SecurityStanding;
using Row = V5SecurityDetail::Row;
using P = V5SecurityPresentation;
using Reason = PersistenceThreat::Reason;
using CheckState = HygieneCheck::State;

namespace {

// A fixed instant handed to the builders as "now", so that ages in days come out the same on every
// run. The tests place a last use by subtracting seconds from it: 100 * 86'400 seconds back reads
// as 100 days.
const Date kNow = Date::fromUnix(1'700'000'000);

// Both the identifier and the name derive from `id`, so a row can be traced to its threat: "a"
// gives the name "Élément a" and the row "threat-row:a". Without a path the row's note holds the
// reason alone; with one, the path follows it after a middle dot.
PersistenceThreat threat(const char* id, Reason reason, std::optional<QString> path = std::nullopt)
{
    return PersistenceThreat{.id = QString::fromUtf8(id),
                             .name = u"Élément "_s + QString::fromUtf8(id),
                             .reason = reason,
                             .programPath = std::move(path)};
}

// A finding still open, as the watches receive it beside the raw records. The prefix of `id`
// matters: the persistence watch takes up "threat:" findings and leaves a "check:" one aside. The
// name counts where a caption quotes it, as with a single open threat.
V5SecurityFinding open(const QString& id, Standing standing, const QString& name = u"Nom"_s)
{
    return V5SecurityFinding{.id = id, .name = name, .standing = standing};
}

// Every text is built from the raw value of `id`, so an expected "Titre fileVault" proves that the
// fact came from that very check and that title, detail and hint were not swapped. With `hasURL`
// false the address is absent rather than empty, which is the case where the row has a hint but no
// action.
HygieneCheck check(HygieneCheck::ID id, CheckState state, bool hasURL = true)
{
    return HygieneCheck{
        .id = id,
        .title = u"Titre "_s + HygieneCheck::rawValue(id),
        .detail = u"Détail "_s + HygieneCheck::rawValue(id),
        .state = state,
        .settingsHint = u"Paramètres ▸ "_s + HygieneCheck::rawValue(id),
        .settingsURL = hasURL ? std::optional<QString>(u"x-apple.systempreferences:"_s + HygieneCheck::rawValue(id))
                              : std::nullopt};
}

// One check per identifier in the order of `allIDs`, which the watch keeps for its facts; tests
// therefore address facts by index. Just the last one, the automatic login, takes the state given,
// so any state but ok leaves five of six in order.
std::vector<HygieneCheck> sixChecks(CheckState last = CheckState::ok)
{
    std::vector<HygieneCheck> checks;
    for (const HygieneCheck::ID id : HygieneCheck::allIDs) checks.push_back(check(id, CheckState::ok));
    checks.back().state = last;
    return checks;
}

// Services that are not named stay absent from the accesses instead of being recorded as refused.
// Naming a service twice writes the same key again, so the grant still holds it once; the large
// audit at the end relies on that when its cycling service happens to be the camera.
TCCGrant grant(const char* client, std::initializer_list<TCCService> allowed)
{
    TCCGrant g{.client = QString::fromUtf8(client)};
    for (const TCCService service : allowed) g.accesses[service] = TCCAuthValue::granted;
    return g;
}

// The identifier joins pid and port, 10 and 631 giving "10L631", so the same process listening
// twice on one port would produce equal identifiers. The remote address and port are left unset,
// as nothing is connected yet.
PortConnection listener(std::int32_t pid, const char* name, int port)
{
    return PortConnection{.id = QString::number(pid) + u"L"_s + QString::number(port),
                          .pid = pid,
                          .processName = QString::fromUtf8(name),
                          .proto = u"TCP"_s,
                          .kind = PortConnection::Kind::listening,
                          .localPort = port};
}

// Both remote parts are optional, to reach the places that can't be told from an address or port.
// A missing address enters the identifier as "-" and a missing port as 0, so pid 1 with neither
// gives "1E-0".
PortConnection outgoing(std::int32_t pid, const char* name, std::optional<QString> ip, std::optional<int> port)
{
    // Initialisers in braces are evaluated in order, so `ip` is read for the identifier before
    // `.remoteIP` moves it away. Placing the move first would leave the identifier built from a
    // moved-from value.
    return PortConnection{.id = QString::number(pid) + u"E"_s + ip.value_or(u"-"_s) + QString::number(port.value_or(0)),
                          .pid = pid,
                          .processName = QString::fromUtf8(name),
                          .proto = u"TCP"_s,
                          .kind = PortConnection::Kind::established,
                          .localPort = 50000,
                          .remoteIP = std::move(ip),
                          .remotePort = port};
}

// For facts that have a detail with its rows already made. The detail must be checked first where
// it may be missing, and a Ports or Grants source makes `std::get` throw. The result refers into
// `fact`, so the watch that owns it has to outlive its use.
const V5SecurityDetail::Ready& ready(const V5SecurityFact& fact)
{
    return std::get<V5SecurityDetail::Ready>(fact.detail->source);
}

// Keeps the order of the facts, which the tests compare with `ElementsAre`: a fact that is
// missing, added or moved fails there, before any index into the facts can mean something else.
std::vector<QString> labels(const V5SecurityWatch& watch)
{
    std::vector<QString> out;
    for (const V5SecurityFact& fact : watch.facts) out.push_back(fact.label);
    return out;
}

std::vector<QString> rowIDs(const std::vector<Row>& rows)
{
    std::vector<QString> out;
    for (const Row& row : rows) out.push_back(row.id);
    return out;
}

// A readable, complete reading: a signature set version, a readable history, no profile, readable extensions.
IntegrityReport readIntegrity() { return IntegrityReport{.xprotectVersion = u"5272"_s, .downloadsReadable = true}; }
// Here 0 profiles is a real reading, "none imposed", whereas -1 stands for a system without
// profiles and removes the fact. Tests start from this complete reading and spoil one field, so a
// change in the watch can be put down to that field.
VectorsReport readVectors() { return VectorsReport{.configProfiles = 0, .extensionsReadable = true}; }

}  // namespace

// ---- persistence -------------------------------------------------------------------------------------------------

TEST(V5SecurityPersistenceWatch, ThreatsListedWithTheirReasonAndPath)
{
    // The rows come from the threats themselves and not from the open findings: nothing is open or
    // assumed here, yet the single threat is counted and listed. The first fact tells what is
    // examined and has no detail to open.
    const V5SecurityWatch one = P::persistenceWatch({threat("a", Reason::anomalousPath, u"/tmp/x"_s)}, {}, 0);
    ASSERT_EQ(one.facts.size(), 2u);
    EXPECT_EQ(one.facts[0].label, u"Ce qui est examiné"_s);
    EXPECT_FALSE(one.facts[0].detail);
    EXPECT_EQ(one.facts[1].label, u"Élément relevé"_s);
    EXPECT_EQ(one.facts[1].value, u"1"_s);
    ASSERT_EQ(ready(one.facts[1]).rows.size(), 1u);
    EXPECT_EQ(ready(one.facts[1]).rows[0], (Row{.id = u"threat-row:a"_s,
                                                .name = u"Élément a"_s,
                                                .note = u"emplacement anormal · /tmp/x"_s,
                                                .standing = Standing::review}));

    // With no threat the counting fact stays in place with the value 0, but loses its detail, so
    // there is no empty list to open.
    const V5SecurityWatch none = P::persistenceWatch({}, {}, 0);
    EXPECT_EQ(none.facts[1].label, u"Élément relevé"_s);  // 0 takes the singular
    EXPECT_EQ(none.facts[1].value, u"0"_s);
    EXPECT_FALSE(none.facts[1].detail);

    // Two threats without a path: the rows keep the order given, "o" before "u", and each note is
    // the reason with no separator left hanging.
    const V5SecurityWatch two =
        P::persistenceWatch({threat("o", Reason::orphan), threat("u", Reason::unsignedCode)}, {}, 0);
    EXPECT_EQ(two.facts[1].label, u"Éléments relevés"_s);
    EXPECT_THAT(rowIDs(ready(two.facts[1]).rows), ElementsAre(u"threat-row:o"_s, u"threat-row:u"_s));
    EXPECT_EQ(ready(two.facts[1]).rows[0].note, u"reste de désinstallation"_s);
    EXPECT_EQ(ready(two.facts[1]).rows[1].note, u"service privilégié non signé"_s);
}

// What the watch says at the top, for given open findings and a given number of assumed ones. The
// threats are left empty when these cases run, which shows that measure, caption, headline and
// standing don't depend on the list of threats.
struct PersistenceCase {
    const char* name;
    std::vector<V5SecurityFinding> open;
    int assumed;
    Standing standing;
    QString measure;
    QString caption;
    QString headline;
};
// In the first case an exposed "check:" finding is passed along with a threat to review, and the
// result is still 1 and review: findings of other domains are dropped before counting and before
// the standing is taken. In the second the worst of exposed, review, review wins. A single open
// threat is named in the caption, several are counted, and assumed ones are mentioned when none is
// open.
const PersistenceCase kPersistenceCases[] = {
    {"one_open",
     {open(u"threat:a"_s, Standing::review, u"Synchro"_s), open(u"check:sip"_s, Standing::exposed)},
     0,
     Standing::review,
     u"1"_s,
     u"Synchro"_s,
     u"Un élément se relance et mérite un regard"_s},
    {"three_open",
     {open(u"threat:a"_s, Standing::exposed), open(u"threat:b"_s, Standing::review),
      open(u"threat:c"_s, Standing::review)},
     0,
     Standing::exposed,
     u"3"_s,
     u"3 éléments à examiner"_s,
     u"3 éléments se relancent et méritent un regard"_s},
    {"none", {}, 0, Standing::conform, u"0"_s, u"Rien de suspect"_s, u"Rien de suspect ne se relance"_s},
    {"one_assumed", {}, 1, Standing::conform, u"0"_s, u"1 assumé par vous"_s, u"Rien qui ne soit déjà assumé"_s},
    {"two_assumed", {}, 2, Standing::conform, u"0"_s, u"2 assumés par vous"_s, u"Rien qui ne soit déjà assumé"_s},
};
class PersistenceTexts : public testing::TestWithParam<PersistenceCase> {};
TEST_P(PersistenceTexts, ByOpenAndAssumed)
{
    const V5SecurityWatch watch = P::persistenceWatch({}, GetParam().open, GetParam().assumed);
    EXPECT_EQ(watch.standing, GetParam().standing);
    EXPECT_EQ(watch.measure, GetParam().measure);
    EXPECT_EQ(watch.caption, GetParam().caption);
    EXPECT_EQ(watch.headline, GetParam().headline);
    EXPECT_EQ(watch.assumed, GetParam().assumed);
    // Guards the filter by domain on the findings carried along, which the counts alone would not
    // show. In the first case this is what proves that "check:sip" stayed out; in the cases with
    // nothing open the loop has nothing to look at.
    for (const V5SecurityFinding& exception : watch.exceptions) EXPECT_TRUE(exception.id.startsWith(u"threat:"_s));
}
// The case name becomes part of the test name, so a failure tells which case it was. GoogleTest
// wants these suffixes unique and made of letters, digits and underscores, hence the spelling of
// the names in the table.
INSTANTIATE_TEST_SUITE_P(V5SecurityPersistenceWatch, PersistenceTexts, testing::ValuesIn(kPersistenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- posture -------------------------------------------------------------------------------------------------------

struct PostureCase {
    const char* name;
    std::vector<HygieneCheck> checks;
    std::vector<V5SecurityFinding> open;
    // Given apart from the checks and not derived from them: "two_assumed" passes 2 while a single
    // check is out of order, and expects "5/6" next to "2 points assumés".
    int assumed;
    Standing standing;
    QString measure;
    QString caption;
    QString headline;
    QString lastValue;  // the last check's fact value; empty without facts
};
// The measure is the number of ok checks over the number given, so an unread check lowers it just
// as a fault does: one ok among six gives "1/6". For caption and headline an open fault comes
// first, then unread checks, then assumed points. Unread checks make the standing unknown even
// when something is assumed, but an open fault still decides it. With no check at all the measure
// is a dash and not "0/0".
const PostureCase kPostureCases[] = {
    {"five_of_six_and_the_sixth_open",
     sixChecks(CheckState::attention),
     {open(u"check:automaticLogin"_s, Standing::review)},
     0,
     Standing::review,
     u"5/6"_s,
     u"1 à corriger"_s,
     u"Une protection demande votre geste"_s,
     u"à corriger"_s},
    {"all_in_order",
     sixChecks(),
     {},
     0,
     Standing::conform,
     u"6/6"_s,
     u"Les six répondent"_s,
     u"Les protections du système sont en ordre"_s,
     u"en ordre"_s},
    {"one_assumed",
     sixChecks(CheckState::attention),
     {},
     1,
     Standing::conform,
     u"5/6"_s,
     u"1 point assumé"_s,
     u"Les protections restantes sont en ordre"_s,
     u"assumé par vous"_s},
    {"two_assumed",
     sixChecks(CheckState::critical),
     {},
     2,
     Standing::conform,
     u"5/6"_s,
     u"2 points assumés"_s,
     u"Les protections restantes sont en ordre"_s,
     u"assumé par vous"_s},
    {"unread_check",
     sixChecks(CheckState::unknown),
     {},
     0,
     Standing::unknown,
     u"5/6"_s,
     u"1 non lu"_s,
     u"Les protections lues sont en ordre"_s,
     u"non lu"_s},
    {"unread_check_with_something_assumed",
     sixChecks(CheckState::unknown),
     {},
     1,
     Standing::unknown,
     u"5/6"_s,
     u"1 non lu"_s,
     u"Les protections lues sont en ordre"_s,
     u"non lu"_s},
    // Four checks unread, one fault read: only the fault is to correct.
    {"four_unread_one_fault",
     {check(HygieneCheck::ID::fileVault, CheckState::critical), check(HygieneCheck::ID::sip, CheckState::unknown),
      check(HygieneCheck::ID::gatekeeper, CheckState::unknown), check(HygieneCheck::ID::firewall, CheckState::ok),
      check(HygieneCheck::ID::firewallStealth, CheckState::unknown),
      check(HygieneCheck::ID::automaticLogin, CheckState::unknown)},
     {open(u"check:fileVault"_s, Standing::exposed)},
     0,
     Standing::exposed,
     u"1/6"_s,
     u"1 à corriger"_s,
     u"Une protection demande votre geste"_s,
     u"non lu"_s},
    {"nothing_read",
     {check(HygieneCheck::ID::fileVault, CheckState::unknown), check(HygieneCheck::ID::sip, CheckState::unknown)},
     {},
     0,
     Standing::unknown,
     u"0/2"_s,
     u"2 non lus"_s,
     u"Aucune protection n’a pu être lue"_s,
     u"non lu"_s},
    {"no_check",
     {},
     {},
     0,
     Standing::unknown,
     u"—"_s,
     u"Les six répondent"_s,
     u"Les protections du système sont en ordre"_s,
     QString()},
};
class PostureTexts : public testing::TestWithParam<PostureCase> {};
TEST_P(PostureTexts, MeasureCaptionHeadlineAndValues)
{
    const V5SecurityWatch watch = P::postureWatch(GetParam().checks, GetParam().open, GetParam().assumed);
    EXPECT_EQ(watch.standing, GetParam().standing);
    EXPECT_EQ(watch.measure, GetParam().measure);
    EXPECT_EQ(watch.caption, GetParam().caption);
    EXPECT_EQ(watch.headline, GetParam().headline);
    // An empty expected value stands for "no facts at all". The branch is needed because `back()`
    // on an empty vector is undefined, which is what the case without checks would run into.
    if (GetParam().lastValue.isEmpty())
        EXPECT_THAT(watch.facts, IsEmpty());
    else
        EXPECT_EQ(watch.facts.back().value, GetParam().lastValue);
}
INSTANTIATE_TEST_SUITE_P(V5SecurityPostureWatch, PostureTexts, testing::ValuesIn(kPostureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5SecurityPostureWatch, EachCheckOpensOnItsSettingsRow)
{
    // Three kinds of row in one watch: checks in order, one critical check without an address at
    // index 1, and the last one needing attention with an address. The replacement has to sit at
    // the place `sip` has in `allIDs`, since the facts are then read by index.
    std::vector<HygieneCheck> checks = sixChecks(CheckState::attention);
    checks[1] = check(HygieneCheck::ID::sip, CheckState::critical, false);
    const V5SecurityWatch watch = P::postureWatch(checks, {open(u"check:sip"_s, Standing::exposed)}, 0);
    ASSERT_EQ(watch.facts.size(), 6u);
    EXPECT_EQ(watch.facts[0].label, u"Titre fileVault"_s);
    EXPECT_EQ(watch.facts[0].detail->intro, u"Détail fileVault"_s);
    EXPECT_EQ(ready(watch.facts[0]).rows,
              (std::vector<Row>{{.id = u"check-open:fileVault"_s,
                                 .name = u"Voir ce réglage"_s,
                                 .note = u"Paramètres ▸ fileVault"_s,
                                 .standing = Standing::conform,
                                 .action = V5SecurityAction::openSettings(u"x-apple.systempreferences:fileVault"_s,
                                                                          u"Paramètres ▸ fileVault"_s)}}));
    // Without a settings address there is nothing to open, so the row explains how to restore the
    // protection, carries the hint as its note and has no action. Its standing is review, although
    // the finding behind it is exposed and makes the whole watch exposed.
    EXPECT_EQ(ready(watch.facts[1]).rows, (std::vector<Row>{{.id = u"check-open:sip"_s,
                                                             .name = u"Comment le rétablir"_s,
                                                             .note = u"Paramètres ▸ sip"_s,
                                                             .standing = Standing::review}}));
    EXPECT_EQ(ready(watch.facts[5]).rows[0].name, u"Corriger ce point"_s);
    // The value depends on whether the check has an open finding, not on the number assumed: that
    // number is 0 here, yet a check needing attention with no finding open reads as assumed.
    EXPECT_EQ(watch.facts[5].value, u"assumé par vous"_s);  // attention, its finding not open
    EXPECT_EQ(watch.standing, Standing::exposed);
}

// The page addresses the user as "vous": of a check's two sentences the watch opens on the formal one.
TEST(V5SecurityPostureWatch, DetailAddressesTheUserAsVous)
{
    std::vector<HygieneCheck> checks = sixChecks(CheckState::ok);
    checks[0].detail = u"Vos fichiers sont illisibles sans votre mot de passe (LUKS actif)."_s;
    checks[0].detailFamiliar = u"Tes fichiers sont illisibles sans ton mot de passe (LUKS actif)."_s;
    const V5SecurityWatch watch = P::postureWatch(checks, {}, 0);
    ASSERT_EQ(watch.facts.size(), 6u);
    ASSERT_TRUE(watch.facts[0].detail);
    EXPECT_EQ(watch.facts[0].detail->intro, u"Vos fichiers sont illisibles sans votre mot de passe (LUKS actif)."_s);
}

// ---- privacy -------------------------------------------------------------------------------------------------------

TEST(V5SecurityPrivacyWatch, NoRegisterIsNotCoveredAndOffersNothingToGrant)
{
    // A register that can't be read must not look like one without grants: the measure is a dash
    // and the standing unknown, where a readable register without sensitive access gives "0".
    const V5SecurityWatch watch = P::privacyWatch(PrivacyTCCLedger::Ledger::unreadable(), {}, {}, kNow);
    EXPECT_EQ(watch.standing, Standing::unknown);
    EXPECT_EQ(watch.measure, u"—"_s);
    EXPECT_EQ(watch.caption, u"Non couvert ici"_s);
    EXPECT_EQ(watch.headline, u"Le registre des autorisations du portail ne répond pas"_s);
    EXPECT_FALSE(watch.explain.contains(u"accès complet au disque"_s));
    ASSERT_THAT(labels(watch), ElementsAre(u"Ce qui manque"_s));
    EXPECT_FALSE(watch.facts[0].detail);  // no button that would open nothing
}

TEST(V5SecurityPrivacyWatch, SensitiveGrantsGroupedByEveryServiceTheyHold)
{
    // Four applications chosen so that counting and grouping differ. The first holds contacts and
    // photos alone and drops out, which leaves 3. The others are then listed under every service
    // they hold: accessibility has two holders, the camera two, contacts one and the microphone
    // one. An application thus appears in several groups, and the group values add up to more than
    // the measure.
    const PrivacyTCCLedger::Ledger ledger{
        .grants = {grant("org.contacts", {TCCService::contacts, TCCService::photos}),  // no core service
                   grant("org.visio", {TCCService::camera, TCCService::contacts}),
                   grant("org.enregistreur", {TCCService::microphone, TCCService::accessibility}),
                   grant("org.studio", {TCCService::accessibility, TCCService::camera})},
        .isReadable = true};
    const V5SecurityWatch watch = P::privacyWatch(ledger, {{u"org.visio"_s, u"Visio"_s}}, {}, kNow);
    EXPECT_EQ(watch.standing, Standing::listed);
    EXPECT_EQ(watch.measure, u"3"_s);
    EXPECT_EQ(watch.headline, u"3 applications ont un accès sensible"_s);
    EXPECT_EQ(watch.caption, u"Rien de nouveau"_s);
    // Two groups of two ordered by raw value (Accessibility before Camera), then the singles the same way.
    EXPECT_THAT(labels(watch),
                ElementsAre(u"Le contrôle de l’ordinateur"_s, u"La caméra"_s, u"Les contacts"_s, u"Le micro"_s));
    EXPECT_EQ(watch.facts[1].value, u"2 applications"_s);
    // Contacts is granted to two applications in the register but shows one: the group is made
    // from the applications kept for a sensitive access, so "org.contacts" is missing here as
    // well.
    EXPECT_EQ(watch.facts[2].value, u"1 application"_s);
    // A service's fact carries its grants and the names instead of finished rows; `grantRows`
    // turns them into rows. The grants are in register order, not yet sorted by name, which is why
    // "org.visio" comes first.
    const auto& camera = std::get<V5SecurityDetail::Grants>(watch.facts[1].detail->source);
    EXPECT_EQ(camera.service, TCCService::camera);
    ASSERT_EQ(camera.grants.size(), 2u);
    EXPECT_EQ(camera.grants[0].client, u"org.visio"_s);
    EXPECT_EQ(camera.names.value(u"org.visio"_s), u"Visio"_s);
    EXPECT_THAT(watch.exceptions, IsEmpty());
}

TEST(V5SecurityPrivacyWatch, NoSensitiveGrantReadsSo)
{
    // A grant for contacts alone is no sensitive access: the application is neither counted nor
    // listed, and no group is made for the service it does hold.
    const PrivacyTCCLedger::Ledger ledger{.grants = {grant("org.contacts", {TCCService::contacts})},
                                          .isReadable = true};
    const V5SecurityWatch watch = P::privacyWatch(ledger, {}, {}, kNow);
    EXPECT_EQ(watch.measure, u"0"_s);
    EXPECT_EQ(watch.caption, u"Aucun accès sensible"_s);
    EXPECT_EQ(watch.headline, u"Aucune application n’a d’accès sensible"_s);
    EXPECT_THAT(watch.facts, IsEmpty());
    const PrivacyTCCLedger::Ledger single{.grants = {grant("org.visio", {TCCService::camera})}, .isReadable = true};
    EXPECT_EQ(P::privacyWatch(single, {}, {}, kNow).headline, u"Une application a un accès sensible"_s);
}

TEST(V5SecurityPrivacyWatch, DormantStrictlyBeyondNinetyDays)
{
    const PrivacyTCCLedger::Ledger ledger{
        .grants = {grant("org.exact", {TCCService::camera}), grant("org.zeta", {TCCService::microphone}),
                   grant("org.alpha", {TCCService::camera}), grant("org.never", {TCCService::camera})},
        .isReadable = true};
    // The limit is 90 * 86'400 = 7'776'000 seconds. Exactly that age is not dormant, one second
    // more is, and its note still says 90 days because the age is cut to whole days. The 5 seconds
    // beyond 200 days are dropped in the same way. "org.never" has no entry at all and is not
    // reported as dormant: an unknown last use proves nothing.
    const QHash<QString, Date> lastUsed{
        {u"org.exact"_s, Date(kNow.secondsSinceReference() - 7'776'000)},
        {u"org.zeta"_s, Date(kNow.secondsSinceReference() - 7'776'001)},
        {u"org.alpha"_s, Date(kNow.secondsSinceReference() - 200 * 86'400.0 - 5)},
    };
    // Names picked to tell the possible orders apart. By identifier "org.alpha" would lead, and by
    // code point "Zoom" would, as capitals precede small letters. The expected "zèbre" first shows
    // that the rows are sorted by displayed name without regard to case.
    const QHash<QString, QString> names{{u"org.zeta"_s, u"zèbre"_s}, {u"org.alpha"_s, u"Zoom"_s}};
    const V5SecurityWatch watch = P::privacyWatch(ledger, names, lastUsed, kNow);
    ASSERT_EQ(watch.facts.back().label, u"Accès dormants"_s);
    EXPECT_EQ(watch.facts.back().value, u"2 applications"_s);
    // The action carries no service, because a dormant application is reset for everything it
    // holds; a row under one service names that service instead.
    EXPECT_EQ(ready(watch.facts.back()).rows,
              (std::vector<Row>{
                  {.id = u"tcc-dormant:org.zeta"_s,
                   .name = u"zèbre"_s,
                   .note = u"ouverte il y a 90 jours"_s,
                   .standing = Standing::listed,
                   .action = V5SecurityAction::resetAccess(u"org.zeta"_s, std::nullopt, u"zèbre"_s)},
                  {.id = u"tcc-dormant:org.alpha"_s,
                   .name = u"Zoom"_s,
                   .note = u"ouverte il y a 200 jours"_s,
                   .standing = Standing::listed,
                   .action = V5SecurityAction::resetAccess(u"org.alpha"_s, std::nullopt, u"Zoom"_s)},
              }));
}

// The watch is kept from one call to the next: each thing it is made from, changed alone, still changes it.
TEST(V5SecurityPrivacyWatch, KeptWatchFollowsEveryChangeOfWhatItIsMadeFrom)
{
    PrivacyTCCLedger::Ledger ledger{
        .grants = {grant("org.zeta", {TCCService::microphone}), grant("org.alpha", {TCCService::camera})},
        .isReadable = true};
    QHash<QString, Date> lastUsed{{u"org.zeta"_s, Date(kNow.secondsSinceReference() - 100 * 86'400.0)}};
    QHash<QString, QString> names{{u"org.zeta"_s, u"zèbre"_s}};
    // Captures by reference, so each call sees the register, names and dates as the test has just
    // changed them. The measure is part of the text to show changes in the count even when the row
    // stays the same. When the last fact is not the dormant one it holds grants, and reading it as
    // ready rows would throw, hence the early return.
    const auto dormantRow = [&](Date now) {
        const V5SecurityWatch watch = P::privacyWatch(ledger, names, lastUsed, now);
        if (watch.facts.back().label != u"Accès dormants"_s) return watch.measure + u" sans dormant"_s;
        const Row& row = ready(watch.facts.back()).rows.front();
        return watch.measure + u' ' + row.name + u' ' + row.note;
    };
    const QString first = dormantRow(kNow);
    EXPECT_EQ(first, u"2 zèbre ouverte il y a 100 jours"_s);
    EXPECT_EQ(dormantRow(Date(kNow.secondsSinceReference() + 3600)), first);  // the same day
    // One day later, with nothing else changed, the age has to go from 100 to 101. An hour later
    // it stays at 100, so a kept watch may be reused within a day's count but not beyond it.
    EXPECT_EQ(dormantRow(Date(kNow.secondsSinceReference() + 86'400)), u"2 zèbre ouverte il y a 101 jours"_s);
    names[u"org.zeta"_s] = u"Zèbre Pro"_s;
    EXPECT_EQ(dormantRow(kNow), u"2 Zèbre Pro ouverte il y a 100 jours"_s);
    lastUsed[u"org.zeta"_s] = kNow;
    EXPECT_EQ(dormantRow(kNow), u"2 sans dormant"_s);
    // Puts the old date back before the register is touched, so that the next difference can come
    // from the added grant alone. That grant raises the count to 3 and, having no last use, adds
    // no dormant row.
    lastUsed[u"org.zeta"_s] = Date(kNow.secondsSinceReference() - 100 * 86'400.0);
    ledger.grants.push_back(grant("org.beta", {TCCService::screenCapture}));
    EXPECT_EQ(dormantRow(kNow), u"3 Zèbre Pro ouverte il y a 100 jours"_s);
    // Edits a grant in place, so the number of grants stays at three and a comparison by count
    // would miss it. "org.zeta" then holds contacts alone: it leaves the sensitive count, 3
    // becoming 2, and with it the dormant list, though its last use is still 100 days old.
    ledger.grants.front().accesses = {{TCCService::contacts, TCCAuthValue::granted}};  // no longer sensitive
    EXPECT_EQ(dormantRow(kNow), u"2 sans dormant"_s);
}

// ---- integrity -----------------------------------------------------------------------------------------------------

TEST(V5SecurityIntegrityWatch, CompleteReadingWithNothingImposed)
{
    // The reference for the integrity tests: four facts in a fixed order, which the later tests
    // index. A profile count of 0 still has a detail with a sentence and no rows, unlike the
    // persistence watch, where a count of 0 has no detail.
    const V5SecurityWatch watch = P::integrityWatch(readIntegrity(), readVectors(), {}, 0, {}, 0);
    EXPECT_EQ(watch.standing, Standing::conform);
    EXPECT_EQ(watch.caption, u"Rien d’imposé"_s);
    EXPECT_THAT(labels(watch), ElementsAre(u"Base du système"_s, u"Profils imposés"_s, u"Extensions de navigateur"_s,
                                           u"Fichiers marqués à leur arrivée"_s));
    EXPECT_EQ(watch.facts[0].value, u"version 5272"_s);
    EXPECT_EQ(watch.facts[1].value, u"0"_s);
    EXPECT_EQ(watch.facts[1].detail->intro, u"Aucun profil n’impose de réglage à cette machine."_s);
    EXPECT_THAT(ready(watch.facts[1]).rows, IsEmpty());
    EXPECT_THAT(ready(watch.facts[3]).rows, IsEmpty());
}

TEST(V5SecurityIntegrityWatch, WhatThisSystemDoesNotHaveIsNeitherListedNorUnread)
{
    // An absent signature version and a profile count of -1 mean that the system has no such
    // thing. Both facts disappear and the watch stays conform, whereas a source that exists but
    // couldn't be read keeps its fact and makes the watch partial.
    IntegrityReport noVersion = readIntegrity();
    noVersion.xprotectVersion.reset();
    VectorsReport noProfiles = readVectors();
    noProfiles.configProfiles = -1;
    const V5SecurityWatch watch = P::integrityWatch(noVersion, noProfiles, {}, 0, {}, 0);
    EXPECT_EQ(watch.standing, Standing::conform);
    EXPECT_EQ(watch.caption, u"Rien d’imposé"_s);
    EXPECT_THAT(labels(watch), ElementsAre(u"Extensions de navigateur"_s, u"Fichiers marqués à leur arrivée"_s));
    EXPECT_EQ(watch.explain, u"Aucun réglage imposé, aucun nom de domaine détourné."_s);
}

TEST(V5SecurityIntegrityWatch, EachUnreadSourceMakesItPartial)
{
    IntegrityReport noHistory = readIntegrity();
    noHistory.downloadsReadable = false;
    const V5SecurityWatch unreadMarks = P::integrityWatch(noHistory, readVectors(), {}, 0, {}, 0);
    EXPECT_EQ(unreadMarks.standing, Standing::unknown);
    EXPECT_EQ(unreadMarks.caption, u"Périmètre partiel"_s);
    EXPECT_EQ(unreadMarks.headline, u"Une partie du périmètre n’a pas pu être lue"_s);
    EXPECT_EQ(unreadMarks.facts[3].value, u"illisibles"_s);  // never a count of none
    // A count that was obtained wins over the unreadable history: with a total of 2 the fact shows
    // "2", and "illisibles" is kept for the case where the total is 0 and could be mistaken for a
    // real zero.
    EXPECT_EQ(P::integrityWatch(noHistory, readVectors(), {}, 2, {}, 0).facts[3].value, u"2"_s);
    VectorsReport noExtensions = readVectors();
    noExtensions.extensionsReadable = false;
    const V5SecurityWatch unreadExtensions = P::integrityWatch(readIntegrity(), noExtensions, {}, 0, {}, 0);
    EXPECT_EQ(unreadExtensions.standing, Standing::unknown);
    EXPECT_EQ(unreadExtensions.facts[2].value, u"illisibles"_s);
    EXPECT_EQ(unreadExtensions.facts[2].detail->intro, u"Orvanel n’a pas pu lire les extensions installées."_s);
}

TEST(V5SecurityIntegrityWatch, ProfileCounts)
{
    VectorsReport two = readVectors();
    two.configProfiles = 2;
    two.profileIdentifiers = {u"com.corp.vpn"_s, u"com.corp.wifi"_s};
    // The open finding alone brings the caption, the headline and the review standing; the
    // profiles supply the value and the rows. The rows follow the identifiers in order, with one
    // more at the end for opening, so two profiles give three rows.
    const V5SecurityWatch imposed =
        P::integrityWatch(readIntegrity(), two, {}, 0, {open(u"vector:profiles"_s, Standing::review)}, 0);
    EXPECT_EQ(imposed.facts[1].value, u"2"_s);
    EXPECT_THAT(rowIDs(ready(imposed.facts[1]).rows),
                ElementsAre(u"profile-row:com.corp.vpn"_s, u"profile-row:com.corp.wifi"_s, u"vector-profiles-open"_s));
    EXPECT_EQ(imposed.caption, u"1 à examiner"_s);
    EXPECT_EQ(imposed.headline, u"Un réglage imposé mérite un regard"_s);
    EXPECT_EQ(imposed.standing, Standing::review);
}

TEST(V5SecurityIntegrityWatch, ExtensionsFilesAndResolvers)
{
    VectorsReport vectors = readVectors();
    // Three extensions for the three forms of a row: named with a version, unnamed, and named
    // without a version. For the unnamed one the name field holds a file name; the row says that
    // the name can't be read and puts the identifier in the note, so that the extension can still
    // be found.
    vectors.extensions = {
        {.id = u"Chrome|abc"_s, .browser = u"Chrome"_s, .name = u"Traducteur"_s, .isNamed = true, .version = u"2.1"_s},
        {.id = u"Firefox|x.xpi"_s, .browser = u"Firefox"_s, .name = u"x.xpi"_s, .isNamed = false},
        {.id = u"Firefox|y.xpi"_s, .browser = u"Firefox"_s, .name = u"Bloqueur"_s, .isNamed = true}};
    vectors.dnsServers = {u"192.168.1.1"_s, u"9.9.9.9"_s};
    const std::vector<QuarantinedFile> files{{.id = u"/d/a"_s, .name = u"a"_s, .path = u"/d/a"_s}};
    // One file is listed but the total is 7, to tell the two sources of the count apart. The
    // detail doesn't list the file either: it offers a single row that leads to the sorting in
    // storage.
    const V5SecurityWatch watch = P::integrityWatch(readIntegrity(), vectors, files, 7, {}, 0);
    const std::vector<Row>& extensions = ready(watch.facts[2]).rows;
    ASSERT_EQ(extensions.size(), 3u);
    EXPECT_EQ(extensions[0].name, u"Traducteur"_s);
    EXPECT_EQ(extensions[0].note, u"Chrome · 2.1"_s);
    EXPECT_EQ(extensions[1].name, u"Nom non lisible"_s);
    EXPECT_EQ(extensions[1].note, u"Firefox · Firefox|x.xpi"_s);
    EXPECT_EQ(extensions[2].note, u"Firefox"_s);
    EXPECT_EQ(extensions[1].action, V5SecurityAction::openExtensions(u"Firefox"_s, u"Firefox|x.xpi"_s));
    EXPECT_EQ(watch.facts[3].value, u"7"_s);  // the audit's total, not the files listed
    EXPECT_EQ(ready(watch.facts[3]).rows, (std::vector<Row>{{.id = u"files-to-storage"_s,
                                                             .name = u"Faire le tri dans Stockage"_s,
                                                             .note = u"sélection multiple, suppression différée"_s,
                                                             .standing = Standing::conform,
                                                             .action = V5SecurityAction::sortInStorage()}}));
    // The resolvers are a fifth fact, present because servers were read; the reference reading
    // without any has four. Their rows are numbered by position and not by address, so the same
    // address given twice would still have two distinct identifiers.
    ASSERT_EQ(watch.facts.size(), 5u);
    EXPECT_EQ(watch.facts[4].label, u"Serveurs DNS"_s);
    EXPECT_THAT(rowIDs(ready(watch.facts[4]).rows), ElementsAre(u"dns-row:0"_s, u"dns-row:1"_s));
}

// ---- network -------------------------------------------------------------------------------------------------------

TEST(V5SecurityNetworkWatch, UnreadableEvenWithConnections)
{
    // The connection is there on purpose: when the reading failed, what it did bring is not
    // counted or listed, as a partial figure would pass for the whole.
    PortsReport report{.connections = {listener(10, "cupsd", 631)}, .readable = false, .total = 1};
    const V5SecurityWatch watch = P::networkWatch(report);
    EXPECT_EQ(watch.standing, Standing::unknown);
    EXPECT_EQ(watch.measure, u"—"_s);
    EXPECT_EQ(watch.caption, u"Relevé impossible"_s);
    EXPECT_THAT(labels(watch), ElementsAre(u"Ce qui manque"_s));
}

TEST(V5SecurityNetworkWatch, NothingListed)
{
    // A successful reading of nothing is conform and shows "0", not a dash. Both facts remain,
    // each with a sentence that says nothing was found.
    const V5SecurityWatch watch = P::networkWatch(PortsReport{.readable = true});
    EXPECT_EQ(watch.standing, Standing::conform);
    EXPECT_EQ(watch.measure, u"0"_s);
    EXPECT_EQ(watch.caption, u"Rien d’ouvert"_s);
    EXPECT_EQ(watch.headline, u"Rien n’écoute et rien ne sort"_s);
    EXPECT_THAT(labels(watch), ElementsAre(u"Joignables sur le réseau local"_s, u"Connexions vers Internet"_s));
    EXPECT_EQ(watch.facts[0].detail->intro, u"Aucun programme n’attend de connexion entrante."_s);
    EXPECT_EQ(watch.facts[1].detail->intro, u"Aucune sortie établie."_s);
}

TEST(V5SecurityNetworkWatch, ExplanationCountsAndTheCut)
{
    PortsReport report{.readable = true};
    // Ten processes that share one name and each listen on a port of their own. They count as ten
    // programmes in the explanation but as one entry, "serveur" with ten connections, among the
    // busiest.
    for (int i = 0; i < 10; ++i) report.connections.push_back(listener(100 + i, "serveur", 8000 + i));
    // The remainder of `i` by 3 deals the 30 connections out evenly: ten to "zeta", ten to
    // "Alpha", ten to "alpha". With the ten of "serveur" that makes four names with equal counts
    // for three places, so the order of ties decides, and "zeta" is the one left out.
    for (int i = 0; i < 30; ++i)
        report.connections.push_back(
            outgoing(200 + i % 3, i % 3 == 0 ? "zeta" : (i % 3 == 1 ? "Alpha" : "alpha"), u"93.184.216.34"_s, 443));
    report.total = 55;
    const V5SecurityWatch cut = P::networkWatch(report);
    EXPECT_EQ(cut.measure, u"55"_s);
    EXPECT_EQ(cut.explain, u"10 programmes attendent qu’on les contacte sur le réseau local, et 30 connexions sortent "
                           u"vers Internet. Ouvrez un chiffre pour voir lesquels. Les listes montrent les 40 premières "
                           u"sur 55."_s);
    EXPECT_EQ(cut.facts[0].value, u"10 programmes"_s);
    EXPECT_EQ(cut.facts[1].value, u"30 en cours"_s);
    // The busiest three: ten each, ties in code-point order ("Alpha" < "alpha" < "serveur" < "zeta").
    EXPECT_THAT(labels(cut), ElementsAre(u"Joignables sur le réseau local"_s, u"Connexions vers Internet"_s, u"Alpha"_s,
                                         u"alpha"_s, u"serveur"_s));
    EXPECT_EQ(cut.facts[2].value, u"10 connexions"_s);
    EXPECT_EQ(cut.facts[2].detail->intro, u"Le détail de ce que Alpha tient ouvert en ce moment."_s);
    // The fact already names the process, so its rows are headed by the place and not by the
    // process again.
    EXPECT_FALSE(std::get<V5SecurityDetail::Ports>(cut.facts[2].detail->source).byProcess);

    // The boundary of the cut: 40 connections listed out of 40 leaves nothing out, so the
    // explanation ends before the sentence about the first 40. With a total of 55 that sentence
    // was there.
    report.total = 40;
    EXPECT_TRUE(P::networkWatch(report).explain.endsWith(u"Ouvrez un chiffre pour voir lesquels."_s));

    const PortsReport single{.connections = {listener(5, "cupsd", 631), outgoing(6, "curl", u"1.1.1.1"_s, 443)},
                             .readable = true,
                             .total = 2};
    EXPECT_EQ(P::networkWatch(single).explain,
              u"1 programme attend qu’on le contacte sur le réseau local, et 1 connexion sort vers Internet. Ouvrez un "
              u"chiffre pour voir lesquels."_s);
}

// ---- changes -------------------------------------------------------------------------------------------------------

TEST(V5SecurityChangesWatch, SeverityDecidesTheStanding)
{
    const std::vector<SecurityChange> changes{{.id = u"a"_s, .text = u"Pare-feu coupé"_s, .severity = 1},
                                              {.id = u"b"_s, .text = u"Accès retiré"_s, .severity = 0}};
    // The worst severity decides for the whole watch: one change at 1 makes it review although the
    // other is at 0. Each row keeps its own standing, so the mild change stays conform and is
    // merely noted.
    const V5SecurityWatch watch = P::changesWatch(changes, true);
    EXPECT_EQ(watch.standing, Standing::review);
    EXPECT_EQ(watch.measure, u"2"_s);
    EXPECT_EQ(watch.caption, u"2 changements"_s);
    EXPECT_EQ(watch.headline, u"2 changements depuis le dernier contrôle"_s);
    EXPECT_EQ(watch.facts[0].label, u"Changements relevés"_s);
    EXPECT_EQ(
        ready(watch.facts[0]).rows,
        (std::vector<Row>{
            {.id = u"change-row:0"_s,
             .name = u"Pare-feu coupé"_s,
             .note = u"à regarder"_s,
             .standing = Standing::review},
            {.id = u"change-row:1"_s, .name = u"Accès retiré"_s, .note = u"noté"_s, .standing = Standing::conform}}));

    // A change of severity 0 on its own is counted and announced but leaves the standing conform:
    // the number of changes says nothing about how serious they are.
    const V5SecurityWatch mild = P::changesWatch({changes[1]}, true);
    EXPECT_EQ(mild.standing, Standing::conform);
    EXPECT_EQ(mild.caption, u"1 changement"_s);
    EXPECT_EQ(mild.headline, u"Un changement depuis le dernier contrôle"_s);
    EXPECT_EQ(mild.facts[0].label, u"Changement relevé"_s);

    const V5SecurityWatch none = P::changesWatch({}, true);
    EXPECT_EQ(none.standing, Standing::conform);
    EXPECT_EQ(none.caption, u"Rien n’a bougé"_s);
    EXPECT_THAT(labels(none), ElementsAre(u"Ce qui est comparé"_s));
    EXPECT_THAT(ready(none.facts[0]).rows, IsEmpty());
}

// ---- rows ----------------------------------------------------------------------------------------------------------

TEST(V5SecurityPortRows, OneRowPerProcessAndPlaceWithTheAcceptedPids)
{
    // Two processes with the same name, two addresses, and one connection that occurs twice. All
    // three fall under the same name and the same place, "vers Internet · web sécurisé", hence a
    // single row. Its ×3 counts connections, not processes or addresses.
    const std::vector<PortConnection> connections{outgoing(41, "navigateur", u"93.184.216.34"_s, 443),
                                                  outgoing(42, "navigateur", u"151.101.1.69"_s, 443),
                                                  outgoing(41, "navigateur", u"93.184.216.34"_s, 443)};
    const auto refuseAll = [](std::int32_t, const QString&) { return false; };
    const std::vector<Row> refused = P::portRows(connections, true, refuseAll);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].id, u"port-row:navigateur|vers Internet · web sécurisé"_s);
    EXPECT_EQ(refused[0].name, u"navigateur"_s);
    EXPECT_EQ(refused[0].note, u"vers Internet · web sécurisé · ×3"_s);
    EXPECT_EQ(refused[0].standing, Standing::conform);
    EXPECT_FALSE(refused[0].action);

    // The predicate is asked about pid and name, and the pids it accepts go into the action. Pid
    // 42 alone gives {42}, both give {41, 42} with 41 there once despite its two connections. When
    // none is accepted the row has no action rather than one with an empty list.
    const auto only42 = [](std::int32_t pid, const QString& name) { return pid == 42 && name == u"navigateur"_s; };
    EXPECT_EQ(P::portRows(connections, true, only42)[0].action, V5SecurityAction::cutProcess({42}, u"navigateur"_s));
    const auto all = [](std::int32_t, const QString&) { return true; };
    EXPECT_EQ(P::portRows(connections, true, all)[0].action, V5SecurityAction::cutProcess({41, 42}, u"navigateur"_s));

    // Grouping by place swaps the two texts: the place becomes the name and the process moves to
    // the note, with the same count.
    const std::vector<Row> byPlace = P::portRows(connections, false, all);
    EXPECT_EQ(byPlace[0].name, u"vers Internet · web sécurisé"_s);
    EXPECT_EQ(byPlace[0].note, u"navigateur · ×3"_s);
}

TEST(V5SecurityPortRows, SortedByNameEqualNamesInFirstSeenOrder)
{
    // "Écho" and "écho" compare as equal when sorting but remain separate rows, since rows are
    // merged on the exact name. Equal names keep the order of their first connection, which gives
    // pids 2, 4 and 5. By code point "É" would come after "z"; here it sorts as an e, between
    // "cupsd" and "zsh-server".
    const std::vector<PortConnection> connections{listener(1, "zsh-server", 9000), listener(2, "Écho", 7),
                                                  listener(3, "cupsd", 631), listener(4, "écho", 7),
                                                  listener(5, "Écho", 8)};
    const auto none = [](std::int32_t, const QString&) { return false; };
    std::vector<QString> names;
    for (const Row& row : P::portRows(connections, true, none)) names.push_back(row.name + u' ' + row.note);
    EXPECT_THAT(names, ElementsAre(u"cupsd attend sur le port 631 · impression"_s, u"Écho attend sur le port 7 · TCP"_s,
                                   u"écho attend sur le port 7 · TCP"_s, u"Écho attend sur le port 8 · TCP"_s,
                                   u"zsh-server attend sur le port 9000 · TCP"_s));
}

TEST(V5SecurityPortPlace, WhereAConnectionGoesOrListens)
{
    // A private address is told apart from a public one, and a port with a known use is named by
    // it. Port 8123 has none and is shown as a number.
    EXPECT_EQ(P::portPlace(outgoing(1, "a", u"192.168.1.20"_s, 443)), u"vers votre réseau · web sécurisé"_s);
    EXPECT_EQ(P::portPlace(outgoing(1, "a", u"8.8.8.8"_s, 8123)), u"vers Internet · port 8123"_s);
    // Address and port are both needed to describe a destination. If either is missing, the text
    // falls back to an established connection and its protocol instead of giving half a
    // destination.
    EXPECT_EQ(P::portPlace(outgoing(1, "a", std::nullopt, std::nullopt)), u"sortie établie · TCP"_s);
    EXPECT_EQ(P::portPlace(outgoing(1, "a", u"8.8.8.8"_s, std::nullopt)), u"sortie établie · TCP"_s);
    PortConnection mdns = listener(1, "avahi-daemon", 5353);
    mdns.proto = u"UDP"_s;
    EXPECT_EQ(P::portPlace(mdns), u"attend sur le port 5353 · découverte sur le réseau local"_s);
    // The protocol stays UDP and the port changes, so the text now ends with the protocol: port
    // 5353 had a use to name, 49152 has none.
    mdns.localPort = 49152;
    EXPECT_EQ(P::portPlace(mdns), u"attend sur le port 49152 · UDP"_s);
}

TEST(V5SecurityGrantRows, HoldersByNameThenTheSystemList)
{
    const std::vector<TCCGrant> grants{grant("org.zoom", {TCCService::camera}),
                                       grant("/usr/bin/obs", {TCCService::camera}),
                                       grant("org.visio", {TCCService::camera})};
    // "/usr/bin/obs" is left out of the names so that it is shown, and sorted, under its own
    // identifier. "visio" before "Zoom" again shows an order that ignores case, since by code
    // point the capital would come first.
    const QHash<QString, QString> names{{u"org.zoom"_s, u"Zoom"_s}, {u"org.visio"_s, u"visio"_s}};
    const std::vector<Row> rows = P::grantRows(grants, TCCService::camera, names);
    EXPECT_THAT(rowIDs(rows),
                ElementsAre(u"tcc-row:kTCCServiceCamera:/usr/bin/obs"_s, u"tcc-row:kTCCServiceCamera:org.visio"_s,
                            u"tcc-row:kTCCServiceCamera:org.zoom"_s, u"tcc-pane:kTCCServiceCamera"_s));
    // The service is part of both the row's identifier and its action. The same client listed
    // under two services thus has distinct rows, and resetting it here touches the camera alone.
    EXPECT_EQ(rows[1], (Row{.id = u"tcc-row:kTCCServiceCamera:org.visio"_s,
                            .name = u"visio"_s,
                            .note = u"org.visio"_s,
                            .standing = Standing::listed,
                            .action = V5SecurityAction::resetAccess(u"org.visio"_s, TCCService::camera, u"visio"_s)}));
    EXPECT_EQ(rows[0].name, u"/usr/bin/obs"_s);  // a client missing from the names is named by itself

    // Without any holder the row leading to the system's list is still there, so a service's
    // detail is not empty and the settings can still be reached.
    const std::vector<Row> empty = P::grantRows({}, TCCService::screenCapture, {});
    const QString hint = u"Paramètres ▸ Confidentialité et sécurité ▸ L’écran"_s;
    EXPECT_EQ(empty, (std::vector<Row>{{.id = u"tcc-pane:kTCCServiceScreenCapture"_s,
                                        .name = u"Ouvrir la liste du système"_s,
                                        .note = hint,
                                        .standing = Standing::listed,
                                        .action = V5SecurityAction::openSettings(
                                            TCCServices::settingsURL(TCCService::screenCapture), hint)}}));
}

TEST(V5SecurityDetailRows, IdentifiersStayUniqueWithinEachDetail)
{
    // A large audit: every kind of row many times over, names repeating across processes and places.
    std::vector<PersistenceThreat> threats;
    // The cast cycles through the first three reasons. The temporary string behind `c_str()` lives
    // until the end of the full expression, and `threat` copies the text into its own strings, so
    // nothing points at it afterwards.
    for (int i = 0; i < 60; ++i) threats.push_back(threat(("t" + std::to_string(i)).c_str(), Reason(i % 3)));
    PrivacyTCCLedger::Ledger ledger{.isReadable = true};
    QHash<QString, Date> lastUsed;
    for (int i = 0; i < 300; ++i) {
        const std::string client = "org.app" + std::to_string(i);
        // Every application holds the camera, so all 300 are sensitive and appear in its group,
        // and a last use 100 days back makes all of them dormant too. The second service cycles
        // through ten values and spreads the same clients over the other groups.
        ledger.grants.push_back(grant(client.c_str(), {TCCService(i % 10), TCCService::camera}));
        lastUsed.insert(QString::fromStdString(client), Date(kNow.secondsSinceReference() - 100 * 86'400.0));
    }
    VectorsReport vectors = readVectors();
    vectors.configProfiles = 12;
    for (int i = 0; i < 12; ++i) vectors.profileIdentifiers << u"com.corp.p"_s + QString::number(i);
    for (int i = 0; i < 80; ++i)
        vectors.extensions.push_back({.id = u"Chrome|e"_s + QString::number(i),
                                      .browser = u"Chrome"_s,
                                      .name = u"Même nom"_s,
                                      .isNamed = i % 2 == 0});
    for (int i = 0; i < 5; ++i) vectors.dnsServers << u"10.0.0."_s + QString::number(i);
    PortsReport ports{.readable = true, .total = 200};
    // Odd indices listen and even ones connect out, all under one process name with seven pids.
    // The small moduli make pids, ports and addresses recur in different combinations, so many
    // connections must merge into one row without two rows ending up with the same identifier.
    for (int i = 0; i < 200; ++i)
        ports.connections.push_back(i % 2
                                        ? listener(300 + i % 7, "serveur", 8000 + i % 13)
                                        : outgoing(300 + i % 7, "serveur", u"10.1.0."_s + QString::number(i % 9), 443));
    // Forty changes with the same text and no identifier of their own: nothing but the position
    // can keep their rows apart.
    std::vector<SecurityChange> changes(40, SecurityChange{.text = u"Même phrase"_s});

    const auto accept = [](std::int32_t, const QString&) { return true; };
    std::vector<V5SecurityWatch> watches{P::persistenceWatch(threats, {}, 0),
                                         P::postureWatch(sixChecks(CheckState::attention), {}, 0),
                                         P::privacyWatch(ledger, {}, lastUsed, kNow),
                                         P::integrityWatch(readIntegrity(), vectors, {}, 0, {}, 0),
                                         P::networkWatch(ports),
                                         P::changesWatch(changes, true)};
    int details = 0;
    for (const V5SecurityWatch& watch : watches) {
        for (const V5SecurityFact& fact : watch.facts) {
            if (!fact.detail) continue;
            std::vector<Row> rows;
            // A detail holds one of three sources, so at most one of these branches applies. Ready
            // rows are taken as they are, while ports and grants are expanded with the settings
            // the fact carries. If a new kind of source were added without a branch here, its rows
            // would stay empty and go unchecked.
            if (const auto* r = std::get_if<V5SecurityDetail::Ready>(&fact.detail->source)) rows = r->rows;
            if (const auto* p = std::get_if<V5SecurityDetail::Ports>(&fact.detail->source))
                rows = P::portRows(p->connections, p->byProcess, accept);
            if (const auto* g = std::get_if<V5SecurityDetail::Grants>(&fact.detail->source))
                rows = P::grantRows(g->grants, g->service, g->names);
            // A new set for each detail: identifiers have to be unique among the rows shown
            // together, not across details. `insert` reports false in `second` when the identifier
            // was already there, and the message then prints it.
            std::set<QString> seen;
            for (const Row& row : rows) EXPECT_TRUE(seen.insert(row.id).second) << row.id.toStdString();
            ++details;
        }
    }
    // A floor on the number of details visited, because the loops above would also succeed if the
    // watches had stopped producing any.
    EXPECT_GE(details, 25);
}
