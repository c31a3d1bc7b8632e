#pragma once
// The surfaces the assistant sees: the page on screen and the overview, which answers whatever the page leaves
// open. The registry does not own them (the central store owns the page models). Main thread only.

#include "AISurface.h"

#include <optional>
#include <vector>

class AISurfaceRegistry {
public:
    AISurface* active = nullptr;
    AISurface* overview = nullptr;

    // The active surface's answer (a note counts); else the overview's, when it is another object; else nothing.
    std::optional<ResolvedAction> resolve(const AIAction& action) const;
    // The active surface's facts, then the overview's (when it is another object), each label kept once: the first
    // fact with a label wins. Labels compare exactly.
    std::vector<CitedMetric> contextSummary() const;
};
