/*
 * Derives the words, colours and figures of the day views from a V5StatsDay or a whole
 * V5StatisticsPresentation. A day's class is the common root: dayClass decides it once, and the
 * label and score colour both follow from it. A missing score marks a day without readings and is
 * tested before other fields are used for the class, coverage or evidence. The card functions turn
 * the period's state, scores and stability into titles, badges and sentences. Everything is
 * computed from the arguments, with nothing remembered between calls.
 */
#include "V5StatisticsDayRules.h"

#include "SystemWords.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5StatisticsDayRules {
namespace {
// Coverage is a fraction of the day, multiplied by 100 only for display. The bound itself counts
// as complete: 0.75 passes, 0.74 is partial.
constexpr double kCompleteCoverage = 0.75;
constexpr const char16_t* kDash = u"\u2014";
}  // namespace

DayClass dayClass(const V5StatsDay& day)
{
    // Without a score the coverage and slowdown flag are not looked at, so this test must stay
    // first.
    if (!day.score) return {V5Status::unknown, u"sans relevé"_s};
    if (day.coverage < kCompleteCoverage) return {V5Status::partial, u"journée incomplète"_s};
    if (day.isEpisode) return {V5Status::info, u"ralentissement"_s};
    return {V5Status::ok, u"journée habituelle"_s};
}

QString capitalised(const QString& word)
{
    // sliced(1) needs at least one character, so the empty word has to leave here.
    if (word.isEmpty()) return word;
    return word.left(1).toUpper() + word.sliced(1);
}

std::optional<V5DynColor> scoreColour(const V5StatsDay& day)
{
    if (!day.score) return std::nullopt;
    return V5Color::readableOnSurface(tone(dayClass(day).status));
}

QString rounded(double value)
{
    // Infinities and values that are not numbers read "0", while huge finite ones are clamped to
    // 9e18, inside what qint64 can hold; converting a value outside that range would be undefined.
    if (!std::isfinite(value)) value = 0;
    return QString::number(static_cast<qint64>(std::round(std::clamp(value, -9e18, 9e18))));
}

QString scoreText(const V5StatsDay& day) { return day.score ? QString::number(*day.score) : QString::fromUtf16(kDash); }

std::optional<QString> coverageText(const V5StatsDay& day)
{
    // Absent rather than "0 %", so that a day without readings differs from a day barely measured.
    if (!day.score) return std::nullopt;
    return rounded(day.coverage * 100) + u" %"_s;
}

QString rowEvidence(const V5StatsDay& day)
{
    if (!day.score) return u"aucun relevé — la journée n’est pas comblée"_s;
    return V5StatisticsPresentation::compactEvidence(day);
}

QString dayLabel(const V5StatsDay& day)
{
    return V5StatisticsPresentation::dayMonth(day.day) + u", "_s + dayClass(day).word;
}

std::optional<V5StatsDay> inspectedDay(const V5StatisticsPresentation& page, std::optional<Date> selectedDay)
{
    // The match is on the exact instant, not on the calendar day. A selection that is not among
    // the page's days is passed over without an error, and the fallbacks below apply as if nothing
    // were selected.
    if (selectedDay) {
        const auto chosen = std::find_if(page.days.begin(), page.days.end(),
                                         [&](const V5StatsDay& day) { return day.day == *selectedDay; });
        if (chosen != page.days.end()) return *chosen;
    }
    const std::vector<V5StatsDay> slowdowns = page.episodes();
    if (!slowdowns.empty()) return slowdowns.front();
    if (!page.days.empty()) return page.days.back();
    return std::nullopt;
}

// Uses an ordinary space before the question mark, where shownQuestion has a no-break one. The
// wording is written in both, so a change to one has to be made in the other.
QString question(Date day)
{
    return u"Que s’est-il passé sur "_s + SystemWords::thisComputer() + u" le "_s +
           V5StatisticsPresentation::dayMonth(day) + u" ?"_s;
}

QString shownQuestion(Date day)
{
    return u"Que s’est-il passé sur "_s + SystemWords::thisComputer() + u" le "_s +
           V5StatisticsPresentation::dayMonth(day) + u"\u00A0?"_s;
}

QString unitsKeptWithFigures(QString text)
{
    // Only ordinary spaces are matched, so a second pass over the same text changes nothing.
    return text.replace(u" %"_s, u"\u00A0%"_s).replace(u" °C"_s, u"\u00A0°C"_s);
}

QString askLabel(const QString& question) { return u"Demander à Orvanel : "_s + question; }

std::array<Figure, 5> figures(const V5StatsDay& day)
{
    const auto figure = [](QString value, QString unit, QString label) {
        // The spoken text copies the three parts, so it must be built before the next line moves
        // them away.
        QString spoken = label + u" : "_s + value + u" "_s + unit;
        return Figure{std::move(value), std::move(unit), std::move(label), std::move(spoken)};
    };
    // The test is on the raw value, before rounding: 0.3 counts as measured and reads "0", while 0
    // and a value that is not a number read as a dash.
    const auto measured = [](double value) { return value > 0 ? rounded(value) : QString::fromUtf16(kDash); };
    return {figure(rounded(day.cpuAvg), u"%"_s, u"processeur, moyenne"_s),
            figure(rounded(day.cpuMax), u"%"_s, u"processeur, pic"_s),
            figure(measured(day.ramMax), u"%"_s, u"mémoire, pic"_s),
            figure(measured(day.tempMaxC), u"°C"_s, u"au plus chaud"_s),
            figure(rounded(day.coverage * 100), u"%"_s, u"journée mesurée"_s)};
}

QString coverageSentence(const V5StatsDay& day)
{
    return u"Relevés à la journée : "_s + rounded(day.coverage * 100) + u" % de couverture."_s;
}

// A reload with measured days already on the page does not count as loading, so those days can
// stay in view.
bool isLoading(const V5StatisticsPresentation& page) { return page.isLoading && page.measuredDays().empty(); }

QString signatureTitle(V5StatsState state)
{
    // No default case, so that a compiler checking enumerations can point out a state added
    // without a title; a value outside the list gives an empty text.
    switch (state) {
    case V5StatsState::calm: return u"Votre ordinateur est resté calme"_s;
    case V5StatsState::oneEpisode: return u"Un ralentissement sur la période"_s;
    case V5StatsState::repeatedEpisodes: return u"Des ralentissements répétés"_s;
    case V5StatsState::partial: return u"La période n’est pas entièrement mesurée"_s;
    case V5StatsState::firstMeasures: return u"Les premières mesures arrivent"_s;
    }
    return {};
}

V5Status badgeStatus(V5StatsState state)
{
    switch (state) {
    case V5StatsState::calm: return V5Status::ok;
    case V5StatsState::oneEpisode: return V5Status::info;
    case V5StatsState::repeatedEpisodes: return V5Status::warning;
    case V5StatsState::partial: return V5Status::partial;
    case V5StatsState::firstMeasures: return V5Status::unknown;
    }
    return V5Status::unknown;
}

// Every state but calm reads "à relire", including one where the first measures are just arriving.
QString stabilityBadgeText(V5StatsState state) { return state == V5StatsState::calm ? u"stable"_s : u"à relire"_s; }

QString periodLabel(int selectedDays) { return QString::number(selectedDays) + u" derniers jours"_s; }

QString previousPeriodLabel(int selectedDays) { return QString::number(selectedDays) + u" jours précédents"_s; }

QString stabilityTitle(int selectedDays) { return u"Stabilité sur "_s + QString::number(selectedDays) + u" jours"_s; }

QString stabilityFigure(const V5StatisticsPresentation& page)
{
    const std::optional<std::int64_t> percent = page.stabilityPercent();
    return percent ? QString::number(*percent) : QString::fromUtf16(kDash);
}

bool hasComparison(const V5StatisticsPresentation& page)
{
    // Both values are dereferenced by comparisonLabel on the strength of this test, so neither
    // half can be dropped.
    return page.currentScore().has_value() && page.previousScore.has_value();
}

QString comparisonLabel(const V5StatisticsPresentation& page)
{
    if (!hasComparison(page)) return u"Pas encore de période précédente mesurée : rien à comparer."_s;
    QStringList pieces{previousPeriodLabel(page.selectedDays), QString::number(*page.previousScore),
                       periodLabel(page.selectedDays), QString::number(*page.currentScore())};
    // The difference is added only when the page can word it. With 7 days, scores of 82 then 85
    // and no such wording, the label is "7 jours précédents, 82, 7 derniers jours, 85".
    if (const std::optional<QString> delta = page.deltaLabel()) pieces << *delta;
    return pieces.join(u", "_s);
}

QString countingNote()
{
    // The thresholds are written out here, while dayClass merely reads the isEpisode flag.
    // Whatever sets that flag and this sentence have to change together.
    return u"Une journée compte comme ralentie quand sa santé moyenne tombe à "_s + QString::number(60) +
           u" sur 100 ou moins, ou quand le processeur reste au-dessus de "_s + QString::number(60) +
           u" % en moyenne sur la journée entière. Un pic isolé ne suffit pas. Les journées sans relevé sont exclues "
           u"du calcul plutôt que comptées bonnes."_s;
}

}  // namespace V5StatisticsDayRules
