#pragma once
// The process page's presentation: the ranked programs it hands the rank stage, the resource a share gauge
// measures, and how many cells of such a gauge a share lights. Plain values; callable from any thread.

#include <QString>

#include <cstdint>
#include <optional>

enum class V5ProcessResource { processor, memory };

// One ranked program, as the page builds it from a process group.
struct V5ProcessRank {
    QString id;  // the group's identity, also the selection value
    QString name;
    double cpuShare = 0;     // of the tracked processor load, nominally 0...1
    double memoryShare = 0;  // of the tracked resident memory, nominally 0...1
    double cpuPercent = 0;
    std::uint64_t ramBytes = 0;
    QString cost;
    std::optional<QString> reason;  // shown instead of the cost when present
    bool isSystem = false;
    bool isDormant = false;
    friend bool operator==(const V5ProcessRank&, const V5ProcessRank&) = default;
};

struct V5ProcessPresentation {
    // Lit cells of a `count`-cell gauge: none for a share not above 0 (NaN included) or a count below 1;
    // otherwise the share (at most 1) times count, rounded half away from zero, kept within 1...count, so any
    // positive share lights at least one cell.
    static int massCells(double share, int count);
};
