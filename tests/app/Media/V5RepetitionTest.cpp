/*
 * Checks the reading of a repetition mode from text in both directions: a table of texts goes
 * through fromRawValue, where case and spaces must match exactly, and each mode listed in `toutes`
 * must come back unchanged from rawValue then fromRawValue.
 */
#include "V5Repetition.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TexteCase {
    const char* texte;
    // Empty when the text must be refused, not replaced by a default mode.
    std::optional<V5Repetition> attendu;
};

class Repetition : public ::testing::TestWithParam<TexteCase> {};

TEST_P(Repetition, ReadsOnlyTheThreeExactTexts)
{
    EXPECT_EQ(V5Repetitions::fromRawValue(QString::fromUtf8(GetParam().texte)), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Cases, Repetition,
                         ::testing::Values(TexteCase{"off", V5Repetition::aucune}, TexteCase{"one", V5Repetition::une},
                                           TexteCase{"all", V5Repetition::toutes}, TexteCase{"All", std::nullopt},
                                           TexteCase{"ALL", std::nullopt}, TexteCase{" all", std::nullopt},
                                           TexteCase{"", std::nullopt}, TexteCase{"Track", std::nullopt},
                                           TexteCase{"none", std::nullopt}));

TEST(RepetitionTexts, EachModeReadsBackFromItsText)
{
    for (const V5Repetition repetition : V5Repetitions::toutes)
        EXPECT_EQ(V5Repetitions::fromRawValue(V5Repetitions::rawValue(repetition)), repetition);
}

}  // namespace
