/*
 * Reduces one sample to its base columns; the clock only stamps the discarded score, never
 * altering them.
 */
#include "MetricsSummary.h"

#include "Health/HealthScoreCalculator.h"

namespace MetricsSummary {

BaseColumns baseColumns(const SystemMetrics& sample, const Clock& clock)
{
    return {sample.cpu.overallPercent, sample.memory.usedPercent(),
            HealthScoreCalculator::calculate(sample, clock).overall};
}

}  // namespace MetricsSummary
