/*
 * Derives the texts, fractions and tints of three cards from a presentation or a sample, without
 * keeping any state. The temperature's fraction and its spoken value both start from
 * measuredAverage(), so the gauge and its description agree on whether there is a measurement.
 */
#include "V5OverviewGauges.h"

#include "Design/V5/V5Format.h"
#include "Overview/V5OverviewFrame.h"
#include "Design/V5/V5Tokens.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5OverviewGauges {

namespace {
// The sensors gave nothing when the average is 0 or less; a NaN fails the comparison and counts the same.
std::optional<double> measuredAverage(const std::optional<SystemMetrics>& latest)
{
    if (!latest || !(latest->thermal.tempAvgC > 0)) return std::nullopt;
    return latest->thermal.tempAvgC;
}
}  // namespace

QString memoryShareLabel(std::optional<double> share)
{
    // The finite test also keeps a NaN share, the page's own mark for an unmeasured row, from
    // being formatted as a number.
    if (!share || !std::isfinite(*share)) return u"Non mesurée"_s;
    return V5Format::wholeNumber(*share * 100) + u" pour cent de la mémoire"_s;
}

std::optional<QString> memoryTotalText(const V5OverviewPresentation& p)
{
    const std::optional<QString> total = p.memoryTotal();
    if (!total) return std::nullopt;
    return u"/ "_s + *total + u" Go"_s;
}

bool showsSwapNote(const QList<V5MemoryRow>& rows)
{
    // The match is exact and case-sensitive, so the row label built by the presentation and this
    // literal have to change together.
    return std::any_of(rows.begin(), rows.end(), [](const V5MemoryRow& row) { return row.label == u"Swap"_s; });
}

QString swapNoteLabel() { return u"Pourquoi le swap apparaît"_s; }

QString swapNoteText()
{
    return QStringList{u"Le système déplace sur le disque la mémoire qu\u2019il n\u2019utilise pas dans"_s,
                       u"l\u2019instant. Orvanel ne montre cette ligne que lorsque l\u2019échange"_s,
                       u"devient assez actif pour peser sur la réactivité de l\u2019ordinateur."_s}
        .join(u'\n');
}

std::optional<double> temperatureFraction(const std::optional<SystemMetrics>& latest)
{
    const std::optional<double> average = measuredAverage(latest);
    if (!average) return std::nullopt;
    // 35 °C is the empty end and 100 °C the full one: 72 gives 37 / 65, about 0.57, while 20 is
    // held at 0.
    return std::clamp((*average - 35) / 65, 0.0, 1.0);
}

V5DynColor thermalTint(const std::optional<QString>& verdict)
{
    // An empty optional equals no string, so a missing verdict falls through to the neutral ink
    // like an unlisted one.
    if (verdict == u"Chaud"_s) return kWarmTint;
    if (verdict == u"Très chaud"_s) return kHotTint;
    return V5Tokens::ink3;
}

QString temperatureAccessibility(const std::optional<SystemMetrics>& latest)
{
    const std::optional<double> average = measuredAverage(latest);
    if (!average) return u"Non mesuré"_s;
    return V5Format::wholeNumber(*average) + u" degrés"_s;
}

QString temperatureGaugeLabel() { return u"Température"_s; }

QStringList temperatureScaleLabels() { return {u"35"_s, u"55"_s, u"75"_s, u"100 °C"_s}; }

std::optional<QString> diskTotalText(const V5OverviewPresentation& p)
{
    if (!p.metrics) return std::nullopt;
    return u"occupés sur "_s + V5Format::terabytesOrGigabytes(p.metrics->disk.totalBytes);
}

QString storageAccessibility(const V5OverviewPresentation& p)
{
    // This test has to come first: the next line dereferences p.metrics and counts on a fraction
    // implying a sample.
    if (!V5OverviewFrame::diskUsedFraction(p)) return u"Non mesuré"_s;
    return QString::number(p.metrics->disk.fillPercent()) + u" pour cent occupés"_s;
}

QString storageGaugeLabel() { return u"Occupation du disque"_s; }

}  // namespace V5OverviewGauges
