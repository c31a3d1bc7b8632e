#pragma once
// The first-generation Applications page's bulk uninstall as rules: the batch the bar builds from the ticks, the
// bar's texts, the open batch's record and what its three cards say.

#include "Applications/Views/ApplicationsLumenoRules.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ApplicationsLumeno {

// The open batch. Two are the same when their phase, number of applications and count removed are.
struct BulkFlow {
    enum class Phase { confirm, running, done };
    Phase phase = Phase::confirm;
    std::vector<AppEntry> apps;  // in removal order, fixed when it opens
    int done = 0;                // removed so far

    BulkFlow withProgress(Phase next, int removed) const;
    bool complete() const { return done == static_cast<int>(apps.size()); }
    friend bool operator==(const BulkFlow& a, const BulkFlow& b)
    {
        return a.phase == b.phase && a.apps.size() == b.apps.size() && a.done == b.done;
    }
};

// What the ticks stand for now: the first listed application of each ticked id, in ticking order; an id gone from
// the list is skipped. The total is the sum of their sizes.
struct Batch {
    std::vector<AppEntry> apps;
    std::int64_t total = 0;
};
Batch batch(const Ticks& checked, const std::vector<AppEntry>& apps);
std::int64_t totalSize(const std::vector<AppEntry>& apps);

// The bar's three runs: the count, " app · " below 2 (0 included) or " apps · ", the formatted total.
struct BulkBarTexts {
    QString count, separator, total;
    friend bool operator==(const BulkBarTexts&, const BulkBarTexts&) = default;
};
BulkBarTexts bulkBarTexts(const Batch& batch);
inline constexpr char16_t kBulkUncheckAll[] = u"Tout décocher";
inline constexpr char16_t kBulkUninstall[] = u"Désinstaller proprement";

// Every text of the three cards; "apps" for every count, one included.
struct BulkTexts {
    QString badge, confirmTitle;
    QString introLead, introBold, introTail;  // the middle run is bold
    QString rowTag, total, cancel, confirmButton;
    QString runningTitle, runningCount, runningHint;
    QString doneTitle;
    QString refusal;  // empty when the batch is complete
    QString close;
    friend bool operator==(const BulkTexts&, const BulkTexts&) = default;
};
BulkTexts bulkTexts(const BulkFlow& flow);
// The progress bar's filled width: its share removed, 0 for an empty batch.
double bulkProgressWidth(const BulkFlow& flow, double barWidth);
inline constexpr double kBulkProgressBarWidth = 240;

}  // namespace ApplicationsLumeno
