/*
 * Builds two French texts from one summary: a request for the model, and a sentence that needs no
 * model. Both go through the same helpers, so a figure is rounded and a date written alike in
 * either. CPU and memory are always stated, while temperature, GPU, thermal pressure and processes
 * appear only when the summary has something to say about them.
 */
#include "ForensicNarration.h"

#include "PromptLine.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The two French date forms, made once.
const QLocale& french()
{
    // Initialisation of a local static is thread-safe, so two threads may make the first call
    // together.
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}
const QString kDayTimeFormat = u"d MMM HH:mm"_s;
const QString kTimeFormat = u"HH:mm"_s;

QString formatted(Date date, const QString& format, const QTimeZone& zone)
{
    // Floored, not rounded, so a moment never shows a later minute: 59.9996 s becomes 59999 ms and
    // stays in its minute, where rounding would reach 60000.
    const QDateTime moment =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(date.toUnix() * 1000.0)), zone);
    return french().toString(moment, format);
}

// Rounded half away from zero, as a plain integer, then the unit; "non mesuré" for a value that is not a number.
QString value(double number, const QString& unit)
{
    // Tested before the cast below, since converting NaN or an infinity to an integer is
    // undefined.
    if (!std::isfinite(number)) return u"non mesuré"_s;
    return QString::number(static_cast<long long>(std::round(number))) + unit;
}

QString timeSuffix(const std::optional<Date>& date, const QTimeZone& zone)
{
    // An absent date gives an empty string, so callers append the result without testing.
    if (!date) return {};
    return u" (vers "_s + formatted(*date, kTimeFormat, zone) + u')';
}

QString firstNames(const std::vector<std::string>& names, std::size_t count)
{
    QStringList shown;
    // Names are flattened because a line break inside one would split the dashed list of the
    // prompt.
    for (std::size_t i = 0; i < std::min(count, names.size()); ++i)
        shown << PromptLine::oneLine(QString::fromStdString(names[i]));
    return shown.join(u", "_s);
}

}  // namespace

namespace ForensicNarration {

QString prompt(const ForensicSummary& summary, const QTimeZone& timeZone)
{
    QStringList lines;
    lines << u"CPU : moyenne "_s + value(summary.cpuAvgPercent, u" %"_s) + u", pic "_s +
                 value(summary.cpuPeakPercent, u" %"_s) + timeSuffix(summary.cpuPeakAt, timeZone);
    QString memory =
        u"Mémoire : pic "_s + value(summary.ramPeakPercent, u" %"_s) + timeSuffix(summary.ramPeakAt, timeZone);
    if (summary.swapSeen) memory += u" ; swap utilisé"_s;
    if (summary.memoryPressureSeen) memory += u" ; pression mémoire élevée"_s;
    lines << memory;
    // Zero, negative and NaN readings all fail this comparison, so the line is left out.
    if (summary.tempMaxC > 0)
        lines << u"Température : max "_s + value(summary.tempMaxC, u" °C"_s) + timeSuffix(summary.tempMaxAt, timeZone);
    if (summary.gpuPeakPercent > 0) lines << u"GPU : pic "_s + value(summary.gpuPeakPercent, u" %"_s);
    // A nominal peak adds no line. Without a default label, a compiler that checks enumerators can
    // point here when one is added.
    switch (summary.thermalPressurePeak) {
    case ThermalPressure::nominal: break;
    case ThermalPressure::fair: lines << u"Pression thermique : modérée"_s; break;
    case ThermalPressure::serious: lines << u"Pression thermique : élevée"_s; break;
    case ThermalPressure::critical: lines << u"Pression thermique : critique"_s; break;
    }
    if (!summary.topProcesses.empty())
        lines << u"Gros consommateurs ce(s) jour(s)-là : "_s + firstNames(summary.topProcesses, 4);

    // Only the start carries the day: a window reads "de 3 mars 14:00 à 15:00".
    const QString period = u"de "_s + formatted(summary.window.start, kDayTimeFormat, timeZone) + u" à "_s +
                           formatted(summary.window.end, kTimeFormat, timeZone);
    // The first dash is in this literal and the join supplies the others; the list is never empty,
    // as CPU and memory always add a line.
    return u"Voici des MESURES RÉELLES de cet ordinateur sur la période "_s + period + u" :\n- "_s +
           lines.join(u"\n- "_s) +
           u"\nExplique à l'utilisateur, en 2 à 4 phrases, ce qui s'est probablement passé pendant cette période "
           u"(pourquoi ça a pu ramer ou chauffer). Utilise UNIQUEMENT ces chiffres, n'en invente AUCUN. Les processus "
           u"listés sont les gros consommateurs du JOUR (pas forcément de la minute exacte) — précise-le si tu les "
           u"cites. Ton direct et concret, en français."_s;
}

QString fallback(const ForensicSummary& summary, const QTimeZone& timeZone)
{
    QStringList clauses;
    clauses << u"Sur "_s + formatted(summary.window.start, kDayTimeFormat, timeZone) + u"–"_s +
                   formatted(summary.window.end, kTimeFormat, timeZone) + u" : CPU jusqu'à "_s +
                   value(summary.cpuPeakPercent, u" %"_s) + u", mémoire jusqu'à "_s +
                   value(summary.ramPeakPercent, u" %"_s);
    if (summary.tempMaxC > 0) clauses << u"température max "_s + value(summary.tempMaxC, u" °C"_s);
    // Three names here against four in the prompt, to keep the sentence short.
    if (!summary.topProcesses.empty())
        clauses << u"gros consommateurs du jour : "_s + firstNames(summary.topProcesses, 3);
    return clauses.join(u" · "_s) + u'.';
}

}  // namespace ForensicNarration
