#pragma once
// The statistics page's one immutable value: one day per calendar day of the period, the period length, the
// previous period's average score, the page clock and whether the model is loading. Every card draws from it.
// Every member is computed again on each read from the stored fields, with no clock read and no side effect.
//
// Words used below: a day is measured when it has a score, incomplete when measured with a coverage below 0.75,
// and a slowdown ("ralentissement", `isEpisode`) when measured with a score of 1 to 60 or a processor average of at
// least 60 %. Dates are local; the local calendar is the process's zone (LocalDay).

#include "Date.h"
#include "Design/V5/V5Status.h"
#include "TransferRecords.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct V5StatsDay {
    Date id;                            // always equal to `day`
    Date day;                           // local start of the day
    std::optional<std::int64_t> score;  // the day's average health score; absent when nothing was measured
    double cpuAvg = 0;                  // percent
    double cpuMax = 0;                  // percent
    double ramMax = 0;                  // percent
    double tempMaxC = 0;                // 0 or less: not measured
    double coverage = 0;                // 0...1, the share of the day the agent sampled
    bool isEpisode = false;

    // The day of `aggregate`, dated by the aggregate's own `day`.
    static V5StatsDay from(const DailyMetricAggregate& aggregate);
    // A calendar day without an aggregate: no score, nothing measured.
    static V5StatsDay empty(Date day);

    bool isMeasured() const { return score.has_value(); }
    bool isIncomplete() const { return isMeasured() && coverage < 0.75; }

    friend bool operator==(const V5StatsDay&, const V5StatsDay&) = default;
};

enum class V5StatsState { calm, oneEpisode, repeatedEpisodes, partial, firstMeasures };
inline constexpr std::array<V5StatsState, 5> kAllV5StatsStates{V5StatsState::calm, V5StatsState::oneEpisode,
                                                               V5StatsState::repeatedEpisodes, V5StatsState::partial,
                                                               V5StatsState::firstMeasures};
QString toString(V5StatsState state);  // the case name

// One line of the review list. A day that is both a slowdown and incomplete gives two lines with one id.
struct V5StatsReview {
    Date id;  // equal to `day`
    Date day;
    QString title;
    QString detail;
    V5Status status = V5Status::warning;
    friend bool operator==(const V5StatsReview&, const V5StatsReview&) = default;
};

// A notable day of the period: "busiest", "calmest", "hottest" or "best".
struct V5StatsLandmark {
    QString id;
    QString label;
    QString value;
    std::optional<Date> day;
    friend bool operator==(const V5StatsLandmark&, const V5StatsLandmark&) = default;
};

class V5StatisticsPresentation {
public:
    using Landmark = V5StatsLandmark;

    std::vector<V5StatsDay> days;  // one per calendar day of the period, oldest first, today last
    int selectedDays = 7;          // the period length, at least 1
    std::optional<std::int64_t> previousScore;
    Date now;                // the page clock when the value was built
    bool isLoading = false;  // the only field changed after building: the model is fetching

    std::vector<V5StatsDay> measuredDays() const;
    std::vector<V5StatsDay> episodes() const;
    std::vector<V5StatsDay> incompleteDays() const;
    // Measured and not incomplete: the days stability compares.
    std::vector<V5StatsDay> completeDays() const;
    V5StatsState state() const;
    QString episodeTally() const;
    std::optional<std::int64_t> stabilityPercent() const;
    std::optional<std::int64_t> currentScore() const;
    std::optional<QString> deltaLabel() const;
    QString coverageLabel() const;
    QString signatureLine() const;
    std::vector<V5StatsReview> reviewItems() const;
    QString reviewTally() const;
    // The landmarks of every measured day (StatisticsLandmarks), in the order busiest, calmest, hottest, best.
    std::vector<Landmark> landmarks() const;
    std::optional<QString> pageContext() const;

    // Average score, rounded, of the `span` days before the period of `span` days ending on the local day of
    // `aujourdhui` (for 7: from 13 to 7 days before today, both included), from the aggregates with at least one
    // sample. Absent for a span below 1, when those days cannot be formed, or when no aggregate falls there.
    static std::optional<std::int64_t> notePrecedente(const std::vector<DailyMetricAggregate>& aggregates,
                                                      std::int64_t span, Date aujourdhui);
    // The day's peaks, for the review list and the day inspector.
    static QString peakEvidence(const V5StatsDay& day);
    // A short account of the day (at most two pieces), for the day rows.
    static QString compactEvidence(const V5StatsDay& day);
    // The French weekday name with a capital: "Mardi".
    static QString weekdayLabel(Date date);
    // "d MMMM" in French, the first of a month written "1er": "1er mars", "14 juin".
    static QString dayMonth(Date date);

    friend bool operator==(const V5StatisticsPresentation&, const V5StatisticsPresentation&) = default;
};
