#pragma once
// What the first-generation process page's two sheets show: the scan results (sections by category, the ticks,
// the footer's summary and close button) and the close report (freed memory, one line per program, the force
// notice and the footer's buttons). Pure functions over the result, the ticks and the report; any thread.

#include "Processes/ProcessScanOptimizer.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace ProcessLumenoScanSheets {

// The size text of both sheets: 1024-based, "GB" written "Go" and "MB" written "Mo".
QString sizeText(std::uint64_t bytes);

// --- the results sheet
struct Section {
    SafeToCloseCategory category;
    QString title;                                 // upper case
    std::vector<SafeToCloseCandidate> candidates;  // in the result's order
};
// One section per category that has candidates, in declaration order.
std::vector<Section> sections(const ScanResult& result);
QString categoryTitle(SafeToCloseCategory category);
QString candidateCount(std::size_t count);  // "0 candidat", "2 candidats"
// The pre-checked candidates' ids when the network was measured; nothing otherwise.
QSet<QString> startingTicks(const ScanResult& result);
QSet<QString> toggled(QSet<QString> checked, const QString& id);
// The memory of the ticked candidates; ids matching none add nothing.
std::uint64_t selectedBytes(const ScanResult& result, const QSet<QString>& checked);
QString footerSummary(const ScanResult& result, const QSet<QString>& checked);
QString closeLabel(const QSet<QString>& checked);  // "Fermer 2"
inline bool closeEnabled(const QSet<QString>& checked) { return !checked.isEmpty(); }
inline double closeOpacity(const QSet<QString>& checked) { return checked.isEmpty() ? 0.5 : 1; }
QString resultsTitle();   // "Alléger mon ordinateur"
QString cautionBanner();  // the network's
// The banner a result shows, when it shows one: the network's when it was not measured, else the session's when
// one of its facts could not be read; nothing when everything was read.
std::optional<QString> cautionBanner(const ScanResult& result);
QString emptyTitle();
QString emptySentence();

// --- the report sheet
enum class LineKind { closed, gone, failed };
struct Line {
    LineKind kind;
    QString symbol;  // "checkmark", "minus", "xmark"
    QString name;
    QString why;
    friend bool operator==(const Line&, const Line&) = default;
};
// " · 1,5 Go libérés"; empty when nothing was freed.
QString freedLabel(const CloseReport& report);
QString status(const CloseReport& report);  // "re-vérifié à l'instant" + freedLabel
// Closed, then gone, then failed, each in its stored order.
std::vector<Line> lines(const CloseReport& report);
QString failureText(CloseFailureReason reason);
// A failure's text: a spared program says why it was left alone.
QString failureText(const CloseReport::Failed& failure);
QString spareText(SpareReason reason);
// Empty without forceable names.
QString forceNotice(const QStringList& forceableNames);
QString dismissLabel(const QStringList& forceableNames);  // "Laisser" beside a force offer, else "Fermer"
inline bool offersForce(const QStringList& forceableNames) { return !forceableNames.isEmpty(); }

}  // namespace ProcessLumenoScanSheets
