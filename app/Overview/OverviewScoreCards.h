#pragma once
// The overview's verdict cards: the score's verdict and ring, the day-over-day trend, the culprit chips and the
// identity bars; the fault card's face and content, the day's line, the fault actions, and the assistant's message
// with its chips. "Go" is 2^30 bytes; whole numbers round halves away from zero.

#include "Overview/OverviewLumenoSupport.h"
#include "RunningProcesses/ProcessGroup.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace OverviewScoreCards {
struct Verdict {
    QString title, subLine;  // no sub-line: empty
    friend bool operator==(const Verdict&, const Verdict&) = default;
};
Verdict verdict(std::optional<int> score);
// The ring's value (0 without a score) and whether it is drawn in the alert colour (below 50).
int ringValue(std::optional<int> score);
bool ringIsAlert(std::optional<int> score);

struct Trend {
    enum class Kind { none, comparison, awaiting } kind = Kind::none;  // awaiting: "comparaison dès demain"
    QString delta;                                                     // "4 vs hier"
    bool up = false;
    friend bool operator==(const Trend&, const Trend&) = default;
};
Trend trend(std::optional<int> trendDelta);

struct Chip {
    QString text;        // "Mémoire −9"
    bool alert = false;  // a cost of 10 or more
    friend bool operator==(const Chip&, const Chip&) = default;
};
// At most the first two culprits.
QList<Chip> culpritChips(const std::vector<OverviewDims::Dim>& culprits);
// "alert" up to 49, "amber" from 50 to 79, "good" from 80.
QString barColour(int dimensionScore);

enum class Face { none, fault, calm };
Face faultFace(const std::vector<OverviewDims::Dim>& culprits, bool hasSample, bool hasScore);

struct FaultContent {
    QString value, unit, sub, story;
    enum class Gauge { miniRing, tickGauge } gauge = Gauge::miniRing;
    int ringValue = 0;
    double fraction = 0;
    QString centerText;
    bool amber = false;  // the battery's ring; the others are alert
    friend bool operator==(const FaultContent&, const FaultContent&) = default;
};
FaultContent faultContent(const OverviewDims::Dim& dim, const SystemMetrics& sample,
                          const std::vector<SystemMetrics>& hour, std::optional<double> diskRate,
                          const std::vector<ProcessGroup>& groups);
QString kicker(const OverviewDims::Dim& dim);
QString diskStory(const DiskMetrics& disk, std::optional<double> diskRate);
QString memoryStory(const MemoryMetrics& memory, const std::vector<ProcessGroup>& groups);
// The first of the groups with the most processor, or memory; none in an empty list.
std::optional<QString> busiestName(const std::vector<ProcessGroup>& groups);
std::optional<QString> heaviestName(const std::vector<ProcessGroup>& groups);
// The calm card's title speaks of the present moment; its line gives the day so far, named as the day's.
QString calmKicker();
QString todayLine(const std::optional<DailyMetricAggregate>& today);

struct Action {
    QString label, question;
    bool prominent = true;
    friend bool operator==(const Action&, const Action&) = default;
};
QList<Action> faultActs(const QString& key);

struct Piece {
    QString text;
    QString colour;  // "", "amberDeep" or "alert"
    friend bool operator==(const Piece&, const Piece&) = default;
};
struct Mot {
    QString tone;  // "proposal" or "alert"
    QList<Piece> pieces;
    QList<Action> chips;
    friend bool operator==(const Mot&, const Mot&) = default;
};
Mot mot(std::optional<int> score, bool hasSample, const std::vector<OverviewDims::Dim>& culprits,
        const std::vector<ProcessGroup>& groups);
}  // namespace OverviewScoreCards
