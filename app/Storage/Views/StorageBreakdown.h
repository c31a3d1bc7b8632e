#pragma once
// The first-generation storage page's rules, without a window: when its loading cover may go, which cards its
// column shows, and the category breakdown (the areas that fill the disk, the remainder nothing measures, the
// card's rows and bars). The five folder groups are the engine's own family places; a group's root that lies
// inside another group's (the user's Flatpak installation under ~/.local/share) is walked with the group it
// belongs to and left out of the other, so no byte shows in two rows.

#include "Storage/StorageRecords.h"
#include "Storage/StorageScanEngine.h"
#include "SystemMetrics.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace StorageBreakdown {

using Categories = std::map<StorageCategoryKind, StorageCategory>;
// Measured folder-group sizes by key ("apps", "docs", "media", "downloads", "library").
using Sizes = std::map<std::string, std::int64_t>;

// One area of the breakdown.
struct Item {
    std::string id;
    QString label;
    std::optional<QString> detail;      // a row without one shows its title alone
    std::uint32_t color = 0;            // an OrvanelColors token
    std::optional<std::int64_t> bytes;  // none until measured
    friend bool operator==(const Item&, const Item&) = default;
};

// One folder group the page measures: its roots in order, and the roots of other groups lying inside them.
struct Group {
    std::string key;
    std::vector<std::string> paths;
    std::vector<std::string> leftOut;
    friend bool operator==(const Group&, const Group&) = default;
};

// The five groups over the engine's places, in display order.
std::vector<Group> overviewGroups(const StorageFamilyPlaces& places);
// The group's total: each root walked with a seen set of its own (a file two roots share through a hard link
// counts once per root), its left-out folders aside. A missing or unreadable root adds 0. Any thread; blocks.
std::int64_t measureGroup(const Group& group);

// The six areas, in display order; "downloads" is described by the download folder as the user reads it.
std::vector<Item> categoryBreakdown(const Sizes& sizes, const Categories& categories,
                                    const StorageFamilyPlaces& places);
// The largest area above 0, the earlier one winning a tie; none when every area is unmeasured or empty.
std::optional<Item> topCategory(const std::vector<Item>& breakdown);
// The used space no area accounts for, floored at 0; 0 without disk figures.
std::int64_t otherBytes(const std::optional<DiskMetrics>& disk, const std::vector<Item>& breakdown);
// The card's remainder row.
Item remainderRow(std::int64_t bytes);

inline constexpr double kBarWidth = 72;
inline constexpr double kMinimumBar = 3;
inline constexpr double kUnmeasuredFraction = 0.05;

struct Row {
    Item item;
    double fraction = 0;  // of the bar's scale, at most 1
    double barWidth = 0;  // the fill, never under kMinimumBar
    friend bool operator==(const Row&, const Row&) = default;
};
struct Card {
    std::vector<Row> rows;
    std::int64_t scale = 1;  // the largest known size among the rows, at least 1
};
// The card's rows: the areas, the remainder when above 0, then (outside expert mode) without the rows measured
// at 0; rows still measuring stay.
Card card(const std::vector<Item>& breakdown, std::int64_t otherBytes, bool expertMode);

}  // namespace StorageBreakdown

namespace StorageFrameRules {

// The cover may go: disk figures are in hand and at least three categories are measured.
bool hasUsableSnapshot(const std::optional<DiskMetrics>& disk, const StorageBreakdown::Categories& categories);

enum class ToDoSlot { watchlist, loading, none };
ToDoSlot toDoSlot(bool hasActionableItems, bool isScanning);

// The details (header, breakdown, deep scans) show instead of the disclosure row.
inline bool showsDetails(bool expertMode, bool detailsExpanded) { return expertMode || detailsExpanded; }

enum class Card { narrative, disk, watchlist, watchlistLoading, detailsHeader, categories, deepScans, disclosure };
// The column's cards, top to bottom.
std::vector<Card> cards(bool hasActionableItems, bool isScanning, bool expertMode, bool detailsExpanded);

}  // namespace StorageFrameRules
