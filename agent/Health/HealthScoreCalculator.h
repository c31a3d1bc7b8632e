#pragma once
// The machine's health marks from one sample. Stateless; each dimension maps a few measured values onto a small
// set of fixed marks, and the overall mark is the worst of processor, memory, disk and thermal (the battery mark is
// reported but never drags the overall mark down).

#include "Clock.h"
#include "HealthScore.h"
#include "SystemMetrics.h"

namespace HealthScoreCalculator {

// The score's timestamp is the clock's wall time at the calculation, not the sample's own time.
HealthScore calculate(const SystemMetrics& sample, const Clock& clock = systemClock());

}  // namespace HealthScoreCalculator
