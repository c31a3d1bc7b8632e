// The monitor's judgement: worst dimension, verdict, vitals to watch, captions, the item put forward and its role
// label, and the colour of every status.

#include "V5ModuleApercu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Cas = V5ModuleApercu::Pesee::Cas;

namespace {
HealthScore score(std::int64_t overall, std::int64_t cpu, std::int64_t memory, std::int64_t disk, std::int64_t battery,
                  std::int64_t thermal)
{
    return HealthScore(overall, cpu, memory, disk, battery, thermal, Date(700'000'000));
}

V5HudVital vital(const QString& titre, V5Status severite, V5Icon icone = V5Icon::measureCPU,
                 std::optional<double> fraction = 0.5)
{
    return {titre, u"50"_s, u"%"_s, fraction, severite, icone};
}
}  // namespace

TEST(V5ModuleApercu, RulesOverScoresAndVitals)
{
    struct Ligne {
        const char* nom;
        std::optional<HealthScore> sante;
        QList<V5HudVital> vitaux;
        std::optional<V5DimensionFautive> dimension;
        QString verdict;
        Cas cas;
        QString role;
        QString aSurveiller;
    };
    const auto ok = vital(u"Batterie"_s, V5Status::ok, V5Icon::measureBattery);
    const std::vector<Ligne> lignes{
        {"processorLowestButOverallGood",
         score(90, 79, 100, 100, 100, 100),
         {ok},
         V5DimensionFautive{u"Processeur"_s, 79, V5Status::warning},
         u"bon dans l’ensemble"_s,
         Cas::note,
         u"À surveiller"_s,
         {}},
        {"tieKeepsTheEarlierDimension",
         score(70, 60, 60, 90, 90, 90),
         {},
         V5DimensionFautive{u"Processeur"_s, 60, V5Status::warning},
         u"à surveiller"_s,
         Cas::note,
         u"À surveiller"_s,
         {}},
        {"thermalCritical",
         score(60, 90, 90, 90, 90, 40),
         {},
         V5DimensionFautive{u"Température"_s, 40, V5Status::critical},
         u"à surveiller"_s,
         Cas::note,
         u"Il faut agir"_s,
         {}},
        {"batteryTakesNoPart",
         score(100, 100, 100, 100, 10, 100),
         {ok},
         std::nullopt,
         u"tout va bien"_s,
         Cas::rien,
         u"À surveiller"_s,
         {}},
        {"overall80",
         score(80, 90, 90, 90, 90, 90),
         {},
         std::nullopt,
         u"tout va bien"_s,
         Cas::rien,
         u"À surveiller"_s,
         {}},
        {"overall79",
         score(79, 90, 90, 90, 90, 90),
         {},
         std::nullopt,
         u"à surveiller"_s,
         Cas::rien,
         u"À surveiller"_s,
         {}},
        {"overall50",
         score(50, 90, 90, 90, 90, 90),
         {},
         std::nullopt,
         u"à surveiller"_s,
         Cas::rien,
         u"À surveiller"_s,
         {}},
        {"overall49",
         score(49, 90, 90, 90, 90, 90),
         {},
         std::nullopt,
         u"il faut agir"_s,
         Cas::rien,
         u"À surveiller"_s,
         {}},
        {"oneWarningVitalOnAHealthyScore",
         score(100, 80, 80, 80, 80, 80),
         {vital(u"Disque"_s, V5Status::warning, V5Icon::measureDisk)},
         std::nullopt,
         u"bon dans l’ensemble"_s,
         Cas::mesure,
         u"À surveiller"_s,
         u"1 à surveiller"_s},
        {"noScoreStillCountsVitals",
         std::nullopt,
         {vital(u"Processeur"_s, V5Status::critical), vital(u"Mémoire"_s, V5Status::warning), ok},
         std::nullopt,
         u"en attente d’un relevé"_s,
         Cas::attente,
         u"À surveiller"_s,
         u"2 à surveiller"_s},
        {"noVitals",
         score(95, 95, 95, 95, 95, 95),
         {},
         std::nullopt,
         u"tout va bien"_s,
         Cas::rien,
         u"À surveiller"_s,
         {}},
        // Statuses outside warning and critical are never alarms.
        {"otherStatusesAreNotAlarms",
         score(95, 95, 95, 95, 95, 95),
         {vital(u"A"_s, V5Status::locked), vital(u"B"_s, V5Status::stale), vital(u"C"_s, V5Status::info)},
         std::nullopt,
         u"tout va bien"_s,
         Cas::rien,
         u"À surveiller"_s,
         {}},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(V5ModuleApercu::dimensionFautive(l.sante), l.dimension);
        EXPECT_EQ(V5ModuleApercu::verdict(l.sante, l.vitaux), l.verdict);
        const auto pesee = V5ModuleApercu::pesee(l.sante, l.vitaux);
        EXPECT_EQ(pesee.cas, l.cas);
        EXPECT_EQ(pesee.libelleDeRole(), l.role);
        EXPECT_EQ(V5ModuleApercu::aSurveiller(l.vitaux), l.aSurveiller);
        if (l.cas == Cas::note) { EXPECT_EQ(pesee.dimension, *l.dimension); }
    }
}

TEST(V5ModuleApercu, WeighingPutsForwardTheRightItem)
{
    struct Ligne {
        const char* nom;
        HealthScore sante;
        QList<V5HudVital> vitaux;
        V5ModuleApercu::Pesee attendue;
        QString role;
    };
    const auto saine = score(95, 95, 95, 95, 95, 95);
    const auto memoireFaible = score(70, 95, 62, 95, 95, 95);
    const V5DimensionFautive memoire{u"Mémoire"_s, 62, V5Status::warning};
    const auto avert = vital(u"Processeur"_s, V5Status::warning);
    const auto critique = vital(u"Disque"_s, V5Status::critical, V5Icon::measureDisk);
    const auto memoireOk = vital(u"Mémoire"_s, V5Status::ok, V5Icon::measureMemory);
    const auto memoireCritique = vital(u"Mémoire"_s, V5Status::critical, V5Icon::measureMemory);
    const std::vector<Ligne> lignes{
        {"criticalBeatsAnEarlierWarning",
         saine,
         {avert, vital(u"Batterie"_s, V5Status::ok), critique},
         V5ModuleApercu::Pesee::mesure(critique),
         u"Il faut agir"_s},
        {"firstWarningWhenNoneCritical",
         saine,
         {vital(u"A"_s, V5Status::ok), avert, vital(u"B"_s, V5Status::warning)},
         V5ModuleApercu::Pesee::mesure(avert),
         u"À surveiller"_s},
        {"faultyDimensionWithItsVitalCalm",
         memoireFaible,
         {critique, memoireOk},
         V5ModuleApercu::Pesee::note(memoire),
         u"À surveiller"_s},
        {"faultyDimensionWithItsVitalCritical",
         memoireFaible,
         {avert, memoireCritique},
         V5ModuleApercu::Pesee::mesure(memoireCritique),
         u"Il faut agir"_s},
        // Only the first vital of that title counts.
        {"onlyTheFirstVitalOfTheTitleCounts",
         memoireFaible,
         {memoireOk, memoireCritique},
         V5ModuleApercu::Pesee::note(memoire),
         u"À surveiller"_s},
        {"titleMatchingOnlyByCaseIsNoMatch",
         memoireFaible,
         {vital(u"mémoire"_s, V5Status::critical, V5Icon::measureMemory)},
         V5ModuleApercu::Pesee::note(memoire),
         u"À surveiller"_s},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        const auto pesee = V5ModuleApercu::pesee(l.sante, l.vitaux);
        EXPECT_EQ(pesee, l.attendue);
        EXPECT_EQ(pesee.libelleDeRole(), l.role);
    }
}

TEST(V5ModuleApercu, CaptionOnlyForAMeasuredVitalWithAKnownIcon)
{
    const std::vector<std::pair<V5Icon, std::optional<QString>>> lignes{
        {V5Icon::measureCPU, u"utilisé"_s},      {V5Icon::measureMemory, u"utilisée"_s},
        {V5Icon::measureDisk, u"libres"_s},      {V5Icon::measureTemperature, u"maximum"_s},
        {V5Icon::measureEnergy, u"en charge"_s}, {V5Icon::measureBattery, u"de charge"_s},
        {V5Icon::measureNetwork, std::nullopt},  {V5Icon::statusOK, std::nullopt},
    };
    for (const auto& [icone, legende] : lignes) {
        EXPECT_EQ(V5ModuleApercu::legende(vital(u"X"_s, V5Status::ok, icone, 0.4)), legende) << static_cast<int>(icone);
        EXPECT_EQ(V5ModuleApercu::legende(vital(u"X"_s, V5Status::ok, icone, std::nullopt)), std::nullopt)
            << static_cast<int>(icone);
    }
}

TEST(V5ModuleApercu, EveryStatusHasItsColour)
{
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
    ASSERT_EQ(lignes.size(), kAllV5Statuses.size());
    for (const auto& [status, couleur] : lignes)
        EXPECT_EQ(V5ModuleApercu::teinte(status), couleur) << toString(status).toStdString();
}
