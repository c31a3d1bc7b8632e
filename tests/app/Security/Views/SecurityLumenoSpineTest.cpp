// The verdict hero, the changes card and the threats card of the first-generation Security page: title runs,
// voice and reasons over verdicts computed from checks, profiles, hosts and threats; the first four changes and
// their styling; each threat row's badge, sentence, path and button; the fixable leftovers and the batch's texts.

#include "Security/Views/SecurityLumenoSpine.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using State = HygieneCheck::State;
using ID = HygieneCheck::ID;
using Reason = PersistenceThreat::Reason;

namespace {

// Every check gets the same detail because the hero's texts are built from titles. If "Détail"
// turned up in a voice, the comparison would fail.
HygieneCheck check(ID id, const QString& title, State state)
{
    return {.id = id, .title = title, .detail = u"Détail"_s, .state = state};
}

// The id doubles as the name, so a sentence such as « X » se lance… can be traced to its threat.
// The optional change runs last and can override any field set here.
PersistenceThreat threat(const char* id, Reason reason, const std::function<void(PersistenceThreat&)>& change = {})
{
    PersistenceThreat t{.id = QString::fromUtf8(id), .name = QString::fromUtf8(id), .reason = reason};
    if (change) change(t);
    return t;
}

// The label is derived from the id but differs from it, which keeps a lookup by id apart from one
// by label. The change is applied after the defaults, as in the helper above.
StartupEntry entry(const char* id, const std::function<void(StartupEntry&)>& change = {})
{
    StartupEntry e;
    e.id = QString::fromUtf8(id);
    e.name = QString::fromUtf8(id);
    e.label = u"com.example."_s + e.id;
    e.kind = StartupEntry::Kind::userService;
    if (change) change(e);
    return e;
}

// Built on the plain entry, with the orphan mark and a program path set before the caller's
// change. That order lets a test replace the label or any other field of an orphan.
StartupEntry orphan(const char* id, const std::function<void(StartupEntry&)>& change = {})
{
    return entry(id, [&](StartupEntry& e) {
        e.orphan = true;
        e.programPath = u"/home/exemple/.local/bin/"_s + e.id;
        if (change) change(e);
    });
}

// Bold runs are wrapped in asterisks so that one string comparison checks the words, their order
// and where the emphasis begins and ends.
QString plain(const QList<LumenoVoice::Run>& runs)
{
    QString text;
    for (const LumenoVoice::Run& run : runs) text += run.bold ? u"**"_s + run.text + u"**"_s : run.text;
    return text;
}

// The members with defaults let a case name just what it is about. Designated initialisers must
// follow the order of declaration, so a member moved here has to be moved in the cases too.
struct HeroCase {
    const char* name;
    std::vector<HygieneCheck> checks;
    int profiles = 0;
    int hosts = 0;
    std::vector<PersistenceThreat> threats;
    std::vector<SecurityChange> changes;
    bool privacyReadable = true;
    QString title;
    QString voice;
};

TEST(SecurityLumenoHero, TitleAndVoiceFollowTheVerdict)
{
    const QString protectedTitle = u"Ton ordinateur est **protégé**"_s;
    const QString actionTitle = u"Un réglage demande **ton action**"_s;
    const QString reviewEnd = u". Rien d'urgent — je t'explique et je t'emmène au bon réglage."_s;
    // Severity 1 is the one that makes a change speak in the voice. The values 0 and 2 surround it
    // to show that the test is for equality and not for a threshold.
    const SecurityChange worse{.id = u"hyg-firewall"_s, .text = u"Le pare-feu a été coupé."_s, .severity = 1};
    const SecurityChange better{.id = u"a"_s, .text = u"Le chiffrement est revenu."_s, .severity = 0};
    const SecurityChange other{.id = u"b"_s, .text = u"Un nouvel accès."_s, .severity = 2};
    // The title counts flags and the voice lists distinct reasons, so the numbers can differ:
    // three unsigned services make 3 points but one reason. Hosts entries count as a single flag
    // however many there are, hence two checks and two redirections give 3. Once something is
    // critical, the title and voice leave the attention points out. A severity 1 change takes the
    // place of the reasons altogether, as in the first case.
    const HeroCase cases[] = {
        {.name = "severe_change_speaks_in_action",
         .checks = {check(ID::firewall, u"Pare-feu"_s, State::critical)},
         .changes = {better, worse},
         .title = actionTitle,
         .voice = u"Le pare-feu a été coupé. Le reste est calme."_s},
        {.name = "severity_0_and_2_never_speak",
         .changes = {better, other},
         .title = protectedTitle,
         .voice = u"Tes réglages, tes accès et tes téléchargements sont en ordre. Rien de suspect."_s},
        {.name = "one_flag",
         .checks = {check(ID::firewall, u"Pare-feu"_s, State::attention)},
         .title = u"1 point mérite **ton attention**"_s,
         .voice = u"À regarder : Pare-feu"_s + reviewEnd},
        {.name = "two_flags",
         .checks = {check(ID::firewall, u"Pare-feu"_s, State::attention)},
         .profiles = 1,
         .title = u"2 points méritent **ton attention**"_s,
         .voice = u"À regarder : Pare-feu et un profil de configuration installé"_s + reviewEnd},
        {.name = "three_unsigned_services_one_reason",
         .threats = {threat("a", Reason::unsignedCode), threat("b", Reason::unsignedCode),
                     threat("c", Reason::unsignedCode)},
         .title = u"3 points méritent **ton attention**"_s,
         .voice = u"À regarder : un service non signé au démarrage"_s + reviewEnd},
        {.name = "two_attention_checks_and_hosts",
         .checks = {check(ID::firewall, u"A"_s, State::attention), check(ID::sip, u"B"_s, State::attention)},
         .hosts = 2,
         .title = u"3 points méritent **ton attention**"_s,
         .voice = u"À regarder : A, B et une redirection réseau (hosts)"_s + reviewEnd},
        // The title counts what calls for action, as the voice names it.
        {.name = "one_critical_check_among_flags",
         .checks = {check(ID::fileVault, u"Chiffrement"_s, State::critical), check(ID::sip, u"B"_s, State::attention),
                    check(ID::firewall, u"C"_s, State::attention)},
         .title = actionTitle,
         .voice = u"À traiter en priorité : Chiffrement. Je t'emmène au bon endroit."_s},
        {.name = "anomalous_path_alone",
         .threats = {threat("X", Reason::anomalousPath)},
         .title = u"Un point demande **ton action**"_s,
         .voice = u"À traiter en priorité : « X » se lance depuis un emplacement suspect. Je t'emmène au bon "
                  u"endroit."_s},
        {.name = "critical_check_and_anomalous_path",
         .checks = {check(ID::firewall, u"A"_s, State::critical)},
         .threats = {threat("X", Reason::anomalousPath)},
         .title = u"2 points demandent **ton action**"_s,
         .voice = u"À traiter en priorité : A et « X » se lance depuis un emplacement suspect. Je t'emmène au bon "
                  u"endroit."_s},
        {.name = "protected_readable_unknown_0",
         .checks = {check(ID::firewall, u"A"_s, State::ok)},
         .title = protectedTitle,
         .voice = u"Tes réglages, tes accès et tes téléchargements sont en ordre. Rien de suspect."_s},
        {.name = "protected_readable_unknown_2",
         .checks = {check(ID::firewall, u"A"_s, State::unknown), check(ID::sip, u"B"_s, State::unknown)},
         .title = protectedTitle,
         .voice = u"Tes réglages, tes accès et tes téléchargements sont en ordre (quelques points non vérifiables "
                  u"sans accès). Rien de suspect."_s},
        {.name = "protected_unreadable_unknown_0",
         .checks = {check(ID::firewall, u"A"_s, State::ok)},
         .privacyReadable = false,
         .title = protectedTitle,
         .voice = u"Tes réglages et tes téléchargements sont en ordre, rien de suspect. Je ne vois pas qui accède à "
                  u"ta caméra et ton micro : le registre des autorisations du portail ne répond pas."_s},
        {.name = "protected_unreadable_unknown_6",
         .checks = {check(ID::fileVault, u"A"_s, State::unknown), check(ID::sip, u"B"_s, State::unknown),
                    check(ID::gatekeeper, u"C"_s, State::unknown), check(ID::firewall, u"D"_s, State::unknown),
                    check(ID::firewallStealth, u"E"_s, State::unknown),
                    check(ID::automaticLogin, u"F"_s, State::unknown)},
         .privacyReadable = false,
         .title = protectedTitle,
         .voice = u"Tes réglages et tes téléchargements sont en ordre (quelques points non vérifiables sans accès), "
                  u"rien de suspect. Je ne vois pas qui accède à ta caméra et ton micro : le registre des "
                  u"autorisations du portail ne répond pas."_s},
    };
    for (const HeroCase& c : cases) {
        // The verdict takes the two counts directly and the voice reads them from the report. Both
        // are filled from the same case, otherwise the title and the reasons would describe
        // different machines.
        VectorsReport vectors = VectorsReport::empty();
        vectors.configProfiles = c.profiles;
        vectors.hostsOverrides = c.hosts;
        // The verdict is computed rather than written by hand, so these cases also hold the
        // counting rules to the wording. A change in how flags are counted shows up here as a
        // wrong title.
        const SecurityVerdict verdict = SecurityVerdict::compute(c.checks, c.profiles, c.hosts, c.threats);
        EXPECT_EQ(plain(SecurityLumenoSpine::heroTitle(verdict)), c.title) << c.name;
        // The input holds plain pointers to the case and to the local report. Both outlive the
        // call, which returns a finished string.
        EXPECT_EQ(SecurityLumenoSpine::heroVoice({.verdict = verdict,
                                                  .changes = &c.changes,
                                                  .privacyReadable = c.privacyReadable,
                                                  .checks = &c.checks,
                                                  .vectors = &vectors,
                                                  .threats = &c.threats}),
                  c.voice)
            << c.name;
    }
}

TEST(SecurityLumenoHero, TitleRunsAreDrawnEscaped)
{
    // This verdict is set by hand, since the point is the runs themselves: a plain one, then a
    // bold one, with the space between them kept when they are joined into markup.
    const QList<LumenoVoice::Run> runs =
        SecurityLumenoSpine::heroTitle({.state = SecurityState::review, .flagCount = 1});
    ASSERT_EQ(runs.size(), 2);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(LumenoVoice::styledMessage(runs), u"1 point mérite <b>ton attention</b>"_s);
}

TEST(SecurityLumenoHero, ReasonsInTheirOrder)
{
    // One check of each non-ok state. The critical one is a reason in both lists, the attention
    // one in the review list alone, and the unknown one in neither.
    const std::vector<HygieneCheck> checks = {check(ID::fileVault, u"A"_s, State::critical),
                                              check(ID::sip, u"B"_s, State::attention),
                                              check(ID::gatekeeper, u"C"_s, State::unknown)};
    VectorsReport vectors = VectorsReport::empty();
    // Two profiles still give one reason in the singular: the review list says that there are
    // some, not how many.
    vectors.configProfiles = 2;
    vectors.hostsOverrides = 1;
    // The kinds are interleaved to tell grouping from mere order. The two unsigned services
    // collapse into one reason, while each anomalous path is named by itself and appears in the
    // action list alone. The orphan adds nothing to either list.
    const std::vector<PersistenceThreat> threats = {
        threat("P", Reason::anomalousPath), threat("u1", Reason::unsignedCode), threat("Q", Reason::anomalousPath),
        threat("u2", Reason::unsignedCode), threat("o", Reason::orphan)};
    EXPECT_EQ(SecurityLumenoSpine::reviewReasons(checks, vectors, threats),
              (QStringList{u"A"_s, u"B"_s, u"un profil de configuration installé"_s,
                           u"une redirection réseau (hosts)"_s, u"un service non signé au démarrage"_s}));
    EXPECT_EQ(SecurityLumenoSpine::actionReasons(checks, threats),
              (QStringList{u"A"_s, u"« P » se lance depuis un emplacement suspect"_s,
                           u"« Q » se lance depuis un emplacement suspect"_s}));
    // Profiles that could not be counted are no reason.
    vectors.configProfiles = -1;
    // Without redirections, checks or threats, the negative profile count is the sole thing left
    // that could produce a reason, so an empty list proves it was ignored.
    vectors.hostsOverrides = 0;
    EXPECT_EQ(SecurityLumenoSpine::reviewReasons({}, vectors, {}), QStringList());
}

TEST(SecurityLumenoHero, TintByState)
{
    using T = SecurityLumenoSpine::Tint;
    // The tint is compared whole. The protected state uses one token throughout, while the other
    // two pair a wash with its stronger ink; the 0.38 is common to the three states.
    EXPECT_EQ(SecurityLumenoSpine::heroTint(SecurityState::protectedSystem),
              (T{u"good"_s, 0.1, u"good"_s, 0.38, u"good"_s}));
    EXPECT_EQ(SecurityLumenoSpine::heroTint(SecurityState::review),
              (T{u"amberWash"_s, 0.55, u"amberDeep"_s, 0.38, u"amberDeep"_s}));
    EXPECT_EQ(SecurityLumenoSpine::heroTint(SecurityState::action),
              (T{u"alertWash"_s, 0.5, u"alert"_s, 0.38, u"alert"_s}));
    EXPECT_EQ(SecurityLumenoSpine::fixAllLabel(3), u"Tout corriger (3)"_s);
}

// Makes changes numbered from 0, with severity 1 at the given positions and 0 elsewhere. The ids
// follow the index, so a reordered or skipped row can be recognised.
std::vector<SecurityChange> changes(int count, std::initializer_list<int> severe)
{
    std::vector<SecurityChange> list;
    for (int i = 0; i < count; ++i) {
        const bool worse = std::find(severe.begin(), severe.end(), i) != severe.end();
        list.push_back({.id = u"c%1"_s.arg(i), .text = u"Changement %1"_s.arg(i), .severity = worse ? 1 : 0});
    }
    return list;
}

TEST(SecurityLumenoChanges, FirstFourInOrderOnlySeverityOneIsSevere)
{
    // As the model orders them: the two severe first.
    const std::vector<SecurityChange> six = changes(6, {0, 1});
    // Six changes go in and four come out. The rows keep the order they are given and nothing is
    // sorted here, so the caller must put the severe ones first or they may fall beyond the fourth
    // place.
    const std::vector<SecurityLumenoChangeLook> rows = SecurityLumenoSpine::changeRows(six);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].id, six[i].id);
    EXPECT_EQ(rows[0], (SecurityLumenoChangeLook{.id = u"c0"_s,
                                                 .text = u"Changement 0"_s,
                                                 .severe = true,
                                                 .symbol = u"exclamationmark.circle.fill"_s,
                                                 .ink = u"amberDeep"_s,
                                                 .fill = u"amberWash"_s}));
    EXPECT_TRUE(rows[1].severe);
    // The severe flag is left out on purpose: its default of false is part of the expected look,
    // along with the neutral symbol and colours.
    EXPECT_EQ(rows[2], (SecurityLumenoChangeLook{.id = u"c2"_s,
                                                 .text = u"Changement 2"_s,
                                                 .symbol = u"arrow.triangle.swap"_s,
                                                 .ink = u"inkFaint"_s,
                                                 .fill = u"sunken"_s}));
    // Exactly four changes pass whole, which pins the limit from below, and an empty list gives no
    // rows.
    EXPECT_EQ(SecurityLumenoSpine::changeRows(changes(4, {})).size(), 4u);
    EXPECT_TRUE(SecurityLumenoSpine::changeRows({}).empty());
    // Any other severity is neutral; a text reads as written.
    const std::vector<SecurityChange> odd = {{.id = u"x"_s, .text = u"<b>**a**</b>"_s, .severity = 2}};
    // The markup and the asterisks come through untouched, so a row's text has to be drawn as
    // plain text.
    EXPECT_FALSE(SecurityLumenoSpine::changeRows(odd)[0].severe);
    EXPECT_EQ(SecurityLumenoSpine::changeRows(odd)[0].text, u"<b>**a**</b>"_s);
}

TEST(SecurityLumenoChanges, EmptySentenceByLastScan)
{
    using E = SecurityLumenoSpine::EmptyChanges;
    // The flag tells whether there has been a check to compare with. Without one, the sentence
    // must not claim that nothing has changed.
    EXPECT_EQ(SecurityLumenoSpine::emptyChanges(false),
              (E{u"hourglass"_s, u"inkFaint"_s, u"Premier contrôle — Orvanel commence à mémoriser ton état."_s}));
    EXPECT_EQ(SecurityLumenoSpine::emptyChanges(true),
              (E{u"checkmark.circle.fill"_s, u"good"_s, u"Rien n'a changé depuis ton dernier contrôle."_s}));
}

TEST(SecurityLumenoThreats, RowsByReasonAndButton)
{
    // The entry "gone-twin" is a decoy for the threat "gone" below: a lookup by prefix or by
    // partial match would find it and wrongly offer a button.
    const std::vector<StartupEntry> entries = {orphan("o"), entry("t"), entry("u"), entry("gone-twin")};
    // The ids of entries with a change under way. A row whose id is listed keeps its button but
    // shows it disabled, as in the third case.
    const QSet<QString> working = {u"u"_s};
    const struct {
        const char* name;
        PersistenceThreat threat;
        bool expert;
        SecurityLumenoThreatLook expected;
    } cases[] = {
        {"orphan_retirer",
         threat("o", Reason::orphan,
                [](PersistenceThreat& t) {
                    // The path is set here yet missing from the expected look, because this case
                    // is not in expert mode. The same threat is used again after the loop to show
                    // the path appearing.
                    t.togglable = true;
                    t.programPath = u"/home/exemple/.local/bin/o"_s;
                }),
         false,
         {.id = u"o"_s,
          .name = u"o"_s,
          .badgeFill = u"amberWash"_s,
          .symbol = u"xmark.bin"_s,
          .symbolInk = u"amberDeep"_s,
          .sentence = u"Reste d'un logiciel désinstallé : le programme n'existe plus, mais ce démarrage est resté."_s,
          .hasButton = true,
          .buttonTitle = u"Retirer"_s}},
        {"anomalous_user_agent_couper_with_path",
         threat("t", Reason::anomalousPath,
                [](PersistenceThreat& t) {
                    // Togglable and with no authorisation asked for, so the button reads "Couper".
                    // This case is in expert mode and therefore expects the path as well.
                    t.togglable = true;
                    t.programPath = u"/tmp/x/Agent"_s;
                }),
         true,
         {.id = u"t"_s,
          .name = u"t"_s,
          .badgeFill = u"alertWash"_s,
          .symbol = u"questionmark.folder"_s,
          .symbolInk = u"alert"_s,
          .sentence = u"Se lance depuis un emplacement temporaire — aucun logiciel sérieux ne fait ça."_s,
          .path = u"/tmp/x/Agent"_s,
          .hasButton = true,
          .buttonTitle = u"Couper"_s}},
        {"unsigned_privileged_desactiver_working",
         threat("u", Reason::unsignedCode,
                [](PersistenceThreat& t) {
                    // With authorisation needed, the button reads "Désactiver". No path is set, so
                    // the expected path stays empty even in expert mode.
                    t.togglable = true;
                    t.needsAuth = true;
                }),
         true,
         {.id = u"u"_s,
          .name = u"u"_s,
          .badgeFill = u"alertWash"_s,
          .symbol = u"exclamationmark.shield"_s,
          .symbolInk = u"alert"_s,
          .sentence = u"Service privilégié sans garant connu (non signé). À vérifier avant de garder."_s,
          .hasButton = true,
          .buttonTitle = u"Désactiver"_s,
          .buttonDisabled = true}},
    };
    // The designated initialisers leave out what should be at its default, so an unexpected path
    // or a disabled button fails the comparison as surely as a wrong text.
    for (const auto& c : cases)
        EXPECT_EQ(SecurityLumenoSpine::threatRow(c.threat, entries, working, c.expert), c.expected) << c.name;

    // Not togglable, or its entry left the list: no button.
    EXPECT_FALSE(SecurityLumenoSpine::threatRow(threat("o", Reason::orphan), entries, {}, false).hasButton);
    // Togglable is set so that the absent entry is the one thing that can remove the button. There
    // would be nothing left to act on.
    const PersistenceThreat gone = threat("gone", Reason::orphan, [](PersistenceThreat& t) { t.togglable = true; });
    EXPECT_FALSE(SecurityLumenoSpine::threatRow(gone, entries, {}, false).hasButton);
    // The path shows only in expert mode.
    EXPECT_TRUE(SecurityLumenoSpine::threatRow(cases[0].threat, entries, {}, false).path.isEmpty());
    // Same threat and entries as the line before, with the expert flag alone changed.
    EXPECT_EQ(SecurityLumenoSpine::threatRow(cases[0].threat, entries, {}, true).path, u"/home/exemple/.local/bin/o"_s);
}

TEST(SecurityLumenoThreats, EmptyDetailAndDeepLink)
{
    // An empty list means two things: the analysis is still running, or it has ended and found
    // nothing. The reassuring sentence belongs to the second alone.
    EXPECT_EQ(SecurityLumenoSpine::threatsEmptyDetail(false), u"Analyse de ce qui se lance…"_s);
    EXPECT_EQ(SecurityLumenoSpine::threatsEmptyDetail(true),
              u"Aucun reste, aucun lanceur non signé ni chemin anormal."_s);
    EXPECT_EQ(SecurityLumenoSpine::deepLinkText(40), u"Gérer tout ce qui démarre (40)"_s);
}

TEST(SecurityLumenoThreats, FixableOrphansAndWhatTheBatchKeeps)
{
    // One entry for each reason to be left out: live is no orphan, the guarded one carries a
    // systemd label, off is already disabled and never has a risk that forbids the change. The
    // read-only one does count as fixable at this stage. The order of the list is kept.
    const std::vector<StartupEntry> entries = {
        orphan("a"),
        entry("live"),
        // The service manager's own unit: the guard keeps it.
        orphan("systemd-guard", [](StartupEntry& e) { e.label = u"systemd-timesyncd.service"_s; }),
        orphan("off", [](StartupEntry& e) { e.disabled = true; }),
        orphan("never", [](StartupEntry& e) { e.risk = StartupEntry::Risk::never; }),
        orphan("locked", [](StartupEntry& e) { e.readOnly = true; }),
        orphan("b"),
    };
    std::vector<QString> ids;
    // Kept in a variable because the batch below starts from this list and not from all the
    // entries.
    const std::vector<StartupEntry> fixable = SecurityLumenoSpine::fixableOrphans(entries);
    for (const StartupEntry& e : fixable) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<QString>{u"a"_s, u"locked"_s, u"b"_s}));

    ids.clear();
    // The batch narrows the fixable list once more: b is left out because its id is passed in, and
    // locked because it is read-only. Of three fixable entries, one is changed, so the two
    // functions cannot stand in for each other.
    for (const StartupEntry& e : SecurityLumenoSpine::keptForFix(fixable, {u"b"_s})) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<QString>{u"a"_s}));
    EXPECT_TRUE(SecurityLumenoSpine::keptForFix({}, {}).empty());
}

TEST(SecurityLumenoThreats, FrenchListAndTheConfirmation)
{
    // Commas separate all but the last two items, which are joined by "et" with no comma before
    // it. An empty list gives the word "rien", so that a sentence built around it still reads.
    const struct {
        QStringList items;
        QString joined;
    } lists[] = {
        {{}, u"rien"_s},
        {{u"Zoom"_s}, u"Zoom"_s},
        {{u"Zoom"_s, u"Teams"_s}, u"Zoom et Teams"_s},
        {{u"Zoom"_s, u"Teams"_s, u"Slack"_s}, u"Zoom, Teams et Slack"_s},
    };
    for (const auto& l : lists) EXPECT_EQ(SecurityLumenoSpine::frenchList(l.items), l.joined);

    // French takes the singular for 0 as well as for 1, so the plural begins at 2.
    const struct {
        int count;
        QString title;
    } titles[] = {{0, u"Couper 0 reste au démarrage ?"_s},
                  {1, u"Couper 1 reste au démarrage ?"_s},
                  {2, u"Couper 2 restes au démarrage ?"_s}};
    for (const auto& t : titles) EXPECT_EQ(SecurityLumenoSpine::fixAllTitle(t.count), t.title);
    // Names are plain text: a "%1" in one stays as written.
    EXPECT_EQ(SecurityLumenoSpine::fixAllMessage({orphan("Zoom"), orphan("Teams %1"), orphan("Slack")}),
              u"Orvanel va retirer du démarrage les services d'apps que tu as désinstallées : Zoom, Teams %1 et "
              u"Slack. Réversible, et rien d'autre n'est touché."_s);
    // With no orphans the message is still a whole sentence, taking its "rien" from the empty list
    // above.
    EXPECT_EQ(SecurityLumenoSpine::fixAllMessage({}),
              u"Orvanel va retirer du démarrage les services d'apps que tu as désinstallées : rien. Réversible, et "
              u"rien d'autre n'est touché."_s);
}

}  // namespace
