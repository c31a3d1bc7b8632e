/*
 * Checks the texts that a metric readout shows and announces, without creating a view. Each table
 * row pairs a value, unit and context with the expected results, and one parameterised test
 * compares them. A separate test covers the label of an unknown value on its own.
 */
#include "Design/V5/Components/V5MetricReadout.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Value = V5MetricReadout::Value;

struct ReadoutCase {
    const char* name;
    V5MetricReadout readout;
    const char16_t* shown;
    bool showsUnit;
    const char16_t* secondLine;  // null: no second line
    const char16_t* accessibility;
};
// An unknown value overrides unit and context: a dash is shown and the reason takes the second
// line. For a measured value, the label puts a space before the unit and a comma before the
// context, and an absent part takes its separator with it.
const ReadoutCase kReadoutCases[] = {
    {"unknown_drops_unit_and_context",
     {Value::unknown(u"Capteur illisible"_s), u"°C"_s, u"moyenne des cœurs"_s},
     u"—",
     false,
     u"Capteur illisible",
     u"Non mesuré : Capteur illisible"},
    {"unknown_alone",
     {Value::unknown(u"Agent absent"_s), {}, {}},
     u"—",
     false,
     u"Agent absent",
     u"Non mesuré : Agent absent"},
    {"measured_with_unit_and_context",
     {Value::measured(u"42"_s), u"%"_s, u"sur 8 cœurs"_s},
     u"42",
     true,
     u"sur 8 cœurs",
     u"42 %, sur 8 cœurs"},
    {"measured_without_unit",
     {Value::measured(u"12,5"_s), {}, u"depuis hier"_s},
     u"12,5",
     false,
     u"depuis hier",
     u"12,5, depuis hier"},
    {"measured_without_context", {Value::measured(u"3"_s), u"Go"_s, {}}, u"3", true, nullptr, u"3 Go"},
    {"measured_bare", {Value::measured(u"0"_s), {}, {}}, u"0", false, nullptr, u"0"},
};
class MetricReadoutTexts : public testing::TestWithParam<ReadoutCase> {};
TEST_P(MetricReadoutTexts, ShownLinesAndAccessibilityLabel)
{
    const ReadoutCase& c = GetParam();
    EXPECT_EQ(c.readout.shownValue(), QString::fromUtf16(c.shown));
    EXPECT_EQ(c.readout.showsUnit(), c.showsUnit);
    // Null asks for an absent optional. Converting it would give a null QString, which never
    // equals an empty optional.
    if (c.secondLine)
        EXPECT_EQ(c.readout.secondLine(), QString::fromUtf16(c.secondLine));
    else
        EXPECT_FALSE(c.readout.secondLine().has_value());
    EXPECT_EQ(c.readout.accessibilityLabel(), QString::fromUtf16(c.accessibility));
}
INSTANTIATE_TEST_SUITE_P(Values, MetricReadoutTexts, testing::ValuesIn(kReadoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnknownValue, AnnouncesTheReasonAsNotMeasured)
{
    EXPECT_EQ(V5UnknownValue{u"Batterie absente"_s}.accessibilityLabel(), u"Non mesuré : Batterie absente"_s);
    // An empty reason still leaves the prefix and its colon.
    EXPECT_EQ(V5UnknownValue{}.accessibilityLabel(), u"Non mesuré : "_s);
}
}  // namespace
