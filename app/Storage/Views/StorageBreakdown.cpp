/*
 * Turns folder sizes and category scan results into the rows, bars and card order of the storage
 * page, with plain functions that keep no state between calls. Folder groups come first: their
 * roots are compared so that measureGroup() can skip what belongs to another group. The sizes it
 * gives are then joined with the scanned categories into six areas, and the disk's used figure
 * yields the remainder. The card is built last, from both. An unmeasured size travels as an empty
 * optional throughout, distinct from a measured 0.
 */
#include "StorageBreakdown.h"

#include "Design/Lumeno.h"
#include "Paths/HomeRelativePath.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;

namespace {
// `inner` lies below `outer` (not equal to it), compared as text at a path boundary.
bool liesBelow(std::string_view inner, std::string_view outer)
{
    // The character after the prefix decides: with "/home/u/Doc" as outer, "/home/u/Doc/a" lies
    // below it but "/home/u/Documents" does not. The length test runs first, which keeps the index
    // in range. "/" needs its own case because it already ends with the separator.
    return inner.size() > outer.size() && inner.starts_with(outer) && (outer == "/" || inner[outer.size()] == '/');
}

std::optional<std::int64_t> sizeOf(const StorageBreakdown::Categories& categories, K kind)
{
    // A category absent from the map and one present without a size give the same answer: none.
    const auto found = categories.find(kind);
    return found == categories.end() ? std::nullopt : found->second.sizeBytes;
}

std::optional<std::int64_t> sizeOf(const StorageBreakdown::Sizes& sizes, const std::string& key)
{
    const auto found = sizes.find(key);
    return found == sizes.end() ? std::nullopt : std::optional(found->second);
}
}  // namespace

namespace StorageBreakdown {

std::vector<Group> overviewGroups(const StorageFamilyPlaces& places)
{
    std::vector<Group> groups = {
        {"apps", places.applications, {}},   {"docs", places.documents, {}},  {"media", places.media, {}},
        {"downloads", places.downloads, {}}, {"library", places.library, {}},
    };
    for (Group& group : groups)
        for (const Group& other : groups) {
            if (other.key == group.key) continue;
            // Only paths are read and only leftOut is written, so the order of comparison has no
            // effect. any_of adds an inner root once even when several roots of this group contain
            // it.
            for (const std::string& inner : other.paths)
                if (std::any_of(group.paths.begin(), group.paths.end(),
                                [&](const std::string& root) { return liesBelow(inner, root); }))
                    group.leftOut.push_back(inner);
        }
    return groups;
}

std::int64_t measureGroup(const Group& group)
{
    std::int64_t total = 0;
    for (const std::string& path : group.paths) {
        // One measure per root: a fresh seen set each time.
        const StorageScanEngine::FamilyMeasure measured = StorageScanEngine::measure({path}, group.leftOut);
        for (const StorageFamilyPart& part : measured.parts) total += part.bytes;
    }
    return total;
}

std::vector<Item> categoryBreakdown(const Sizes& sizes, const Categories& categories, const StorageFamilyPlaces& places)
{
    // Stays none until one of the four categories has a size, then grows as others arrive: 2 GB of
    // app caches alone shows 2, and 1 GB of logs later makes it 3.
    std::optional<std::int64_t> caches;
    for (const K kind : {K::appCaches, K::browserCaches, K::systemLogs, K::tempFiles})
        if (const std::optional<std::int64_t> bytes = sizeOf(categories, kind)) caches = caches.value_or(0) + *bytes;
    std::optional<std::int64_t> library = sizeOf(sizes, "library");
    // App caches and system logs already count in the caches row, so they come off here: a library
    // of 10 GB with 3 GB of caches and 1 GB of logs shows 6. The figures come from separate
    // measurements, so the difference can fall below zero and is floored.
    if (library)
        library = std::max<std::int64_t>(0, *library - sizeOf(categories, K::appCaches).value_or(0) -
                                                sizeOf(categories, K::systemLogs).value_or(0));
    std::optional<QString> downloadsDetail;
    if (!places.downloads.empty())
        downloadsDetail =
            homeRelativePath(QString::fromStdString(places.downloads.front()), QString::fromStdString(places.home));

    return {
        {"apps", u"Applications"_s, u"Flatpak, /opt, AppImage, Snap"_s, OrvanelColors::vCViolet, sizeOf(sizes, "apps")},
        {"docs", u"Documents & Bureau"_s, u"Tes fichiers personnels"_s, OrvanelColors::vCWarn, sizeOf(sizes, "docs")},
        {"media", u"Photos & vidéos"_s, u"Photos, films, musique"_s, OrvanelColors::vCOk, sizeOf(sizes, "media")},
        {"downloads", u"Téléchargements"_s, downloadsDetail, OrvanelColors::vCAccent, sizeOf(sizes, "downloads")},
        {"library", u"Données d'apps"_s, u"Réglages et données (~/.config, ~/.local)"_s, OrvanelColors::vCText2,
         library},
        {"caches", u"Caches & temporaires"_s, u"Régénérables — voir « À faire »"_s, OrvanelColors::vCCrit, caches},
    };
}

std::optional<Item> topCategory(const std::vector<Item>& breakdown)
{
    std::optional<Item> top;
    for (const Item& item : breakdown)
        if (item.bytes && *item.bytes > 0 && (!top || *item.bytes > *top->bytes)) top = item;
    return top;
}

std::int64_t otherBytes(const std::optional<DiskMetrics>& disk, const std::vector<Item>& breakdown)
{
    // Held in a signed width: a used figure past 2^63 cannot come from a real disk.
    std::int64_t rest = disk ? static_cast<std::int64_t>(std::min<std::uint64_t>(disk->usedBytes, INT64_MAX)) : 0;
    // An unmeasured area takes nothing off, so its bytes sit in the remainder until its size
    // arrives: 100 used with 30 and 20 known gives 50, and a further 10 brings it to 40.
    for (const Item& item : breakdown)
        if (item.bytes) rest -= *item.bytes;
    return std::max<std::int64_t>(0, rest);
}

Item remainderRow(std::int64_t bytes)
{
    return {"other", u"Autres / Système"_s, u"Système, paquets, index — non mesurables directement"_s,
            OrvanelColors::vCMuted, bytes};
}

Card card(const std::vector<Item>& breakdown, std::int64_t other, bool expertMode)
{
    std::vector<Item> items = breakdown;
    if (other > 0) items.push_back(remainderRow(other));
    if (!expertMode) std::erase_if(items, [](const Item& item) { return item.bytes && *item.bytes <= 0; });
    Card result;
    // The remainder has already joined the rows, so it can set the scale. Sizes of 80, 40 and 1
    // give a scale of 80 and bars of 72, 36 and 3, the last raised from 0.9; an unmeasured row
    // gets 3.6.
    for (const Item& item : items)
        if (item.bytes) result.scale = std::max(result.scale, *item.bytes);
    for (Item& item : items) {
        // The scale starts at 1, so the division holds when nothing is measured. The fraction has
        // to be taken before the item is moved into its row.
        const double fraction =
            item.bytes ? std::min(1.0, static_cast<double>(*item.bytes) / static_cast<double>(result.scale))
                       : kUnmeasuredFraction;
        result.rows.push_back({std::move(item), fraction, std::max(kMinimumBar, fraction * kBarWidth)});
    }
    return result;
}

}  // namespace StorageBreakdown

namespace StorageFrameRules {

bool hasUsableSnapshot(const std::optional<DiskMetrics>& disk, const StorageBreakdown::Categories& categories)
{
    if (!disk) return false;
    // Only the done state counts; a category in another state does not help, even if it holds a
    // size.
    const auto done = std::count_if(categories.begin(), categories.end(), [](const auto& entry) {
        return entry.second.state.value() == ScanState::Case::done;
    });
    return done >= 3;
}

ToDoSlot toDoSlot(bool hasActionableItems, bool isScanning)
{
    // Items win over a running scan, so a rescan does not replace a filled list with the loading
    // card.
    if (hasActionableItems) return ToDoSlot::watchlist;
    return isScanning ? ToDoSlot::loading : ToDoSlot::none;
}

std::vector<Card> cards(bool hasActionableItems, bool isScanning, bool expertMode, bool detailsExpanded)
{
    std::vector<Card> column = {Card::narrative, Card::disk};
    switch (toDoSlot(hasActionableItems, isScanning)) {
    case ToDoSlot::watchlist: column.push_back(Card::watchlist); break;
    case ToDoSlot::loading: column.push_back(Card::watchlistLoading); break;
    case ToDoSlot::none: break;
    }
    if (showsDetails(expertMode, detailsExpanded))
        column.insert(column.end(), {Card::detailsHeader, Card::categories, Card::deepScans});
    else
        column.push_back(Card::disclosure);
    return column;
}

}  // namespace StorageFrameRules
