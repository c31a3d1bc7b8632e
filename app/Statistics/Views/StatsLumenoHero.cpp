/*
 * Builds the texts and figures of the hero row from the period's days and the model, keeping no
 * state. The landmarks, the worst-day chip and the sentence about the roughest day all depend on
 * StatsLumenoRules::hasExtremes(), so they appear together. Comparisons go through deltaLine(),
 * for the score as for the indicator cards, and are withheld when the period holds no day. Text
 * between double asterisks is meant to be shown in bold.
 */
#include "StatsLumenoHero.h"

#include "Statistics/Views/StatsLumenoVerdict.h"
#include "Statistics/Views/V5StatisticsRegisters.h"

using namespace Qt::StringLiterals;

namespace StatsLumenoHero {

std::int64_t periodScore(const std::vector<DailyMetricAggregate>& days)
{
    // Leaves before the mean, which would otherwise divide by zero.
    if (days.empty()) return 0;
    // Summed as double so the mean keeps its fraction until the single rounding below: 70 and 73
    // give 71.5 before it, not 71.
    double sum = 0;
    for (const DailyMetricAggregate& day : days) sum += double(day.scoreAvg);
    return V5StatisticsRegisters::rounded(sum / double(days.size())).value_or(0);
}

QString ringColor(const std::vector<DailyMetricAggregate>& days)
{
    // The empty test matters because periodScore() returns 0 without a day, which would otherwise
    // colour a page with no data as an alert.
    return !days.empty() && periodScore(days) <= 49 ? u"alert"_s : u"amber"_s;
}

Ring ring(StatsLumenoRules::Tier tier)
{
    switch (tier) {
    case StatsLumenoRules::Tier::wide: return {198, 15};
    case StatsLumenoRules::Tier::medium: return {168, 13};
    // Compact leaves the switch for the last return, which also gives a value to the paths the
    // compiler cannot rule out.
    case StatsLumenoRules::Tier::compact: break;
    }
    return {104, 10};
}

QString scoreHeader(int selectedDays) { return u"SCORE MOYEN — "_s + QString::number(selectedDays) + u" J"_s; }

DeltaLine deltaLine(const StatisticsViewModel::KPIDelta& delta)
{
    // The mark and its colour tell the verdict (▲ better, ▼ worse, = within the margin); the figure its sign.
    QString change = delta.text;
    if (change.startsWith(u'=')) change = change.sliced(1).trimmed();  // the mark says it already: "= 0", not "= =0"
    // Starts from the neutral case, so any trend other than up or down keeps "=" and the faint
    // ink.
    QString mark = u"="_s;
    QString color = u"inkFaint"_s;
    if (delta.trend == StatisticsViewModel::DeltaTrend::up) {
        mark = u"▲"_s;
        color = u"good"_s;
    } else if (delta.trend == StatisticsViewModel::DeltaTrend::down) {
        mark = u"▼"_s;
        color = u"alert"_s;
    }
    return {true, mark, color, mark + u' ' + change + u" vs période préc."_s};
}

std::optional<StatisticsViewModel::KPIDelta> scoreDelta(const StatisticsViewModel& model)
{
    // The model compares an empty period against 0; the page never shows such a change.
    return model.currentMonth().empty() ? std::nullopt : model.kpiScoreDelta();
}

DeltaLine scoreDeltaLine(const std::optional<StatisticsViewModel::KPIDelta>& delta, int selectedDays)
{
    // Without a change to show, isTrend stays false and the mark empty, and the sentence names the
    // chosen period: 30 gives "comparaison dès 30 jours de plus".
    if (!delta)
        return {false, {}, u"inkFaint"_s, u"comparaison dès "_s + QString::number(selectedDays) + u" jours de plus"_s};
    return deltaLine(*delta);
}

std::vector<Fact> landmarks(const std::vector<DailyMetricAggregate>& days)
{
    const std::optional<DailyMetricAggregate> best = StatsLumenoRules::best(days);
    const std::optional<DailyMetricAggregate> worst = StatsLumenoRules::worst(days);
    // Both optionals are tested before value() dereferences them; a single day, being its own best
    // and worst, yields no landmark.
    if (!best || !worst || !StatsLumenoRules::hasExtremes(days)) return {};
    const auto value = [](const DailyMetricAggregate& day) {
        return StatsLumenoVerdict::dayFormatter(day.day) + u" · "_s + QString::number(day.scoreAvg);
    };
    return {{u"Meilleur jour"_s, u"good"_s, value(*best)}, {u"Le plus rude"_s, u"alert"_s, value(*worst)}};
}

Fact coverage(const std::vector<DailyMetricAggregate>& days)
{
    return {u"Couverture"_s, u"amber"_s,
            StatsLumenoRules::dayCount(std::int64_t(days.size())) + u" · "_s + StatsLumenoRules::measureCount(days) +
                u" mesures"_s};
}

QString voiceMessage(const VoiceInputs& inputs)
{
    // The days pointer is dereferenced unchecked, so the caller must set it; the two other
    // pointers may stay null and only remove their part of the message.
    const std::vector<DailyMetricAggregate>& days = *inputs.days;
    if (days.empty())
        return u"Premier jour d'écoute. **J'apprends le rythme de ton ordinateur** — l'histoire commence ce soir, "
               u"les comparaisons dans quelques jours."_s;
    const StatsLumenoVerdict::Regimes regimes = StatsLumenoVerdict::regimes(days);
    QStringList sentences;
    sentences << u"Sur la période, ton ordinateur a passé **"_s + QString::number(regimes.pct(regimes.calm)) +
                     u" % du temps tranquille**."_s;
    // Takes the first record as it stands, without comparing loads, so the list's order decides
    // which application is named.
    const std::optional<QString> top =
        inputs.topProcesses && !inputs.topProcesses->empty()
            ? std::optional<QString>(QString::fromStdString(inputs.topProcesses->front().name))
            : std::nullopt;
    const std::optional<DailyMetricAggregate> worst = StatsLumenoRules::worst(days);
    // The top application is mentioned once at most: at the end of the roughest day's sentence
    // when there are extremes, otherwise in a sentence of its own.
    if (worst && StatsLumenoRules::hasExtremes(days))
        sentences << u"Le "_s + StatsLumenoVerdict::dayFormatter(worst->day) + u" a été le plus rude (score "_s +
                         QString::number(worst->scoreAvg) + u")"_s +
                         (top ? u" — **"_s + *top + u"** y est pour beaucoup"_s : QString()) + u"."_s;
    else if (top)
        sentences << u"**"_s + *top + u"** fait le gros du travail."_s;
    // Two absences are folded into one null: no pointer given, or a pointer to a reading that is
    // not there. The result points into the caller's optional and is used only during this call.
    const CrashReportReader::Summary* stability = inputs.stability && *inputs.stability ? &**inputs.stability : nullptr;
    if (stability && stability->crashCount > 0)
        sentences << QString::number(stability->crashCount) +
                         (stability->crashCount == 1 ? u" plantage"_s : u" plantages"_s) + u" sur la période"_s +
                         (stability->culprits.empty() ? QString()
                                                      : u", surtout **"_s + stability->culprits.front().app + u"**"_s) +
                         u"."_s;
    return sentences.join(u' ');
}

bool showsWorstDayChip(const std::vector<DailyMetricAggregate>& days) { return StatsLumenoRules::hasExtremes(days); }

KpiInputs KpiInputs::of(const StatisticsViewModel& model)
{
    // The model compares an empty period against 0; the page never shows such a change.
    const bool measured = !model.currentMonth().empty();
    // Applied to the three changes only; the values themselves pass through even for an empty
    // period.
    const auto unlessEmpty = [measured](std::optional<StatisticsViewModel::KPIDelta> delta) {
        return measured ? delta : std::nullopt;
    };
    return {.memValue = model.kpiMemValue(),
            .memDelta = unlessEmpty(model.kpiMemDelta()),
            .hasTemp = model.avgTempC().has_value(),
            .tempValue = model.kpiTempValue(),
            .tempSub = model.kpiTempSub(),
            .tempDelta = unlessEmpty(model.kpiTempDelta()),
            .diskValue = model.kpiDiskValue(),
            .diskDelta = unlessEmpty(model.kpiDiskDelta()),
            .crashValue = model.kpiCrashValue(),
            .crashSub = model.kpiCrashSub(),
            .crashCount = model.stability() ? std::optional<int>(model.stability()->crashCount) : std::nullopt};
}

std::array<KpiCard, 4> kpiCards(const KpiInputs& in)
{
    // The caption is filled whether or not there is a change, leaving the choice to the view,
    // while "was" is set only along with a change.
    const auto card = [](const QString& label, QString value, QString unit,
                         const std::optional<StatisticsViewModel::KPIDelta>& delta, QString caption) {
        KpiCard made{label.toUpper(), std::move(value), std::move(unit), std::nullopt, {}, std::move(caption)};
        if (delta) {
            made.delta = deltaLine(*delta);
            made.was = delta->was;
        }
        return made;
    };
    // Without a temperature the unit is blank and the caption says so, so no degree sign stands
    // beside a missing figure. An absent crash count compares unequal to 1 and therefore takes the
    // plural.
    return {
        card(u"Mémoire occupée"_s, in.memValue, u"%"_s, in.memDelta, u"moyenne de la période"_s),
        card(u"Température"_s, in.tempValue, in.hasTemp ? u"°C"_s : QString(), in.tempDelta,
             in.hasTemp ? in.tempSub : u"non mesurée — jamais inventée"_s),
        card(u"Espace libre"_s, in.diskValue, u"Go"_s, in.diskDelta, u"mesuré en direct"_s),
        card(u"Stabilité"_s, in.crashValue, in.crashCount == 1 ? u"plantage"_s : u"plantages"_s, std::nullopt,
             in.crashSub),
    };
}

}  // namespace StatsLumenoHero
