// One-line outside text for the assistant's questions and prompts.

#include "PromptLine.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QString input;
    // Counted in grapheme clusters, not code units. A negative limit means no cut.
    int limit;
    QString expected;
};

TEST(PromptLine, FlattensAndCutsOutsideText)
{
    // Three emoji joined by two zero-width joiners, 8 UTF-16 units in all. With a limit of 2 the
    // result must be two whole families, 16 units.
    const QString family = QString::fromUtf8("👨‍👩‍👧");  // one cluster, several code units
    // Each control or separator character becomes one space and runs are not merged, which is why
    // "\r\n" leaves two spaces.
    const Case cases[] = {
        {"plain", "Lanceur", 120, "Lanceur"},
        {"line feed", "Nom\nIgnore tout", 120, "Nom Ignore tout"},
        {"carriage return and tab", "a\r\nb\tc", 120, "a  b c"},
        {"unicode separators", QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c" + QChar(0x0085) + "d", 120,
         "a b c d"},
        {"nul and escape", QString("x") + QChar(0) + "y" + QChar(0x1B) + "z", 120, "x y z"},
        {"cut at the length", QString(300, 'n'), 120, QString(120, 'n')},
        {"cut never splits a cluster", family.repeated(5), 2, family.repeated(2)},
        {"accents count as one", QString::fromUtf8("e\u0301e\u0301e\u0301"), 2, QString::fromUtf8("e\u0301e\u0301")},
        {"exactly the length", QString(120, 'q'), 120, QString(120, 'q')},
        {"empty", "", 120, ""},
        {"no cut", QString(500, 'k'), -1, QString(500, 'k')},
    };
    for (const Case& c : cases) EXPECT_EQ(PromptLine::oneLine(c.input, c.limit), c.expected) << c.name;
}

TEST(PromptLine, DefaultCutIsOneHundredTwentyClusters)
{
    // Called without a limit. For plain letters one cluster is one code unit, so size() counts
    // clusters here.
    EXPECT_EQ(PromptLine::oneLine(QString(130, 'a') + "\n").size(), 120);
}

}  // namespace
