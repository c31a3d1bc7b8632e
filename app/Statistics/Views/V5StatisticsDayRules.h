#pragma once
// Texts and classes of the statistics page's day views, pure: the class of a day and its word, the readable score
// colour, the texts of the day rows, plates, figure tiles and inspector, the day the inspector describes, the
// question handed to the assistant, and the titles, badges and figures of the signature and stability cards. Dates
// are written in the process's local time zone; any thread.

#include "Statistics/Views/V5StatisticsPresentation.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"

#include <QString>

#include <array>
#include <optional>

namespace V5StatisticsDayRules {

// Coverage is tested before the slowdown: an incomplete slowdown day reads "journée incomplète".
struct DayClass {
    V5Status status = V5Status::unknown;
    QString word;  // lower case, as badges and accessibility labels read it
    friend bool operator==(const DayClass&, const DayClass&) = default;
};
DayClass dayClass(const V5StatsDay& day);
// The first character upper-cased, the rest kept.
QString capitalised(const QString& word);
// The score figure's colour: the class's status tone made readable on the card surface; absent without a score.
std::optional<V5DynColor> scoreColour(const V5StatsDay& day);

// Nearest whole number, halves away from zero, as plain digits.
QString rounded(double value);
// The score figure: the score, or "—" without one; "/100" follows only a score.
QString scoreText(const V5StatsDay& day);
// "100 %" for a measured day; absent without a score.
std::optional<QString> coverageText(const V5StatsDay& day);
// A row's second line: the day's short account, or the sentence that the day is not filled in.
QString rowEvidence(const V5StatsDay& day);
// Rows and plates: "14 juin, ralentissement".
QString dayLabel(const V5StatsDay& day);

// The day the inspector describes: the selected one when it is among the days, else the oldest slowdown, else
// today; absent only without days.
std::optional<V5StatsDay> inspectedDay(const V5StatisticsPresentation& page, std::optional<Date> selectedDay);
// "Que s’est-il passé sur cet ordinateur le 14 juin ?"
QString question(Date day);
// The same question as shown: a no-break space before the question mark, so that a narrow inspector never wraps
// the mark alone onto a line of its own.
QString shownQuestion(Date day);
// `text` as drawn where it may wrap: a no-break space keeps each unit (%, °C) with its figure.
QString unitsKeptWithFigures(QString text);
// "Demander à Orvanel : " and the question.
QString askLabel(const QString& question);

struct Figure {
    QString value;
    QString unit;
    QString label;
    QString accessibilityLabel;  // "mémoire, pic : — %"
    friend bool operator==(const Figure&, const Figure&) = default;
};
// The five tiles of a measured day: processor average and peak, memory peak, hottest temperature and coverage. A
// memory or temperature of 0 or less was not measured and reads "—"; a processor value of 0 reads 0.
std::array<Figure, 5> figures(const V5StatsDay& day);
// "Relevés à la journée : 75 % de couverture."
QString coverageSentence(const V5StatsDay& day);

// Both cards show their loading block while nothing is measured and the model loads.
bool isLoading(const V5StatisticsPresentation& page);
QString signatureTitle(V5StatsState state);
V5Status badgeStatus(V5StatsState state);
QString stabilityBadgeText(V5StatsState state);  // "stable" only when calm
QString periodLabel(int selectedDays);           // "7 derniers jours"
QString previousPeriodLabel(int selectedDays);   // "7 jours précédents"
QString stabilityTitle(int selectedDays);        // "Stabilité sur 7 jours"
// The stability figure: the percentage, or "—" without a measured day (then no "%").
QString stabilityFigure(const V5StatisticsPresentation& page);
// Both averages are needed to compare; otherwise the sentence says there is nothing to compare.
bool hasComparison(const V5StatisticsPresentation& page);
QString comparisonLabel(const V5StatisticsPresentation& page);  // the row read as one element
QString countingNote();

}  // namespace V5StatisticsDayRules
