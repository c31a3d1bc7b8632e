/*
 * Checks the values behind the loading, progress and empty-state components without creating a QML
 * view: fractions and count texts, announced sentences, percent rounding and the rule for showing
 * a button. The parameterised suites take one table row per test through GetParam(), while the
 * other tests build their values in place. No state passes from one test to another.
 */
#include "Design/V5/Components/V5LoadingStates.h"
#include "Design/V5/V5LoadProgress.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
// name becomes the suffix of the generated test, so it must be unique in the table and hold only
// letters, digits and underscores.
struct LoadCase {
    const char* name;
    V5LoadProgress progress;
    double fraction;
    const char16_t* count;
};
// The fraction is held within 0 to 1 while the text keeps the raw numbers: 7 of 5 gives 1.0 but
// still reads "7 sur 5". A total of 0 or -1 gives 0.0, and 12 of 40 gives 0.3.
const LoadCase kLoadCases[] = {
    {"empty_job_never_divides", {0, 0, {}}, 0.0, u"0 sur 0"},
    {"unknown_total_shows_raw_numbers", {3, -1, {}}, 0.0, u"3 sur -1"},
    {"more_done_than_planned_is_full", {7, 5, {}}, 1.0, u"7 sur 5"},
    {"part_way", {12, 40, u"Documents"_s}, 0.3, u"12 sur 40"},
    {"one_step_of_one", {1, 1, {}}, 1.0, u"1 sur 1"},
};
class LoadProgressFraction : public testing::TestWithParam<LoadCase> {};
TEST_P(LoadProgressFraction, FractionAndCount)
{
    const LoadCase& c = GetParam();
    EXPECT_DOUBLE_EQ(c.progress.fraction(), c.fraction);
    EXPECT_EQ(c.progress.countText(), QString::fromUtf16(c.count));
}
INSTANTIATE_TEST_SUITE_P(Records, LoadProgressFraction, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadProgress, EqualityCountsTheCurrentStep)
{
    const V5LoadProgress bare{2, 9, std::nullopt};
    EXPECT_EQ(bare, (V5LoadProgress{2, 9, std::nullopt}));
    EXPECT_NE(bare, (V5LoadProgress{2, 9, u""_s}));  // present, even empty, is not absent
    EXPECT_NE((V5LoadProgress{2, 9, u"Musique"_s}), (V5LoadProgress{2, 9, u"Images"_s}));
    EXPECT_NE(bare, (V5LoadProgress{3, 9, std::nullopt}));
    EXPECT_NE(bare, (V5LoadProgress{2, 10, std::nullopt}));
}

TEST(LongLoading, AnnouncesWhatAndTheCountButNeverTheCurrentStep)
{
    const V5LongLoading loading{u"Mesure des dossiers"_s, {12, 40, u"Données d’applications"_s}};
    EXPECT_EQ(loading.accessibilityLabel(), u"Mesure des dossiers, 12 sur 40"_s);
    // An empty sentence keeps its separator, so the label starts with the comma.
    EXPECT_EQ((V5LongLoading{{}, {0, 0, {}}}.accessibilityLabel()), u", 0 sur 0"_s);
    EXPECT_EQ(V5CardLoading{u"Lecture de l’historique"_s}.accessibilityLabel(),
              u"Chargement : Lecture de l’historique"_s);
}

struct PercentCase {
    double fraction;
    const char16_t* text;
};
// 0.125 is exact in binary, so 12.5 is a true tie: rounding half to even would give 12 % instead
// of 13 %.
const PercentCase kPercentCases[] = {
    {0.005, u"1 %"}, {0.004, u"0 %"}, {0.125, u"13 %"}, {0.5, u"50 %"},
    {1.0, u"100 %"}, {0.0, u"0 %"},   {0.994, u"99 %"}, {0.995, u"100 %"},
};
class ProgressPercent : public testing::TestWithParam<PercentCase> {};
TEST_P(ProgressPercent, NearestWholeHalvesAwayFromZeroThenSpaceAndPercent)
{
    EXPECT_EQ(V5Progress::percentText(GetParam().fraction), QString::fromUtf16(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(Fractions, ProgressPercent, testing::ValuesIn(kPercentCases));

TEST(Progress, OnlyAFiniteFractionIsDeterminate)
{
    // The result is an optional: a finite fraction comes back unchanged, and an empty one means
    // the progress has no known extent.
    EXPECT_EQ(V5Progress::determinate(0.4), 0.4);
    EXPECT_FALSE(V5Progress::determinate(std::nullopt));
    EXPECT_FALSE(V5Progress::determinate(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(V5Progress::determinate(-std::numeric_limits<double>::infinity()));
}

TEST(EmptyState, ButtonNeedsBothCaptionAndAction)
{
    struct Row {
        std::optional<QString> label;
        bool hasAction;
        bool showsButton;
    };
    for (const Row& row : {Row{u"Actualiser"_s, true, true}, Row{u"Actualiser"_s, false, false},
                           Row{std::nullopt, true, false}, Row{std::nullopt, false, false}}) {
        const V5EmptyState state{.title = u"Aucun élément"_s, .actionLabel = row.label, .hasAction = row.hasAction};
        EXPECT_EQ(state.showsButton(), row.showsButton) << row.label.value_or(u"-"_s).toStdString() << row.hasAction;
    }
}
}  // namespace
