/*
 * Turns raw process records and crash summaries into the French texts, column frames and states
 * the statistics cards show. These are free functions with no stored state apart from a constant
 * column table and dash, so the same input gives the same result. Figures pass through rounded(),
 * which refuses what does not fit an integer, and the callers then put a dash. Records become
 * items in workloadItems(); summaries become tallies, culprit lines and sentences.
 */
#include "V5StatisticsRegisters.h"

#include "Design/V5/V5DateFR.h"
#include "Design/V5/V5Format.h"
#include "SystemWords.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5StatisticsRegisters {

namespace {

// Stands in for a figure that cannot be written as a whole number.
const QString kDash = u"\u2014"_s;

QString number(std::int64_t value) { return QString::number(value); }
// A count and its noun; French takes the singular for one.
QString counted(std::int64_t value, const QString& one, const QString& many)
{
    // Only exactly 1 takes the singular: 1 gives "1 jour", while 0 and 7 give "0 jours" and "7
    // jours".
    return number(value) + u' ' + (value == 1 ? one : many);
}

QDateTime local(Date date)
{
    // Seconds become milliseconds, rounded down also before 1970: -0.0005 s gives -1 ms, where a
    // plain cast would give 0. The resulting QDateTime is in local time.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(date.toUnix() * 1000)));
}

}  // namespace

const std::array<Column, 5>& columns()
{
    // A width of 0 marks the column that takes the remaining space. The four others add up to 72 +
    // 56 + 82 + 72 = 282.
    static const std::array<Column, 5> table{Column{u"Application"_s, 0, false}, Column{u"Moyenne"_s, 72, true},
                                             Column{u"Pic"_s, 56, true}, Column{u"Mémoire"_s, 82, true},
                                             Column{u"Relevés"_s, 72, true}};
    return table;
}

// Lays the columns from left to right. The application column gets the row width less two
// paddings, four gaps and 282, which puts the end of the last column one padding before the right
// edge. This holds for exactly one column of width 0; a second would be given the same remainder
// again.
std::array<ColumnFrame, 5> columnFrames(double rowWidth)
{
    double fixedWidths = 0;
    for (const Column& column : columns()) fixedWidths += column.width;
    const double spacings = kColumnSpacing * double(columns().size() - 1);
    std::array<ColumnFrame, 5> frames;
    double x = kRowPadding;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Never negative: in a row too narrow the application column shrinks to 0 and the fixed
        // ones keep their width, running past the row's right padding.
        const double width = columns()[i].width > 0
                                 ? columns()[i].width
                                 : std::max(0.0, rowWidth - 2 * kRowPadding - spacings - fixedWidths);
        frames[i] = {x, width};
        x += width + kColumnSpacing;
    }
    return frames;
}

// Nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Absent for NaN, an
// infinity or a value out of range, which must be caught first because casting such a double is
// undefined.
std::optional<std::int64_t> rounded(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::round(value);
    // 2^63 is the first double beyond std::int64_t.
    if (whole >= 9223372036854775808.0 || whole < -9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

// 12.5 reads as 13. Values are not clamped, so one above 100 is shown as it is.
QString percentText(double percent)
{
    const auto value = rounded(percent);
    return value ? number(*value) + u" %"_s : kDash;
}

QString memoryText(double averageBytes)
{
    // NaN needs its own test, since comparing it with 0 is false. NaN and negatives count as no
    // memory; positive infinity goes on and ends as a dash.
    if (std::isnan(averageBytes) || averageBytes < 0) return V5Format::memoryCount(0);
    // Cuts the fraction first, so 1023.9 stays 1023 instead of rounding to 1024; rounded() then
    // serves as the range check.
    const auto bytes = rounded(std::trunc(averageBytes));
    return bytes ? V5Format::memoryCount(*bytes) : kDash;
}

// Time covered by the samples, in whole minutes rounded down: 45 gives "45 min", 120 gives "2 h"
// and 125 gives "2 h 05".
QString measuredTime(std::int64_t sampleCount)
{
    // Multiplies before dividing, so that part-minutes add up across samples instead of being lost
    // in each one. A negative count is taken as 0.
    const std::int64_t minutes = std::max<std::int64_t>(sampleCount, 0) * kAgentSamplePeriodSeconds / 60;
    // Keeps "seen briefly" apart from "never seen": one sample or more never reads as 0 min.
    if (minutes < 1) return sampleCount > 0 ? u"< 1 min"_s : u"0 min"_s;
    if (minutes < 60) return number(minutes) + u" min"_s;
    if (minutes % 60 == 0) return number(minutes / 60) + u" h"_s;
    return number(minutes / 60) + u" h "_s + QString::number(minutes % 60).rightJustified(2, u'0');
}

// One item per record, in the same order. The rank is just the position, so the caller must pass
// the records already sorted.
std::vector<WorkloadItem> workloadItems(const std::vector<TopProcessRecord>& records)
{
    std::vector<WorkloadItem> items;
    items.reserve(records.size());
    int rank = 0;
    for (const TopProcessRecord& record : records) {
        WorkloadItem item;
        item.name = QString::fromStdString(record.name);
        item.rank = ++rank;
        item.averageText = percentText(record.avgCpu);
        item.peakText = percentText(record.cpuMax);
        item.memoryText = memoryText(record.avgRamBytes);
        item.countText = measuredTime(record.sampleCount);
        // The order of assignments matters from here: this text uses the memory and peak texts set
        // above, and the card label then uses this text.
        item.cardDetail = item.memoryText + u" en moyenne \u00B7 pic à "_s + item.peakText;
        item.cardLabel = item.name + u", "_s + item.cardDetail + u", "_s + item.averageText;
        item.registerLabel = item.name + u", "_s + item.averageText + u" en moyenne, pic à "_s + item.peakText +
                             u", "_s + item.memoryText + u" de mémoire, "_s + item.countText + u" en tête"_s;
        items.push_back(std::move(item));
    }
    return items;
}

// Records win over everything, so rows already there stay visible during a reload or after a
// failed one. Loading comes before unreadable, so a new attempt hides the earlier failure.
WorkloadState workloadState(bool hasRecords, bool isLoading, bool isUnreadable)
{
    if (hasRecords) return WorkloadState::records;
    if (isLoading) return WorkloadState::loading;
    return isUnreadable ? WorkloadState::unreadable : WorkloadState::empty;
}

QString cardPeriod(int selectedDays) { return u"sur "_s + number(selectedDays) + u" jours"_s; }

QString registerSummary(WorkloadState state, std::size_t recordCount, int selectedDays)
{
    switch (state) {
    case WorkloadState::records:
        // One record over 7 days gives "1 application" and "7 jours", joined by a middle dot.
        return counted(std::int64_t(recordCount), u"application"_s, u"applications"_s) + u" \u00B7 "_s +
               counted(selectedDays, u"jour"_s, u"jours"_s);
    case WorkloadState::unreadable: return u"relevé illisible"_s;
    case WorkloadState::loading:
    case WorkloadState::empty: break;
    }
    return u"aucun relevé"_s;
}

// Shared by both tallies so that the accessibility label always matches the number and noun drawn.
Tally incident(const QString& value, const QString& unit, V5Status status)
{
    return {value, unit, status, value + u' ' + unit};
}

Tally crashTally(const CrashReportReader::Summary& summary)
{
    // A single crash is enough for a warning: 0 gives "0 plantages" with ok, 1 gives "1 plantage"
    // with warning.
    return incident(number(summary.crashCount), summary.crashCount == 1 ? u"plantage"_s : u"plantages"_s,
                    summary.crashCount != 0 ? V5Status::warning : V5Status::ok);
}

Tally hangTally(const CrashReportReader::Summary& summary)
{
    return incident(number(summary.hangCount), summary.hangCount == 1 ? u"blocage"_s : u"blocages"_s,
                    summary.hangCount != 0 ? V5Status::warning : V5Status::ok);
}

// The one source of tally colours, used by both inks() and tallyColor(), so the two agree.
V5DynColor tallyColour(V5Status status) { return V5Color::readableOnSurface(tone(status)); }

CulpritLine culpritLine(const CrashReportReader::Culprit& culprit)
{
    CulpritLine line;
    line.app = culprit.app;
    line.countText = number(culprit.count) + u"\u00D7"_s;
    line.lastText = u"dernier le "_s + V5DateFR::string(local(culprit.lastDate), u"d MMMM, HH:mm");
    // Worded for the leading culprit. Each line gets this text, but it is true only of the one
    // that comes first.
    line.cardLabel = u"Le plus souvent en cause : "_s + culprit.app + u", "_s + number(culprit.count) + u" fois"_s;
    line.registerLabel = culprit.app + u", "_s + line.lastText + u", "_s + line.countText;
    return line;
}

QString crashExplanation(const CrashReportReader::Summary& summary)
{
    QString text = u"Orvanel lit les rapports que "_s + SystemWords::theSystem() + u" écrit lui-même, sur les "_s +
                   number(summary.windowDays) +
                   u" derniers jours. Un plantage est une application qui s’arrête seule ; un blocage, une "
                   u"application qui cesse de répondre assez longtemps pour que le système le note."_s;
    // Tests whether a value is present, not whether it is zero: a restart 0 days ago still takes
    // the dated sentence below.
    if (!summary.daysSinceLastPanic)
        return text + u" Aucun redémarrage forcé de l’ordinateur dans l’historique lisible."_s;
    // The noun carries the full stop, so the sentence ends properly in both singular and plural.
    return text + u" Dernier redémarrage forcé de l’ordinateur il y a "_s +
           counted(*summary.daysSinceLastPanic, u"jour."_s, u"jours."_s);
}

QString windowText(const CrashReportReader::Summary& summary)
{
    return u"fenêtre de "_s + number(summary.windowDays) + u" jours"_s;
}

QString forcedRestartLine(const CrashReportReader::Summary& summary)
{
    // Follows the same rule as crashExplanation(), but as a sentence that stands alone, without a
    // leading space.
    if (!summary.daysSinceLastPanic) return u"Aucun redémarrage forcé dans l’historique lisible."_s;
    return u"Dernier redémarrage forcé de l’ordinateur il y a "_s +
           counted(*summary.daysSinceLastPanic, u"jour."_s, u"jours."_s);
}

}  // namespace V5StatisticsRegisters
