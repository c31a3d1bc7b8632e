#include "VersionComparator.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

#include <algorithm>

namespace VersionComparator {

namespace {

bool isSeparator(QStringView character)
{
    return character == u"." || character == u"_" || character == u"-" || character == u" ";
}

// A character is of the number kind when its first scalar has any Unicode numeric type (decimal, digit or
// numeric): other scripts' digits, fractions and superscripts included; they then count 0 in the value.
bool isNumberKind(QStringView character)
{
    const char32_t scalar = character.isEmpty() ? 0 : QStringView(character).toUcs4().value(0);
    return u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

Token numberToken(QStringView run)
{
    std::int64_t value = 0;
    for (const QChar c : run) {
        if (c < u'0' || c > u'9') return Token::num(0);
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, c.unicode() - u'0', &value))
            return Token::num(0);  // too many digits
    }
    return Token::num(value);
}

bool isAsciiSeparator(char16_t c) { return c == u'.' || c == u'_' || c == u'-' || c == u' '; }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Canonically equivalent texts are equal; others are ordered by their Unicode scalar values (UTF-16 code units
// would put supplementary characters before U+E000..U+FFFF).
Order compareTexts(const QString& a, const QString& b)
{
    if (a == b) return Order::same;
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    const auto [ax, ay] = std::mismatch(x.cbegin(), x.cend(), y.cbegin(), y.cend());
    if (ax == x.cend()) return Order::ascending;
    if (ay == y.cend()) return Order::descending;
    return *ax < *ay ? Order::ascending : Order::descending;
}

}  // namespace

QList<Token> tokens(const QString& version)
{
    QList<Token> result;
    QString run;
    bool runIsNumber = false;
    auto flush = [&] {
        if (run.isEmpty()) return;
        result.append(runIsNumber ? numberToken(run)
                                  : Token::str(run.toLower().normalized(QString::NormalizationForm_C)));
        run.clear();
    };
    auto add = [&](QStringView character, bool number) {
        if (!run.isEmpty() && number != runIsNumber) flush();
        runIsNumber = number;
        run.append(character);
    };

    // Feeds write versions in ASCII: there every code unit is one character (CR LF, the one ASCII cluster of two,
    // is two text characters either way), digits are the only numbers, and lower-casing needs no normalisation.
    const bool ascii = std::all_of(version.cbegin(), version.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        result.reserve(4);
        const QStringView text(version);
        qsizetype i = 0;
        while (i < text.size()) {
            const char16_t first = text[i].unicode();
            if (isAsciiSeparator(first)) {
                ++i;
                continue;
            }
            const bool number = isAsciiDigit(first);
            qsizetype end = i + 1;
            while (end < text.size() && !isAsciiSeparator(text[end].unicode()) &&
                   isAsciiDigit(text[end].unicode()) == number)
                ++end;
            const QStringView piece = text.sliced(i, end - i);
            result.append(number ? numberToken(piece) : Token::str(piece.toString().toLower()));
            i = end;
        }
        return result;
    }

    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, version);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        const QStringView character = QStringView(version).mid(start, end - start);
        start = end;
        if (character.isEmpty()) continue;
        if (isSeparator(character))
            flush();
        else
            add(character, isNumberKind(character));
    }
    flush();
    return result;
}

Order compare(const QString& first, const QString& second) { return compare(tokens(first), tokens(second)); }

Order compare(const QList<Token>& a, const QList<Token>& b)
{
    const qsizetype positions = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < positions; ++i) {
        if (i >= a.size()) return b[i].kind == Token::Kind::num ? Order::ascending : Order::descending;
        if (i >= b.size()) return a[i].kind == Token::Kind::num ? Order::descending : Order::ascending;
        const Token& x = a[i];
        const Token& y = b[i];
        if (x.kind != y.kind) return x.kind == Token::Kind::str ? Order::ascending : Order::descending;
        if (x.kind == Token::Kind::num) {
            if (x.number != y.number) return x.number < y.number ? Order::ascending : Order::descending;
            continue;
        }
        if (const Order order = compareTexts(x.text, y.text); order != Order::same) return order;
    }
    return Order::same;
}

}  // namespace VersionComparator
