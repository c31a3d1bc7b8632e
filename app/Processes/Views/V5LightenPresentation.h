#pragma once
// The lighten flow's counted texts: family headings, the tally's summary, the report's headline and the
// confirmation's consequence. Sizes in the memory style (multiples of 1024, French units). Pure; any thread.

#include "Processes/ProcessScanOptimizer.h"

#include <QString>

#include <cstdint>

namespace V5LightenPresentation {

// "Orphelin · 1", "Orphelins · 0": singular only for exactly one.
QString categoryHeading(SafeToCloseCategory category, int count);
// "Aucun processus sélectionné" below one, else "3 processus · 1,5 Go de mémoire rendue".
QString selectionSummary(int count, std::uint64_t bytes);
QString reportHeadline(int closed, std::uint64_t freed, int alreadyGone, int failed);
// `restarting`: how many of the `count` something starts again when needed.
QString confirmationConsequence(int count, std::uint64_t bytes, int restarting);
// Bytes in the memory style; counts beyond 64 signed bits read as the largest.
QString memorySize(std::uint64_t bytes);

}  // namespace V5LightenPresentation
