#pragma once
// The progress of a long job, published by the engine that does it and drawn by the long-loading view. Engines
// build a new record whenever one field changes; views compare records to know when to redraw.

#include <QString>

#include <cstdint>
#include <optional>

struct V5LoadProgress {
    std::int64_t done = 0;           // steps finished, never negative
    std::int64_t total = 0;          // steps planned; 0 or less while unknown
    std::optional<QString> current;  // the step under way, when there is one

    // done / total, at most 1; 0 while the total is under 1 (never divides by it).
    double fraction() const;
    QString countText() const;  // "12 sur 40", raw numbers even when the total is unknown

    friend bool operator==(const V5LoadProgress&, const V5LoadProgress&) = default;
};
