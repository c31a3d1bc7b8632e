// The security presentation's vocabulary (dismissal keys, gestures, scan texts, relative dates, privacy services)
// and the members that sum it up: standings, verdict texts, scope lines, page context and the register query, over
// hand-made watches, modules and findings.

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
using Domain = V5SecurityDomain;
using Step = SecurityScanStep;
using Filter = V5SecurityPresentation::Filter;

namespace {

// The constraint keeps this template to types whose name can build a std::string. Case tables with
// a const char* name qualify; V5SecurityFinding, whose name is a QString, does not.
template <class Case>
requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Place and motive may be left out. An empty motive matters beyond display: dismissKey() then
// falls back to the standing, so a test that adds or drops a motive also changes the key that
// dismissal depends on.
V5SecurityFinding finding(QString id, Family family, Standing standing, QString name, QString place = {},
                          QString motive = {})
{
    return V5SecurityFinding{.id = std::move(id),
                             .family = family,
                             .name = std::move(name),
                             .place = std::move(place),
                             .standing = standing,
                             .motive = std::move(motive)};
}

V5SecurityWatch watch(Domain domain, Standing standing) { return {.domain = domain, .standing = standing}; }

// Six watches in domain order; the first ones take the standings given, the rest are conform.
std::vector<V5SecurityWatch> watches(std::vector<Standing> first)
{
    std::vector<V5SecurityWatch> result;
    // The loop runs over the domains, not over the argument, so the result always holds one watch
    // per domain. watches({review, unknown}) gives review, unknown and then conform for the rest;
    // standings beyond the last domain are ignored.
    for (std::size_t i = 0; i < kAllV5SecurityDomains.size(); ++i)
        result.push_back(watch(kAllV5SecurityDomains[i], i < first.size() ? first[i] : Standing::conform));
    return result;
}

std::vector<V5SecurityModule> modules(std::vector<Standing> standings)
{
    std::vector<V5SecurityModule> result;
    // Standings are paired with families by position, and unlike watches() nothing is padded: two
    // standings give two modules. The list must not be longer than kAllV5SecurityFamilies, because
    // the index is used on it without a check.
    for (std::size_t i = 0; i < standings.size(); ++i)
        result.push_back({.family = kAllV5SecurityFamilies[i], .value = u"0"_s, .standing = standings[i]});
    return result;
}

// A scanned presentation with four conform modules and six conform watches.
V5SecurityPresentation scanned()
{
    V5SecurityPresentation p;
    // Without this flag the headlines and captions keep their waiting wording whatever the modules
    // and watches say, so each test on a verdict starts from here.
    p.hasScanned = true;
    p.modules = modules({Standing::conform, Standing::conform, Standing::conform, Standing::conform});
    p.watches = watches({});
    return p;
}

// The ids come out in the order of the findings, so an ElementsAre on the result checks the order
// of the register as well as its content.
std::vector<QString> ids(const std::vector<V5SecurityFinding>& findings)
{
    std::vector<QString> out;
    for (const V5SecurityFinding& f : findings) out.push_back(f.id);
    return out;
}

}  // namespace

// ---- vocabulary ----------------------------------------------------------------------------------------------

TEST(V5SecurityFindingKey, MotiveOrElseStandingAfterTheId)
{
    // The key is the id, a '#', then the motive. The same finding with another motive therefore
    // has another key, and a dismissal stored under the old one no longer matches it.
    EXPECT_EQ(
        finding(u"threat:agent.plist"_s, Family::persistence, Standing::review, u"x"_s, {}, u"orphan"_s).dismissKey(),
        u"threat:agent.plist#orphan"_s);
    // No motive is given here, so the part after '#' is the standing.
    EXPECT_EQ(finding(u"port:1234L"_s, Family::localThreats, Standing::listed, u"x"_s).dismissKey(),
              u"port:1234L#listed"_s);
    // The motive wins when both could serve: the standing is exposed, yet the key ends in
    // "critical".
    EXPECT_EQ(
        finding(u"check:sip"_s, Family::macOSProtections, Standing::exposed, u"x"_s, {}, u"critical"_s).dismissKey(),
        u"check:sip#critical"_s);
}

struct DurationCase {
    const char* name;
    // An empty optional stands for a scan without a duration; the label is then expected to be
    // empty too, not a blank string.
    std::optional<double> seconds;
    std::optional<QString> label;
};
// The format is chosen before rounding: 59.96 is below 60, so it stays in the seconds form and
// rounds up to "60,0 s" instead of becoming "1 min". From a minute on, the rest is cut, not
// rounded: 125.7 is 2 min with 5.7 s left, shown as 5 s. A rest of zero is dropped, and zero or
// negative durations count as absent.
const DurationCase kDurationCases[] = {
    {"just_under_a_minute_keeps_one_decimal", 59.96, u"60,0 s"_s},
    {"four_seconds_and_a_quarter", 4.24, u"4,2 s"_s},
    {"one_minute_has_no_seconds", 60.0, u"1 min"_s},
    {"seconds_are_truncated", 125.7, u"2 min 5 s"_s},
    {"zero_gives_none", 0.0, std::nullopt},
    {"negative_gives_none", -1.0, std::nullopt},
    {"absent_gives_none", std::nullopt, std::nullopt},
};
class ScanDuration : public testing::TestWithParam<DurationCase> {};
TEST_P(ScanDuration, Label)
{
    EXPECT_EQ(V5SecurityScan{.duration = GetParam().seconds}.durationLabel(), GetParam().label);
}
// The lambda turns the name of each row into the suffix of its test name. GoogleTest wants these
// unique within the suite and free of spaces and punctuation, which is why the rows are named in
// snake case.
INSTANTIATE_TEST_SUITE_P(V5SecurityScanTexts, ScanDuration, testing::ValuesIn(kDurationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5SecurityScanTexts, ProgressIsSingularUpToOne)
{
    // French uses the singular for zero as well as for one, so the plural begins at two.
    EXPECT_EQ(V5SecurityScan{}.progressLabel(), u"0 contrôle sur 7"_s);
    EXPECT_EQ(V5SecurityScan{.done = {Step::protections}}.progressLabel(), u"1 contrôle sur 7"_s);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between the two steps would otherwise split the macro argument.
    EXPECT_EQ((V5SecurityScan{.done = {Step::protections, Step::privacy}}.progressLabel()), u"2 contrôles sur 7"_s);
}

// The steps name this system's protections, never the other platform's.
TEST(V5SecurityScanTexts, StepSentencesNameThisSystemsProtections)
{
    EXPECT_EQ(V5SecurityScan::stepSentence(Step::protections),
              u"AppArmor ou SELinux, démarrage sécurisé, chiffrement du disque, pare-feu, connexion automatique."_s);
    EXPECT_EQ(V5SecurityScan::stepSentence(Step::vectors),
              u"Serveurs DNS, redirections du fichier hosts, extensions de navigateur."_s);
    // Every step is checked against every forbidden phrase, ignoring case, so a step added to kAll
    // is covered without touching this test. The step's name is streamed so that a failure shows
    // which sentence holds the phrase.
    for (const Step step : SecurityScanSteps::kAll)
        for (const char16_t* word :
             {u"Contrôle des apps", u"protection du système", u"Profils de configuration", u"accès complet au disque"})
            EXPECT_FALSE(V5SecurityScan::stepSentence(step).contains(QStringView(word), Qt::CaseInsensitive))
                << SecurityScanSteps::toString(step).toStdString();
}

TEST(V5SecurityScanTexts, StepStatesFollowRunningAndArmed)
{
    using State = V5SecurityScan::StepState;
    // Both fields are filled on purpose. With isRunning and armed false, neither the current step
    // nor the done list has any effect, and each step reads as waiting.
    const V5SecurityScan idle{.current = Step::privacy, .done = {Step::protections}};
    EXPECT_EQ(idle.state(Step::protections), State::waiting);  // done, but neither running nor armed
    EXPECT_EQ(idle.state(Step::privacy), State::waiting);

    // Armed is enough for the done list to count. Steps outside the list stay waiting, since there
    // is no current step to show as running.
    const V5SecurityScan armed{.done = {Step::protections}, .armed = true};
    EXPECT_EQ(armed.state(Step::protections), State::finished);
    EXPECT_EQ(armed.state(Step::privacy), State::waiting);

    // While running, three outcomes coexist: a step in done is finished, the current one is
    // running, and one that is neither is waiting.
    const V5SecurityScan running{.isRunning = true, .current = Step::privacy, .done = {Step::protections}};
    EXPECT_EQ(running.state(Step::protections), State::finished);
    EXPECT_EQ(running.state(Step::privacy), State::running);
    EXPECT_EQ(running.state(Step::comparison), State::waiting);
}

TEST(V5SecurityScanTexts, DetailByStateAndStep)
{
    EXPECT_EQ(V5SecurityScan{}.detail(), u"Sept relevés locaux, dans cet ordre. Rien ne quitte cet ordinateur, et "
                                         u"rien n’est modifié : un contrôle ne fait que lire."_s);
    // Both flags are set to fix the precedence: interrupted must win over armed, or a scan cut
    // short would claim that all seven readings had answered.
    EXPECT_EQ((V5SecurityScan{.interrupted = true, .armed = true}.detail()),
              u"Le contrôle s’est arrêté avant la fin. Ce qui a été lu est affiché ; le reste reste inconnu, et la "
              u"page ne le compte pas comme conforme."_s);
    EXPECT_EQ(V5SecurityScan{.armed = true}.detail(),
              u"Les sept relevés ont répondu. Le rapport en garde le détail, y compris ce que le système a refusé de "
              u"montrer."_s);
    // A scan can be running before a current step is set. The detail is then the interruption
    // notice alone; with a step, as in the next check, a sentence about that step goes in front of
    // it.
    EXPECT_EQ(V5SecurityScan{.isRunning = true}.detail(), u"Vous pouvez interrompre : ce qui a déjà été lu reste."_s);
    EXPECT_EQ((V5SecurityScan{.isRunning = true, .current = Step::ports}.detail()),
              u"Ce qui écoute le réseau et ce qui sort, sous votre session. Vous pouvez interrompre : ce qui a déjà "
              u"été lu reste."_s);
}

struct ActionCase {
    const char* name;
    V5SecurityAction action;
    QString label;
    QString consequence;
};
// The reset rows cover three different promises. Without a service, all accesses of the app are
// reset; for fullDisk the text warns that the system will not ask again; for the camera it says
// the app will ask again. The number of pids given to cutProcess picks singular or plural: {412}
// gives "Fermer ce programme…", while three pids put the 3 in both the label and the consequence.
// Identifiers such as "job" or "Firefox|ublock.xpi" must not show up in either text.
const ActionCase kActionCases[] = {
    {"open_settings", V5SecurityAction::openSettings(std::nullopt, u"Paramètres ▸ Utilisateurs"_s),
     u"Ouvrir les Paramètres"_s,
     u"Orvanel ne modifie aucun réglage du système. Le geste se fait dans Paramètres ▸ Utilisateurs."_s},
    {"open_extensions", V5SecurityAction::openExtensions(u"Firefox"_s, u"Firefox|ublock.xpi"_s), u"Ouvrir Firefox"_s,
     u"Firefox s’ouvre sur sa page d’extensions. Orvanel n’en retire aucune : le retrait appartient au navigateur."_s},
    {"reveal", V5SecurityAction::reveal(u"/home/u/Téléchargements/a.zip"_s),
     u"Révéler dans le gestionnaire de fichiers"_s,
     u"Le gestionnaire de fichiers s’ouvre sur /home/u/Téléchargements/a.zip. Rien n’est déplacé."_s},
    {"reveal_in_startup", V5SecurityAction::revealInStartup(u"job"_s, u"Synchro"_s), u"Voir dans Au démarrage"_s,
     u"« Au démarrage » s’ouvre sur Synchro, avec son geste et ses gardes. Rien n’est modifié en chemin."_s},
    {"reset_without_service", V5SecurityAction::resetAccess(u"org.app"_s, std::nullopt, u"App"_s),
     u"Réinitialiser tous les accès…"_s,
     u"TOUS les accès de App reviennent à « non décidé » — caméra, micro, écran, fichiers, et le reste. Ceux qui se "
     u"redemandent d’eux-mêmes le feront ; les autres devront être rétablis dans les Paramètres."_s},
    {"reset_full_disk", V5SecurityAction::resetAccess(u"org.app"_s, TCCService::fullDisk, u"App"_s),
     u"Réinitialiser l’accès…"_s,
     u"L’accès à tous les fichiers revient à « non décidé ». Le système ne le redemandera PAS tout seul : si App en a "
     u"besoin, il faudra le rétablir vous-même dans les Paramètres."_s},
    {"reset_camera", V5SecurityAction::resetAccess(u"org.app"_s, TCCService::camera, u"App"_s),
     u"Réinitialiser l’accès…"_s,
     u"L’accès à la caméra revient à « non décidé ». App ne perd rien : elle redemandera la prochaine fois qu’elle "
     u"en aura besoin."_s},
    {"cut_one_process", V5SecurityAction::cutProcess({412}, u"serveur"_s), u"Fermer ce programme…"_s,
     u"serveur reçoit une demande d’arrêt propre. Rien n’est supprimé sur le disque, et le programme peut être "
     u"relancé."_s},
    {"cut_three_processes", V5SecurityAction::cutProcess({412, 413, 414}, u"serveur"_s), u"Fermer ces 3 programmes…"_s,
     u"Les 3 processus nommés serveur reçoivent une demande d’arrêt propre. Rien n’est supprimé sur le disque, et "
     u"le programme peut être relancé."_s},
    {"sort_in_storage", V5SecurityAction::sortInStorage(), u"Faire le tri dans Stockage"_s,
     u"La page Stockage ouvre le tri, avec la sélection multiple et la suppression différée. Rien n’est modifié en "
     u"chemin."_s},
};
class ActionTexts : public testing::TestWithParam<ActionCase> {};
TEST_P(ActionTexts, LabelAndConsequence)
{
    EXPECT_EQ(GetParam().action.label(), GetParam().label);
    EXPECT_EQ(GetParam().action.consequence(), GetParam().consequence);
}
INSTANTIATE_TEST_SUITE_P(V5SecurityAction, ActionTexts, testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RelativeCase {
    const char* name;
    // Counted backwards from now: a positive value is in the past, and a negative one, such as
    // -3600, is an hour in the future.
    double secondsBefore;
    QString text;
};
// The largest unit that fits at least once is used, and the remainder is cut: 90 minutes is one
// and a half hours and reads as 1 hour, 8 days read as 1 week, 400 days as 1 year. The rows at 59
// and 60 seconds hold the two sides of the first limit. Future dates get the same text as the last
// few seconds.
const RelativeCase kRelativeCases[] = {
    {"thirty_seconds_ago", 30, u"à l’instant"_s},
    {"in_the_future", -3600, u"à l’instant"_s},
    {"fifty_nine_seconds_ago", 59, u"à l’instant"_s},
    {"sixty_seconds_ago", 60, u"il y a 1 minute"_s},
    {"ninety_minutes_ago_truncates", 90 * 60, u"il y a 1 heure"_s},
    {"eight_days_ago_is_a_week", 8 * 86'400, u"il y a 1 semaine"_s},
    {"four_hundred_days_ago_is_a_year", 400 * 86'400, u"il y a 1 an"_s},
};
class Relative : public testing::TestWithParam<RelativeCase> {};
TEST_P(Relative, FromNow)
{
    // This must come before localDate() and stay a named variable: a temporary would be destroyed
    // at the end of its statement, and the dates below would then depend on the zone of the
    // machine.
    const ScopedTimeZone zone("Europe/Paris");
    const Date now = localDate(2024, 6, 15, 12, 0);
    const Date date(now.secondsSinceReference() - GetParam().secondsBefore);
    EXPECT_EQ(V5SecurityPresentation::relative(date, now), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(V5SecurityPresentation, Relative, testing::ValuesIn(kRelativeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5SecurityWatchDecision, ReviewAndExposedOnly)
{
    std::vector<std::pair<Standing, bool>> seen;
    for (const Standing standing : kAllV5SecurityStandings)
        seen.emplace_back(standing, watch(Domain::posture, standing).needsDecision());
    // The pairs are compared in order, so this also pins the order of kAllV5SecurityStandings. A
    // new standing makes the test fail until someone decides whether it calls for a decision.
    EXPECT_THAT(seen, ElementsAre(std::pair{Standing::conform, false}, std::pair{Standing::review, true},
                                  std::pair{Standing::exposed, true}, std::pair{Standing::unknown, false},
                                  std::pair{Standing::listed, false}));
}

TEST(V5SecurityPrivacyServices, LabelsLinksAndCapitals)
{
    struct Row {
        TCCService service;
        const char16_t* label;
        const char16_t* anchor;
    };
    // The anchors can't be derived from the names of the enumerators: fullDisk goes with
    // Privacy_AllFiles and inputMonitoring with Privacy_ListenEvent. A new service therefore needs
    // its own row.
    const Row rows[] = {
        {TCCService::camera, u"la caméra", u"Privacy_Camera"},
        {TCCService::microphone, u"le micro", u"Privacy_Microphone"},
        {TCCService::screenCapture, u"l’écran", u"Privacy_ScreenCapture"},
        {TCCService::fullDisk, u"tous les fichiers", u"Privacy_AllFiles"},
        {TCCService::accessibility, u"le contrôle de l’ordinateur", u"Privacy_Accessibility"},
        {TCCService::inputMonitoring, u"les frappes clavier", u"Privacy_ListenEvent"},
        {TCCService::contacts, u"les contacts", u"Privacy_Contacts"},
        {TCCService::photos, u"les photos", u"Privacy_Photos"},
        {TCCService::calendars, u"les calendriers", u"Privacy_Calendars"},
        {TCCService::location, u"la localisation", u"Privacy_LocationServices"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(V5SecurityPresentation::serviceLabel(row.service), QString::fromUtf16(row.label));
        EXPECT_EQ(TCCServices::settingsURL(row.service),
                  u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?"_s +
                      QString::fromUtf16(row.anchor));
    }
    // Only the first character changes, so the accented letter after the apostrophe stays in lower
    // case. The empty string must come back empty, which rules out reading a first character
    // without a check.
    EXPECT_EQ(V5SecurityPresentation::capitalizedFirst(u"l’écran"_s), u"L’écran"_s);
    EXPECT_EQ(V5SecurityPresentation::capitalizedFirst(u"tous les fichiers"_s), u"Tous les fichiers"_s);
    EXPECT_EQ(V5SecurityPresentation::capitalizedFirst(QString()), QString());
}

TEST(V5SecurityStandings, OrderLabelsAndWorst)
{
    EXPECT_EQ(standingLabel(Standing::review), u"À examiner"_s);
    // Unknown outranks both conform and listed, so something unread is not hidden by good results
    // around it. Exposed outranks review however many reviews there are.
    EXPECT_EQ(worstStanding({Standing::listed, Standing::unknown, Standing::conform}), Standing::unknown);
    EXPECT_EQ(worstStanding({Standing::review, Standing::exposed, Standing::review}), Standing::exposed);
    // An empty list has no worst standing. It yields nullopt, not conform, so the caller has to
    // decide what nothing means.
    EXPECT_EQ(worstStanding({}), std::nullopt);
}

// ---- verdict texts and page context --------------------------------------------------------------------------

TEST(V5SecurityVerdictTexts, BeforeAnyScanEveryTextWaits)
{
    // This presentation is built by hand instead of with scanned(), so hasScanned keeps its
    // default. The modules are all conform, which shows that good modules alone don't lift the
    // standing from unknown before a scan.
    V5SecurityPresentation p;
    p.modules = modules({Standing::conform, Standing::conform, Standing::conform, Standing::conform});
    p.watches = watches({Standing::unknown, Standing::unknown, Standing::unknown, Standing::unknown, Standing::unknown,
                         Standing::unknown});
    p.unreadable = {u"Les profils de configuration installés"_s};
    EXPECT_EQ(p.standing(), Standing::unknown);
    EXPECT_EQ(p.watchStanding(), Standing::unknown);
    EXPECT_EQ(p.globalHeadline(), u"Lecture des protections de cet ordinateur"_s);
    EXPECT_EQ(p.headline(), u"Lecture des protections de cet ordinateur"_s);
    const QString waiting =
        u"Orvanel interroge les protections du système, les téléchargements retenus et ce qui se relance tout seul."_s;
    EXPECT_EQ(p.globalCaption(), waiting);
    EXPECT_EQ(p.caption(), waiting);
    EXPECT_EQ(p.pageContext(), u"lecture des contrôles de sécurité"_s);
    // The scope lines don't wait for the scan: the unread entry is already reported here, while
    // the headlines and captions still show their waiting text.
    EXPECT_EQ(p.scopeLines(), (QStringList{u"6 domaines veillés"_s, u"Un périmètre n’a pas pu être lu"_s}));
}

struct VerdictCase {
    const char* name;
    std::vector<Standing> watchStandings;  // the first watches; the others are conform
    QString globalHeadline;
    QString globalCaption;
    Standing watchStanding;
};
// The headline and the watch standing may differ. Unknown watches leave the headline at "protégé",
// yet watchStanding() returns unknown. Review and exposed are counted together: two reviews and
// one exposure give 3 domains. "Les autres sont conformes" needs one decision with the five others
// conform; one unknown among them removes it. Listed watches are not conform but are named apart,
// so one listed gives 5 of 6 plus a clause, whereas one unknown gives 5 of 6 and nothing more.
const VerdictCase kVerdictCases[] = {
    {"six_conform",
     {},
     u"Cet ordinateur est protégé"_s,
     u"Les six domaines veillés sont conformes."_s,
     Standing::conform},
    {"one_review",
     {Standing::review},
     u"Un domaine demande votre décision"_s,
     u"Un domaine demande une décision, les autres sont conformes."_s,
     Standing::review},
    {"one_review_and_one_unknown",
     {Standing::review, Standing::unknown},
     u"Un domaine demande votre décision"_s,
     u"Un domaine demande une décision."_s,
     Standing::review},
    {"two_reviews_and_one_exposed",
     {Standing::review, Standing::exposed, Standing::review},
     u"Une exposition demande votre décision"_s,
     u"3 domaines demandent une décision."_s,
     Standing::exposed},
    {"five_conform_and_one_listed",
     {Standing::listed},
     u"Cet ordinateur est protégé"_s,
     u"5 domaines sur 6 sont conformes, un est recensé sans être jugé."_s,
     Standing::conform},
    {"four_conform_and_two_listed",
     {Standing::listed, Standing::listed},
     u"Cet ordinateur est protégé"_s,
     u"4 domaines sur 6 sont conformes, 2 sont recensés sans être jugés."_s,
     Standing::conform},
    {"five_conform_and_one_unknown",
     {Standing::unknown},
     u"Cet ordinateur est protégé"_s,
     u"5 domaines sur 6 sont conformes."_s,
     Standing::unknown},
    {"one_conform_and_five_unknown",
     {Standing::unknown, Standing::unknown, Standing::unknown, Standing::unknown, Standing::unknown},
     u"Cet ordinateur est protégé"_s,
     u"Un domaine sur 6 est conforme."_s,
     Standing::unknown},
    {"none_conform_all_unknown",
     {Standing::unknown, Standing::unknown, Standing::unknown, Standing::unknown, Standing::unknown, Standing::unknown},
     u"Cet ordinateur est protégé"_s,
     u"0 domaine sur 6 est conforme."_s,
     Standing::unknown},
};
class Verdict : public testing::TestWithParam<VerdictCase> {};
TEST_P(Verdict, GlobalTextsAndStanding)
{
    // Only the watches are replaced. The four conform modules stay, because an unknown module
    // would change the calm headline and hide what the row is meant to check.
    V5SecurityPresentation p = scanned();
    p.watches = watches(GetParam().watchStandings);
    EXPECT_EQ(p.globalHeadline(), GetParam().globalHeadline);
    EXPECT_EQ(p.globalCaption(), GetParam().globalCaption);
    EXPECT_EQ(p.watchStanding(), GetParam().watchStanding);
}
INSTANTIATE_TEST_SUITE_P(V5SecurityVerdictTexts, Verdict, testing::ValuesIn(kVerdictCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5SecurityVerdictTexts, SixConformGiveAPageContextWithNothingToExamine)
{
    EXPECT_EQ(scanned().pageContext(), u"6 domaines veillés · rien à examiner"_s);
}

TEST(V5SecurityVerdictTexts, BlindSpotChangesTheCalmHeadline)
{
    V5SecurityPresentation p = scanned();
    // One unknown module is enough to qualify both headlines, even with all six watches conform.
    // The caption reports one unread perimeter although the unreadable list is empty, so the
    // unknown module itself is what counts there.
    p.modules = modules({Standing::conform, Standing::unknown, Standing::conform, Standing::conform});
    EXPECT_EQ(p.globalHeadline(), u"Cet ordinateur est en ordre, sur ce qui a pu être lu"_s);
    EXPECT_EQ(p.headline(), u"Cet ordinateur est en ordre, sur ce qui a pu être lu"_s);
    EXPECT_EQ(p.caption(), u"Trois familles sur quatre sont conformes. Un périmètre n’a pas pu être lu."_s);
}

TEST(V5SecurityVerdictTexts, AnAcceptedExposureIsStillReviewed)
{
    V5SecurityPresentation p = scanned();
    const V5SecurityFinding exposed =
        finding(u"threat:a"_s, Family::persistence, Standing::exposed, u"Agent temporaire"_s, {}, u"anomalousPath"_s);
    p.findings = {exposed};
    // Acceptance is recorded by key, not by a mark on the finding. The key must come from the same
    // id and motive as the finding in the list, or the exposure would still count as open.
    p.dismissed = {exposed.dismissKey()};
    EXPECT_EQ(p.assumedExposureCount(), 1);
    EXPECT_EQ(p.assumedCount(), 1);
    EXPECT_EQ(p.globalHeadline(), u"Vous assumez un point critique"_s);
    // All six watches are conform, but the accepted exposure holds the standing at review.
    // Accepting a critical point lowers its urgency without making the computer conform.
    EXPECT_EQ(p.watchStanding(), Standing::review);
    EXPECT_EQ(p.globalCaption(), u"Les six domaines veillés sont conformes. Un point est assumé par vous."_s);

    // Same motive but another id, so the key differs and the set holds two entries. This takes
    // both texts to their plural form.
    const V5SecurityFinding second =
        finding(u"threat:b"_s, Family::persistence, Standing::exposed, u"Autre"_s, {}, u"anomalousPath"_s);
    p.findings.push_back(second);
    p.dismissed.insert(second.dismissKey());
    EXPECT_EQ(p.globalHeadline(), u"Vous assumez 2 points critiques"_s);
    EXPECT_TRUE(p.globalCaption().endsWith(u" 2 points sont assumés par vous."_s));
}

TEST(V5SecurityVerdictTexts, EngineFloorRaisesTheWatches)
{
    V5SecurityPresentation p = scanned();
    // The watches are all conform here, so the result comes from the engine floor alone: action
    // lifts it to exposed, and review lifts it to review.
    p.engineFloor = SecurityVerdict{.state = SecurityState::action};
    EXPECT_EQ(p.watchStanding(), Standing::exposed);
    p.engineFloor = SecurityVerdict{.state = SecurityState::review};
    EXPECT_EQ(p.watchStanding(), Standing::review);
    p.engineFloor = SecurityVerdict{.state = SecurityState::protectedSystem};
    // Six listed watches add up to conform, not listed: being inventoried is not a judgement, and
    // the protectedSystem floor raises nothing.
    p.watches = watches(
        {Standing::listed, Standing::listed, Standing::listed, Standing::listed, Standing::listed, Standing::listed});
    EXPECT_EQ(p.watchStanding(), Standing::conform);
}

TEST(V5SecurityVerdictTexts, HeadlineNamesAnAcceptedExposureBeforeAnOpenReview)
{
    V5SecurityPresentation p = scanned();
    const V5SecurityFinding exposed =
        finding(u"threat:a"_s, Family::persistence, Standing::exposed, u"Agent temporaire"_s, {}, u"anomalousPath"_s);
    // The headline uses the finding's own name, unlike globalHeadline(), which only counts. The
    // accepted exposure comes before the open review because of its standing, even though it needs
    // no further decision.
    p.findings = {exposed, finding(u"vector:hosts"_s, Family::localThreats, Standing::review, u"Redirection"_s)};
    p.dismissed = {exposed.dismissKey()};
    EXPECT_EQ(p.headline(), u"Agent temporaire"_s);
    // The dismissed key stays in the set but no longer matches any finding, so it has no effect
    // and the open review takes the headline.
    p.findings.erase(p.findings.begin());
    EXPECT_EQ(p.headline(), u"Redirection"_s);
}

TEST(V5SecurityVerdictTexts, CaptionCountsConformModulesAndUnreadEntries)
{
    V5SecurityPresentation p = scanned();
    EXPECT_EQ(p.caption(), u"Les quatre familles sont conformes."_s);
    p.unreadable = {u"Les extensions de navigateur"_s};
    EXPECT_EQ(p.caption(), u"Les quatre familles sont conformes. Un périmètre n’a pas pu être lu."_s);
    p.unreadable << u"Les profils de configuration installés"_s;
    // No module is conform, which gives the "Aucune famille" wording. One module is unknown and
    // two entries are unreadable, yet the caption says 2 and not 3: the unknown module is not
    // added to the listed entries.
    p.modules = modules({Standing::review, Standing::review, Standing::unknown, Standing::exposed});
    EXPECT_EQ(p.caption(), u"Aucune famille n’est entièrement conforme. 2 périmètres n’ont pas pu être lus."_s);
    EXPECT_EQ(p.scopeLines(), (QStringList{u"6 domaines veillés"_s, u"2 périmètres n’ont pas pu être lus"_s}));
}

// One state, one count per notion on every surface: one domain needs a decision (the headline's), four points are to
// examine (the status bar's, the register filter's, the posture domain's "à corriger"), two sources were not read.
TEST(V5SecurityPageContext, OneCountPerNotionOnEverySurface)
{
    using ID = HygieneCheck::ID;
    using State = HygieneCheck::State;
    // The finding gets no motive, so its key ends with its standing: the firewall in review is
    // dismissed under its id followed by "#review".
    const auto checkFinding = [](ID id, Standing standing) {
        return finding(u"check:"_s + HygieneCheck::rawValue(id), Family::macOSProtections, standing,
                       HygieneCheck::rawValue(id));
    };
    V5SecurityPresentation p = scanned();
    const V5SecurityFinding assumed = checkFinding(ID::firewall, Standing::review);
    // Six findings, four to examine: one exposed and three in review. The accepted firewall is
    // taken out by its key, and the port is only listed. The firewall must stay fifth, since the
    // posture watch below takes the first four as the open ones.
    p.findings = {checkFinding(ID::fileVault, Standing::exposed),
                  checkFinding(ID::sip, Standing::review),
                  checkFinding(ID::firewallStealth, Standing::review),
                  checkFinding(ID::automaticLogin, Standing::review),
                  assumed,
                  finding(u"port:0-L-2024-TCP"_s, Family::localThreats, Standing::listed, u"p"_s)};
    p.dismissed = {assumed.dismissKey()};
    // One domain is exposed while four points are open, so the caption says one domain and the
    // page context says four. The two numbers count different things and must not be made equal.
    p.watches = watches({Standing::exposed});
    p.unreadable = {u"Les extensions de navigateur"_s, u"Le contrôle du démarrage sécurisé"_s};
    EXPECT_EQ(p.globalCaption(), u"Un domaine demande une décision, les autres sont conformes. Un point est assumé "
                                 u"par vous."_s);
    EXPECT_EQ(p.pageContext(), u"6 domaines veillés · 4 à examiner · 2 non lus"_s);
    EXPECT_EQ(p.registry(Filter::toDecide(), {}).size(), 4u) << "the filter counts what the status bar counts";

    std::vector<HygieneCheck> checks;
    // Five of these checks are critical or in attention, but the caption must say 4, since the
    // firewall is accepted. Gatekeeper is unknown and must not be counted as something to correct.
    for (const auto& [id, state] : std::vector<std::pair<ID, State>>{{ID::fileVault, State::critical},
                                                                     {ID::sip, State::attention},
                                                                     {ID::gatekeeper, State::unknown},
                                                                     {ID::firewall, State::attention},
                                                                     {ID::firewallStealth, State::attention},
                                                                     {ID::automaticLogin, State::attention}})
        checks.push_back({.id = id, .title = HygieneCheck::rawValue(id), .state = state});
    const V5SecurityWatch posture = V5SecurityPresentation::postureWatch(
        checks, std::vector<V5SecurityFinding>(p.findings.begin(), p.findings.begin() + 4), 1);
    EXPECT_EQ(posture.caption, u"4 à corriger"_s);

    // With nothing open but two sources unread, the context drops the "à examiner" part and does
    // not say "rien à examiner". That phrase has to wait until the unreadable list is empty as
    // well.
    p.findings.clear();
    p.watches = watches({});
    EXPECT_EQ(p.pageContext(), u"6 domaines veillés · 2 non lus"_s);
    p.unreadable.clear();
    EXPECT_EQ(p.pageContext(), u"6 domaines veillés · rien à examiner"_s);
}

// ---- register ------------------------------------------------------------------------------------------------

class V5SecurityRegister : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may change p without affecting the
    // others. The order of the findings matters: the tests expect filters and searches to keep it.
    V5SecurityRegister()
    {
        p = scanned();
        const V5SecurityFinding accepted =
            finding(u"threat:temp"_s, Family::persistence, Standing::exposed, u"Agent temporaire"_s, u"/tmp/a"_s);
        p.findings = {
            accepted,
            finding(u"vector:hosts"_s, Family::localThreats, Standing::review, u"Redirection"_s, u"/etc/hosts"_s),
            finding(u"threat:gone"_s, Family::persistence, Standing::review, u"Synchro"_s, u"programme absent"_s),
            finding(u"file:a"_s, Family::filesAndApps, Standing::listed, u"Été indien.pdf"_s,
                    u"/home/u/Téléchargements"_s),
            finding(u"port:1"_s, Family::localThreats, Standing::listed, u"cupsd"_s, u"écoute le port 631"_s)};
        // This finding has no motive, so it is accepted under "threat:temp#exposed". Changing its
        // standing after this line would reopen it.
        p.dismissed = {accepted.dismissKey()};
    }
    V5SecurityPresentation p;
};

TEST_F(V5SecurityRegister, FiltersKeepTheirOrderAndOnlyTheOpenPointsAreToExamine)
{
    // The assumed exposure is no longer to examine; it stays in its family and under "Tous".
    EXPECT_THAT(ids(p.registry(Filter::toDecide(), {})), ElementsAre(u"vector:hosts"_s, u"threat:gone"_s));
    // A family filter ignores both standing and acceptance, so the listed port appears next to the
    // open redirection.
    EXPECT_THAT(ids(p.registry(Filter::of(Family::localThreats), {})), ElementsAre(u"vector:hosts"_s, u"port:1"_s));
    EXPECT_EQ(p.registry(Filter::all(), {}).size(), 5u);
    EXPECT_THAT(ids(p.findingsOf(Family::persistence)), ElementsAre(u"threat:temp"_s, u"threat:gone"_s));
}

TEST_F(V5SecurityRegister, SearchTrimsBlanksFoldsCaseAndKeepsAccents)
{
    EXPECT_EQ(p.registry(Filter::all(), u"  \t "_s).size(), 5u);  // only blanks: no search
    // Neither finding has this word in its name or place. What they share is the persistence
    // family, so the search reaches beyond the finding's own texts. The blanks around the word are
    // trimmed first.
    EXPECT_THAT(ids(p.registry(Filter::all(), u" relance\t"_s)), ElementsAre(u"threat:temp"_s, u"threat:gone"_s));
    EXPECT_THAT(ids(p.registry(Filter::all(), u"HOSTS"_s)), ElementsAre(u"vector:hosts"_s));
    // Case folding has to cover accented capitals: É must match é, which an ASCII-only comparison
    // would miss.
    EXPECT_THAT(ids(p.registry(Filter::all(), u"ÉTÉ"_s)), ElementsAre(u"file:a"_s));
    EXPECT_THAT(p.registry(Filter::all(), u"ete"_s), IsEmpty());      // an unaccented letter misses its accented form
    EXPECT_THAT(p.registry(Filter::all(), u"\ncupsd"_s), IsEmpty());  // a line break is not trimmed
    // The filter and the search both apply. The word does match cupsd, but that finding is only
    // listed, so the filter leaves nothing.
    EXPECT_THAT(ids(p.registry(Filter::toDecide(), u"cupsd"_s)), IsEmpty());
}

TEST(V5SecurityRegisterFilter, AllCasesInOrderWithTags)
{
    std::vector<QString> tags;
    for (const Filter& filter : Filter::allCases()) tags.push_back(filter.tag());
    // The two general filters come first, then the families. The tags are also the input of
    // fromTag(), so renaming one breaks any value kept under the old tag.
    EXPECT_THAT(tags, ElementsAre(u"all"_s, u"toDecide"_s, u"filesAndApps"_s, u"localThreats"_s, u"persistence"_s,
                                  u"macOSProtections"_s));
    EXPECT_EQ(Filter::fromTag(u"persistence"), Filter::of(Family::persistence));
    // An unknown tag gives nullopt and does not fall back to "all"; the caller has to choose a
    // default.
    EXPECT_EQ(Filter::fromTag(u"nothing"), std::nullopt);
    EXPECT_NE(Filter::of(Family::persistence), Filter::of(Family::localThreats));
    EXPECT_EQ(Filter::all(),
              (Filter{Filter::Kind::all, Family::persistence}));  // the family of a non-family case is ignored
}

TEST(V5SecurityLookups, ModuleOfAFamily)
{
    const V5SecurityPresentation p = scanned();
    // The result is dereferenced without a check, which holds because scanned() supplies a module
    // for this family. With no modules, as in the next check, there is nothing to dereference.
    EXPECT_EQ(p.module(Family::persistence)->family, Family::persistence);
    EXPECT_EQ(V5SecurityPresentation{}.module(Family::persistence), std::nullopt);
}
