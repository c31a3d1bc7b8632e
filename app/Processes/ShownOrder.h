#pragma once
// The order of listed programs from one reading to the next: from the heaviest down, except that a row passes the
// one above it only by a difference its reader can see. Figures that move by less than they are shown (two
// programs at "100 %", two at "1,2 Go") leave the rows where they were, so nothing moves without a readable cause.
// Pure; callable from any thread.

#include <QString>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace ShownOrder {
// `items` in their new order. `heavier(a, b)`: a comes before b on its figures alone (a strict weak order, ties kept
// in the given order). `rises(a, above)`: a may pass the one shown just above it. `shown`: the ids in the order shown
// before (empty: none yet, the figures alone decide); those rows keep it, newcomers follow them in figure order, then
// each row climbs past the ones above it while it `rises`.
template <class T, class IdOf, class Heavier, class Rises>
std::vector<T> order(const std::vector<T>& items, const std::vector<QString>& shown, IdOf idOf, Heavier heavier,
                     Rises rises)
{
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return heavier(items[a], items[b]); });
    if (!shown.empty()) {
        std::unordered_map<QString, std::size_t> shownPlace;
        for (std::size_t place = 0; place < shown.size(); ++place) shownPlace.try_emplace(shown[place], place);
        const auto placeOf = [&](std::size_t i) {
            const auto found = shownPlace.find(idOf(items[i]));
            return found == shownPlace.end() ? shown.size() : found->second;
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return placeOf(a) < placeOf(b); });
        for (std::size_t i = 1; i < order.size(); ++i)
            for (std::size_t j = i; j > 0 && rises(items[order[j]], items[order[j - 1]]); --j)
                std::swap(order[j], order[j - 1]);
    }
    std::vector<T> result;
    result.reserve(order.size());
    for (const std::size_t i : order) result.push_back(items[i]);
    return result;
}
}  // namespace ShownOrder
