#pragma once
// A weighted two-way treemap: cuts one rectangle into tiles whose areas follow integer weights, in the caller's
// order, keeping a minimum size along each cut when the rectangle has room for two. Pure and stateless; the startup
// map lays out the advice regions of one land with it (a region's weight is its number of rows).
//
// Invariants: tiles never overlap; their union is the rectangle, less the groups that get no tile (a group of two
// or more items whose weights sum below 1); output order is input order.

#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <utility>
#include <vector>

namespace V5TreemapLayout {

template <class Item> struct Tile {
    Item item;
    int weight = 0;  // as given
    QRectF rect;     // in the input rectangle's coordinates; never rounded
    friend bool operator==(const Tile&, const Tile&) = default;
};

namespace detail {
template <class Item>
void divide(const std::vector<std::pair<Item, int>>& items, const QRectF& rect, const QSizeF& minimum,
            std::vector<Tile<Item>>& tiles)
{
    const std::size_t n = items.size();
    if (n == 0) return;
    if (n == 1) {
        tiles.push_back({items.front().first, items.front().second, rect});
        return;
    }
    long long total = 0;
    for (const auto& entry : items) total += entry.second;
    if (total < 1) return;

    // The item whose weight carries the running sum past half opens the second group, unless it is the first.
    const long long half = total / 2;
    std::size_t k = n - 1;
    long long running = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        running += items[i].second;
        if (running > half) {
            k = i;
            break;
        }
    }
    k = std::max<std::size_t>(k, 1);

    long long firstSum = 0;
    for (std::size_t i = 0; i < k; ++i) firstSum += items[i].second;
    const double share = static_cast<double>(firstSum) / static_cast<double>(total);

    // A square is cut across its width.
    const bool acrossHeight = rect.height() > rect.width();
    const double extent = acrossHeight ? rect.height() : rect.width();
    const double m = acrossHeight ? minimum.height() : minimum.width();
    double cut = share * extent;
    if (m <= extent - m) cut = std::min(std::max(cut, m), extent - m);

    const std::vector<std::pair<Item, int>> first(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(k));
    const std::vector<std::pair<Item, int>> second(items.begin() + static_cast<std::ptrdiff_t>(k), items.end());
    if (acrossHeight) {
        divide(first, QRectF(rect.x(), rect.y(), rect.width(), cut), minimum, tiles);
        divide(second, QRectF(rect.x(), rect.y() + cut, rect.width(), rect.height() - cut), minimum, tiles);
    } else {
        divide(first, QRectF(rect.x(), rect.y(), cut, rect.height()), minimum, tiles);
        divide(second, QRectF(rect.x() + cut, rect.y(), rect.width() - cut, rect.height()), minimum, tiles);
    }
}
}  // namespace detail

// The tiles of `items` (item, weight) in `rect`, with `minimum` kept along each cut where the extent holds two.
template <class Item>
std::vector<Tile<Item>> tiles(const std::vector<std::pair<Item, int>>& items, const QRectF& rect, const QSizeF& minimum)
{
    std::vector<Tile<Item>> result;
    detail::divide(items, rect, minimum, result);
    return result;
}

}  // namespace V5TreemapLayout
