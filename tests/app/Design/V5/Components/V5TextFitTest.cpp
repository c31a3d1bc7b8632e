// A sentence cut in its middle between words to fit a width, in the bundled text face.

#include "Design/V5/Components/V5TextFit.h"
#include "Design/V5/V5Type.h"

#include "QmlHarness.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
double widthOf(const QString& text) { return QFontMetricsF(V5Type::callout()).horizontalAdvance(text); }
}  // namespace

TEST(V5TextFit, ASentenceIsCutBetweenWordsAndANameBetweenCharacters)
{
    QmlHarness fonts;  // the bundled faces
    const QString hint = u"S’active avec AppArmor ou SELinux, en administrateur"_s;
    const QFont font = V5Type::callout();

    // Room enough: the text itself.
    EXPECT_EQ(V5TextFit::middleAtWords(hint, font, widthOf(hint) + 1), hint);

    // Each width keeps whole words at both ends, around one gap, inside the width.
    const double leastWithWords = widthOf(u"S’active … administrateur"_s);
    for (const double share : {0.9, 0.75, 0.6}) {
        SCOPED_TRACE(share);
        const double width = widthOf(hint) * share;
        ASSERT_GE(width, leastWithWords);
        const QString cut = V5TextFit::middleAtWords(hint, font, width);
        EXPECT_LE(widthOf(cut), width);
        const QStringList halves = cut.split(u" … "_s);
        ASSERT_EQ(halves.size(), 2) << cut.toStdString();
        EXPECT_TRUE(hint.startsWith(halves[0] + u' ')) << cut.toStdString();
        EXPECT_TRUE(hint.endsWith(u' ' + halves[1])) << cut.toStdString();
    }
    EXPECT_EQ(V5TextFit::middleAtWords(hint, font, widthOf(u"S’active avec … en administrateur"_s) + 0.5),
              u"S’active avec … en administrateur"_s);

    // One word, or no room for a word at each end: cut between characters, inside the width.
    const QString name = u"kworker/14:1H-kblockd"_s;
    const QString cutName = V5TextFit::middleAtWords(name, font, widthOf(name) * 0.6);
    EXPECT_TRUE(cutName.contains(u'…'));
    EXPECT_LE(widthOf(cutName), widthOf(name) * 0.6);
    const QString tight = V5TextFit::middleAtWords(hint, font, widthOf(u"S’active … administrateur"_s) - 1);
    EXPECT_TRUE(tight.contains(u'…'));
    EXPECT_FALSE(tight.contains(u" … "_s)) << "no longer cut between words";
}
