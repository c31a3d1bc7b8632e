// What the first-generation process page's scan results sheet and close report sheet show, without a window:
// sections, ticks, the footer and its close button; the freed label, the lines, the force notice and buttons.

#include "Processes/Views/ProcessLumenoScanSheets.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ProcessLumenoScanSheets;

namespace {
// Every id starts with "orphan_", whatever the category: a candidate "a" in the updater category
// still gets "orphan_a". The ids expected in these tests rely on that, so they say nothing about
// the category.
SafeToCloseCandidate candidate(const char* name, SafeToCloseCategory category, std::uint64_t bytes, bool preChecked)
{
    const QString text = QString::fromUtf8(name);
    return SafeToCloseCandidate{.group = ProcessGroup{.id = u"orphan_"_s + text, .displayName = text},
                                .reason = u"raison de "_s + text,
                                .ramBytes = bytes,
                                .category = category,
                                .preChecked = preChecked};
}

// Flattens each section to its title and its number of candidates, as in "PROGRAMMES ORPHELINS 2",
// so that one list comparison checks the order of the sections, their wording and their sizes
// together.
QStringList titles(const std::vector<Section>& list)
{
    QStringList result;
    for (const Section& section : list) result << section.title + u' ' + QString::number(section.candidates.size());
    return result;
}
}  // namespace

TEST(ProcessLumenoResultsSheet, SectionsFollowTheCategoriesAndLeaveOutEmptyOnes)
{
    // The categories are interleaved and an updater comes first, yet the orphans' section is
    // expected first: the order of the sections belongs to the categories, not to the candidates
    // met. The two categories with no candidate here must give no section at all.
    const ScanResult result{.candidates = {candidate("a", SafeToCloseCategory::updater, 1, true),
                                           candidate("b", SafeToCloseCategory::orphan, 2, false),
                                           candidate("c", SafeToCloseCategory::updater, 3, true),
                                           candidate("d", SafeToCloseCategory::orphan, 4, true)},
                            .networkMeasured = true};
    EXPECT_EQ(titles(sections(result)), (QStringList{u"PROGRAMMES ORPHELINS 2"_s, u"UPDATERS SANS LEUR APP 2"_s}));
    const std::vector<Section> list = sections(result);
    // b is smaller than d and not pre-checked, yet stays ahead of it, so neither size nor tick
    // reorders a section. The updaters likewise keep a, then c.
    EXPECT_EQ(list[0].candidates[0].group.id, u"orphan_b"_s) << "the result's order inside a section";
    EXPECT_EQ(list[1].candidates[1].group.id, u"orphan_c"_s);
    // categoryTitle returns the title in ordinary case, as the next check shows; the capitals
    // expected in the section titles are applied on top of it.
    EXPECT_EQ(categoryTitle(SafeToCloseCategory::leftover).toUpper(), u"RELIQUATS D'APPS QUITTÉES"_s);
    EXPECT_EQ(categoryTitle(SafeToCloseCategory::dormant), u"Endormis depuis longtemps"_s);
    EXPECT_TRUE(sections(ScanResult{}).empty());

    // French keeps the singular for zero, so the plural starts at 2.
    EXPECT_EQ(candidateCount(0), u"0 candidat"_s);
    EXPECT_EQ(candidateCount(1), u"1 candidat"_s);
    EXPECT_EQ(candidateCount(2), u"2 candidats"_s);
    EXPECT_EQ(resultsTitle(), u"Alléger mon ordinateur"_s);
    EXPECT_EQ(emptyTitle(), u"Rien à fermer — ton ordinateur est déjà léger."_s);
}

TEST(ProcessLumenoResultsSheet, TicksStartFromTheMeasuredPreCheckedAndDriveTheFooter)
{
    // One pre-checked candidate of 3 MiB and one unchecked of 1 GiB, so a tick on either changes
    // the footer's size visibly. factsRead keeps its default, which must let ticks through, since
    // one is expected once the network is measured.
    ScanResult result{.candidates = {candidate("a", SafeToCloseCategory::orphan, 3 * 1024 * 1024, true),
                                     candidate("b", SafeToCloseCategory::dormant, 1024 * 1024 * 1024, false)},
                      .networkMeasured = false};
    QSet<QString> ticks = startingTicks(result);
    // preChecked alone is not enough to start ticked: the same candidate is ticked a few lines
    // below, when only networkMeasured has changed.
    EXPECT_TRUE(ticks.isEmpty()) << "the network was not measured";
    // With no tick the footer drops the size altogether instead of writing a zero, while the
    // button keeps its number.
    EXPECT_EQ(footerSummary(result, ticks), u"rien de coché — re-vérifiés au moment de fermer"_s);
    EXPECT_EQ(closeLabel(ticks), u"Fermer 0"_s);
    EXPECT_FALSE(closeEnabled(ticks));
    EXPECT_DOUBLE_EQ(closeOpacity(ticks), 0.5);

    result.networkMeasured = true;
    ticks = startingTicks(result);
    EXPECT_EQ(ticks, QSet<QString>{u"orphan_a"_s});
    EXPECT_EQ(footerSummary(result, ticks), u"1 coché — libérerait ≈ 3 Mo · re-vérifiés au moment de fermer"_s);
    EXPECT_EQ(closeLabel(ticks), u"Fermer 1"_s);
    EXPECT_TRUE(closeEnabled(ticks));

    // toggled returns a new set and leaves its argument alone; the comparison with ticks two lines
    // below would fail if it changed it. The sum is 3 MiB + 1024 MiB = 1027 MiB, about 1.003 GiB,
    // which the footer rounds to "1 Go".
    const QSet<QString> both = toggled(ticks, u"orphan_b"_s);
    EXPECT_EQ(footerSummary(result, both), u"2 cochés — libérerait ≈ 1 Go · re-vérifiés au moment de fermer"_s);
    EXPECT_EQ(toggled(both, u"orphan_b"_s), ticks) << "untick restores";
    EXPECT_EQ(footerSummary(result, toggled(both, u"orphan_b"_s)), footerSummary(result, ticks));

    // An id matching no candidate counts in the number but adds no bytes.
    const QSet<QString> stray = toggled(ticks, u"orphan_parti"_s);
    // The set holds orphan_a and orphan_parti: the plural and the 2 come from the size of the set,
    // the 3 Mo from the candidates found in the result.
    EXPECT_EQ(selectedBytes(result, stray), 3u * 1024 * 1024);
    EXPECT_TRUE(footerSummary(result, stray).startsWith(u"2 cochés — libérerait ≈ 3 Mo"_s));
}

TEST(ProcessLumenoResultsSheet, SizesWriteGigabytesAndMegabytesInFrench)
{
    // Units step by 1024 though they carry the French names: 3 × 1024 × 1024 bytes is exactly "3
    // Mo", where steps of 1000 would give about 3.1.
    EXPECT_EQ(sizeText(3 * 1024 * 1024), u"3 Mo"_s);
    EXPECT_EQ(sizeText(512 * 1024), u"512 Ko"_s);
    // The ULL suffix is needed, as 5 × 2^30 = 5,368,709,120 does not fit in 32 bits. Only the unit
    // is checked, not how the number is written.
    EXPECT_FALSE(sizeText(5ULL << 30).contains(u"GB"_s));
    EXPECT_TRUE(sizeText(5ULL << 30).endsWith(u" Go"_s));
}

TEST(ProcessLumenoReportSheet, LinesComeClosedThenGoneThenFailedWithTheirWhy)
{
    // The failure is filled in before the program already gone, but the lines put the gone one
    // ahead: the order is by kind of outcome, not by field.
    const CloseReport report{.closed = {{u"A"_s, 2 * 1024 * 1024}},
                             .failed = {{u"B"_s, CloseFailureReason::stillAlive}},
                             .alreadyGone = {u"C"_s}};
    const std::vector<Line> expected{{LineKind::closed, u"checkmark"_s, u"A"_s, u"fermé · 2 Mo libérés"_s},
                                     {LineKind::gone, u"minus"_s, u"C"_s, u"déjà parti tout seul"_s},
                                     {LineKind::failed, u"xmark"_s, u"B"_s, u"résiste à la fermeture normale"_s}};
    EXPECT_EQ(lines(report), expected);
    // The status carries the bytes freed by the closed programs; those gone by themselves or still
    // alive add nothing to it.
    EXPECT_EQ(status(report), u"re-vérifié à l'instant · 2 Mo libérés"_s);

    // These are the words for a failure by its reason alone, without a spare reason; lines falls
    // back on them when none is given.
    const std::vector<std::pair<CloseFailureReason, QString>> reasons{
        {CloseFailureReason::vanished, u"déjà parti"_s},
        {CloseFailureReason::identityChanged, u"a changé d'identité — non touché"_s},
        {CloseFailureReason::becameActive, u"redevenu actif — non touché"_s},
        {CloseFailureReason::permissionDenied, u"refusé — droits insuffisants"_s},
        {CloseFailureReason::stillAlive, u"résiste à la fermeture normale"_s},
    };
    for (const auto& [reason, text] : reasons) EXPECT_EQ(failureText(reason), text);
}

TEST(ProcessLumenoReportSheet, NothingFreedEmptyListsAndTheForceOffer)
{
    EXPECT_EQ(status(CloseReport{}), u"re-vérifié à l'instant"_s);
    EXPECT_TRUE(lines(CloseReport{}).empty());
    EXPECT_EQ(dismissLabel({}), u"Fermer"_s);
    EXPECT_FALSE(offersForce({}));
    EXPECT_TRUE(forceNotice({}).isEmpty());

    // Two programs closed with zero bytes each: the status leaves the size out when the total is
    // zero, so it reads as for an empty report.
    const CloseReport nothingFreed{.closed = {{u"A"_s, 0}, {u"B"_s, 0}}, .failed = {}, .alreadyGone = {}};
    EXPECT_EQ(status(nothingFreed), u"re-vérifié à l'instant"_s);
    EXPECT_EQ(lines(nothingFreed)[1].why, u"fermé · 0 octet libérés"_s) << "each line still formatted";

    // One list of names drives the notice, the offer and the dismiss label. With names the sheet
    // can be left without forcing, hence "Laisser"; with an empty list it only closes, hence
    // "Fermer".
    const QStringList names{u"A"_s, u"B"_s};
    EXPECT_EQ(forceNotice(names), u"A, B n'a pas répondu à la fermeture normale — forcer peut faire perdre le "
                                  u"travail non enregistré."_s);
    EXPECT_EQ(dismissLabel(names), u"Laisser"_s);
    EXPECT_TRUE(offersForce(names));
}

// The first generation's report says each spared program's own reason.
TEST(ProcessLumenoReportSheet, EachSpareReasonHasItsOwnWords)
{
    const std::vector<std::pair<SpareReason, QString>> texts{
        {SpareReason::working, u"redevenu actif — non touché"_s},
        {SpareReason::protectedName, u"protégé — non touché"_s},
        {SpareReason::declaredNormal, u"marqué normal — non touché"_s},
        {SpareReason::frontmost, u"au premier plan — non touché"_s},
        {SpareReason::openApplication, u"app ouverte — non touché"_s},
        {SpareReason::aliveByName, u"sa famille tourne encore — non touché"_s},
        {SpareReason::systemNow, u"devenu un processus du système — non touché"_s},
        {SpareReason::terminal, u"lié à un terminal — non touché"_s},
        {SpareReason::script, u"étape d'un script en cours — non touché"_s},
        {SpareReason::window, u"a une fenêtre ouverte — non touché"_s},
        {SpareReason::selection, u"garde ce que tu as copié — non touché"_s},
        {SpareReason::player, u"lecteur multimédia ouvert — non touché"_s},
        {SpareReason::product, u"Orvanel en a besoin — non touché"_s},
        {SpareReason::otherSession, u"d'une autre session — non touché"_s},
        {SpareReason::otherUser, u"d'un autre utilisateur — non touché"_s},
        {SpareReason::descendant, u"a lancé un programme qui tourne — non touché"_s},
        {SpareReason::unknownFact, u"pas pu être vérifié — non touché"_s},
    };
    // Counts the rows against the last enumerator, so unknownFact has to stay last and the values
    // run from zero without gaps. A reason inserted before it fails here until its row is added.
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(SpareReason::unknownFact) + 1) << "every reason listed";
    CloseReport report;
    for (const auto& [reason, text] : texts) {
        EXPECT_EQ(spareText(reason), text);
        // Each failure carries the generic becameActive together with its own spare reason, so the
        // check on why below proves that the spare reason's words win.
        report.failed.push_back({text, CloseFailureReason::becameActive, reason});
    }
    // Neither of these two has a spare reason. The first must fall back to the general words for
    // becameActive; the second is only counted here.
    report.failed.push_back({u"inconnu"_s, CloseFailureReason::becameActive});
    report.failed.push_back({u"refusé"_s, CloseFailureReason::permissionDenied});
    const std::vector<Line> listed = lines(report);
    ASSERT_EQ(listed.size(), texts.size() + 2);
    // The report has no closed or gone entry, so the failures start at index 0 and keep the order
    // they were pushed in: line i matches row i of the table.
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(listed[i].why, texts[i].second);
    EXPECT_EQ(listed[texts.size()].why, u"redevenu actif — non touché"_s) << "a spare whose reason is not known";
}

// A fact of the session not read ticks nothing, as the network does, and the banner says which one is missing.
TEST(ProcessLumenoResultsSheet, AnUnreadFactTicksNothingAndTheBannerSaysSo)
{
    ScanResult result{.candidates = {candidate("a", SafeToCloseCategory::orphan, 3 * 1024 * 1024, true)},
                      .networkMeasured = true,
                      .factsRead = true};
    EXPECT_EQ(startingTicks(result), QSet<QString>{u"orphan_a"_s});
    EXPECT_EQ(cautionBanner(result), std::nullopt);
    // Only factsRead changes, so the lost tick and the new banner both come from it.
    result.factsRead = false;
    EXPECT_TRUE(startingTicks(result).isEmpty());
    EXPECT_EQ(cautionBanner(result),
              u"Une partie de ta session n'a pas pu être lue — par prudence, rien n'est coché d'office."_s);
    result.networkMeasured = false;
    // With both missing, the result's banner must equal the overload without argument, which holds
    // the network's text: the network is looked at before the facts.
    EXPECT_EQ(cautionBanner(result), cautionBanner()) << "the network's, which says more";
}
