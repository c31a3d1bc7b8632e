// The complete perspective's rules over hand-made presentations: the form by width, the split, the filters and
// their counts, the register's content, empty states, rows and selection, the keyboard's moves, the action bar's
// buttons and the report's texts.

#include "Security/Views/V5SecurityComplete.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace C = V5SecurityComplete;
using Filter = V5SecurityPresentation::Filter;
using Standing = V5SecurityStanding;
using Family = V5SecurityFamily;

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace with QString. Inside the anonymous namespace below, lookup would miss it and failed
// comparisons would no longer print the text in quotes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Builds one finding from plain literals. The text goes through fromUtf8 so accented names
// survive, and fields not named here keep their defaults.
V5SecurityFinding finding(const char* id, Family family, Standing standing, const char* name, const char* place)
{
    return {.id = QString::fromUtf8(id),
            .family = family,
            .name = QString::fromUtf8(name),
            .place = QString::fromUtf8(place),
            .standing = standing};
}

// Five findings in the presentation's order, after a scan.
V5SecurityPresentation scanned()
{
    V5SecurityPresentation p;
    p.hasScanned = true;
    // A fixed "now" keeps age texts independent of the real clock. The last scan lies 30 before
    // it, which the report test expects to read as "À L’INSTANT".
    p.now = Date(1'000'000);
    p.lastScan = Date(1'000'000 - 30);
    // Order and standings both matter. Tests index this list directly, and the first entry,
    // check:sip, is the expected fallback selection. One exposed, two review and two listed
    // findings give the counts checked below, so adding or moving an entry changes several
    // expectations.
    p.findings = {
        finding("check:sip", Family::macOSProtections, Standing::exposed, "Démarrage sécurisé (Secure Boot)",
                "Micrologiciel"),
        finding("port:7", Family::localThreats, Standing::review, "serveur-local", "écoute 0.0.0.0:8080"),
        finding("threat:a", Family::persistence, Standing::review, "agent-inconnu", "~/.config/systemd/user"),
        finding("threat:b", Family::persistence, Standing::listed, "Sauvegarde", "autostart"),
        finding("tcc:org.app", Family::macOSProtections, Standing::listed, "Écran partagé", "la caméra"),
    };
    return p;
}

// Keeps the labels in option order, so one ElementsAre checks order, wording and counts together.
std::vector<QString> labels(const std::vector<C::FilterOption>& options)
{
    std::vector<QString> result;
    for (const C::FilterOption& option : options) result.push_back(option.label);
    return result;
}

}  // namespace

TEST(V5SecurityCompleteForm, FullFromNineHundredTwentyFourAndTheSplit)
{
    EXPECT_TRUE(C::isFullForm(924));
    EXPECT_FALSE(C::isFullForm(923));
    // 16 comes off the width first and the rest is shared 7 to 5: 1116 leaves 1100, about 641.7
    // and 458.3.
    EXPECT_EQ(C::split(1116), (C::Split{1100.0 * 7 / 12, 1100.0 * 5 / 12}));
    EXPECT_EQ(C::split(16), (C::Split{0, 0}));
    EXPECT_EQ(C::split(4), (C::Split{0, 0}));  // never below 0
}

TEST(V5SecurityCompleteFilters, SixOptionsWithTheirCountsUnderTheSearch)
{
    const V5SecurityPresentation p = scanned();
    // "À examiner" cuts across the families: it counts the exposed finding and the two under
    // review, and leaves out the two listed ones. The four family counts, 0 + 1 + 2 + 2, add up to
    // the 5 of "Tous".
    EXPECT_THAT(labels(C::filterOptions(p, {})),
                testing::ElementsAre(u"Tous 5"_s, u"À examiner 3"_s, u"Fichiers 0"_s, u"Réseau 1"_s,
                                     u"Persistances 2"_s, u"Protections 2"_s));
    // A search of blanks counts every finding; "relance" is in the persistence family's title.
    EXPECT_EQ(labels(C::filterOptions(p, u" \t "_s)), labels(C::filterOptions(p, {})));
    // Only the two persistence findings match. One of them is under review and the other listed,
    // hence "À examiner 1".
    EXPECT_THAT(labels(C::filterOptions(p, u"relance"_s)),
                testing::ElementsAre(u"Tous 2"_s, u"À examiner 1"_s, u"Fichiers 0"_s, u"Réseau 0"_s,
                                     u"Persistances 2"_s, u"Protections 0"_s));
    // The tag is the family's identifier, not the label shown, so rewording "Réseau" leaves it
    // unchanged.
    EXPECT_EQ(C::filterOptions(p, {})[3].tag, u"localThreats"_s);
    for (const C::FilterOption& option : C::filterOptions(V5SecurityPresentation{}, {})) EXPECT_EQ(option.count, 0);
}

// One row of the table below. The name becomes the test's suffix, so it must be unique and use
// only letters, digits and underscores.
struct ContentCase {
    const char* name;
    // A function rather than a value, so the presentation is built when the test runs, not while
    // the table is initialised.
    std::function<V5SecurityPresentation()> make;
    Filter filter;
    QString search;
    C::Content content;
    // Empty when the content is loading or the list, which have no empty state to show.
    std::optional<C::EmptyState> empty;
};
const ContentCase kContents[] = {
    {"before_any_scan",
     [] {
         V5SecurityPresentation p = scanned();
         // The findings stay in place, and the filter and the search "zzz" would leave no row.
         // Loading is still expected, so a missing scan takes precedence over an empty result.
         p.hasScanned = false;
         return p;
     },
     Filter::of(Family::filesAndApps), u"zzz"_s, C::Content::loading, std::nullopt},
    {"rows", scanned, Filter::all(), u"  "_s, C::Content::list, std::nullopt},
    {"filter_hides_everything",
     scanned,
     Filter::of(Family::filesAndApps),
     {},
     C::Content::noMatch,
     C::EmptyState{u"actionSearch"_s, u"Aucun résultat ne correspond"_s,
                   u"Changez de filtre ou effacez la recherche."_s}},
    {"one_unreadable",
     [] {
         V5SecurityPresentation p{.hasScanned = true};
         // With no findings at all, one unread place is enough to turn "clean" into "blindEmpty".
         // The sentence is in the singular here.
         p.unreadable = {u"Registre des autorisations"_s};
         return p;
     },
     Filter::all(),
     {},
     C::Content::blindEmpty,
     C::EmptyState{u"statusPartial"_s, u"Rien à examiner, sur ce qui a pu être lu"_s,
                   u"1 périmètre n’a pas pu être lu. Le rapport les nomme."_s}},
    {"three_unreadable",
     [] {
         V5SecurityPresentation p{.hasScanned = true};
         // Same state as the previous case, but three names switch the sentence to its plural
         // form.
         p.unreadable = {u"a"_s, u"b"_s, u"c"_s};
         return p;
     },
     Filter::all(),
     {},
     C::Content::blindEmpty,
     C::EmptyState{u"statusPartial"_s, u"Rien à examiner, sur ce qui a pu être lu"_s,
                   u"3 périmètres n’ont pas pu être lus. Le rapport les nomme."_s}},
    {"clean",
     [] { return V5SecurityPresentation{.hasScanned = true}; },
     Filter::all(),
     {},
     C::Content::clean,
     C::EmptyState{u"statusOK"_s, u"Aucun élément à examiner"_s,
                   u"Les familles contrôlées répondent et ne signalent rien."_s}},
};
// The fixture holds no state. It shares its name with the enum, which is why the enum is written
// C::Content throughout.
class Content : public testing::TestWithParam<ContentCase> {};
TEST_P(Content, ChosenByTheFirstConditionThatHolds)
{
    const ContentCase& c = GetParam();
    const V5SecurityPresentation p = c.make();
    // The content is chosen from the presentation and the number of rows left by the filter and
    // search, not from the filter itself. A count of 0 can therefore mean no match or no findings,
    // and the presentation tells them apart.
    const C::Content content = C::content(p, p.registryIndices(c.filter, c.search).size());
    EXPECT_EQ(content, c.content);
    EXPECT_EQ(C::emptyState(p, content), c.empty);
}
INSTANTIATE_TEST_SUITE_P(V5SecurityComplete, Content, testing::ValuesIn(kContents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5SecurityCompleteRegister, HeaderRowsAndSelection)
{
    const V5SecurityPresentation p = scanned();
    EXPECT_EQ(C::header(2, 5), u"2 sur 5 relevés"_s);
    // The subtitle joins the family's title and the place with " · ". The row is selected because
    // the id passed in equals the finding's own.
    EXPECT_EQ(C::row(p.findings[1], u"port:7"_s),
              (C::Row{.id = u"port:7"_s,
                      .title = u"serveur-local"_s,
                      .subtitle = u"Réseau et détournements · écoute 0.0.0.0:8080"_s,
                      .status = V5Status::warning,
                      .icon = u"navSecurity"_s,
                      .standing = Standing::review,
                      .word = u"À examiner"_s,
                      .isSelected = true}));
    EXPECT_EQ(C::row(p.findings[0], std::nullopt).status, V5Status::critical);
    // The icon follows the family, not the standing: this finding is under review like the one
    // above, yet has another icon.
    EXPECT_EQ(C::row(p.findings[2], std::nullopt).icon, u"contentHistory"_s);
    EXPECT_EQ(C::row(p.findings[4], std::nullopt).icon, u"contentProtection"_s);
    EXPECT_FALSE(C::row(p.findings[0], std::nullopt).isSelected);  // the inspector's fallback is not a selection

    EXPECT_EQ(C::selection(p, u"threat:b"_s)->id, u"threat:b"_s);  // hidden by a filter or not, it stays shown
    // An id that matches no finding falls back to the first one, as does having no selection.
    EXPECT_EQ(C::selection(p, u"port:parti"_s)->id, u"check:sip"_s);
    EXPECT_EQ(C::selection(p, std::nullopt)->id, u"check:sip"_s);
    // Null is the answer only when there is nothing to fall back on, so a caller has to check for
    // it before reading the id.
    EXPECT_EQ(C::selection(V5SecurityPresentation{}, u"check:sip"_s), nullptr);
}

TEST(V5SecurityCompleteRegister, KeyboardMoves)
{
    using D = C::Direction;
    const std::vector<QString> rows{u"a"_s, u"b"_s, u"c"_s};
    struct Case {
        D direction;
        std::optional<QString> selected;
        std::optional<QString> expected;
    };
    // Moves stop at both ends instead of wrapping: up from "a" stays on "a", down from "c" on "c".
    // With no selection, or one absent from the rows ("caché"), either vertical direction lands on
    // the first row. Left and right give no move.
    const Case cases[] = {
        {D::up, u"a"_s, u"a"_s},         {D::up, u"b"_s, u"a"_s},          {D::up, u"c"_s, u"b"_s},
        {D::down, u"a"_s, u"b"_s},       {D::down, u"c"_s, u"c"_s},        {D::up, std::nullopt, u"a"_s},
        {D::down, std::nullopt, u"a"_s}, {D::up, u"caché"_s, u"a"_s},      {D::down, u"caché"_s, u"a"_s},
        {D::left, u"b"_s, std::nullopt}, {D::right, u"b"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        // The two traces name the failing case, since all of them share one assertion.
        SCOPED_TRACE(int(c.direction));
        SCOPED_TRACE(c.selected.value_or(u"-"_s).toStdString());
        EXPECT_EQ(C::move(c.direction, rows, c.selected), c.expected);
    }
    // Without rows there is no target, even though an id is selected.
    EXPECT_EQ(C::move(D::down, {}, u"a"_s), std::nullopt);
}

TEST(V5SecurityCompleteBars, WorkbenchAndActionBar)
{
    // One presentation is changed step by step, so each later check also sees the earlier changes.
    V5SecurityPresentation p = scanned();
    EXPECT_EQ(C::scanButtonLabel(false), u"Contrôler cet ordinateur"_s);
    EXPECT_EQ(C::scanButtonLabel(true), u"Analyse en cours…"_s);
    EXPECT_EQ(C::workbenchFooter(p), u"Les gestes vivent dans l’inspecteur."_s);
    p.unreadable = {u"Registre"_s};
    EXPECT_EQ(C::workbenchFooter(p), u"Les emplacements non lus restent explicitement inconnus."_s);

    // Flattens each button to label/role/accent and adds " (off)" when disabled, so a string
    // without that suffix also proves the button is enabled.
    const auto summary = [](const std::vector<C::Button>& buttons) {
        std::vector<QString> result;
        for (const C::Button& b : buttons)
            result.push_back(b.label + u'/' + b.role + u'/' + b.accent + (b.isEnabled ? u""_s : u" (off)"_s));
        return result;
    };
    EXPECT_THAT(summary(C::actionBarButtons(p)),
                testing::ElementsAre(u"Contrôler cet ordinateur/primary/green"_s, u"Voir le rapport/secondary/amber"_s,
                                     u"Vérifier une app…/quiet/amber"_s));
    EXPECT_THAT(C::actionBarButtons(p)[2].help.toStdString(), testing::StartsWith("Signature, provenance"));
    // Index 1 is the report button, which needs a completed scan.
    p.hasScanned = false;
    EXPECT_FALSE(C::actionBarButtons(p)[1].isEnabled);
    // A running scan replaces the three buttons with two. Both are enabled although hasScanned is
    // still false.
    p.scan.isRunning = true;
    EXPECT_THAT(summary(C::actionBarButtons(p)),
                testing::ElementsAre(u"Voir le détail/primary/amber"_s, u"Interrompre/secondary/amber"_s));
    // Until a step is known, a general wording stands in for its name.
    EXPECT_EQ(C::stepName(std::nullopt), u"Contrôle en cours"_s);
    EXPECT_EQ(C::stepName(SecurityScanStep::ports), u"Ports et connexions"_s);
}

TEST(V5SecurityCompleteReport, EyebrowPillarsAndUnreadable)
{
    V5SecurityPresentation p = scanned();
    EXPECT_EQ(C::reportEyebrow(p), u"RAPPORT LOCAL · À L’INSTANT"_s);
    // Only the date is removed and hasScanned stays true, so the eyebrow goes by the date of the
    // last scan.
    p.lastScan.reset();
    EXPECT_EQ(C::reportEyebrow(p), u"RAPPORT LOCAL · JAMAIS CONTRÔLÉ"_s);

    EXPECT_TRUE(C::unreadableLines(p).isEmpty());  // no panel
    p.unreadable = {u"Registre des autorisations"_s, u"Profils"_s};
    EXPECT_EQ(C::unreadableLines(p), (QStringList{u"· Registre des autorisations"_s, u"· Profils"_s}));
    // What this system has no counterpart of closes the panel, once, in one line.
    p.notCovered = {u"la base de signatures du système"_s, u"les profils de configuration"_s};
    // Each unreadable name has its own line, while the uncovered ones are joined by commas into a
    // single last line.
    EXPECT_EQ(C::unreadableLines(p),
              (QStringList{u"· Registre des autorisations"_s, u"· Profils"_s,
                           u"· Non couvert ici, sans équivalent sur ce système : la base de signatures du système, "
                           u"les profils de configuration."_s}));
    p.notCovered.clear();

    const std::vector<C::PillarRow> pillars = C::pillarRows(p);
    // An assertion rather than an expectation, because the checks below read index 4 and must not
    // run on a shorter list.
    ASSERT_EQ(pillars.size(), 6u);
    std::vector<QString> order;
    for (const C::PillarRow& pillar : pillars) order.push_back(pillar.id);
    EXPECT_THAT(order, testing::ElementsAre(u"posture"_s, u"privacy"_s, u"integrity"_s, u"network"_s, u"persistence"_s,
                                            u"changes"_s));
    // Each line is the name, a dash and the place, in the findings' order. The listed finding
    // appears beside the one under review, so a pillar's lines are not limited to what needs
    // examining.
    EXPECT_EQ(pillars[4].lines,
              (QStringList{u"· agent-inconnu — ~/.config/systemd/user"_s, u"· Sauvegarde — autostart"_s}));
    // Compared with the label of the pillar's own standing, so the word and the standing cannot
    // drift apart.
    EXPECT_EQ(pillars[4].word, standingLabel(pillars[4].standing));

    // A pillar without items: its heading and scope only.
    const V5SecurityPresentation bare{.hasScanned = true};
    EXPECT_TRUE(C::pillarRows(bare)[4].lines.isEmpty());
    EXPECT_FALSE(C::pillarRows(bare)[4].scope.isEmpty());
}
