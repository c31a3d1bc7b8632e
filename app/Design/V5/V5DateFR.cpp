/*
 * Writes a date in French by walking a pattern once, from left to right. Quoted text and
 * characters that are not letters are copied, and each run of one repeated letter is handed to
 * field, which picks the form from the run's length. string calls plainString and then only
 * rewrites the day at the front.
 */
#include "V5DateFR.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {
// The width is a minimum, since rightJustified pads but does not cut: 7 at width 2 gives "07",
// 2025 at width 1 stays "2025".
QString padded(int value, qsizetype width) { return QString::number(value).rightJustified(width, u'0'); }

QString field(const QLocale& french, const QDateTime& at, QChar letter, qsizetype count)
{
    const QDate date = at.date();
    const QTime time = at.time();
    switch (letter.unicode()) {
    case u'd': return padded(date.day(), std::min<qsizetype>(count, 2));
    case u'M':
    case u'L': {
        if (count <= 2) return padded(date.month(), count);
        const QLocale::FormatType type = count == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
        return letter == u'M' ? french.monthName(date.month(), type) : french.standaloneMonthName(date.month(), type);
    }
    case u'y': return count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
    case u'E': return french.dayName(date.dayOfWeek(), count == 4 ? QLocale::LongFormat : QLocale::ShortFormat);
    case u'H': return padded(time.hour(), std::min<qsizetype>(count, 2));
    case u'm': return padded(time.minute(), std::min<qsizetype>(count, 2));
    case u's': return padded(time.second(), std::min<qsizetype>(count, 2));
    default: return QString(count, letter);
    }
}
}  // namespace

namespace V5DateFR {
QString plainString(const QDateTime& date, QStringView pattern)
{
    static const QLocale french(QLocale::French, QLocale::France);
    const QDateTime local = date.toLocalTime();
    QString text;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                text += u'\'';
                i += 2;
                continue;
            }
            // A quote that is never closed takes the rest of the pattern; i then lands past the
            // end and the loop stops.
            const qsizetype close = pattern.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            text += pattern.sliced(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            text += c;
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern[i + count] == c) ++count;
        text += field(french, local, c, count);
        i += count;
    }
    return text;
}

QString string(const QDateTime& date, QStringView pattern)
{
    const QString text = plainString(date, pattern);
    // On 1 March "d MMMM" gives "1 mars" and becomes "1er mars"; "dd MMMM" starts with 0 and stays
    // "01 mars".
    if (date.toLocalTime().date().day() == 1 && text.startsWith(u'1')) return u"1er"_s + text.sliced(1);
    return text;
}
}  // namespace V5DateFR
