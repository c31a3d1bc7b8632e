// The monitor's rules: the window's verdict as the module takes it, the vitals to watch in its header beside that
// verdict, captions, and the colour of every status.

#include "V5ModuleApercu.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Checks the monitor's rules on plain values, without a window. `vital` makes a reading whose
// figure is fixed at 50 %, leaving the severity, the icon and the fraction to the test. The first
// test sends a whole verdict through `construire` and reads the resulting module; the others call
// static functions for the header count, the captions and the colours. Each test walks a table of
// inputs and expected results, so a new rule is usually a new row.
V5HudVital vital(const QString& titre, V5Status severite, V5Icon icone = V5Icon::measureCPU,
                 std::optional<double> fraction = 0.5)
{
    return {titre, u"50"_s, u"%"_s, fraction, severite, icone};
}
}  // namespace

// The module takes the window's verdict whole: its score, its status (which colours the figure) and its words; only
// a title naming a dimension the processes page explains offers "Voir Processus".
TEST(V5ModuleApercu, TakesTheWindowsVerdict)
{
    struct Ligne {
        const char* nom;
        std::optional<V5Destination> page;
        bool versProcessus;
    };
    // Having a page is not enough: storage has one and still offers no button, just like a title
    // with no page at all.
    const std::vector<Ligne> lignes{
        {"processor", V5Destination::processes, true},
        {"disk", V5Destination::storage, false},
        {"noDimension", std::nullopt, false},
    };
    // The clock is ten seconds ahead of the score's date, so `maintenant` at 700,000,000 shows
    // that the module's present comes from the clock and not from the measurement.
    const ManualClock horloge(Date(700'000'000));
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        // Between rows nothing varies but the page, so a change in the offered button can come
        // from nothing else.
        const V5VerdictDuScore verdict{.score = HealthScore(62, 40, 90, 90, 90, 90, Date(699'999'990)),
                                       .etat = V5OverviewState::review,
                                       .statut = V5Status::warning,
                                       .titre = u"Processeur très sollicité"_s,
                                       .detail = u"97 % en ce moment"_s,
                                       .page = l.page};
        // The one vital is ok while the verdict is a warning: a module that took its severity from
        // the vitals would fail below.
        const V5ModuleApercu m = V5ModuleApercu::construire(verdict, {vital(u"Processeur"_s, V5Status::ok)},
                                                            V5HudAttente::premiereMesure, {}, {}, horloge);
        EXPECT_EQ(m.sante, verdict.score);
        EXPECT_EQ(m.severite, V5Status::warning);
        EXPECT_EQ(m.avis, (V5ModuleApercu::Avis{verdict.titre, verdict.detail, l.versProcessus}));
        EXPECT_EQ(m.libelleDeRole(), u"Processeur très sollicité"_s);
        EXPECT_EQ(m.maintenant, Date(700'000'000));
        // As the view takes it, and back.
        EXPECT_EQ(V5ModuleApercu::avisDeLaCarte(V5ModuleApercu::carteDAvis(m.avis)), m.avis);
    }
    // An invalid variant stands for no notice and must read back as an empty one.
    EXPECT_EQ(V5ModuleApercu::avisDeLaCarte(QVariant()), V5ModuleApercu::Avis{});
}

// The header counts the vitals in alarm, but never beside a verdict that all is well.
TEST(V5ModuleApercu, VitalsToWatchBesideTheVerdict)
{
    struct Ligne {
        const char* nom;
        QList<V5HudVital> vitaux;
        V5Status verdict;
        QString attendu;
    };
    const auto ok = vital(u"Batterie"_s, V5Status::ok, V5Icon::measureBattery);
    // Three vitals of which two are in alarm, so an expected 2 also proves that the calm battery
    // is left out.
    const QList<V5HudVital> deux{vital(u"Processeur"_s, V5Status::critical), vital(u"Mémoire"_s, V5Status::warning),
                                 ok};
    // The same three vitals give "2 à surveiller" beside a warning, a critical or a progress
    // verdict, and nothing beside ok. A stale verdict does not silence the count either.
    const std::vector<Ligne> lignes{
        {"twoBesideAReview", deux, V5Status::warning, u"2 à surveiller"_s},
        {"twoBesideACriticalVerdict", deux, V5Status::critical, u"2 à surveiller"_s},
        {"twoWhileWaiting", deux, V5Status::progress, u"2 à surveiller"_s},
        {"noneBesideACalmVerdict", deux, V5Status::ok, QString()},
        {"oneBesideAStaleReading",
         {vital(u"Disque"_s, V5Status::warning, V5Icon::measureDisk)},
         V5Status::stale,
         u"1 à surveiller"_s},
        {"noVitals", {}, V5Status::warning, QString()},
        // Statuses outside warning and critical are never alarms.
        {"otherStatusesAreNotAlarms",
         {vital(u"A"_s, V5Status::locked), vital(u"B"_s, V5Status::stale), vital(u"C"_s, V5Status::info)},
         V5Status::critical,
         QString()},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(V5ModuleApercu::aSurveiller(l.vitaux, l.verdict), l.attendu);
    }
}

TEST(V5ModuleApercu, CaptionOnlyForAMeasuredVitalWithAKnownIcon)
{
    // Network and the status icon have no caption even when measured; the six other icons have one
    // each, whose wording differs from vital to vital.
    const std::vector<std::pair<V5Icon, std::optional<QString>>> lignes{
        {V5Icon::measureCPU, u"utilisé"_s},      {V5Icon::measureMemory, u"utilisée"_s},
        {V5Icon::measureDisk, u"libres"_s},      {V5Icon::measureTemperature, u"maximum"_s},
        {V5Icon::measureEnergy, u"en charge"_s}, {V5Icon::measureBattery, u"de charge"_s},
        {V5Icon::measureNetwork, std::nullopt},  {V5Icon::statusOK, std::nullopt},
    };
    // Each icon is tried with a fraction of 0.4 and with none. Without a fraction the caption must
    // be absent, even for an icon that has one.
    for (const auto& [icone, legende] : lignes) {
        EXPECT_EQ(V5ModuleApercu::legende(vital(u"X"_s, V5Status::ok, icone, 0.4)), legende) << static_cast<int>(icone);
        EXPECT_EQ(V5ModuleApercu::legende(vital(u"X"_s, V5Status::ok, icone, std::nullopt)), std::nullopt)
            << static_cast<int>(icone);
    }
}

TEST(V5ModuleApercu, EveryStatusHasItsColour)
{
    // Some statuses share a colour: locked with warning, progress with info, suspended with stale.
    // Colour is thus no guide to alarm, as locked looks like a warning but is not counted in the
    // header. Unknown is the only one with reduced opacity, 0.4.
    const std::vector<std::pair<V5Status, V5DynColor>> lignes{
        {V5Status::ok, V5Color::dyn(0x006744, 0x51D79C)},
        {V5Status::warning, V5Color::dyn(0xDD8A13, 0xF3A627)},
        {V5Status::locked, V5Color::dyn(0xDD8A13, 0xF3A627)},
        {V5Status::critical, V5Color::dyn(0xB22622, 0xFF6C61)},
        {V5Status::info, V5Color::dyn(0x229BC2, 0x48C4EB)},
        {V5Status::progress, V5Color::dyn(0x229BC2, 0x48C4EB)},
        {V5Status::partial, V5Color::dyn(0x6D58CE, 0x8D79F2)},
        {V5Status::unknown, V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.4)},
        {V5Status::stale, V5Color::dyn(0x5E636C, 0xB0B5BF)},
        {V5Status::suspended, V5Color::dyn(0x5E636C, 0xB0B5BF)},
    };
    // Stops the test when a status is added to the full list without a row here, before the
    // colours are compared.
    ASSERT_EQ(lignes.size(), kAllV5Statuses.size());
    for (const auto& [status, couleur] : lignes)
        EXPECT_EQ(V5ModuleApercu::teinte(status), couleur) << toString(status).toStdString();
}
