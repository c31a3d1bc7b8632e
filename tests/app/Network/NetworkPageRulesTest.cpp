// The network page's frame rules: the top bar's indicator and detail switch, the cards by detail level, and the
// throughput card's recording rule, scale, bars and header.

#include "Network/NetworkPageRules.h"

#include "Design/Lumeno.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
namespace R = NetworkPageRules;

namespace {

// Upload comes first and download second, in bytes per second; the other metrics keep their
// defaults.
NetworkMetrics rates(double up, double down)
{
    return NetworkMetrics{.uploadBytesPerSec = up, .downloadBytesPerSec = down};
}

TEST(NetworkTopBar, IndicatorReflectsThePathAndNamesTheLink)
{
    using L = NetworkLocalInfo::Link;
    // An unknown link and no link at all both fall back to the plain "Connecté", so the label
    // never names a link that was not identified.
    const std::pair<L, QString> online[] = {
        {L::unknown, u"Connecté"_s},
        {L::none, u"Connecté"_s},
        {L::ethernet, u"Ethernet connecté"_s},
        {L::wifi, u"Wi-Fi connecté"_s},
        {L::usb, u"Lien USB connecté"_s},
        {L::mobile, u"Réseau mobile connecté"_s},
        {L::other, u"Réseau local connecté"_s},
    };
    // The online flag decides first: when it is false, each link gives the same label and muted
    // colours, whatever its own name would have been.
    for (const auto& [link, label] : online) {
        EXPECT_EQ(R::linkIndicator(true, link), (R::LinkIndicator{label, OrvanelColors::vCOk, OrvanelColors::vCOk}));
        EXPECT_EQ(R::linkIndicator(false, link),
                  (R::LinkIndicator{u"Hors ligne"_s, OrvanelColors::vCText2, OrvanelColors::vCMuted}));
    }
}

TEST(NetworkTopBar, DetailSwitchOnAndOff)
{
    // The last member follows the switch's state, while symbol and colour change with it.
    EXPECT_EQ(R::detailSwitch(true), (R::DetailSwitch{u"checkmark.circle.fill"_s, OrvanelColors::vCAccent, true}));
    EXPECT_EQ(R::detailSwitch(false), (R::DetailSwitch{u"circle"_s, OrvanelColors::vCMuted, false}));
}

TEST(NetworkCards, NarrativeOnlyInTheEssentialLevelAndTheConnectionsSlotSwapped)
{
    using C = R::Card;
    // Order matters in both lists, as the comparison is element by element. The detailed level
    // drops the narrative and puts the expert table where the connections by application stood.
    EXPECT_EQ(R::cards(false), (QList<C>{C::link, C::throughput, C::narrative, C::connectionsByApplication}));
    EXPECT_EQ(R::cards(true), (QList<C>{C::link, C::throughput, C::expertTable}));
}

// ---- Recording ------------------------------------------------------------------------------------------------

struct RecordingCase {
    // The recorder's starting value, what it then observes and what must end up in the history. An
    // absent value stands for a moment without a sample.
    const char* name;
    std::optional<NetworkMetrics> atStart;
    std::vector<std::optional<NetworkMetrics>> samples;  // observed in this order
    std::vector<double> recordedUploads;                 // the history's last values, oldest first
    std::vector<double> recordedDownloads;
};

// Only the upload is compared, with the value observed just before, and a recording stores both
// rates. In each_change_one_slot, 2/30 follows 2/20 with an equal upload and is skipped, so its
// download of 30 never appears; the final 2/50 is recorded because the previous upload was 3. An
// absent sample records nothing but replaces the remembered value, so the same upload of 100
// counts as a change after it.
const RecordingCase kRecordingCases[] = {
    {"the_first_value_is_not_recorded", rates(100, 5), {rates(100, 5)}, {}, {}},
    {"a_changed_upload_is_recorded", rates(100, 5), {rates(150, 7)}, {150}, {7}},
    {"an_equal_upload_with_another_download_records_nothing", rates(100, 5), {rates(100, 900)}, {}, {}},
    {"absent_records_nothing", rates(100, 5), {std::nullopt}, {}, {}},
    {"absent_then_present_records_even_the_same_upload", rates(100, 5), {std::nullopt, rates(100, 6)}, {100}, {6}},
    {"no_sample_at_start_then_one", std::nullopt, {rates(0, 0)}, {0}, {0}},
    {"each_change_one_slot",
     rates(1, 1),
     {rates(2, 20), rates(2, 30), rates(3, 40), rates(2, 50)},
     {2, 3, 2},
     {20, 40, 50}},
};

class ThroughputRecording : public testing::TestWithParam<RecordingCase> {};

TEST_P(ThroughputRecording, RecordsOnAChangeOfTheUploadRateOnly)
{
    const RecordingCase& c = GetParam();
    R::ThroughputHistory history;
    // The starting value goes to the constructor and is only remembered, which is why observing it
    // again leaves the history untouched.
    R::ThroughputRecorder recorder(c.atStart);
    for (const auto& sample : c.samples) recorder.observe(sample, history);

    // Fatal, because the loops below index every slot of both histories.
    ASSERT_EQ(history.upload.size(), R::kHistorySlots);
    ASSERT_EQ(history.download.size(), R::kHistorySlots);
    const std::size_t n = c.recordedUploads.size();
    // Unrecorded slots hold zero and sit at the front: with three recordings, slots 0 to 26 are
    // checked here and 27 to 29 in the next loop.
    for (qsizetype i = 0; i < R::kHistorySlots - static_cast<qsizetype>(n); ++i) {
        EXPECT_EQ(history.upload[i], 0) << i;
        EXPECT_EQ(history.download[i], 0) << i;
    }
    for (std::size_t k = 0; k < n; ++k) {
        // New values enter at the back, so the oldest of n recordings is n slots from the end.
        const qsizetype slot = R::kHistorySlots - static_cast<qsizetype>(n) + static_cast<qsizetype>(k);
        EXPECT_EQ(history.upload[slot], c.recordedUploads[k]);
        EXPECT_EQ(history.download[slot], c.recordedDownloads[k]);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ThroughputRecording, testing::ValuesIn(kRecordingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThroughputHistory, ThirtyValuesShiftingByOne)
{
    R::ThroughputHistory history;
    // One more than the history holds, so the first pair, 1 and 101, is pushed out. The downloads
    // are offset by 100 to show that both lists shift together and are not mixed up.
    for (int i = 1; i <= 31; ++i) history.record(i, 100 + i);
    ASSERT_EQ(history.upload.size(), 30);
    EXPECT_EQ(history.upload.front(), 2);
    EXPECT_EQ(history.upload.back(), 31);
    EXPECT_EQ(history.download.front(), 102);
    EXPECT_EQ(history.download.back(), 131);
}

TEST(ThroughputScale, TheLargestOfBothHistoriesAndAtLeastOne)
{
    R::ThroughputHistory history;
    // The floor of 1 keeps the scale usable as a divisor for bar heights while the history is all
    // zeros, and also holds for rates below one byte per second.
    EXPECT_EQ(history.scale(), 1);
    history.record(0.4, 0.9);
    EXPECT_EQ(history.scale(), 1);
    // The maximum comes from the download side here, so both histories share one scale and their
    // bars can be compared.
    history.record(300, 5'000);
    EXPECT_EQ(history.scale(), 5'000);
}

TEST(ThroughputChart, BarWidthsAndHeights)
{
    EXPECT_DOUBLE_EQ(R::barWidth(600), 9);  // (600 / 30) x 0.5 - 1
    // 330 / 30 is 11, half of that is 5.5, and less 1 gives 4.5.
    EXPECT_DOUBLE_EQ(R::barWidth(330), 4.5);
    // The formula would give -1 at no width; it is held at zero.
    EXPECT_DOUBLE_EQ(R::barWidth(0), 0);
    EXPECT_DOUBLE_EQ(R::barHeight(0, 1), 2);  // a zero rate keeps its stub
    // Full height is 56, so a rate at half the scale gets 28; the rate is divided by the scale,
    // never used on its own.
    EXPECT_DOUBLE_EQ(R::barHeight(0.5, 1), 28);
    EXPECT_DOUBLE_EQ(R::barHeight(1'000, 1'000), 56);
    EXPECT_DOUBLE_EQ(R::barHeight(10, 1'000), 2);  // 0.56 rounds up to the stub
    EXPECT_DOUBLE_EQ(R::barHeight(250, 1'000), 14);
}

TEST(ThroughputHeader, RatesOfTheSampleOrZero)
{
    EXPECT_EQ(R::uploadText(std::nullopt), u"↑ 0 o/s"_s);
    EXPECT_EQ(R::downloadText(std::nullopt), u"↓ 0 o/s"_s);
    // Units are decimal and the fraction uses a comma: 2,300,000 bytes become 2,3 Mo, while 999 is
    // still shown in single bytes.
    EXPECT_EQ(R::uploadText(rates(2'300'000, 999)), u"↑ 2,3 Mo/s"_s);
    EXPECT_EQ(R::downloadText(rates(2'300'000, 999)), u"↓ 999 o/s"_s);
    EXPECT_EQ(R::kThroughputTitle, u"Débit temps réel · 60s"_s);
}

// ---- Link card ------------------------------------------------------------------------------------------------

TEST(LinkSignal, LevelLabelAndColourFromTheReceivedStrength)
{
    struct Case {
        int rssi;
        int level;
        const char* label;
        std::uint32_t color;
    };
    // Pairs on either side of each limit: -55 is the weakest level 4, -67 the weakest level 3, -75
    // the weakest level 2. Exactly 0 is level 0, no reading, and has to be told apart before the
    // limits are applied, since it lies above -55; 3 does reach level 4.
    const Case cases[] = {
        {-55, 4, "Excellent", OrvanelColors::vCOk}, {-56, 3, "Bon", OrvanelColors::vCOk},
        {-60, 3, "Bon", OrvanelColors::vCOk},       {-67, 3, "Bon", OrvanelColors::vCOk},
        {-68, 2, "Moyen", OrvanelColors::vCWarn},   {-70, 2, "Moyen", OrvanelColors::vCWarn},
        {-75, 2, "Moyen", OrvanelColors::vCWarn},   {-76, 1, "Faible", OrvanelColors::vCCrit},
        {-80, 1, "Faible", OrvanelColors::vCCrit},  {0, 0, "—", OrvanelColors::vCMuted},
        {3, 4, "Excellent", OrvanelColors::vCOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rssi);
        // The label and colour are derived from the level, not from the strength, so the three
        // functions are checked as a chain.
        const int level = R::signalLevel(c.rssi);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(R::signalLabel(level), QString::fromUtf8(c.label));
        EXPECT_EQ(R::signalLabelColor(level), c.color);
    }
    // Levels that the table does not know read as no reading.
    for (const int level : {-1, 5, 100}) {
        EXPECT_EQ(R::signalLabel(level), u"—"_s);
        EXPECT_EQ(R::signalLabelColor(level), OrvanelColors::vCMuted);
    }
}

TEST(LinkSignal, ShownOnlyForLinksThatCanHaveOne)
{
    using Link = NetworkLocalInfo::Link;
    // An unknown link still shows its signal, as it may turn out to be a wireless one.
    for (const Link link : {Link::wifi, Link::mobile, Link::unknown}) EXPECT_TRUE(R::showsSignal(link)) << int(link);
    for (const Link link : {Link::ethernet, Link::usb, Link::other, Link::none})
        EXPECT_FALSE(R::showsSignal(link)) << int(link);
}

TEST(LinkSignal, FourBarsLitUpToTheLevel)
{
    // The colour of an unlit bar, the same at every level.
    const std::uint32_t grey = OrvanelColors::vCBorder;
    struct Case {
        int level;
        std::vector<std::uint32_t> colors;
    };
    // All lit bars share the colour of the level as a whole: level 1 lights one critical bar, and
    // level 3 lights three in the good colour rather than grading them.
    const Case cases[] = {
        {0, {grey, grey, grey, grey}},
        {1, {OrvanelColors::vCCrit, grey, grey, grey}},
        {3, {OrvanelColors::vCOk, OrvanelColors::vCOk, OrvanelColors::vCOk, grey}},
        {4, {OrvanelColors::vCOk, OrvanelColors::vCOk, OrvanelColors::vCOk, OrvanelColors::vCOk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const QList<R::SignalBar> bars = R::signalBars(c.level);
        ASSERT_EQ(bars.size(), 4);
        // Heights grow by 5 from 9 and do not depend on the level, so a weak signal changes only
        // the colours.
        const double heights[] = {9, 14, 19, 24};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bars[i].height, heights[i]) << i;
            EXPECT_EQ(bars[i].color, c.colors[static_cast<std::size_t>(i)]) << i;
        }
    }
}

}  // namespace
