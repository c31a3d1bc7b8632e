/*
 * Checks the French rule for counts: a magnitude below two takes the singular, so 0, 1 and -1 go
 * with it, while 2, -2 and 1,000 take the plural.
 */
#include "CountText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CountText, ZeroAndOneTakeTheSingularTwoThePlural)
{
    const struct {
        std::int64_t n;
        QString words, ending;
    } cases[] = {
        {0, u"0 programme suivi"_s, u""_s},    {1, u"1 programme suivi"_s, u""_s},
        {2, u"2 programmes suivis"_s, u"s"_s}, {1'000, u"1000 programmes suivis"_s, u"s"_s},
        {-1, u"-1 programme suivi"_s, u""_s},  {-2, u"-2 programmes suivis"_s, u"s"_s},
    };
    // The three functions must agree: a non-empty ending goes with the plural.
    for (const auto& c : cases) {
        EXPECT_EQ(CountText::of(c.n, u"programme suivi"_s, u"programmes suivis"_s), c.words) << c.n;
        EXPECT_EQ(CountText::s(c.n), c.ending) << c.n;
        EXPECT_EQ(CountText::isPlural(c.n), !c.ending.isEmpty()) << c.n;
    }
    // Here the chosen words come back without the number.
    EXPECT_EQ(CountText::form(0, u"a été déplacé"_s, u"ont été déplacés"_s), u"a été déplacé"_s);
    EXPECT_EQ(CountText::form(2, u"a été déplacé"_s, u"ont été déplacés"_s), u"ont été déplacés"_s);
}
