/*
 * Pins down the exact French wording that message() builds and the direction that trend() reads
 * from a series of samples. After one fully spelled-out sentence, the checks run from two tables:
 * each row carries its own name, inputs and expected result, and a parameterized test compares one
 * row at a time. The rows share no state, so a new case needs only a new row.
 */
#include "Processes/ProcessLumenoVerdict.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using ProcessLumenoVerdict::Trend;

TEST(ProcessLumenoVerdict, WorkedExampleByteForByte)
{
    // Three busy names go in, but the sentence shows only the first two: Gamma must not appear in
    // the expected text.
    const QString text = ProcessLumenoVerdict::message(42, {u"Alpha"_s, u"Beta"_s, u"Gamma"_s}, 3, u"Delta"_s);
    // toStdString() gives UTF-8, so \xC5\x93 and \xC3\xA0 are the bytes of œ and à. A hex escape
    // takes in every hex digit that follows it, so a letter from a to f right after one would need
    // a new literal.
    EXPECT_EQ(text.toStdString(),
              "42 processus, mais l'histoire est simple : **Alpha** et **Beta** font le gros du travail. Je garde un "
              "\xC5\x93il sur **Delta**, qui travaille fort en coulisse. **3 endormis** ne servent \xC3\xA0 rien pour "
              "l'instant.");
}

struct SentenceCase {
    const char* name;
    std::int64_t total;
    QStringList topApps;
    std::int64_t dormant;
    // nullopt and an empty name must both leave the watch sentence out; the table has a row for
    // each.
    std::optional<QString> watch;
    const char* text;
};
const SentenceCase kSentences[] = {
    {"nothing_yet_whatever_else",
     0,
     {u"Alpha"_s},
     5,
     u"Delta"_s,
     "J'observe tes processus — premiers chiffres dans un instant."},
    {"negative_total_waits_too",
     -1,
     {},
     0,
     std::nullopt,
     "J'observe tes processus — premiers chiffres dans un instant."},
    {"one_name_does",
     7,
     {u"Alpha"_s},
     0,
     std::nullopt,
     "7 processus, mais l'histoire est simple : **Alpha** fait le gros du travail."},
    {"two_names_do",
     7,
     {u"Alpha"_s, u"Beta"_s},
     0,
     std::nullopt,
     "7 processus, mais l'histoire est simple : **Alpha** et **Beta** font le gros du travail."},
    {"three_names_show_two",
     7,
     {u"Alpha"_s, u"Beta"_s, u"Gamma"_s},
     0,
     std::nullopt,
     "7 processus, mais l'histoire est simple : **Alpha** et **Beta** font le gros du travail."},
    {"no_busy_app", 12, {}, 0, std::nullopt, "12 processus, tous discrets — ton ordinateur ronronne."},
    {"empty_watch_name_adds_nothing", 12, {}, 0, u""_s, "12 processus, tous discrets — ton ordinateur ronronne."},
    {"watch_without_busy_app",
     12,
     {},
     0,
     u"Delta"_s,
     "12 processus, tous discrets — ton ordinateur ronronne. Je garde un œil sur **Delta**, qui travaille fort en "
     "coulisse."},
    {"one_dormant_has_no_s",
     12,
     {},
     1,
     std::nullopt,
     "12 processus, tous discrets — ton ordinateur ronronne. **1 endormi** ne servent à rien pour l'instant."},
    {"three_dormant",
     12,
     {},
     3,
     std::nullopt,
     "12 processus, tous discrets — ton ordinateur ronronne. **3 endormis** ne servent à rien pour l'instant."},
    {"negative_dormant_adds_nothing",
     12,
     {},
     -2,
     std::nullopt,
     "12 processus, tous discrets — ton ordinateur ronronne."},
};
class Sentence : public testing::TestWithParam<SentenceCase> {};
TEST_P(Sentence, ReadsAsWritten)
{
    const SentenceCase& c = GetParam();
    EXPECT_EQ(ProcessLumenoVerdict::message(c.total, c.topApps, c.dormant, c.watch), QString::fromUtf8(c.text));
}
// The row name becomes part of the test name, so it must be unique in its table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Verdicts, Sentence, testing::ValuesIn(kSentences),
                         [](const auto& info) { return std::string(info.param.name); });

struct TrendCase {
    const char* name;
    std::vector<double> history;
    Trend trend;
};
// The mean of the later part is compared with that of the earlier part, and a difference of
// exactly 6 either way is still flat. With five samples the split is two and three: {0, 0, 21, 0,
// 0} compares 0 with 21 / 3 = 7 and reads up, while counting the middle sample in the earlier part
// would read down. Three samples stay flat even for a jump from 0 to 100.
const TrendCase kTrends[] = {
    {"empty", {}, Trend::flat},
    {"three_samples_whatever_they_are", {0, 100, 100}, Trend::flat},
    {"rising_by_seven", {10, 10, 17, 17}, Trend::up},
    {"exactly_six_is_flat", {10, 10, 16, 16}, Trend::flat},
    {"falling", {20, 20, 12, 13}, Trend::down},
    {"falling_by_exactly_six_is_flat", {16, 16, 10, 10}, Trend::flat},
    {"odd_count_gives_the_later_part_one_more", {0, 0, 10, 10, 10}, Trend::up},
    {"odd_count_middle_sample_belongs_to_the_later_part", {0, 0, 21, 0, 0}, Trend::up},
};
class TrendOf : public testing::TestWithParam<TrendCase> {};
TEST_P(TrendOf, ComparesTheMeansOfTheTwoHalves)
{
    EXPECT_EQ(ProcessLumenoVerdict::trend(GetParam().history), GetParam().trend);
}
INSTANTIATE_TEST_SUITE_P(Histories, TrendOf, testing::ValuesIn(kTrends),
                         [](const auto& info) { return std::string(info.param.name); });
