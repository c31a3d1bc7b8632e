// The inspector's and the footprint readout's rules: which card stands, the facts and their order, the last
// opening, the layer rows and total, the update line, the uninstall entry, the readout's layer and total line,
// the plates and their accessibility labels, and the fixed notes.

#include "Applications/Views/V5ApplicationsFootprint.h"
#include "Applications/Views/V5ApplicationsInspector.h"

#include "Applications/AppKnowledgeBase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Family = V5FootprintFamily;
namespace Inspector = V5ApplicationsInspector;
namespace Footprint = V5ApplicationsFootprint;

namespace {

// Both arguments default to filled values, so a test passes QString() explicitly to get an
// application without identifier or version. The other fields stay fixed, and several expectations
// depend on them: 12 days becomes "il y a 12 jours", and the path yields the folder fact.
V5AppRow row(QString bundleID = u"org.example.tool"_s, QString version = u"2.1"_s)
{
    // The id and the path hold the same string here. The uninstall test builds its set of ids from
    // this value, so changing one of the two can affect a different test from the other.
    return {.id = u"/home/jeanne/Applications/Outil.AppImage"_s,
            .name = u"Outil"_s,
            .bundleID = std::move(bundleID),
            .path = u"/home/jeanne/Applications/Outil.AppImage"_s,
            .size = 1'000'000,
            .version = std::move(version),
            .daysSinceUsed = 12,
            .isAppleSystem = false,
            .isRemovable = true,
            .update = {}};
}

// The reason is constant because the standing lines and the readout both repeat it word for word.
// Tests that need another standing overwrite that field on the returned copy.
V5AppVerdict verdict(V5AppRow r = row())
{
    return {.row = std::move(r), .standing = V5AppStanding::review, .reason = u"Peu ouverte."_s};
}

// Complete by default; a test passes false for a footprint whose associated data is still being
// measured, the state in which measuringNote returns its text.
V5Footprint footprint(std::vector<V5FootprintLayer> layers, bool complete = true)
{
    return {.layers = std::move(layers), .isComplete = complete};
}

// Reducing the facts to an ordered list of labels lets one comparison catch a missing fact, an
// extra one or a swapped pair.
QStringList labels(const std::vector<Inspector::Fact>& facts)
{
    QStringList out;
    for (const Inspector::Fact& fact : facts) out << fact.label;
    return out;
}

}  // namespace

TEST(ApplicationsInspector, TheCardIsLoadingThenEmptyThenTheSelection)
{
    // The flag only matters while there is no verdict: false gives the loading card, true the
    // empty one.
    EXPECT_EQ(Inspector::card(std::nullopt, false), Inspector::Card::loading);
    EXPECT_EQ(Inspector::card(std::nullopt, true), Inspector::Card::empty);
    // A verdict wins whatever the flag says, so a selection already available is shown even while
    // the flag is false.
    EXPECT_EQ(Inspector::card(verdict(), false), Inspector::Card::selected);
    EXPECT_EQ(Inspector::card(verdict(), true), Inspector::Card::selected);
}

TEST(ApplicationsInspector, StandingLinesJoinTheLabelAndTheReason)
{
    const struct {
        V5AppStanding standing;
        QString line;
    } cases[] = {
        {V5AppStanding::protected_, u"Protégée · Peu ouverte."_s},
        {V5AppStanding::unused, u"Inutilisée · Peu ouverte."_s},
        {V5AppStanding::review, u"À examiner · Peu ouverte."_s},
        {V5AppStanding::update, u"Mise à jour · Peu ouverte."_s},
        {V5AppStanding::keep, u"À conserver · Peu ouverte."_s},
    };
    for (const auto& c : cases) {
        // A fresh verdict for each case leaves the standing as the only difference, so a mismatch
        // comes from the label before the separator.
        V5AppVerdict v = verdict();
        v.standing = c.standing;
        EXPECT_EQ(Inspector::standingLine(v), c.line);
    }
}

TEST(ApplicationsInspector, FactsKeepTheirOrderAndConditions)
{
    // Origin and startup services keep their defaults here, which is what produces "Origine
    // indéterminée" and leaves out the startup fact below.
    const V5AppProfile unmeasured{.footprint = footprint({{Family::application, 1'000'000, 0}}, false)};
    V5AppProfile started = unmeasured;
    started.startupServices = 2;
    started.origin = {.kind = V5AppOrigin::Kind::identified, .teamName = u"Atelier"_s};
    const AppKnowledgeEntry known{.summary = u"Un outil."_s};

    // The first two cases expect the same five labels: an empty identifier or version keeps its
    // fact, with an empty value. Only the knowledge entry and the startup services add facts, one
    // at the front and one at the end, giving seven in the last case.
    const struct {
        const char* what;
        V5AppRow row;
        V5AppProfile profile;
        std::optional<AppKnowledgeEntry> knowledge;
        QStringList labels;
    } cases[] = {
        {"nothing known, nothing at startup",
         row(),
         unmeasured,
         std::nullopt,
         {u"Origine"_s, u"Identifiant"_s, u"Version"_s, u"Emplacement"_s, u"Dernière ouverture"_s}},
        {"empty identifier and version",
         row(QString(), QString()),
         unmeasured,
         std::nullopt,
         {u"Origine"_s, u"Identifiant"_s, u"Version"_s, u"Emplacement"_s, u"Dernière ouverture"_s}},
        {"known, with startup services",
         row(),
         started,
         known,
         {u"À quoi elle sert"_s, u"Origine"_s, u"Identifiant"_s, u"Version"_s, u"Emplacement"_s,
          u"Dernière ouverture"_s, u"Au démarrage"_s}},
    };
    for (const auto& c : cases) {
        const std::vector<Inspector::Fact> facts = Inspector::facts(c.row, c.profile, c.knowledge);
        EXPECT_EQ(labels(facts), c.labels) << c.what;
    }

    // Without a knowledge entry the origin comes first, so the indexes run from 0 for the origin
    // to 4 for the last opening.
    const std::vector<Inspector::Fact> plain = Inspector::facts(row(QString(), QString()), unmeasured, std::nullopt);
    EXPECT_EQ(plain[0].value, u"Origine indéterminée"_s);
    // Qt treats a null and an empty QString as equal, so this accepts either form.
    EXPECT_EQ(plain[1].value, QString());
    EXPECT_EQ(plain[2].value, QString());
    EXPECT_EQ(plain[3].value, u"/home/jeanne/Applications"_s) << "the folder that holds the AppImage";
    EXPECT_EQ(plain[4].value, u"il y a 12 jours"_s);
    // The knowledge entry takes index 0 and pushes the others down by one: the origin moves from 0
    // to 1, and the startup fact lands at 6.
    const std::vector<Inspector::Fact> full = Inspector::facts(row(), started, known);
    EXPECT_EQ(full[0].value, u"Un outil."_s);
    EXPECT_EQ(full[1].value, u"Développeur identifié — Atelier"_s);
    EXPECT_EQ(full[6].value, u"2 services lancés à l’ouverture de session"_s);
}

TEST(ApplicationsInspector, TheKnowledgeBaseAnswersForAKnownIdentifier)
{
    // The inspector looks the row up with its identifier and name; a known one gives the first fact.
    const std::optional<AppKnowledgeEntry> entry = AppKnowledgeBase::lookup(u"com.apple.calculator"_s, u"Calculette"_s);
    // A fatal assertion, because the entry is dereferenced further down and a missing one must end
    // the test here.
    ASSERT_TRUE(entry.has_value());
    const V5AppProfile profile{.footprint = footprint({{Family::application, 1, 0}})};
    const std::vector<Inspector::Fact> facts = Inspector::facts(row(u"com.apple.calculator"_s), profile, entry);
    ASSERT_FALSE(facts.empty());
    EXPECT_EQ(facts[0].label, u"À quoi elle sert"_s);
    // Compared with the entry's own summary rather than a literal, so rewording the knowledge base
    // does not break this test.
    EXPECT_EQ(facts[0].value, entry->summary);
}

TEST(ApplicationsInspector, FoldersAndLastOpenings)
{
    // A trailing slash does not count as a level: ".../current/active/" gives ".../current", not
    // ".../current/active". A file directly under the root keeps "/", and a bare name without any
    // slash has an empty folder.
    const struct {
        QString path;
        QString folder;
    } folders[] = {
        {u"/home/jeanne/Applications/Outil.AppImage"_s, u"/home/jeanne/Applications"_s},
        {u"/home/jeanne/.local/share/flatpak/app/org.example.Outil/current/active/"_s,
         u"/home/jeanne/.local/share/flatpak/app/org.example.Outil/current"_s},
        {u"/Outil.AppImage"_s, u"/"_s},
        {u"Outil.AppImage"_s, QString()},
    };
    for (const auto& c : folders) EXPECT_EQ(Inspector::folderOf(c.path), c.folder) << c.path.toStdString();

    // An absent day count reads as unknown, which is distinct from 0, today. Counts 0 and 1 have
    // their own words, and the number appears from 2 on.
    const struct {
        std::optional<std::int64_t> days;
        QString label;
    } openings[] = {
        {std::nullopt, u"inconnue sur ce volume"_s},
        {0, u"aujourd’hui"_s},
        {1, u"hier"_s},
        {2, u"il y a 2 jours"_s},
    };
    for (const auto& c : openings) EXPECT_EQ(Inspector::lastUsedLabel(c.days), c.label);
}

TEST(ApplicationsInspector, LayerRowsAndTheTotalReadInDecimalUnits)
{
    // The caches layer holds zero bytes on purpose: it must still get its row, reading "0 Ko", and
    // add nothing to the total.
    const V5Footprint three =
        footprint({{Family::application, 1'000'000, 0}, {Family::support, 500'000, 2}, {Family::caches, 0, 1}});
    const std::vector<Inspector::LayerRow> rows = Inspector::layerRows(three);
    // Units are powers of ten: 1,000,000 bytes read "1 Mo" and 500,000 read "500 Ko". With steps
    // of 1024 the first would fall short of one megabyte.
    const std::vector<Inspector::LayerRow> expected{{Family::application, u"Application"_s, u"1 Mo"_s},
                                                    {Family::support, u"Fichiers de support"_s, u"500 Ko"_s},
                                                    {Family::caches, u"Caches et reliquats"_s, u"0 Ko"_s}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Footprint::totalBytes(three), 1'500'000);
    // Megabytes are rounded to a whole number for display only: 1,500,000 bytes read "2 Mo" while
    // totalBytes keeps the exact sum. The rows above therefore need not add up to the displayed
    // total.
    EXPECT_EQ(Footprint::sizeText(Footprint::totalBytes(three)), u"2 Mo"_s);
}

TEST(ApplicationsInspector, TheUpdateLineSaysTheStateWithoutAGesture)
{
    using Kind = V5UpdateState::Kind;
    // Only the available state carries a version, which is inserted in its line; the other kinds
    // map to a fixed text.
    const struct {
        V5UpdateState state;
        QString line;
    } cases[] = {
        {V5UpdateState::available(u"2.0"_s), u"version 2.0 disponible"_s},
        {V5UpdateState::of(Kind::appStore), u"suivie par la logithèque"_s},
        {V5UpdateState::of(Kind::checking), u"vérification…"_s},
        {V5UpdateState::of(Kind::upToDate), u"à jour"_s},
        {V5UpdateState::of(Kind::system), u"suivie par les mises à jour du système"_s},
        {V5UpdateState::of(Kind::unverifiable), u"version non vérifiable"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(Inspector::updateLine(c.state), c.line);
}

TEST(ApplicationsInspector, TheUninstallEntryShowsForRemovableApplicationsAndWaitsForARemoval)
{
    // Same id as the removable row, so isRemovable alone accounts for the different result.
    V5AppRow fixed = row();
    fixed.isRemovable = false;
    const std::set<QString> deleting{row().id};
    // The first expected value follows isRemovable. The second also needs the row's own id to be
    // absent from the set, so removing another application changes nothing for this one.
    const struct {
        const char* what;
        V5AppRow row;
        std::set<QString> deleting;
        Inspector::Uninstall expected;
    } cases[] = {
        {"removable", row(), {}, {true, true}},
        {"being removed", row(), deleting, {true, false}},
        {"another being removed", row(), {u"/home/jeanne/Applications/Autre.AppImage"_s}, {true, true}},
        {"not removable", fixed, {}, {false, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(Inspector::uninstall(c.row, c.deleting), c.expected) << c.what;
}

TEST(ApplicationsFootprint, TheReadoutShowsTheChosenLayerOrTheBundle)
{
    // A single layer makes the total equal to the layer shown, so no total line is expected for
    // it.
    const V5Footprint bundleOnly = footprint({{Family::application, 84'000'000, 0}}, false);
    const V5Footprint withSupport = footprint({{Family::application, 1'000'000, 0}, {Family::support, 500'000, 2}});
    // The total is 1,240,000,000 bytes against 1,200,000,000 for support, yet both read "1,2 Go".
    // The total line depends on the displayed text, not on the bytes, so it stays absent.
    const V5Footprint nearlyAll =
        footprint({{Family::application, 40'000'000, 0}, {Family::support, 1'200'000'000, 3}});

    // A chosen layer that the footprint lacks falls back to the application layer. The total line
    // is decided against the layer actually shown: with caches chosen but absent, "2 Mo" differs
    // from the application's "1 Mo", so it appears.
    const struct {
        const char* what;
        V5Footprint footprint;
        Family chosen;
        Family shown;
        QString value, unit, description;
        std::optional<QString> totalLine;
    } cases[] = {
        {"bundle only", bundleOnly, Family::application, Family::application, u"84"_s, u"Mo"_s,
         u"l’application installée"_s, std::nullopt},
        {"support chosen, absent", bundleOnly, Family::support, Family::application, u"84"_s, u"Mo"_s,
         u"l’application installée"_s, std::nullopt},
        {"support chosen", withSupport, Family::support, Family::support, u"500"_s, u"Ko"_s,
         u"réglages, bases locales, conteneurs"_s, u"empreinte totale 2 Mo"_s},
        {"caches chosen, absent", withSupport, Family::caches, Family::application, u"1"_s, u"Mo"_s,
         u"l’application installée"_s, u"empreinte totale 2 Mo"_s},
        {"same text, other bytes", nearlyAll, Family::support, Family::support, u"1,2"_s, u"Go"_s,
         u"réglages, bases locales, conteneurs"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        // The verdict supplies the reason, while the figures come from the footprint: the bundle
        // case reads 84 Mo although the row's own size is 1,000,000 bytes.
        const Footprint::Readout readout = Footprint::readout(verdict(), c.footprint, c.chosen);
        EXPECT_EQ(readout.family, c.shown) << c.what;
        // The kicker must name the layer shown, not the one chosen, or a fallback would put the
        // wrong label above the figure.
        EXPECT_EQ(readout.kicker, Footprint::familyLabel(c.shown)) << c.what;
        EXPECT_EQ(readout.value, c.value) << c.what;
        EXPECT_EQ(readout.unit, c.unit) << c.what;
        EXPECT_EQ(readout.description, c.description) << c.what;
        EXPECT_EQ(readout.totalLine, c.totalLine) << c.what;
        EXPECT_EQ(readout.reason, u"Peu ouverte."_s) << c.what;
    }
}

TEST(ApplicationsFootprint, PlatesStandFromTwoLayersWithTheChosenOneOutlined)
{
    // One layer gives no plates at all, even when it is the chosen one.
    EXPECT_TRUE(
        Footprint::plates(footprint({{Family::application, 84'000'000, 0}}, false), Family::application).empty());

    const V5Footprint three =
        footprint({{Family::application, 1'000'000, 0}, {Family::support, 500'000, 2}, {Family::caches, 3'400'000, 1}});
    const std::vector<Footprint::Plate> plates = Footprint::plates(three, Family::caches);
    // Fatal, since the lines below index three plates directly.
    ASSERT_EQ(plates.size(), 3u);
    EXPECT_EQ(plates[0].accessibilityLabel, u"Application, 1 Mo"_s);
    EXPECT_EQ(plates[1].accessibilityLabel, u"Fichiers de support, 500 Ko"_s);
    // 3,400,000 bytes round down to "3 Mo", the counterpart of the 1,500,000 that round up
    // elsewhere.
    EXPECT_EQ(plates[2].accessibilityLabel, u"Caches et reliquats, 3 Mo"_s);
    EXPECT_FALSE(plates[0].isSelected);
    EXPECT_FALSE(plates[1].isSelected);
    EXPECT_TRUE(plates[2].isSelected);

    // Caches chosen, then an application without caches: no plate outlined.
    const V5Footprint noCaches = footprint({{Family::application, 1'000'000, 0}, {Family::support, 500'000, 2}});
    // Unlike the readout, the plates do not fall back to the application layer when the chosen one
    // is absent.
    for (const Footprint::Plate& plate : Footprint::plates(noCaches, Family::caches)) EXPECT_FALSE(plate.isSelected);

    // The shift needs both conditions: a selected plate moves by 10 only while reduced motion is
    // off, and the other three combinations stay at 0.
    const struct {
        bool selected, reduceMotion;
        double shift;
    } shifts[] = {{true, false, 10}, {true, true, 0}, {false, false, 0}, {false, true, 0}};
    for (const auto& c : shifts) EXPECT_EQ(Footprint::plateShift(c.selected, c.reduceMotion), c.shift);
}

TEST(ApplicationsFootprint, NotesReadExactly)
{
    // Completeness alone decides the note; the two calls use the same layer and differ only in
    // that flag.
    EXPECT_EQ(Footprint::measuringNote(footprint({{Family::application, 1, 0}}, false)),
              u"Mesure des données associées…"_s);
    EXPECT_EQ(Footprint::measuringNote(footprint({{Family::application, 1, 0}}, true)), std::nullopt);
    EXPECT_EQ(Footprint::attributionLabel(), u"Ce qu’Orvanel a attribué à cette application"_s);
    // The adjacent literals join into one string without line breaks, so the spaces at the ends of
    // the pieces are part of the expected text. The curly apostrophes must match exactly too.
    EXPECT_EQ(Footprint::attributionNote(),
              u"Orvanel rattache à une application ses fichiers installés (le paquet, le Flatpak ou l’AppImage), "
              u"puis les dossiers de votre dossier personnel portant son identifiant : réglages, données, bac à "
              u"sable Flatpak, caches. Rien hors de "
              u"votre dossier personnel, jamais de fichier partagé avec une autre application. Ce sont exactement "
              u"ces éléments-là qu’une désinstallation déplacerait, et ils vous seront listés avant."_s);
    EXPECT_EQ(Footprint::versionLine(u"2.1"_s), u"version 2.1"_s);
}

TEST(ApplicationsInspector, AnUpdateButtonOnlyWhereAnUpdateCanBeApplied)
{
    using Path = AppUpdate::UpdatePath;
    const Path flatpak{Path::Kind::flatpak, "org.example.Viewer", true};
    const Path centre{Path::Kind::softwareCentre, {}, false};
    const V5UpdateState available = V5UpdateState::available(u"2.0"_s);
    // An expected value of {} is a default UpdateAction, the result when no button is offered.
    struct Case {
        const char* name;
        V5UpdateState update;
        Path path;
        bool applying;
        V5ApplicationsInspector::UpdateAction expected;
    };
    // A button needs an available update and a usable path together: a default path gives none,
    // and neither does an up-to-date application that has a Flatpak path. While an update is being
    // applied the first value stays true, the second turns false and the label changes. The
    // software centre path has its own label.
    const Case cases[] = {
        {"flatpak", available, flatpak, false, {true, true, u"Mettre à jour"_s}},
        {"flatpak_running", available, flatpak, true, {true, false, u"Mise à jour…"_s}},
        {"package", available, centre, false, {true, true, u"Mettre à jour dans la logithèque"_s}},
        {"no_path", available, Path{}, false, {}},
        {"up_to_date", V5UpdateState::of(V5UpdateState::Kind::upToDate), flatpak, false, {}},
        {"unverifiable", V5UpdateState::of(V5UpdateState::Kind::unverifiable), centre, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(V5ApplicationsInspector::updateAction(c.update, c.path, c.applying), c.expected) << c.name;
}
