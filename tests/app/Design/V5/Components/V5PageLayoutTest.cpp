#include "Design/V5/Components/V5PageLayout.h"
#include "Shell/V5ShellLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(V5PageScaffold, ContentWidthLosesTwoMarginsAndNeverGoesNegative)
{
    EXPECT_DOUBLE_EQ(V5PageScaffold::contentWidth(1100), 1036);
    EXPECT_DOUBLE_EQ(V5PageScaffold::contentWidth(884), 820);
    EXPECT_DOUBLE_EQ(V5PageScaffold::contentWidth(64), 0);
    EXPECT_DOUBLE_EQ(V5PageScaffold::contentWidth(40), 0);
    EXPECT_DOUBLE_EQ(V5PageScaffold::contentWidth(0), 0);
}

TEST(V5PageScaffold, InsetsFollowTheProfileAndTheFloatingButton)
{
    EXPECT_DOUBLE_EQ(V5PageScaffold::retraitHaut(V5PageScaffold::Profil::monitoring), 32);
    EXPECT_DOUBLE_EQ(V5PageScaffold::retraitHaut(V5PageScaffold::Profil::utilitaire), 12);
    // Scrolled to its end, a page that reserves the floating button's place keeps its last card clear of it.
    EXPECT_GE(V5PageScaffold::retraitBas(true),
              V5ShellLayoutConstants::kFloatingButtonBottomMargin + V5ShellLayoutConstants::kFloatingButtonSide + 16);
    EXPECT_DOUBLE_EQ(V5PageScaffold::retraitBas(false), 32);
}

namespace {
struct RowCase {
    const char* name;
    double available;
    std::vector<int> spans;
    bool collapses;
    bool stacks;
    std::vector<double> widths;
};
// Worked by hand: net = available - 16 (n - 1), block = net x span / 12.
const RowCase kRowCases[] = {
    {"overview_8_4_at_1036", 1036, {8, 4}, true, false, {680, 340}},
    {"overview_4_8_at_exactly_820", 820, {4, 8}, true, false, {268, 536}},
    {"just_below_820_stacks", 819.5, {8, 4}, true, true, {819.5, 819.5}},
    {"quarters_at_900_are_213_and_stack", 900, {3, 3, 3, 3}, true, true, {900, 900, 900, 900}},
    {"quarters_at_1300_are_313", 1300, {3, 3, 3, 3}, true, false, {313, 313, 313, 313}},
    {"smallest_block_exactly_250_stands", 1016, {3, 9}, true, false, {250, 750}},
    {"smallest_block_just_under_250_stacks", 1015, {3, 9}, true, true, {1015, 1015}},
    {"spans_need_not_add_up_to_12", 1216, {6, 6, 6}, true, false, {592, 592, 592}},
    {"no_span_collapsing_stacks_with_no_width", 1200, {}, true, true, {}},
    {"no_span_not_collapsing", 1200, {}, false, false, {}},
    {"not_collapsing_stays_side_by_side_when_narrow", 400, {8, 4}, false, false, {256, 128}},
    {"not_collapsing_net_width_floors_at_0", 10, {6, 6}, false, false, {0, 0}},
    {"single_full_span_has_no_gutter", 900, {12}, true, false, {900}},
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
class V5RowLayout : public testing::TestWithParam<RowCase> {};
}  // namespace

TEST_P(V5RowLayout, WidthsAndStacking)
{
    const RowCase& c = GetParam();
    const V5Row::Layout layout = V5Row::layout(c.available, c.spans, c.collapses);
    EXPECT_EQ(layout.stacks, c.stacks);
    ASSERT_EQ(layout.widths.size(), c.widths.size());
    for (std::size_t i = 0; i < c.widths.size(); ++i) EXPECT_DOUBLE_EQ(layout.widths[i], c.widths[i]) << i;
}
INSTANTIATE_TEST_SUITE_P(Rows, V5RowLayout, testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5PageHeader, RowIsAtLeast52HighWithItsContentAtTheBottom)
{
    // A single title line (24 high, baseline at 19) and no controls.
    const V5PageHeader::Placement alone = V5PageHeader::place(24, 19, 0, 0);
    EXPECT_DOUBLE_EQ(alone.rowHeight, 52);
    EXPECT_DOUBLE_EQ(alone.titleBlockY, 28);
    // Title and subtitle (44 high, last baseline at 40) beside a 28-high control whose baseline is at 18: the
    // baselines meet at 52 - 10, where the control hangs lowest.
    const V5PageHeader::Placement withControl = V5PageHeader::place(44, 40, 28, 18);
    EXPECT_DOUBLE_EQ(withControl.rowHeight, 52);
    EXPECT_DOUBLE_EQ(withControl.titleBlockY + 40, withControl.controlsY + 18);
    EXPECT_DOUBLE_EQ(withControl.controlsY + 28, 52);
    EXPECT_DOUBLE_EQ(withControl.titleBlockY, 2);
}

TEST(V5PageHeader, TallContentGrowsTheRowPastTheMinimum)
{
    // A 70-high control with its baseline at 30 beside a title block of 24 (baseline 19).
    const V5PageHeader::Placement placement = V5PageHeader::place(24, 19, 70, 30);
    EXPECT_DOUBLE_EQ(placement.rowHeight, 70);
    EXPECT_DOUBLE_EQ(placement.controlsY, 0);
    EXPECT_DOUBLE_EQ(placement.titleBlockY, 11);
}
