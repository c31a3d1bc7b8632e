// The weighted treemap: split point, axis, proportional and clamped cuts, tiles for zero weights, and order. Every
// expected rectangle is worked by hand.

#include "V5TreemapLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Weights are given by position and expected tiles by letter, so a tile can be traced back to its
// weight as letter minus 'a'. The tiles are listed in the order the layout must return them, and
// an item that gets no tile is simply absent.
struct TreemapCase {
    const char* name;
    std::vector<int> weights;  // items are 'a', 'b', ... in this order
    QRectF rect;
    // The least width a left/right cut leaves on each side, and the least height for a top/bottom
    // cut; {0, 0} turns the clamp off.
    QSizeF minimum;
    std::vector<std::pair<char, QRectF>> tiles;
};

// The clamp needs room for two minimums. Weights 9 and 1 over a width of 300 would cut at 270;
// with a minimum of 111 the cut moves back to 300 - 111 = 189. Over a width of 200, less than 2 x
// 111, it stays at 180 and leaves a tile of 20.
const TreemapCase kCases[] = {
    {"even_four_halves_then_halves",
     {3, 3, 3, 3},
     {0, 0, 400, 100},
     {0, 0},
     {{'a', {0, 0, 100, 100}}, {'b', {100, 0, 100, 100}}, {'c', {200, 0, 100, 100}}, {'d', {300, 0, 100, 100}}}},
    {"heavy_first_stands_alone",
     {5, 1, 1, 1},
     {0, 0, 400, 200},
     {0, 0},
     {{'a', {0, 0, 250, 200}},
      {'b', {250, 0, 150, 200.0 / 3}},
      {'c', {250, 200.0 / 3, 75, 400.0 / 3}},
      {'d', {325, 200.0 / 3, 75, 400.0 / 3}}}},
    {"no_index_passes_half",
     {1, 1, 5},
     {0, 0, 700, 100},
     {0, 0},
     {{'a', {0, 0, 100, 100}}, {'b', {100, 0, 100, 100}}, {'c', {200, 0, 500, 100}}}},
    {"item_passing_half_opens_second_group",
     {2, 5, 1},
     {0, 0, 800, 100},
     {0, 0},
     {{'a', {0, 0, 200, 100}}, {'b', {200, 0, 500, 100}}, {'c', {700, 0, 100, 100}}}},
    {"no_item", {}, {0, 0, 100, 100}, {0, 0}, {}},
    {"one_item_of_weight_zero_in_zero_rectangle", {0}, {5, 7, 0, 0}, {111, 76}, {{'a', {5, 7, 0, 0}}}},
    {"all_weights_zero", {0, 0, 0}, {0, 0, 300, 200}, {0, 0}, {}},
    {"zero_weights_beside_one_give_one_tile", {5, 0, 0}, {0, 0, 100, 100}, {0, 0}, {{'a', {0, 0, 100, 100}}}},
    {"zero_band_raised_to_minimum",
     {0, 5},
     {0, 0, 300, 100},
     {111, 76},
     {{'a', {0, 0, 111, 100}}, {'b', {111, 0, 189, 100}}}},
    {"square_cut_left_and_right",
     {1, 1},
     {10, 20, 100, 100},
     {0, 0},
     {{'a', {10, 20, 50, 100}}, {'b', {60, 20, 50, 100}}}},
    {"tall_cut_top_and_bottom", {1, 3}, {0, 0, 100, 400}, {0, 0}, {{'a', {0, 0, 100, 100}}, {'b', {0, 100, 100, 300}}}},
    {"cut_clamped_to_leave_the_minimum",
     {9, 1},
     {0, 0, 300, 100},
     {111, 76},
     {{'a', {0, 0, 189, 100}}, {'b', {189, 0, 111, 100}}}},
    {"extent_under_two_minimums_stays_proportional",
     {9, 1},
     {0, 0, 200, 100},
     {111, 76},
     {{'a', {0, 0, 180, 100}}, {'b', {180, 0, 20, 100}}}},
    {"minimum_height_for_a_cut_across_the_height",
     {9, 1},
     {0, 0, 100, 300},
     {111, 76},
     {{'a', {0, 0, 100, 224}}, {'b', {0, 224, 100, 76}}}},
};

bool near(const QRectF& a, const QRectF& b)
{
    // Thirds such as 200.0 / 3 have no exact binary value, so sums reached by different steps may
    // differ in the last bits.
    constexpr double kTolerance = 1e-9;
    return std::abs(a.x() - b.x()) < kTolerance && std::abs(a.y() - b.y()) < kTolerance &&
           std::abs(a.width() - b.width()) < kTolerance && std::abs(a.height() - b.height()) < kTolerance;
}

}  // namespace

class V5TreemapLayoutCases : public testing::TestWithParam<TreemapCase> {};

TEST_P(V5TreemapLayoutCases, TilesInOrder)
{
    const TreemapCase& c = GetParam();
    std::vector<std::pair<char, int>> items;
    for (std::size_t i = 0; i < c.weights.size(); ++i) items.emplace_back(char('a' + i), c.weights[i]);

    const auto tiles = V5TreemapLayout::tiles(items, c.rect, c.minimum);

    // Stops the test on a wrong count, because the loop indexes c.tiles by the position of each
    // returned tile.
    ASSERT_EQ(tiles.size(), c.tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].item, c.tiles[i].first) << "tile " << i;
        EXPECT_EQ(tiles[i].weight, c.weights[std::size_t(tiles[i].item - 'a')]) << "tile " << i;
        EXPECT_TRUE(near(tiles[i].rect, c.tiles[i].second))
            << "tile " << i << ": " << tiles[i].rect.x() << ", " << tiles[i].rect.y() << ", " << tiles[i].rect.width()
            << " x " << tiles[i].rect.height();
    }
}

// Case names become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(WorkedByHand, V5TreemapLayoutCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5TreemapLayout, GroupHoldingTheMinimumIsSubdividedBelowIt)
{
    // 8 | {1, 1}: the second group gets the 111-point minimum, then halves it without any clamp (55.5 < 2 x 111).
    const std::vector<std::pair<char, int>> items{{'a', 8}, {'b', 1}, {'c', 1}};
    const auto tiles = V5TreemapLayout::tiles(items, QRectF(0, 0, 400, 50), QSizeF(111, 76));
    ASSERT_EQ(tiles.size(), 3u);
    // 8 of 10 would give 320 of the 400 points; the clamp cuts at 400 - 111 = 289. The height of
    // 50 is under the minimum of 76, which has no effect on cuts made along the width.
    EXPECT_TRUE(near(tiles[0].rect, {0, 0, 289, 50}));
    EXPECT_TRUE(near(tiles[1].rect, {289, 0, 55.5, 50}));
    EXPECT_TRUE(near(tiles[2].rect, {344.5, 0, 55.5, 50}));
}
