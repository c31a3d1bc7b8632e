// Version components and their order, on the examples worked out by hand.

#include "VersionComparator.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using VersionComparator::Order;
using VersionComparator::Token;

TEST(VersionComparator, TokensSplitAtSeparatorsAndKindChanges)
{
    EXPECT_EQ(VersionComparator::tokens(u"1.10b2"_s),
              (QList<Token>{Token::num(1), Token::num(10), Token::str(u"b"_s), Token::num(2)}));
    EXPECT_EQ(VersionComparator::tokens(u"2.0 RC-1"_s),
              (QList<Token>{Token::num(2), Token::num(0), Token::str(u"rc"_s), Token::num(1)}));
    EXPECT_EQ(VersionComparator::tokens(QString()), QList<Token>{});
    EXPECT_EQ(VersionComparator::tokens(u"._- "_s), QList<Token>{});
    EXPECT_EQ(VersionComparator::tokens(u"12345678901234567890.3"_s), (QList<Token>{Token::num(0), Token::num(3)}));
    EXPECT_EQ(VersionComparator::tokens(u"9223372036854775807"_s), QList<Token>{Token::num(INT64_MAX)});
    // Arabic-Indic digits and a fraction are numbers that count 0; a digit run ends at them only by kind.
    EXPECT_EQ(VersionComparator::tokens(u"\u0662.\u0663"_s), (QList<Token>{Token::num(0), Token::num(0)}));
    EXPECT_EQ(VersionComparator::tokens(u"1\u00BD"_s), QList<Token>{Token::num(0)});
    // A combining mark stays with its letter: "é" decomposed is one character, not a separator or a new run.
    EXPECT_EQ(VersionComparator::tokens(u"2e\u0301te"_s), (QList<Token>{Token::num(2), Token::str(u"\u00E9te"_s)}));
}

TEST(VersionComparator, OrderOfVersionTexts)
{
    struct Case {
        const char16_t* first;
        const char16_t* second;
        Order order;
    };
    const Case cases[] = {
        {u"1.2", u"1.2.0", Order::ascending},  // nothing is older than any number, even 0
        {u"1.2.0", u"1.2", Order::descending},
        {u"1.0", u"1.0b1", Order::descending},
        {u"1.0", u"1.0 beta", Order::descending},
        {u"1.0b1", u"1.0b2", Order::ascending},
        {u"1.0.1", u"1.0b", Order::descending},
        {u"1.0b", u"1.0", Order::ascending},  // a word is older than nothing
        {u"1.02", u"1.2", Order::same},
        {u"1.0B", u"1.0b", Order::same},
        {u"2.0 RC1", u"2.0rc1", Order::same},
        {u"1.10", u"1.9", Order::descending},
        {u"1.0alpha", u"1.0beta", Order::ascending},
        {u"1.a", u"1.1", Order::ascending},  // a word is older than a number
        {u"", u"", Order::same},
        {u"", u"0", Order::ascending},
        {u"", u"beta", Order::descending},
        {u"12345678901234567890", u"0", Order::same},  // too large: counts 0
        {u"12345678901234567890", u"1", Order::ascending},
        {u"\u0661\u0662", u"0", Order::same},      // Arabic-Indic 12 counts 0
        {u"1.\u00E9", u"1.e\u0301", Order::same},  // composed and decomposed "é"
        {u"1.\u00C9", u"1.e\u0301", Order::same},
        {u"1.\uFB01", u"1.\U0001F600", Order::ascending},  // by scalar value, not by UTF-16 unit
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionComparator::compare(QString::fromUtf16(c.first), QString::fromUtf16(c.second)), c.order)
            << QString::fromUtf16(c.first).toStdString() << " vs " << QString::fromUtf16(c.second).toStdString();
}

// ASCII texts take a shorter road; a non-ASCII tail sends the same text down the general one.
TEST(VersionComparator, AsciiTextsSplitAsTheGeneralWalkSplitsThem)
{
    const QString samples[] = {u"1.10b2"_s,  u"2.0 RC-1"_s, u"v3_4-Beta.12"_s,         u"1\r\n2"_s,
                               u"A+B=9;x"_s, u"00012.0"_s,  u"12345678901234567890"_s, u"..1..a..b.."_s,
                               QString()};
    for (const QString& sample : samples) {
        QList<Token> expected = VersionComparator::tokens(sample);
        expected.append(Token::str(u"\u00E9"_s));
        EXPECT_EQ(VersionComparator::tokens(sample + u" \u00E9"_s), expected) << sample.toStdString();
    }
}
