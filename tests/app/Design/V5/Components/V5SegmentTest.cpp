/*
 * Checks the rules behind the segmented control without drawing it: label ink, what a tap does,
 * track radius, and the names and labels of the detail levels. The ink and tap tables list all
 * four combinations of their two inputs, so a new emphasis needs new rows.
 */
#include "Design/V5/Components/V5Segment.h"

#include <gtest/gtest.h>

namespace {
using V5Segment::Emphasis;

struct InkCase {
    bool isChosen;
    Emphasis emphasis;
    // Holds the light colour and its opacity, then the dark colour and its opacity.
    V5DynColor ink;
};
// Emphasis matters for unchosen labels alone. On matter they keep the chosen ink at 0.72 opacity;
// otherwise they take a separate grey at full opacity.
const InkCase kInkCases[] = {
    {true, Emphasis::standard, {0x15171A, 1, 0xF5F5F1, 1}},
    {true, Emphasis::onMatter, {0x15171A, 1, 0xF5F5F1, 1}},
    {false, Emphasis::standard, {0x5E636C, 1, 0xB0B5BF, 1}},
    {false, Emphasis::onMatter, {0x15171A, 0.72, 0xF5F5F1, 0.72}},
};
class SegmentInks : public testing::TestWithParam<InkCase> {};
TEST_P(SegmentInks, ChosenIsInkOthersByEmphasis)
{
    const InkCase& c = GetParam();
    EXPECT_EQ(V5Segment::labelInk(c.isChosen, c.emphasis), c.ink);
}
INSTANTIATE_TEST_SUITE_P(Labels, SegmentInks, testing::ValuesIn(kInkCases));

struct TapCase {
    bool isChosen, reduceMotion;
    V5Segment::TapOutcome outcome;
};
// Whether the option was already chosen decides the write; Reduce Motion can merely take the glide
// away, so the selection still changes under it.
const TapCase kTapCases[] = {
    {true, false, {.writesSelection = false, .glides = false}},
    {true, true, {.writesSelection = false, .glides = false}},
    {false, false, {.writesSelection = true, .glides = true}},
    {false, true, {.writesSelection = true, .glides = false}},
};
class SegmentTaps : public testing::TestWithParam<TapCase> {};
TEST_P(SegmentTaps, ChosenOptionWritesNothingReduceMotionJumps)
{
    const TapCase& c = GetParam();
    EXPECT_EQ(V5Segment::tap(c.isChosen, c.reduceMotion), c.outcome);
}
INSTANTIATE_TEST_SUITE_P(Taps, SegmentTaps, testing::ValuesIn(kTapCases));

TEST(Segment, TrackIsAWellOf11OrAPanelOf12)
{
    EXPECT_EQ(V5Segment::trackRadius(Emphasis::standard), 11);
    EXPECT_EQ(V5Segment::trackRadius(Emphasis::onMatter), 12);
    EXPECT_EQ(V5Segment::emphasisFromString(u"onMatter"), Emphasis::onMatter);
    EXPECT_EQ(V5Segment::emphasisFromString(u"standard"), Emphasis::standard);
    // Names are matched with their case, and an unknown one gives no value instead of falling back
    // to standard.
    EXPECT_EQ(V5Segment::emphasisFromString(u"onmatter"), std::nullopt);
}

TEST(DetailLevelPicker, TwoLevelsInCaseOrderWithFrenchLabels)
{
    // Ends the test on a wrong count, before the entries are indexed.
    ASSERT_EQ(kAllV5DetailLevels.size(), 2u);
    EXPECT_EQ(kAllV5DetailLevels[0], V5DetailLevel::essential);
    EXPECT_EQ(V5DetailLevelPicker::label(kAllV5DetailLevels[0]), QStringLiteral("Essentiel"));
    EXPECT_EQ(V5DetailLevelPicker::label(kAllV5DetailLevels[1]), QStringLiteral("Complet"));
    EXPECT_EQ(V5DetailLevelPicker::accessibilityLabel(), QString::fromUtf16(u"Niveau de détail"));
    EXPECT_EQ(detailLevelFromString(u"complete"), V5DetailLevel::complete);
    EXPECT_EQ(detailLevelFromString(u"Essential"), std::nullopt);
}
}  // namespace
