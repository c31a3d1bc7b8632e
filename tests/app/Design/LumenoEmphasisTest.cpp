// The persona sentence's bold runs: only paired marks, every run literal; and the same runs as escaped markup.

#include "Design/LumenoEmphasis.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using EmphasisRun = LumenoEmphasis::Run;

TEST(LumenoEmphasis, OnlyPairedMarksMakeBoldRunsAndEveryRunIsLiteral)
{
    struct Case {
        QString sentence;
        QList<EmphasisRun> runs;
    };
    // Marks pair from left to right. In "**a** puis ** seul" the first two make a bold run and the
    // third, left without a partner, stays in the plain text. In "****vide" the pair encloses
    // nothing and yields no run at all, not an empty one.
    const std::vector<Case> cases{
        {u""_s, {}},
        {u"tout est calme"_s, {{u"tout est calme"_s, false}}},
        {u"**Atelier** et **Calcul** font"_s,
         {{u"Atelier"_s, true}, {u" et "_s, false}, {u"Calcul"_s, true}, {u" font"_s, false}}},
        {u"un **seul"_s, {{u"un **seul"_s, false}}},
        {u"**a** puis ** seul"_s, {{u"a"_s, true}, {u" puis ** seul"_s, false}}},
        {u"**[x](y)** et <b>gras</b>"_s, {{u"[x](y)"_s, true}, {u" et <b>gras</b>"_s, false}}},
        {u"****vide"_s, {{u"vide"_s, false}}},
        {u"**x**"_s, {{u"x"_s, true}}},
        {u"a **[x](y)** b **<b>** c **d"_s,
         {{u"a "_s, false}, {u"[x](y)"_s, true}, {u" b "_s, false}, {u"<b>"_s, true}, {u" c **d"_s, false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(LumenoEmphasis::runs(c.sentence), c.runs) << c.sentence.toStdString();
}

TEST(LumenoEmphasis, MarkupBoldsThePairedRunsAndEscapesEveryCharacter)
{
    EXPECT_EQ(LumenoEmphasis::markup(u"Ton démarrage est **propre**"_s), u"Ton démarrage est <b>propre</b>"_s);
    // Escaping applies inside and outside the bold run alike; the only live tags in the result are
    // those made from a pair of marks.
    EXPECT_EQ(LumenoEmphasis::markup(u"a < b **x & y** c"_s), u"a &lt; b <b>x &amp; y</b> c"_s);
    EXPECT_EQ(LumenoEmphasis::markup(u"un **seul"_s), u"un **seul"_s);  // no closing marker: written as is
    EXPECT_EQ(LumenoEmphasis::markup(u"**<i>**"_s), u"<b>&lt;i&gt;</b>"_s);
}

TEST(LumenoEmphasis, NamesPutInAfterTheMarksAreReadStayAsTyped)
{
    struct Case {
        QString sentence;
        QStringList names;
        QList<EmphasisRun> runs;
    };
    // A placeholder stands for the name at its index. Marks are paired before names go in, so the
    // asterisks in "a**" neither close the bold run around it nor open another.
    const QString first = LumenoEmphasis::placeholder(0), second = LumenoEmphasis::placeholder(1);
    const std::vector<Case> cases{
        {u"**"_s + first + u"** et **"_s + second + u"**"_s,
         {u"a**"_s, u"**b"_s},
         {{u"a**"_s, true}, {u" et "_s, false}, {u"**b"_s, true}}},
        {u"seul : "_s + first, {u"<i>"_s + second + u"</i>"_s}, {{u"seul : <i>"_s + second + u"</i>"_s, false}}},
        {u"rien "_s + second, {u"un"_s}, {{u"rien "_s + second, false}}},
    };
    // A placeholder whose index has no name stays as it is: placeholder 1 survives against a
    // one-name list, whether it stands in the sentence or arrives inside name 0.
    for (const Case& c : cases)
        EXPECT_EQ(LumenoEmphasis::runs(c.sentence, c.names), c.runs) << c.sentence.toStdString();
    // A negative index has no placeholder, so the result is empty.
    EXPECT_TRUE(LumenoEmphasis::placeholder(-1).isEmpty());
}
