#pragma once
// The first-generation storage page's top cards and deep scans, without a window: the disk figures and their
// fallbacks, the narrative's verdict and sentences, the disk bar's segments, widths and legend, the wrapping layout
// the legend is placed with, and the deep-scan rows' values and trailing parts.

#include "Proc/BlockDevices.h"
#include "Storage/StorageRecords.h"
#include "StorageBreakdown.h"
#include "StorageToDo.h"
#include "SystemMetrics.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace StorageDiskCards {

// Whole figures, halves away from zero.
long long roundHalfAway(double value);

// The disk as df gives it: the shares are of the space a user can fill (used + free); the blocks the file system
// keeps for its administrator are neither, and are named apart.
struct Figures {
    bool present = false;  // disk figures in hand
    // The narrative's: 0 without figures.
    std::uint64_t total = 0, free = 0, reserved = 0;
    // The disk card's bar, drawn against used + free: a scale of one byte without figures, so nothing divides by 0.
    std::int64_t cardTotal = 1, cardUsed = 0, cardFree = 0;
    double usedPercent = 0;    // 0 without figures or with a zero total
    double freePercent = 100;  // 100 − usedPercent
    int shownUsedPercent = 0;  // df's Use%: usedPercent rounded up
};
Figures figures(const std::optional<DiskMetrics>& disk);

// To-do entries counted into the estimate from this size.
inline constexpr std::int64_t kRecoverableFrom = 100'000'000;
// reclaimableNow plus the to-do entries of at least kRecoverableFrom.
std::int64_t recoverableEstimate(std::int64_t reclaimableNow, const std::vector<StorageToDo::Item>& items);

struct Verdict {
    QString symbol;
    std::uint32_t color = 0;  // an OrvanelColors token
    QString title;            // as the total is known
    friend bool operator==(const Verdict&, const Verdict&) = default;
};
// By free percentage, strictly below 10, then 25.
Verdict verdict(double freePercent);
// The narrative's title: the verdict's, or the analysis under way while the total is 0.
QString title(double freePercent, std::uint64_t total);

// The disk card's name for the kind of disk the home volume lies on: "SSD de l’ordinateur", "Disque dur de
// l’ordinateur" for a spinning one, "Disque de l’ordinateur" when the kind is not known.
QString diskLabel(DiskKind kind);

// The narrative's body; `top` the largest breakdown area.
QString narrativeBody(const Figures& figures, std::int64_t recoverable,
                      const std::optional<StorageBreakdown::Item>& top);

struct Segment {
    std::string id;
    std::uint32_t color = 0;
    std::int64_t bytes = 0;
    friend bool operator==(const Segment&, const Segment&) = default;
};
// The known areas above 0 in breakdown order, then "other" when otherBytes is at least 1.
std::vector<Segment> segments(const std::vector<StorageBreakdown::Item>& breakdown, std::int64_t otherBytes);

struct LegendItem {
    QString label;
    std::uint32_t color = 0;
    std::int64_t bytes = 0;
    friend bool operator==(const LegendItem&, const LegendItem&) = default;
};
// One item per segment (the area's label, "Autres / Système" for the remainder, else the id), then "Libre" unless
// nothing is free.
std::vector<LegendItem> legendItems(const std::vector<Segment>& used,
                                    const std::vector<StorageBreakdown::Item>& breakdown, std::int64_t freeBytes);

inline constexpr double kMinimumSegment = 2;
inline constexpr double kSegmentGap = 1;
struct Span {
    double x = 0;
    double width = 0;  // what shows once cut at the bar's end; 0 past it
    friend bool operator==(const Span&, const Span&) = default;
};
// Each segment's place on a bar `width` wide standing for `totalBytes` (at least one byte).
std::vector<Span> segmentSpans(const std::vector<Segment>& segments, std::int64_t totalBytes, double width);

// A layout that fills lines left to right and wraps, items kept at their own size.
namespace Flow {
struct Size {
    double width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// Its size when offered `width` (none: unbounded, the width then the last line's, one trailing spacing included).
Size size(const std::vector<Size>& items, std::optional<double> width, double spacing, double lineSpacing);
// The items' top-left corners in bounds starting at (left, top), `width` wide.
std::vector<Point> place(const std::vector<Size>& items, double left, double top, double width, double spacing,
                         double lineSpacing);
}  // namespace Flow

// One row of the deep scans card.
struct DeepScanRow {
    StorageCategoryKind kind;
    QString icon, label, detail;
    std::optional<std::int64_t> itemsFrom;  // a row with a filter keeps the items of at least this size
};
inline constexpr std::int64_t kLargeDownloadsFrom = 50'000'000;
// The three rows in order; the downloads detail names the download folder as `downloadsFolder` writes it.
std::vector<DeepScanRow> deepScanRows(const QString& downloadsFolder);

enum class Trailing { analyse, scanning, result, empty, unavailable, error };
struct DeepScanValues {
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    ScanState state;
    Trailing trailing = Trailing::analyse;
    QString resultText;  // "12 · 3,4 Go" for a result
};
// The row's values from the engine's categories; a kind missing from them is idle.
DeepScanValues deepScanValues(const DeepScanRow& row, const StorageBreakdown::Categories& categories);
// "%lld · " and the size.
QString resultText(std::int64_t count, std::int64_t bytes);

}  // namespace StorageDiskCards
