// The essential perspective's and the inspector's rules over hand-made watches and findings: the columns by width,
// the watch on the stage, the tabs, the tiles and their keys, the opened detail and its rows, the rows' buttons and
// what a row's consent names, the accepted findings a domain gives back, the inspector's forms and the signature.

#include "Security/Views/V5SecurityEssential.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace E = V5SecurityEssential;
using Domain = V5SecurityDomain;
using Standing = V5SecurityStanding;
using Row = V5SecurityDetail::Row;

// Checks the rules of V5SecurityEssential, which turn watches, findings and a whole presentation
// into what the essential perspective and the inspector display. No window or scan is involved:
// each test builds its values by hand and calls the functions directly. Several results are
// pointers into the caller's data, so the tests compare addresses and keep that data alive. Rows
// opened from a tile can become findings, which links them to the same consent path as the desks.
// This printer makes failed QString comparisons readable, quoted and in UTF-8.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The measure is fixed at "3", which is why the spoken labels of the tabs below end with ", 3".
V5SecurityWatch watch(Domain domain, Standing standing, QString caption = u"Rien à signaler"_s)
{
    return {.domain = domain, .standing = standing, .measure = u"3"_s, .caption = std::move(caption)};
}

// A detail whose rows are already made, as opposed to one that carries ports or grants still to be
// turned into rows.
V5SecurityDetail ready(std::vector<Row> rows)
{
    return {.intro = u"Ce qui est ouvert."_s, .source = V5SecurityDetail::Ready{std::move(rows)}};
}

}  // namespace

TEST(V5SecurityEssentialLayout, ColumnsByWidth)
{
    // Each pair of widths sits on either side of a limit. 1144 and 924 belong to the wider layout,
    // and one unit less drops to the next.
    EXPECT_EQ(E::columns(1144), (E::Columns{3, 6}));
    EXPECT_EQ(E::columns(1143), (E::Columns{2, 3}));
    EXPECT_EQ(E::columns(924), (E::Columns{2, 3}));
    EXPECT_EQ(E::columns(923), (E::Columns{1, 2}));
}

TEST(V5SecurityEssentialStage, TheWatchOnTheStage)
{
    // With no watch at all there is nothing to show, even if a domain is remembered, so callers
    // must expect null.
    EXPECT_EQ(E::current({}, Domain::network), nullptr);
    const std::vector<V5SecurityWatch> watches{watch(Domain::persistence, Standing::conform),
                                               watch(Domain::posture, Standing::review),
                                               watch(Domain::privacy, Standing::exposed)};
    EXPECT_EQ(E::current(watches, Domain::persistence), &watches[0]);
    // The fallback takes the first watch that calls for a decision, not the gravest: posture
    // (review) comes before privacy (exposed) in the list and wins. The same holds when no domain
    // is remembered.
    EXPECT_EQ(E::current(watches, Domain::network), &watches[1]);  // a remembered domain without watch falls back
    EXPECT_EQ(E::current(watches, std::nullopt), &watches[1]);
    const std::vector<V5SecurityWatch> calm{watch(Domain::integrity, Standing::listed),
                                            watch(Domain::network, Standing::conform)};
    // When no watch is under review or exposed, the first of the list is shown, so the stage is
    // not left empty.
    EXPECT_EQ(E::current(calm, Domain::changes), &calm[0]);
}

TEST(V5SecurityEssentialStage, TabsAndKicker)
{
    // The caption is put together from 21 characters and a full stop. The assertion guards the
    // count, because the limit is tested to the character and an edit of the text would quietly
    // move it.
    const QString twentyTwo = u"Vingt-deux caractères"_s + u"."_s;
    ASSERT_EQ(twentyTwo.size(), 22);
    const E::Tab shown = E::tab(watch(Domain::network, Standing::review, twentyTwo), true);
    EXPECT_EQ(shown.caption, twentyTwo);
    EXPECT_EQ(shown.title, u"Réseau"_s);
    EXPECT_EQ(shown.status, V5Status::warning);
    EXPECT_TRUE(shown.needsDecision);
    EXPECT_TRUE(shown.isOpen);
    EXPECT_EQ(shown.accessibilityLabel, u"Réseau, Vingt-deux caractères., 3"_s);

    const QString twentyThree = twentyTwo + u"!"_s;
    // At 23 characters the caption no longer fits and the standing's word takes its place. The
    // spoken label keeps the long text, so nothing is lost to a screen reader.
    const E::Tab replaced = E::tab(watch(Domain::changes, Standing::conform, twentyThree), false);
    EXPECT_EQ(replaced.caption, u"Conforme"_s);
    EXPECT_EQ(replaced.accessibilityLabel, u"Depuis hier, "_s + twentyThree + u", 3"_s);  // the full caption
    EXPECT_FALSE(replaced.needsDecision);

    // Title and standing are both put in capitals, and the accent on "À" is kept.
    EXPECT_EQ(E::kicker(watch(Domain::privacy, Standing::review)), u"QUI PEUT VOUS VOIR · À EXAMINER"_s);
}

TEST(V5SecurityEssentialTiles, KeysTilesAndTheOpenedDetail)
{
    // Two facts, one with a detail and one without. The first detail holds no rows on purpose:
    // having a detail is a matter of presence, not of content.
    V5SecurityWatch network = watch(Domain::network, Standing::review);
    network.facts = {V5SecurityFact{u"Ports ouverts"_s, u"2"_s, ready({})},
                     V5SecurityFact{u"DNS"_s, u"9.9.9.9"_s, std::nullopt}};
    // The key joins the domain's identifier and the fact's label. The domain is part of it so that
    // equal labels in two domains do not open together.
    EXPECT_EQ(E::factKey(Domain::network, u"Ports ouverts"_s), u"network/Ports ouverts"_s);

    // The open key names this very tile, yet it gets no hint and no folded state, because it has
    // no detail to open.
    const E::Tile bare = E::tile(network.facts[1], Domain::network, u"network/DNS"_s);
    EXPECT_FALSE(bare.hasDetail);
    EXPECT_EQ(bare.accessibilityLabel, u"DNS, 9.9.9.9"_s);
    EXPECT_EQ(bare.accessibilityHint, QString());
    EXPECT_EQ(bare.accessibilityValue, QString());
    const E::Tile closed = E::tile(network.facts[0], Domain::network, std::nullopt);
    EXPECT_TRUE(closed.hasDetail);
    EXPECT_FALSE(closed.isOpen);
    EXPECT_EQ(closed.accessibilityHint, u"Ouvre le détail"_s);
    EXPECT_EQ(closed.accessibilityValue, u"replié"_s);
    EXPECT_EQ(E::tile(network.facts[0], Domain::network, u"network/Ports ouverts"_s).accessibilityValue, u"déplié"_s);

    // The result points into network.facts, so it is valid just as long as that list is left
    // unchanged.
    EXPECT_EQ(E::openedDetail(network, u"network/Ports ouverts"_s), &network.facts[0]);
    EXPECT_EQ(E::openedDetail(network, u"network/DNS"_s), nullptr);            // no detail to open
    EXPECT_EQ(E::openedDetail(network, u"posture/Ports ouverts"_s), nullptr);  // another domain's key
    EXPECT_EQ(E::openedDetail(network, std::nullopt), nullptr);
}

TEST(V5SecurityEssentialTiles, DetailRowsFromEachSource)
{
    // Rows that are ready come back as they are, in a list, and an empty list stays empty.
    const Row own{.id = u"dns-row:0"_s, .name = u"9.9.9.9"_s, .note = u"résolveur"_s};
    EXPECT_EQ(E::detailRows(ready({own})), std::vector<Row>{own});
    EXPECT_TRUE(E::detailRows(ready({})).empty());

    const PortConnection listener{
        .id = u"7L"_s, .pid = 7, .processName = u"serveur"_s, .proto = u"TCP"_s, .localPort = 8080};
    const V5SecurityDetail ports{.source = V5SecurityDetail::Ports{{listener}, true}};
    // Answers false for any process id and name. The same function goes to both sides of the
    // comparison, so the two lists are built under equal conditions.
    const auto never = [](std::int32_t, const QString&) { return false; };
    // This checks that the ports are handed over to portRows with their arguments intact. The
    // wording of the rows is not pinned here.
    EXPECT_EQ(E::detailRows(ports, never), V5SecurityPresentation::portRows({listener}, true, never));

    const V5SecurityDetail grants{
        .source = V5SecurityDetail::Grants{
            {TCCGrant{.client = u"org.app"_s, .accesses = {{TCCService::camera, TCCAuthValue::granted}}}},
            TCCService::camera,
            {{u"org.app"_s, u"App"_s}}}};
    const std::vector<Row> grantRows = E::detailRows(grants);
    // Without this guard two empty lists would compare equal and the next check would prove
    // nothing.
    ASSERT_FALSE(grantRows.empty());
    EXPECT_EQ(grantRows, V5SecurityPresentation::grantRows(std::get<V5SecurityDetail::Grants>(grants.source).grants,
                                                           TCCService::camera, {{u"org.app"_s, u"App"_s}}));
}

// A row's rules are not those of a desk: opening the settings from a row goes ahead at once,
// whereas a desk asks first.
TEST(V5SecurityEssentialRows, ButtonsHelpAndTheFindingOfARow)
{
    struct Case {
        V5SecurityAction action;
        QString title;
        bool confirms;
    };
    // The ellipsis and the consent go together: the two titles that end with one, for a reset and
    // a cut, are the two that wait.
    const Case cases[] = {
        {V5SecurityAction::openSettings(std::nullopt, u"Paramètres"_s), u"Ouvrir"_s, false},
        {V5SecurityAction::openExtensions(u"Firefox"_s, u"x"_s), u"Ouvrir"_s, false},
        {V5SecurityAction::reveal(u"/tmp/a"_s), u"Révéler"_s, false},
        {V5SecurityAction::revealInStartup(u"a"_s, u"a"_s), u"Voir"_s, false},
        {V5SecurityAction::resetAccess(u"org.app"_s, TCCService::camera, u"App"_s), u"Réinitialiser…"_s, true},
        {V5SecurityAction::cutProcess({7}, u"serveur"_s), u"Fermer…"_s, true},
        {V5SecurityAction::sortInStorage(), u"Stockage"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.action.kind()).toStdString());
        EXPECT_EQ(E::rowButtonTitle(c.action), c.title);
        EXPECT_EQ(E::rowNeedsConfirmation(c.action), c.confirms);
    }

    const Row plain{.id = u"dns-row:0"_s, .name = u"9.9.9.9"_s, .note = u"résolveur"_s, .standing = Standing::listed};
    // With no action to explain, the help is the row's note. Once the row has an action, the help
    // tells its consequence instead.
    EXPECT_EQ(E::rowHelp(plain), u"résolveur"_s);
    EXPECT_EQ(E::rowAccessibilityLabel(plain), u"9.9.9.9, résolveur, Recensé"_s);
    const Row cut{.id = u"port-row:7"_s,
                  .name = u"serveur"_s,
                  .note = u"écoute 0.0.0.0:8080"_s,
                  .standing = Standing::review,
                  .action = V5SecurityAction::cutProcess({7}, u"serveur"_s)};
    EXPECT_EQ(E::rowHelp(cut), cut.action->consequence());
    // A row has fewer fields than a finding, so its note serves three times: as place, as reason
    // and as the one fact. The "row:" prefix keeps the id apart from those of scanned findings.
    // The family is a set value and does not come from the row.
    EXPECT_EQ(E::findingOf(cut),
              (V5SecurityFinding{.id = u"row:port-row:7"_s,
                                 .family = V5SecurityFamily::macOSProtections,
                                 .name = u"serveur"_s,
                                 .place = u"écoute 0.0.0.0:8080"_s,
                                 .standing = Standing::review,
                                 .why = u"écoute 0.0.0.0:8080"_s,
                                 .facts = {V5SecurityFact{u"Élément"_s, u"écoute 0.0.0.0:8080"_s, std::nullopt}},
                                 .action = cut.action}));
}

TEST(V5SecurityEssentialAccepted, RestoredByDomainPrefix)
{
    // Accepted keys from several domains, mixed so that both the filter and the order can be seen.
    const QStringList accepted{u"vector:hosts#review"_s, u"ext:abc#listed"_s, u"check:sip#critical"_s,
                               u"vector:profiles#review"_s, u"file:/tmp/a#listed"_s};
    // The part before the first colon decides the domain: "vector:" belongs to integrity and
    // "check:" to posture. Keys come back whole, with their "#" ending, and in the order they were
    // accepted.
    EXPECT_EQ(E::restored(Domain::integrity, accepted),
              (QStringList{u"vector:hosts#review"_s, u"vector:profiles#review"_s}));
    EXPECT_EQ(E::restored(Domain::posture, accepted), QStringList{u"check:sip#critical"_s});
    EXPECT_TRUE(E::restored(Domain::network, accepted).isEmpty());
    // One is written out in words, other counts in digits. Zero takes the singular, as French
    // requires.
    EXPECT_EQ(E::assumedText(1), u"Un signalement que vous assumez ne s’affiche plus ici."_s);
    EXPECT_EQ(E::assumedText(2), u"2 signalements que vous assumez ne s’affichent plus ici."_s);
    EXPECT_EQ(E::assumedText(0), u"0 signalement que vous assumez ne s’affiche plus ici."_s);
}

TEST(V5SecurityEssentialInspector, FormsPictureAndButtonRole)
{
    // A presentation that has not been scanned asks for the loading form. After a scan, no
    // selected finding means the empty form, so hasScanned is what separates waiting from having
    // nothing selected.
    V5SecurityPresentation p;
    EXPECT_EQ(E::inspectorForm(p, nullptr), E::InspectorForm::loading);
    p.hasScanned = true;
    EXPECT_EQ(E::inspectorForm(p, nullptr), E::InspectorForm::empty);
    const V5SecurityFinding file{.id = u"file:/home/a/b.zip"_s,
                                 .standing = Standing::exposed,
                                 .facts = {V5SecurityFact{u"Chemin absolu"_s, u"/x"_s, std::nullopt}}};
    EXPECT_EQ(E::inspectorForm(p, &file), E::InspectorForm::finding);
    // The "file:" prefix of the id decides on the picture. Whether a path is known is a separate
    // question, as the next check shows.
    EXPECT_TRUE(E::showsThumbnail(file));
    EXPECT_EQ(E::thumbnailPath(file), QString());  // no fact labelled exactly "Chemin"
    V5SecurityFinding withPath = file;
    withPath.facts.push_back(V5SecurityFact{u"Chemin"_s, u"/home/a/b.zip"_s, std::nullopt});
    EXPECT_EQ(E::thumbnailPath(withPath), u"/home/a/b.zip"_s);
    // A port is not a file, so it gets no thumbnail.
    EXPECT_FALSE(E::showsThumbnail(V5SecurityFinding{.id = u"port:7"_s}));
    EXPECT_EQ(E::lowerWord(Standing::review), u"à examiner"_s);
    // The cut, which ends programs, gets the destructive role; opening the settings gets the
    // primary one.
    EXPECT_EQ(E::actionRole(V5SecurityAction::cutProcess({7}, u"a"_s)), u"destructive"_s);
    EXPECT_EQ(E::actionRole(V5SecurityAction::openSettings(std::nullopt, {})), u"primary"_s);
}

TEST(V5SecurityEssentialSignature, BadgeAndHonestyLines)
{
    V5SecurityPresentation p;
    p.isScanning = true;
    // A scan in progress and a scan not yet made share the word "analyse"; the status alone tells
    // them apart.
    EXPECT_EQ(E::signatureBadge(p), (E::Badge{V5Status::progress, u"analyse"_s}));
    p.isScanning = false;
    EXPECT_EQ(E::signatureBadge(p), (E::Badge{V5Status::partial, u"analyse"_s}));
    // From here on the badge is drawn from the watches, which it is not before a first scan.
    p.hasScanned = true;
    struct Case {
        Standing standing;
        E::Badge badge;
    };
    const Case cases[] = {
        {Standing::conform, {V5Status::ok, u"protégé"_s}},
        {Standing::review, {V5Status::warning, u"à examiner"_s}},
        {Standing::exposed, {V5Status::critical, u"action requise"_s}},
        {Standing::unknown, {V5Status::partial, u"partiel"_s}},
    };
    for (const Case& c : cases) {
        // A single watch per round, so the overall badge can come from that standing alone.
        p.watches = {watch(Domain::posture, c.standing)};
        EXPECT_EQ(E::signatureBadge(p), c.badge) << toString(c.standing).toStdString();
    }

    // No blind spot: the one line that all was read; unreadable places: one line each; a module's blind spot
    // alone: the sentence and no line.
    V5SecurityPresentation clean{.hasScanned = true};
    EXPECT_EQ(E::honestyLines(clean),
              (std::vector<E::HonestyLine>{{u"statusOK"_s, u"Tout ce qu’Orvanel sait lire a été lu."_s}}));
    // The unreadable places replace the line saying that everything was read. If both appeared,
    // the page would contradict itself.
    clean.unreadable = {u"Registre"_s, u"Profils"_s};
    EXPECT_EQ(E::honestyLines(clean),
              (std::vector<E::HonestyLine>{{u"statusPartial"_s, u"Registre"_s}, {u"statusPartial"_s, u"Profils"_s}}));
    // A new presentation, so that no unreadable place is left over from the one above. The module
    // of unknown standing is enough to make a blind spot, which removes the reassuring line
    // although there is no place to name.
    V5SecurityPresentation moduleOnly{.hasScanned = true};
    moduleOnly.modules = {V5SecurityModule{.standing = Standing::unknown}};
    EXPECT_TRUE(moduleOnly.hasBlindSpot());
    EXPECT_TRUE(E::honestyLines(moduleOnly).empty());
}
