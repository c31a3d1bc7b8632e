// The security page's decisions as rules: which gestures wait for consent and what the consent sheet says, the
// desk's standing marks and spoken texts, an application's inspection, and where a browser's extension list opens.

#include "Security/Views/V5SecurityContent.h"
#include "Security/Views/V5SecurityDecisions.h"

#include "TempHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::StringLiterals;
using Action = V5SecurityAction;
using Report = SecurityLumenoViewModel::AppTrustReport;
namespace D = V5SecurityDecisions;

// Checks V5SecurityDecisions, a set of functions that turn a finding, an application report or a
// browser name into the words and values the security page shows. The tests build small findings
// and reports by hand, pass them in and compare the result with literal French text, so a change
// of wording fails here. Consent sheets run from one table, while desks, inspection and browsers
// have their own tests. Just the last test touches the disk, in a temporary home. This printer
// makes failed QString comparisons readable, quoted and in UTF-8.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Id and name stay fixed so that the action is the one thing that varies between sheets. The name
// comes back as the sheet's subject, which is why the tests can expect "serveur-local" for every
// row.
V5SecurityFinding with(std::optional<Action> action)
{
    return V5SecurityFinding{.id = u"port:1"_s, .name = u"serveur-local"_s, .action = std::move(action)};
}

// One row of the consent table: the action put on the finding, then what the sheet must say about
// it. An empty action stands for a finding that offers no gesture.
struct SheetCase {
    const char* name;
    std::optional<Action> action;
    // Read just when the row has an action, because the rule takes an action and not a finding.
    // The value in the no_action row is therefore never compared.
    bool confirms;  // waits for consent when triggered
    QString title;
    QString confirmLabel;
    bool destructive;
};
// The wording follows the action's content and not just its kind. One process id gives the
// singular "Fermer ce programme", three give "Fermer ces 3 programmes". A reset without a service
// covers all accesses, while one with a service names a single access. Row names become test
// names, so they must stay unique and limited to letters, digits and underscores.
const SheetCase kSheets[] = {
    {"cut_one", Action::cutProcess({41}, u"serveur-local"_s), true, u"Fermer ce programme ?"_s,
     u"Fermer ce programme"_s, true},
    {"cut_three", Action::cutProcess({41, 42, 43}, u"serveur-local"_s), true, u"Fermer ces 3 programmes ?"_s,
     u"Fermer ces 3 programmes"_s, true},
    {"reset_all", Action::resetAccess(u"org.app"_s, std::nullopt, u"App"_s), true, u"Réinitialiser cet accès ?"_s,
     u"Réinitialiser tous les accès"_s, false},
    {"reset_camera", Action::resetAccess(u"org.app"_s, TCCService::camera, u"App"_s), true,
     u"Réinitialiser cet accès ?"_s, u"Réinitialiser l’accès"_s, false},
    {"settings", Action::openSettings(std::nullopt, u"Paramètres ▸ Sécurité"_s), true,
     u"Ouvrir les Paramètres de l’ordinateur ?"_s, u"Ouvrir les Paramètres"_s, false},
    {"extensions", Action::openExtensions(u"Firefox"_s, u"ext@moz"_s), false, u"Ouvrir Firefox ?"_s,
     u"Ouvrir Firefox"_s, false},
    {"reveal", Action::reveal(u"/tmp/a.zip"_s), false, u"Révéler dans le gestionnaire de fichiers ?"_s,
     u"Révéler dans le gestionnaire de fichiers"_s, false},
    {"startup", Action::revealInStartup(u"unit:a.service"_s, u"a"_s), false, u"Ouvrir « Au démarrage » ?"_s,
     u"Voir dans Au démarrage"_s, false},
    {"storage", Action::sortInStorage(), false, u"Ouvrir Stockage ?"_s, u"Faire le tri dans Stockage"_s, false},
    {"no_action", std::nullopt, true, u"Continuer ?"_s, u"Continuer"_s, false},
};
class Sheet : public testing::TestWithParam<SheetCase> {};
TEST_P(Sheet, TitleLabelAndDestructiveFlag)
{
    const SheetCase& c = GetParam();
    // The sheet is built for every row, including gestures that do not wait for consent, so its
    // texts are defined even where the page would skip it.
    const D::Confirmation sheet = D::confirmation(with(c.action));
    EXPECT_EQ(sheet.title, c.title);
    EXPECT_EQ(sheet.subject, u"serveur-local"_s);
    EXPECT_EQ(sheet.confirmLabel, c.confirmLabel);
    // The desk's button may end with an ellipsis to announce a further step. Inside the sheet that
    // step has been reached, so its label must not carry one.
    EXPECT_FALSE(sheet.confirmLabel.contains(u'…'));
    EXPECT_EQ(sheet.isDestructive, c.destructive);
    // The sheet must pass on the action's own consequence unchanged. Without an action it is
    // empty.
    EXPECT_EQ(sheet.consequence, c.action ? c.action->consequence() : QString());
    if (c.action) { EXPECT_EQ(D::needsConfirmation(*c.action), c.confirms); }
}
INSTANTIATE_TEST_SUITE_P(V5SecurityDecisions, Sheet, testing::ValuesIn(kSheets),
                         [](const auto& info) { return std::string(info.param.name); });

// The table compares the sheet with consequence() itself, so both could change together unnoticed.
// This literal pins the actual sentence, with the count (3) taken from the process ids and the
// name from the second argument.
TEST(V5SecurityDecisionsSheet, ACutTellsWhatTheProcessesReceive)
{
    EXPECT_EQ(D::confirmation(with(Action::cutProcess({41, 42, 43}, u"serveur-local"_s))).consequence,
              u"Les 3 processus nommés serveur-local reçoivent une demande d’arrêt propre. Rien n’est supprimé sur "
              u"le disque, et le programme peut être relancé."_s);
}

// The icon name and word expected for one standing; together they form a DeskMark.
struct DeskCase {
    V5SecurityStanding standing;
    QString icon;
    QString word;
};
TEST(V5SecurityDecisionsDesk, StandingMarksAndSpokenTexts)
{
    const DeskCase cases[] = {
        {V5SecurityStanding::conform, u"statusOK"_s, u"Conforme"_s},
        {V5SecurityStanding::review, u"statusWarning"_s, u"À examiner"_s},
        {V5SecurityStanding::exposed, u"statusCritical"_s, u"Exposition"_s},
        {V5SecurityStanding::unknown, u"statusPartial"_s, u"Non lisible"_s},
        {V5SecurityStanding::listed, u"statusInfo"_s, u"Recensé"_s},
    };
    for (const DeskCase& c : cases) {
        // Names the standing in a failure message, since the loop reports the same source line for
        // each case.
        SCOPED_TRACE(toString(c.standing).toStdString());
        EXPECT_EQ(D::deskMark(c.standing), (D::DeskMark{c.icon, c.word}));
    }

    // The finding has no facts, so hint and value stay empty even though the desk is passed as
    // open: there is nothing to unfold or to announce.
    V5SecurityFinding bare{.name = u"Pare-feu"_s, .standing = V5SecurityStanding::review};
    EXPECT_EQ(D::deskAccessibility(bare, true), (D::DeskAccessibility{u"Pare-feu, À examiner"_s, {}, {}}));
    // A single fact is enough to make the desk foldable. The label does not change, while the hint
    // and the folded state appear.
    bare.facts = {V5SecurityFact{u"Où corriger"_s, u"Paramètres"_s, std::nullopt}};
    EXPECT_EQ(D::deskAccessibility(bare, true),
              (D::DeskAccessibility{u"Pare-feu, À examiner"_s, u"Déplier les faits de ce signalement"_s, u"déplié"_s}));
    EXPECT_EQ(D::deskAccessibility(bare, false).value, u"replié"_s);
}

TEST(V5SecurityDecisionsDesk, PressingUnfoldsOneDeskAndADeskWithoutFactsNone)
{
    V5SecurityFinding bare{.id = u"check:firewall"_s};
    // A desk without facts leaves the open decision as it was, whether that is none or another
    // desk's id.
    EXPECT_EQ(D::toggledDecision(bare, std::nullopt), std::nullopt);
    EXPECT_EQ(D::toggledDecision(bare, u"check:sip"_s), u"check:sip"_s);  // nothing changes
    V5SecurityFinding withFacts = bare;
    withFacts.facts = {V5SecurityFact{u"Où corriger"_s, u"Paramètres"_s, std::nullopt}};
    // With facts, the function returns the pressed desk's id, which replaces the one open before.
    // Since a single id is kept, two desks cannot be open together. Pressing the open desk gives
    // none and folds it.
    EXPECT_EQ(D::toggledDecision(withFacts, std::nullopt), u"check:firewall"_s);
    EXPECT_EQ(D::toggledDecision(withFacts, u"check:sip"_s), u"check:firewall"_s);  // the other folds
    EXPECT_EQ(D::toggledDecision(withFacts, u"check:firewall"_s), std::nullopt);

    // What the page draws of it: no chevron, no hint, no value.
    const QVariantMap desk = V5SecurityContent::deskMap(bare);
    EXPECT_FALSE(desk[u"hasFacts"_s].toBool());
    EXPECT_EQ(desk[u"accessibilityHint"_s].toString(), QString());
    EXPECT_EQ(desk[u"valueOpen"_s].toString(), QString());
    EXPECT_FALSE(desk[u"hasAction"_s].toBool());
}

// ---- the inspection ------------------------------------------------------------------------------------------------

TEST(V5SecurityDecisionsInspection, VerdictSentencesInOrder)
{
    // Each part of this report feeds one sentence, in the order signature, origin, accesses,
    // startup. The origin is left out on purpose to get the sentence about a missing arrival mark.
    const Report signedHere{.signatureOK = true,
                            .accesses = {TCCService::camera, TCCService::microphone},
                            .launchesAtStartup = true,
                            .accessesReadable = true};
    EXPECT_EQ(D::trustVerdict(signedHere),
              u"Cette application est signée et sa signature est valide. Aucune marque d’arrivée : elle vient de la "
              u"logithèque, d’un installeur, ou elle a été compilée ici. Elle peut accéder à la caméra, le micro. "
              u"Elle se lance avec votre session."_s);

    // Unreadable accesses say nothing of any one access, even when the list holds some.
    const Report unsignedFromAfar{
        .signatureOK = false, .origin = u"Firefox"_s, .accesses = {TCCService::camera}, .accessesReadable = false};
    // Camera is in the list, yet the text must not mention it, because accessesReadable is false
    // and takes precedence. No startup sentence appears either: that part is left out when it does
    // not apply, not stated in the negative.
    EXPECT_EQ(D::trustVerdict(unsignedFromAfar),
              u"Cette application n’a pas de signature valide — ce n’est pas une preuve, mais c’est ce qui mérite "
              u"d’être regardé. Le système l’a marquée à son arrivée : elle n’est pas née sur cet ordinateur, elle "
              u"est passée par Firefox. Ses accès ne peuvent pas être lus : le registre des autorisations du portail "
              u"ne répond pas."_s);
    // A readable but empty list is a real answer and gets its own sentence, unlike an unreadable
    // one. It comes last here because this report does not launch at startup.
    EXPECT_THAT(D::trustVerdict(Report{.signatureOK = true, .accessesReadable = true}).toStdString(),
                testing::EndsWith("Elle n’a aucun accès sensible."));
}

TEST(V5SecurityDecisionsInspection, BadgeAndRows)
{
    using Rows = std::vector<std::pair<QString, QString>>;
    // Signed, but with an unreadable access register that still holds a camera entry: this keeps
    // the badge's rule apart from the rule for the access row.
    const Report closed{.path = u"/opt/Outils.app"_s,
                        .signature = u"Signature valide."_s,
                        .signatureOK = true,
                        .accesses = {TCCService::camera},
                        .accessesReadable = false};
    // The badge follows the signature alone. Unreadable accesses do not lower it.
    EXPECT_EQ(D::inspectionBadge(closed), (D::Badge{V5Status::ok, u"signée"_s}));
    // Five rows in a fixed order, present even when the answer is "non" or unknown. The tests
    // below index into this order, so moving a row breaks them.
    EXPECT_EQ(D::inspectionRows(closed), (Rows{{u"Signature"_s, u"Signature valide."_s},
                                               {u"Provenance"_s, u"aucune marque d’arrivée"_s},
                                               {u"Accès accordés"_s, u"registre fermé — non lisible"_s},
                                               {u"Au démarrage"_s, u"non"_s},
                                               {u"Chemin"_s, u"/opt/Outils.app"_s}}));

    // signatureOK is left at its default, which yields the warning badge. The other fields take
    // the opposite branches from the report above.
    const Report open{.origin = u"curl"_s,
                      .accesses = {TCCService::screenCapture, TCCService::fullDisk},
                      .launchesAtStartup = true,
                      .accessesReadable = true};
    EXPECT_EQ(D::inspectionBadge(open), (D::Badge{V5Status::warning, u"à vérifier"_s}));
    const Rows rows = D::inspectionRows(open);
    EXPECT_EQ(rows[1].second, u"arrivée d’ailleurs, via curl"_s);
    // Accesses are joined with a middle dot here, while the verdict's sentence joins them with
    // commas.
    EXPECT_EQ(rows[2].second, u"l’écran · tous les fichiers"_s);
    EXPECT_EQ(rows[3].second, u"oui"_s);
    // Empty and readable reads "aucun accès sensible"; the closed register above reads "non
    // lisible". The two must stay distinct, or a failed reading would pass for a clean result.
    EXPECT_EQ(D::inspectionRows(Report{.accessesReadable = true})[2].second, u"aucun accès sensible"_s);
}

TEST(V5SecurityDecisionsInspection, NamesAndStartupMatches)
{
    // The last component of the path becomes the name. Spaces inside it are kept, and a trailing
    // slash does not leave the name empty.
    EXPECT_EQ(D::displayName(u"/opt/Outils photo"_s), u"Outils photo"_s);
    EXPECT_EQ(D::displayName(u"/opt/outils/"_s), u"outils"_s);

    // Just the names are filled in, because the match is made on the name.
    std::vector<StartupEntry> entries(2);
    entries[0].name = u"Notes Rapides"_s;
    entries[1].name = u"Sauvegarde"_s;
    EXPECT_TRUE(D::launchesAtStartup(u"notes rapides"_s, entries));   // letter case aside
    EXPECT_FALSE(D::launchesAtStartup(u"Notés Rapides"_s, entries));  // accents count
    // The whole name must match: "Notes" is the beginning of an entry's name and still does not
    // count.
    EXPECT_FALSE(D::launchesAtStartup(u"Notes"_s, entries));
    EXPECT_FALSE(D::launchesAtStartup(u"Notes Rapides"_s, {}));
}

// ---- browsers -----------------------------------------------------------------------------------------------------

TEST(V5SecurityDecisionsBrowsers, EntriesAndPageByName)
{
    // What one browser name must give: its desktop entry file names, in order of preference, and
    // the address of its extension page.
    struct Case {
        QString browser;
        QStringList entries;
        QString page;
    };
    const Case cases[] = {
        {u"Brave"_s, {u"brave-browser.desktop"_s, u"com.brave.Browser.desktop"_s}, u"chrome://extensions/"_s},
        {u"Firefox"_s,
         {u"firefox-esr.desktop"_s, u"firefox.desktop"_s, u"org.mozilla.firefox.desktop"_s},
         u"about:addons"_s},
        {u"Chrome"_s, {u"google-chrome.desktop"_s, u"com.google.Chrome.desktop"_s}, u"chrome://extensions/"_s},
        {u"Chromium"_s, {u"chromium.desktop"_s, u"org.chromium.Chromium.desktop"_s}, u"chrome://extensions/"_s},
        {u"Edge"_s, {u"microsoft-edge.desktop"_s, u"com.microsoft.Edge.desktop"_s}, u"chrome://extensions/"_s},
        {u"Navigateur inconnu"_s, {}, u"chrome://extensions/"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.browser.toStdString());
        EXPECT_EQ(D::desktopIDs(c.browser), c.entries);
        EXPECT_EQ(D::extensionsPage(c.browser), c.page);
    }
}

// The first folder holding one of the browser's entries wins, in the browser's order within it; a folder or a
// missing entry is none.
TEST(V5SecurityDecisionsBrowsers, EntryOnlyWhenItIsThere)
{
    TempHome home;
    // Two application folders, passed below as a list. Neither needs to exist before the files are
    // written.
    const std::filesystem::path user = home.root() / "user/applications";
    const std::filesystem::path system = home.root() / "system/applications";
    // create_directories makes the parents too, so this line also creates the user folder. A test
    // of mere existence would accept this directory as Chrome's entry.
    std::filesystem::create_directories(user / "google-chrome.desktop");  // a folder of that name
    home.write("system/applications/google-chrome.desktop", "[Desktop Entry]\n");
    home.write("system/applications/firefox.desktop", "[Desktop Entry]\n");
    home.write("system/applications/firefox-esr.desktop", "[Desktop Entry]\n");
    home.write("user/applications/org.mozilla.firefox.desktop", "[Desktop Entry]\n");
    // browserEntry answers with a local file URL, so the expected paths are converted the same
    // way.
    const auto url = [](const std::filesystem::path& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    };
    // The user folder comes first but holds just a directory of that name, so the search goes on
    // to the regular file in the system folder.
    EXPECT_EQ(D::browserEntry(u"Chrome"_s, {user, system}), url(system / "google-chrome.desktop"));
    // The preference among names outranks the order of folders: firefox-esr.desktop is Firefox's
    // first name, so the system copy is taken although the user folder, listed first, holds
    // org.mozilla.firefox.desktop.
    EXPECT_EQ(D::browserEntry(u"Firefox"_s, {user, system}), url(system / "firefox-esr.desktop"));
    // A folder that does not exist is passed over without an error. The user folder then supplies
    // Firefox's third name, the one it has.
    EXPECT_EQ(D::browserEntry(u"Firefox"_s, {system / "absent", user}), url(user / "org.mozilla.firefox.desktop"));
    EXPECT_EQ(D::browserEntry(u"Brave"_s, {user, system}), std::nullopt);
    // With no folder to search the answer is none, even for a known browser.
    EXPECT_EQ(D::browserEntry(u"Firefox"_s, {}), std::nullopt);
}

}  // namespace
