// The overview frame's rules: the presentation assembled from its sources, the recoverable total, the rows for a
// width, the link labels, the announcement rule and the three card slices.

#include "Overview/V5OverviewFrame.h"

#include "V5OverviewTestSupport.h"
#include "StorageFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Qt::StringLiterals;
using namespace overview_test;
using K = StorageCategoryKind;

namespace {
using StorageFixtures::category;

// ---- Rows ----------------------------------------------------------------------------------------------------

struct WidthCase {
    // Becomes the end of the generated test name, so it has to be unique within the table and made
    // of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    double available;
    bool stacks;  // every row
    bool batteryIsNarrow;
    // Expected width of the second cell of the first row, the battery card. It equals the whole
    // available width when the rows are stacked.
    double batteryWidth;
};

// Two edges meet here. Rows stack up to 819 and stand side by side from 820. The battery card is
// narrow below 370, whatever the arrangement: side by side, 1125 gives it (1125 - 16) * 4 / 12 =
// 369.67 and 1126 gives exactly 370. Stacked at 819 it has the full 819 and is not narrow, while
// at 360 it is.
const WidthCase kWidthCases[] = {
    {"w819_all_stacked", 819, true, false, 819},
    {"w820_side_by_side_battery_narrow", 820, false, true, (820 - 16) * 4 / 12.0},
    {"w1125_battery_still_narrow", 1125, false, true, (1125 - 16) * 4 / 12.0},
    {"w1126_battery_wide_at_exactly_370", 1126, false, false, 370},
    {"w360_stacked_battery_narrow", 360, true, true, 360},
    {"w0_nothing_offered", 0, true, true, 0},
};

class OverviewRows : public testing::TestWithParam<WidthCase> {};

TEST_P(OverviewRows, StackingWidthsAndBatteryForm)
{
    const WidthCase& c = GetParam();
    const V5OverviewFrame::Layout layout = V5OverviewFrame::layout(c.available);
    for (const V5OverviewFrame::Row& row : layout.rows) {
        EXPECT_EQ(row.stacks, c.stacks);
        for (const V5OverviewFrame::Cell& cell : row.cells) {
            if (c.stacks) {
                EXPECT_DOUBLE_EQ(cell.width, c.available);
            } else {
                // The index comes from the cell's address, which works only because the loop takes
                // cells by reference from contiguous storage. With a copy in the loop the
                // subtraction would be meaningless.
                const int span = row.spans[std::size_t(&cell - row.cells.data())];
                // A row side by side has one gap of 16, and the rest is shared out in twelfths. At
                // 1126 the first row's spans 8 and 4 give 740 and 370, and 740 + 16 + 370 is 1126
                // again.
                EXPECT_DOUBLE_EQ(cell.width, (c.available - 16) * span / 12.0);
            }
        }
    }
    EXPECT_DOUBLE_EQ(layout.rows[0].cells[1].width, c.batteryWidth);
    EXPECT_EQ(layout.batteryIsNarrow, c.batteryIsNarrow);
}

INSTANTIATE_TEST_SUITE_P(Widths, OverviewRows, testing::ValuesIn(kWidthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OverviewRowsOrder, SpansAndEntranceRanksFollowReadingOrder)
{
    const V5OverviewFrame::Layout layout = V5OverviewFrame::layout(1200);
    // Each pair adds up to 12, so every row fills its width. A change to one span needs the
    // opposite change to its neighbour.
    const std::array<std::array<int, 2>, 4> spans{{{8, 4}, {7, 5}, {4, 8}, {8, 4}}};
    int rank = 0;
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(layout.rows[r].spans, spans[r]);
        // One counter runs through all the rows, left cell before right, so cell i of row r must
        // have rank 2 * r + i: the battery card has 1 and the last card 7.
        for (const V5OverviewFrame::Cell& cell : layout.rows[r].cells) EXPECT_EQ(cell.rank, rank++);
    }
}

// A machine without a battery gives the battery card's room to the signature card: the first row holds one card
// as wide as the row, side by side or stacked alike.
TEST(OverviewRowsWithoutBattery, SignatureTakesTheWholeFirstRow)
{
    // One width on each side of the stacking edge at 820, since the lone card must come out as
    // wide as the row in both arrangements.
    for (const double available : {1200.0, 800.0}) {
        const V5OverviewFrame::Layout layout = V5OverviewFrame::layout(available, true);
        EXPECT_FALSE(layout.showsBattery);
        EXPECT_FALSE(layout.batteryIsNarrow);
        // The second cell stays in the array with span 0 and width 0, so code that walks the cells
        // has to expect an empty one. The extra parentheses keep the macro from splitting the
        // braces at their comma.
        EXPECT_EQ(layout.rows[0].spans, (std::array<int, 2>{12, 0}));
        EXPECT_DOUBLE_EQ(layout.rows[0].cells[0].width, available) << available;
        EXPECT_DOUBLE_EQ(layout.rows[0].cells[1].width, 0);
        EXPECT_EQ(layout.rows[1], V5OverviewFrame::layout(available).rows[1]) << "the other rows do not move";
    }
    EXPECT_TRUE(V5OverviewFrame::layout(1200).showsBattery);
}

// ---- Recoverable total ---------------------------------------------------------------------------------------

struct RecoverableCase {
    const char* name;
    std::vector<StorageCategory> categories;
    // Empty when no category that counts has finished its scan, which is different from 0: a
    // finished scan without a size does give a total, of 0.
    std::optional<std::int64_t> total;
};

// Both the kind and the state decide. In the fourth case the three finished scans give 1,000 + 24
// + 300 = 1,324 and the 5,000 still being scanned are left out. A finished scan of a kind that
// does not count leaves the total empty, not 0, when it stands alone.
const RecoverableCase kRecoverableCases[] = {
    {"no_category", {}, std::nullopt},
    {"none_done",
     {category(K::appCaches, ScanState::idle(), 10), category(K::tempFiles, ScanState::scanning(), 20),
      category(K::systemLogs, ScanState::hidden(), 30), category(K::browserCaches, ScanState::error(u"x"_s), 40)},
     std::nullopt},
    {"one_done_without_size_is_zero", {category(K::nodeModules, ScanState::done(), std::nullopt)}, 0},
    {"done_kinds_add_others_do_not",
     {category(K::appCaches, ScanState::done(), 1'000), category(K::dockerImages, ScanState::done(), 24),
      category(K::xcoDerivedData, ScanState::scanning(), 5'000), category(K::browserCaches, ScanState::done(), 300)},
     1'324},
    {"kinds_outside_the_list_add_nothing",
     {category(K::largeFiles, ScanState::done(), 9'999), category(K::trash, ScanState::done(), 77)},
     std::nullopt},
    // The system rotates its own logs; nothing here cleans them, however much /var/log holds.
    {"large_system_logs_add_nothing",
     {category(K::systemLogs, ScanState::done(), 40'000'000'000), category(K::tempFiles, ScanState::done(), 500)},
     500},
};

class OverviewRecoverable : public testing::TestWithParam<RecoverableCase> {};

TEST_P(OverviewRecoverable, Total)
{
    std::map<K, StorageCategory> categories;
    // Keyed by kind, so a second category of the same kind in one case would silently replace the
    // first. No case repeats a kind.
    for (const StorageCategory& c : GetParam().categories) categories[c.kind] = c;
    EXPECT_EQ(V5OverviewFrame::recoverableBytes(categories), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Categories, OverviewRecoverable, testing::ValuesIn(kRecoverableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Presentation --------------------------------------------------------------------------------------------

TEST(OverviewPresentationSources, HeldScoreWinsAndBringsItsSampleOnlyWhenHeld)
{
    const SystemMetrics sample = laptopSample();
    SystemMetrics held = sample;
    held.cpu.overallPercent = 88;
    std::map<K, StorageCategory> categories{{K::tempFiles, category(K::tempFiles, ScanState::done(), 5)}};
    // The categories are passed by address, so the map has to outlive every presentation built
    // from these sources. The steps below change this one object in turn, and each starts from
    // what the step before left in it.
    V5OverviewFrame::Sources sources{.metrics = sample,
                                     .score = scoreOf(40),
                                     .isConnected = true,
                                     .scoreTenu = scoreOf(85),
                                     .mesuresTenues = held,
                                     .categories = &categories,
                                     .now = kNow};
    V5OverviewPresentation p = V5OverviewFrame::presentation(sources);
    EXPECT_EQ(p.score, scoreOf(85));
    EXPECT_EQ(p.causeMetrics, held);
    EXPECT_EQ(p.measuredAt, sample.timestamp);
    EXPECT_EQ(p.storageRecoverableBytes, 5);
    EXPECT_FALSE(p.storageRecoverableIsPartial);

    // A held score without its sample: no cause sample, still the held score.
    sources.mesuresTenues.reset();
    p = V5OverviewFrame::presentation(sources);
    EXPECT_EQ(p.score, scoreOf(85));
    EXPECT_FALSE(p.causeMetrics.has_value());

    // Nothing held: the client's score, and no cause sample even when one lingers.
    sources.scoreTenu.reset();
    // Puts back the sample removed in the previous step, this time without a held score, to show
    // that the sample alone is not enough to supply a cause.
    sources.mesuresTenues = held;
    p = V5OverviewFrame::presentation(sources);
    EXPECT_EQ(p.score, scoreOf(40));
    EXPECT_FALSE(p.causeMetrics.has_value());

    // No sample: no measuring time.
    sources.metrics.reset();
    // The held sample is still set here and carries a timestamp of its own, so the measuring time
    // must come from the current sample only.
    EXPECT_FALSE(V5OverviewFrame::presentation(sources).measuredAt.has_value());
}

// ---- Links ---------------------------------------------------------------------------------------------------

TEST(OverviewLinks, LabelsWithAndWithoutTheirDetailAndHints)
{
    SystemMetrics cold = laptopSample();
    // An average of 0 counts as no measurement, not as a cold machine: it gives no verdict, and
    // the label then stands without a comma or detail.
    cold.thermal.tempAvgC = 0;
    SystemMetrics hot = laptopSample();
    hot.thermal.tempAvgC = 85;
    EXPECT_EQ(V5OverviewFrame::thermalLinkLabel(V5OverviewFrame::thermalVerdict(cold)), u"Thermique"_s);
    EXPECT_EQ(V5OverviewFrame::thermalLinkLabel(V5OverviewFrame::thermalVerdict(std::nullopt)), u"Thermique"_s);
    EXPECT_EQ(V5OverviewFrame::thermalLinkLabel(V5OverviewFrame::thermalVerdict(hot)), u"Thermique, Très chaud"_s);
    // Just under 65, where the verdict would turn to "Chaud". The 85 above is the first value that
    // gives "Très chaud".
    hot.thermal.tempAvgC = 64.9;
    EXPECT_EQ(V5OverviewFrame::thermalLinkLabel(V5OverviewFrame::thermalVerdict(hot)), u"Thermique, Normal"_s);

    V5OverviewPresentation p = connectedWith(scoreOf(90));
    EXPECT_EQ(V5OverviewFrame::storageLinkLabel(V5OverviewFrame::storageVerdict(p)), u"Stockage, Confortable"_s);
    // Used and free change together so that they still add up to the disk's 500 Go: 460 / (460 +
    // 40) = 0.92, the first share that reads "Presque plein".
    p.metrics->disk.usedBytes = 460'000'000'000;  // 0.92
    p.metrics->disk.freeBytes = 40'000'000'000;
    EXPECT_EQ(V5OverviewFrame::storageLinkLabel(V5OverviewFrame::storageVerdict(p)), u"Stockage, Presque plein"_s);
    // Used and free keep their values from above, so the zero total alone takes the verdict away.
    p.metrics->disk.totalBytes = 0;
    EXPECT_EQ(V5OverviewFrame::storageLinkLabel(V5OverviewFrame::storageVerdict(p)), u"Stockage"_s);

    EXPECT_EQ(V5OverviewFrame::episodeLinkLabel(std::nullopt), u"Épisode récent"_s);
    EXPECT_EQ(V5OverviewFrame::episodeLinkLabel(u"hier · 2 h"_s), u"Épisode récent, hier · 2 h"_s);
    EXPECT_EQ(V5OverviewFrame::processorLinkLabel(), u"Activité immédiate, processeur"_s);

    EXPECT_EQ(V5OverviewFrame::linkHint(V5Destination::processes), u"Ouvre Processus"_s);
    EXPECT_EQ(V5OverviewFrame::linkHint(V5Destination::storage), u"Ouvre Stockage"_s);
    EXPECT_EQ(V5OverviewFrame::linkHint(V5Destination::statistics), u"Ouvre Statistiques"_s);
}

TEST(OverviewReadingText, UnitAfterOneSpaceNeverATrailingOne)
{
    // With no unit given, the text is the value alone. The separating space is added only together
    // with a unit.
    EXPECT_EQ(V5OverviewFrame::readingText(V5Reading::measured(u"212"_s)), u"212"_s);
    EXPECT_EQ(V5OverviewFrame::readingText(V5Reading::measured(u"8,0"_s, u"Go"_s)), u"8,0 Go"_s);
    EXPECT_EQ(V5OverviewFrame::readingText(V5Reading::unknown(u"Capteur non lisible"_s)), u"Capteur non lisible"_s);
}

// ---- Announcements -------------------------------------------------------------------------------------------

TEST(OverviewAnnouncements, OnlyAChangedStateIsSpokenNeverTheFirst)
{
    // The object remembers the last state it was given. The first one is stored without a word, a
    // repeat says nothing, and a different one returns its text.
    V5OverviewFrame::Announcements said;
    EXPECT_EQ(said.observe(V5OverviewState::stale), std::nullopt);
    EXPECT_EQ(said.observe(V5OverviewState::stale), std::nullopt);
    EXPECT_EQ(said.observe(V5OverviewState::calm), u"Votre ordinateur va bien"_s);
    EXPECT_EQ(said.observe(V5OverviewState::calm), std::nullopt);
    EXPECT_EQ(said.observe(V5OverviewState::critical), u"Votre ordinateur a besoin d’une intervention"_s);
    // Forgets the remembered state, so the next one counts as a first again: going from critical
    // to review would otherwise be spoken.
    said.reset();
    EXPECT_EQ(said.observe(V5OverviewState::review), std::nullopt);
}

TEST(OverviewAnnouncements, EveryStateHasItsText)
{
    // A new state needs an entry here too: the lookup with at() throws for a state the map lacks,
    // which fails the test instead of comparing with an empty text.
    const std::map<V5OverviewState, QString> texts{
        {V5OverviewState::calm, u"Votre ordinateur va bien"_s},
        {V5OverviewState::review, u"Une pression mérite votre attention"_s},
        {V5OverviewState::critical, u"Votre ordinateur a besoin d’une intervention"_s},
        {V5OverviewState::partial, u"Certaines mesures manquent"_s},
        {V5OverviewState::firstMeasure, u"Première mesure en cours"_s},
        {V5OverviewState::stale, u"Les mesures ne sont plus à jour"_s}};
    for (V5OverviewState state : kAllV5OverviewStates) EXPECT_EQ(V5OverviewFrame::announcement(state), texts.at(state));
}

// ---- Slices --------------------------------------------------------------------------------------------------

TEST(OverviewSlices, BatteryChangesWithTheNarrowFlagAloneAndWithItsValues)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(90));
    EXPECT_EQ((TrancheBatterie{p, false}), (TrancheBatterie{p, false}));
    EXPECT_NE((TrancheBatterie{p, false}), (TrancheBatterie{p, true}));

    V5OverviewPresentation other = p;
    // The changes to this copy add up. The CPU figure and the clock must leave the slices equal,
    // so that when the charge changes further down, the charge alone accounts for the difference.
    other.metrics->cpu.overallPercent = 99;  // not a battery value
    other.now = Date::fromUnix(kNow.toUnix() + 5);
    EXPECT_EQ((TrancheBatterie{p, true}), (TrancheBatterie{other, true}));

    other.metrics->battery.chargePercent = 63;
    EXPECT_NE((TrancheBatterie{p, true}), (TrancheBatterie{other, true}));
}

TEST(OverviewSlices, BatteryFractionComparedExactly)
{
    V5OverviewPresentation a = connectedWith(scoreOf(90));
    V5OverviewPresentation b = a;
    // The next representable number towards 100 is the smallest change possible. It needs a
    // starting charge below 100, because at 100 nextafter returns the same number and the
    // assertion below stops the test.
    b.metrics->battery.chargePercent = std::nextafter(a.metrics->battery.chargePercent, 100.0);
    ASSERT_NE(a.batteryFraction(), b.batteryFraction());
    // Same text shown, different fraction: still a change.
    EXPECT_NE((TrancheBatterie{a, false}), (TrancheBatterie{b, false}));
}

TEST(OverviewSlices, StorageWithZeroTotalsGoesOnToTheReadings)
{
    V5OverviewPresentation a = connectedWith(scoreOf(90));
    a.metrics->disk.totalBytes = 0;
    V5OverviewPresentation b = a;
    EXPECT_EQ(V5OverviewFrame::diskUsedFraction(a), std::nullopt);
    EXPECT_EQ(TrancheStockage{a}, TrancheStockage{b});
    // The total is zero on both sides, so neither has a used fraction to compare. The slices can
    // differ only through the free space reading.
    b.metrics->disk.freeBytes = 100'000'000'000;
    EXPECT_NE(TrancheStockage{a}, TrancheStockage{b});

    V5OverviewPresentation none = a;
    // Without a sample the readings are unknown and carry an explanatory text, unlike a zero
    // total, which still has a sample behind it.
    none.metrics.reset();
    EXPECT_EQ(V5OverviewFrame::diskFreeReading(none), V5Reading::unknown(u"Mesure indisponible"_s));
    EXPECT_EQ(V5OverviewFrame::diskUsedReading(none), V5Reading::unknown(u"Mesure indisponible"_s));
    EXPECT_EQ(TrancheStockage{none}, TrancheStockage{none});

    V5OverviewPresentation more = connectedWith(scoreOf(90));
    V5OverviewPresentation reclaim = more;
    // The recoverable total belongs to the presentation and not to the sample, yet it has to make
    // the storage slice differ by itself.
    reclaim.storageRecoverableBytes = 2'000'000'000;
    EXPECT_NE(TrancheStockage{more}, TrancheStockage{reclaim});
}

TEST(OverviewSlices, AssistantIgnoresAChangedSampleWithTheSameStateAndDetail)
{
    const V5OverviewPresentation a = connectedWith(scoreOf(90));
    V5OverviewPresentation b = a;
    b.metrics->cpu.overallPercent = 77;
    b.metrics->memory.usedBytes = 1;
    // Checked first because the slices could not be expected to match if the state had moved with
    // the sample.
    ASSERT_EQ(a.state(), b.state());
    EXPECT_EQ(TrancheAssistant{a}, TrancheAssistant{b});

    const V5OverviewPresentation review = connectedWith(scoreOf(60, 40));
    // The two scores lead to the same state, as the next line confirms, so the difference found
    // between the slices has to come from the detail.
    const V5OverviewPresentation otherCause = connectedWith(scoreOf(60, 90, 40));
    ASSERT_EQ(review.state(), otherCause.state());
    EXPECT_NE(TrancheAssistant{review}, TrancheAssistant{otherCause});  // same state, other detail
}

}  // namespace
