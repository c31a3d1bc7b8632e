/*
 * Assembles the overview's presentation from its sources, then derives the grid, verdicts, link
 * labels and disk readings shown from it. Absent measurements travel as empty optionals or unknown
 * readings, so a verdict is left out rather than invented. Announcements is the one part with
 * memory: it compares each state with the last one observed. The equality operators at the end
 * compare what a card derives from a presentation, not the whole presentation.
 */
#include "V5OverviewFrame.h"

#include "Design/V5/Components/V5PageLayout.h"
#include "Design/V5/V5Format.h"
#include "Proc/PowerSupply.h"
#include "Storage/StorageRecoverable.h"
#include "Design/V5/State/V5SidebarRules.h"

using namespace Qt::StringLiterals;

namespace V5OverviewFrame {

std::optional<std::int64_t> recoverableBytes(const std::map<StorageCategoryKind, StorageCategory>& categories)
{
    return StorageRecoverable::totals(categories).bytes;
}

V5OverviewPresentation presentation(const Sources& sources)
{
    V5OverviewPresentation p;
    p.metrics = sources.metrics;
    p.isConnected = sources.isConnected;
    if (sources.metrics) p.measuredAt = sources.metrics->timestamp;
    // The held score wins over the current one, and only then are the held measures passed along,
    // so a current score is never paired with them.
    p.score = sources.scoreTenu ? sources.scoreTenu : sources.score;
    if (sources.scoreTenu) p.causeMetrics = sources.mesuresTenues;
    p.now = sources.now;
    if (sources.categories) p.storageRecoverableBytes = recoverableBytes(*sources.categories);
    // Set even when there are no categories; the amount itself then stays absent.
    p.storageRecoverableIsPartial = !sources.hasFullDiskAccess;
    p.hasNoBattery = sources.hasNoBattery;
    p.sensors = sources.sensors;
    return p;
}

bool hasNoBattery(const SystemRoots& roots) { return hasSystemBattery(roots) == false; }

Layout layout(double available, bool hasNoBattery)
{
    // Spans of each row add up to 12, the same total as the single cell used when there is no
    // battery.
    static constexpr std::array<std::array<int, 2>, 4> kSpans{{{8, 4}, {7, 5}, {4, 8}, {8, 4}}};
    Layout result;
    result.showsBattery = !hasNoBattery;
    int rank = 0;
    for (std::size_t i = 0; i < kSpans.size(); ++i) {
        Row& out = result.rows[i];
        // Without a battery the first cell takes the whole row and the second stays as a cell of
        // width 0. It still uses up a rank, so the following rows keep ranks 2 to 7 in both forms
        // and a cell's rank does not depend on the battery.
        if (i == 0 && hasNoBattery) {
            const std::array<int, 1> whole{12};
            const V5Row::Layout row = V5Row::layout(available, whole, true);
            out.spans = {12, 0};
            out.stacks = row.stacks;
            // The row was laid out with one span, so only the first width is read from it; the
            // second is written by hand.
            out.cells = {Cell{row.widths.at(0), rank}, Cell{0, rank + 1}};
            rank += 2;
            continue;
        }
        const V5Row::Layout row = V5Row::layout(available, kSpans[i], true);
        out.spans = kSpans[i];
        out.stacks = row.stacks;
        for (std::size_t c = 0; c < 2; ++c) out.cells[c] = {row.widths.at(c), rank++};
    }
    // showsBattery is tested first because the hidden cell's width of 0 would otherwise count as
    // narrow.
    result.batteryIsNarrow = result.showsBattery && result.rows[0].cells[1].width < kBatteryNarrowBelow;
    return result;
}

std::optional<QString> thermalVerdict(const std::optional<SystemMetrics>& metrics)
{
    // A NaN average fails every comparison: it would read "Très chaud" below without this test.
    if (!metrics || !(metrics->thermal.tempAvgC > 0)) return std::nullopt;
    const double t = metrics->thermal.tempAvgC;
    // Limits belong to the hotter verdict: 65 is already "Chaud" and 85 "Très chaud".
    if (t < 65) return u"Normal"_s;
    if (t < 85) return u"Chaud"_s;
    return u"Très chaud"_s;
}

std::optional<QString> storageVerdict(const V5OverviewPresentation& p)
{
    // A disk filled to exactly 0.8 reads "À surveiller", and to 0.92 "Presque plein".
    const std::optional<double> used = diskUsedFraction(p);
    if (!used) return std::nullopt;
    // Not "Disponible": that word labels the free space on the same card, beside the used figure.
    if (*used < 0.8) return u"Confortable"_s;
    if (*used < 0.92) return u"À surveiller"_s;
    return u"Presque plein"_s;
}

namespace {
// Takes the label by value and extends it: "Stockage" with "Presque plein" gives "Stockage,
// Presque plein". Without a detail the label stands alone, with no trailing comma.
QString withDetail(QString label, const std::optional<QString>& detail)
{
    if (detail) label += u", "_s + *detail;
    return label;
}
}  // namespace

QString processorLinkLabel() { return u"Activité immédiate, processeur"_s; }
QString thermalLinkLabel(const std::optional<QString>& verdict) { return withDetail(u"Thermique"_s, verdict); }
QString storageLinkLabel(const std::optional<QString>& verdict) { return withDetail(u"Stockage"_s, verdict); }
QString episodeLinkLabel(const std::optional<QString>& windowLabel)
{
    return withDetail(u"Épisode récent"_s, windowLabel);
}
QString linkHint(V5Destination destination) { return u"Ouvre "_s + V5SidebarRules::title(destination); }

// The sentences are the headlines of V5OverviewCards::signatureStatus, written a second time;
// change both to keep the spoken and shown texts alike.
QString announcement(V5OverviewState state)
{
    switch (state) {
    case V5OverviewState::calm: return u"Votre ordinateur va bien"_s;
    case V5OverviewState::review: return u"Une pression mérite votre attention"_s;
    case V5OverviewState::critical: return u"Votre ordinateur a besoin d’une intervention"_s;
    case V5OverviewState::partial: return u"Certaines mesures manquent"_s;
    case V5OverviewState::firstMeasure: return u"Première mesure en cours"_s;
    case V5OverviewState::stale: return u"Les mesures ne sont plus à jour"_s;
    }
    return {};
}

std::optional<QString> Announcements::observe(V5OverviewState state)
{
    // The new state is stored before the comparison, so it is remembered whether or not anything
    // is said. The first state is silent: calm, calm, review announces only the third.
    const std::optional<V5OverviewState> previous = std::exchange(m_last, state);
    if (!previous || *previous == state) return std::nullopt;
    return announcement(state);
}

QString readingText(const V5Reading& reading)
{
    if (!reading.isMeasured) return reading.reason;
    return reading.unit ? reading.value + u' ' + *reading.unit : reading.value;
}

std::optional<double> diskUsedFraction(const V5OverviewPresentation& p)
{
    // A total of zero gives no fraction, which in turn leaves storageVerdict without a verdict.
    if (!p.metrics || p.metrics->disk.totalBytes == 0) return std::nullopt;
    return p.metrics->disk.fillFraction();
}

V5Reading diskFreeReading(const V5OverviewPresentation& p)
{
    if (!p.metrics) return V5Reading::unknown(u"Mesure indisponible"_s);
    return V5Reading::measured(V5Format::terabytesOrGigabytes(p.metrics->disk.freeBytes));
}

V5Reading diskUsedReading(const V5OverviewPresentation& p)
{
    if (!p.metrics) return V5Reading::unknown(u"Mesure indisponible"_s);
    return V5Reading::measured(V5Format::terabytesOrGigabytes(p.metrics->disk.usedBytes));
}

std::optional<V5Reading> diskReservedReading(const V5OverviewPresentation& p)
{
    // Under half a gigabyte the reserve would read "0 Go": not worth a figure of its own.
    if (!p.metrics || p.metrics->disk.reservedBytes() < 500'000'000) return std::nullopt;
    return V5Reading::measured(V5Format::terabytesOrGigabytes(p.metrics->disk.reservedBytes()));
}

}  // namespace V5OverviewFrame

// Two slices are equal when these derived readings match, even if the samples behind them differ.
// A battery figure added to the card has to be added here too, or its change would go unnoticed by
// this comparison.
bool operator==(const TrancheBatterie& a, const TrancheBatterie& b)
{
    return a.etroite == b.etroite && a.p.batteryCharge() == b.p.batteryCharge() &&
           a.p.batteryFraction() == b.p.batteryFraction() && a.p.batteryHealth() == b.p.batteryHealth() &&
           a.p.batteryCycles() == b.p.batteryCycles() && a.p.batteryAutonomy() == b.p.batteryAutonomy() &&
           a.p.batteryAutonomyMeaning() == b.p.batteryAutonomyMeaning();
}

bool operator==(const TrancheStockage& a, const TrancheStockage& b)
{
    using namespace V5OverviewFrame;
    // Absent optionals compare equal, so two presentations without a sample match on the fraction
    // and the reserve.
    return diskUsedFraction(a.p) == diskUsedFraction(b.p) && diskFreeReading(a.p) == diskFreeReading(b.p) &&
           diskUsedReading(a.p) == diskUsedReading(b.p) && diskReservedReading(a.p) == diskReservedReading(b.p) &&
           a.p.storageReclaimable() == b.p.storageReclaimable();
}

bool operator==(const TrancheAssistant& a, const TrancheAssistant& b)
{
    // Any difference outside the state and the detail text is ignored here.
    return a.p.state() == b.p.state() && a.p.detail() == b.p.detail();
}
