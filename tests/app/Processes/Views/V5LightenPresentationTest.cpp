/*
 * Pins the French sentences of the lighten view, built from counts, byte sizes and families by
 * functions that keep no state. The tables go through the points where the wording turns: none,
 * one or several programs, nothing freed, and how many of the closed programs will start again.
 * Each sentence is compared whole, so a changed space, accent or typographic apostrophe fails too.
 */
#include "Processes/Views/V5LightenPresentation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(V5LightenPresentation, FamilyHeadingsAreSingularForOneOnly)
{
    // Only a count of exactly 1 is singular; 0 takes the plural here. For the update checkers the
    // plural mark goes on the first word alone.
    const std::vector<std::tuple<SafeToCloseCategory, int, QString>> cases{
        {SafeToCloseCategory::orphan, 1, u"Orphelin · 1"_s},
        {SafeToCloseCategory::orphan, 0, u"Orphelins · 0"_s},
        {SafeToCloseCategory::leftover, 1, u"Reliquat · 1"_s},
        {SafeToCloseCategory::leftover, 3, u"Reliquats · 3"_s},
        {SafeToCloseCategory::dormant, 1, u"Endormi · 1"_s},
        {SafeToCloseCategory::dormant, 2, u"Endormis · 2"_s},
        {SafeToCloseCategory::updater, 1, u"Vérificateur de mise à jour · 1"_s},
        {SafeToCloseCategory::updater, 12, u"Vérificateurs de mise à jour · 12"_s},
    };
    for (const auto& [category, count, text] : cases)
        EXPECT_EQ(V5LightenPresentation::categoryHeading(category, count), text);
}

TEST(V5LightenPresentation, SelectionSummaryCountsAndSizes)
{
    // Zero and negative counts give the same sentence, and the bytes passed with them are ignored:
    // 5,000,000 does not show.
    EXPECT_EQ(V5LightenPresentation::selectionSummary(0, 5'000'000), u"Aucun processus sélectionné"_s);
    EXPECT_EQ(V5LightenPresentation::selectionSummary(-1, 0), u"Aucun processus sélectionné"_s);
    // Units go by 1024: 1536 × 1024 bytes is 1.5 × 1024², written with a decimal comma. A whole
    // figure, as on the next line, has no decimals.
    EXPECT_EQ(V5LightenPresentation::selectionSummary(1, 1536 * 1024), u"1 processus · 1,5 Mo de mémoire rendue"_s);
    EXPECT_EQ(V5LightenPresentation::selectionSummary(3, 3ull << 30), u"3 processus · 3 Go de mémoire rendue"_s);
}

TEST(V5LightenPresentation, ReportHeadlineByOutcome)
{
    // The columns are closed, bytes freed, already gone, failed. One closed program decides the
    // headline alone, so 3 gone and 4 failed leave no trace in it. With none closed, a failure
    // outranks the ones already gone. The freed part is dropped at 0 bytes.
    const std::vector<std::tuple<int, std::uint64_t, int, int, QString>> cases{
        {0, 0, 0, 1, u"Aucun processus n’a pu être fermé"_s},
        {0, 0, 2, 1, u"Aucun processus n’a pu être fermé"_s},
        {0, 0, 2, 0, u"Ils étaient déjà partis"_s},
        {0, 0, 0, 0, u"Rien n’a été fermé"_s},
        {1, 0, 0, 0, u"1 processus fermé"_s},
        {1, 2048, 3, 4, u"1 processus fermé · 2 Ko rendus"_s},
        {2, 512, 0, 0, u"2 processus fermés · 512 octets rendus"_s},
    };
    for (const auto& [closed, freed, gone, failed, text] : cases)
        EXPECT_EQ(V5LightenPresentation::reportHeadline(closed, freed, gone, failed), text);
}

TEST(V5LightenPresentation, ConfirmationConsequenceNamesCountAndSize)
{
    // This ending belongs to the case where all the programs restart, that is when the last
    // argument equals the count.
    const QString tail = u". Chacun est re-vérifié juste avant : tout ce qui s’est remis à travailler entre-temps "
                         u"sera épargné. Vous récupérez environ 1 Go de mémoire, et ces programmes se relanceront "
                         u"d’eux-mêmes quand une application en aura besoin."_s;
    EXPECT_EQ(V5LightenPresentation::confirmationConsequence(1, 1ull << 30, 1), u"Ce programme va être fermé"_s + tail);
    EXPECT_EQ(V5LightenPresentation::confirmationConsequence(3, 1ull << 30, 3),
              u"Ces 3 programmes vont être fermés"_s + tail);
    // Zero takes the plural, and 0 of 0 restarting still gives the restart ending: equality with
    // the count wins over the case of none restarting.
    EXPECT_EQ(V5LightenPresentation::confirmationConsequence(0, 1ull << 30, 0),
              u"Ces 0 programmes vont être fermés"_s + tail);
}

// Coming back by itself is promised only of what something restarts.
TEST(V5LightenPresentation, ConfirmationPromisesARestartOnlyOfWhatRestarts)
{
    // The part shared by the cases below. It stops after the size, because the ending depends on
    // how many programs restart.
    const QString head = u". Chacun est re-vérifié juste avant : tout ce qui s’est remis à travailler entre-temps "
                         u"sera épargné. Vous récupérez environ 1 Go de mémoire"_s;
    // With none restarting, the ending agrees with the count. With some but not all, exactly 1 has
    // its own wording and a higher number is shown as a figure, followed by the fate of the
    // others.
    const struct {
        int count;
        int restarting;
        QString text;
    } cases[] = {
        {1, 0, u"Ce programme va être fermé"_s + head + u", et il ne se relancera pas de lui-même."_s},
        {3, 0, u"Ces 3 programmes vont être fermés"_s + head + u", et ils ne se relanceront pas d’eux-mêmes."_s},
        {3, 1,
         u"Ces 3 programmes vont être fermés"_s + head +
             u". Un seul se relancera de lui-même quand une application en aura besoin ; les autres ne reviendront "
             u"pas."_s},
        {3, 2,
         u"Ces 3 programmes vont être fermés"_s + head +
             u". 2 se relanceront d’eux-mêmes quand une application en aura besoin ; les autres ne reviendront "
             u"pas."_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V5LightenPresentation::confirmationConsequence(c.count, 1ull << 30, c.restarting), c.text)
            << c.count << " " << c.restarting;
}
