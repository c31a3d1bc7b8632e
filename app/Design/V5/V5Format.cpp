// Figures go through std::to_chars, which writes the exact binary value rounded to the asked precision and never
// reads the C locale, so the texts are the same under every LANG.

#include "Design/V5/V5Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

QString fixed(double value, int decimals)
{
    std::array<char, 400> buffer{};  // the longest double in fixed notation is 309 digits and a sign
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return u"0"_s;
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

// Decimal places of each unit, octets first.
constexpr std::array<int, 5> kUnitDecimals{0, 0, 1, 2, 2};
constexpr std::array<QStringView, 5> kUnitNames{u"octets", u"Ko", u"Mo", u"Go", u"To"};

QString withDecimals(double value, int decimals)
{
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const auto whole = static_cast<std::int64_t>(std::round(value * double(scale)));
    QString text = QString::number(whole / scale);
    QString fraction = QString::number(whole % scale).rightJustified(decimals, u'0');
    while (fraction.endsWith(u'0')) fraction.chop(1);
    if (!fraction.isEmpty()) text += u',' + fraction;
    return text;
}

}  // namespace

namespace V5Format {

QString wholeNumber(double value)
{
    return fixed(std::round(value) + 0.0, 0);  // + 0.0 turns the -0 that std::round(-0.4) gives into 0
}

QString oneDecimal(double value) { return fixed(value, 1).replace(u'.', u','); }

QString noDecimals(double value) { return fixed(value, 0); }

QString memoryFigure(std::uint64_t bytes)
{
    const double gibibytes = double(bytes) / 1'073'741'824.0;
    return gibibytes >= 10 ? wholeNumber(gibibytes) : oneDecimal(gibibytes);
}

SizeText size(std::int64_t bytes)
{
    const double n = double(bytes);
    if (bytes <= 0) return {u"0"_s, u"Ko"_s};
    // A few hundred bytes are no "0 Ko": they are counted as they are.
    if (bytes < 1'000) return {QString::number(bytes), u"o"_s};
    if (bytes < 1'000'000) return {wholeNumber(n / 1e3), u"Ko"_s};
    if (bytes < 1'000'000'000) return {wholeNumber(n / 1e6), u"Mo"_s};
    if (bytes < 1'000'000'000'000) {
        const double gigabytes = n / 1e9;
        return {gigabytes >= 10 ? wholeNumber(gigabytes) : oneDecimal(gigabytes), u"Go"_s};
    }
    return {oneDecimal(n / 1e12), u"To"_s};
}

QString terabytesOrGigabytes(std::uint64_t bytes)
{
    const double gigabytes = double(bytes) / 1e9;
    if (gigabytes >= 1000) return oneDecimal(gigabytes / 1000) + u" To"_s;
    return wholeNumber(gigabytes) + u" Go"_s;
}

QString duration(std::int64_t minutes)
{
    const QString prefix = u"≈ "_s;
    if (minutes < 60) return prefix + QString::number(minutes) + u" min"_s;
    const QString hours = QString::number(minutes / 60);
    if (minutes % 60 == 0) return prefix + hours + u" h"_s;
    return prefix + hours + u" h "_s + QString::number(minutes % 60).rightJustified(2, u'0');
}

QString runningTime(std::int64_t seconds)
{
    if (seconds < 0) return u"—"_s;
    if (seconds < 60) return QString::number(seconds) + u" s"_s;
    if (seconds < 3600) return QString::number(seconds / 60) + u" min "_s + QString::number(seconds % 60) + u" s"_s;
    return QString::number(seconds / 3600) + u" h "_s + QString::number((seconds / 60) % 60) + u" min"_s;
}

QString elapsed(Date from, Date to)
{
    const double difference = to.secondsSinceReference() - from.secondsSinceReference();
    if (!(difference >= 5)) return u"à l’instant"_s;  // also a `from` in the future, or a NaN date
    // Beyond 9e18 s (far past any real date) the count would no longer fit; it saturates instead.
    const std::int64_t s = std::int64_t(std::min(std::trunc(difference), 9.0e18));
    const auto ago = [](std::int64_t count, QStringView unit) {
        return u"il y a "_s + QString::number(count) + unit.toString();
    };
    if (s <= 59) return ago(s, u" s");
    if (s <= 3'599) return ago(s / 60, u" min");
    if (s <= 86'399) return ago(s / 3'600, u" h");
    if (s <= 5'270'399) return ago(s / 86'400, u" j");
    if (s <= 62'207'999) return ago(s / 2'592'000, u" mois");
    return ago(s / 31'536'000, s > 63'071'999 ? u" ans" : u" an");
}

QString byteCount(std::int64_t bytes, ByteCountStyle style)
{
    if (bytes < 0) bytes = 0;
    if (bytes <= 1) return QString::number(bytes) + u" octet"_s;
    const double base = style == ByteCountStyle::memory ? 1024 : 1000;
    std::size_t unit = 0;
    double value = double(bytes);
    while (unit + 1 < kUnitNames.size() && value >= base) {
        value /= base;
        ++unit;
    }
    return withDecimals(value, kUnitDecimals[unit]) + u' ' + kUnitNames[unit].toString();
}

}  // namespace V5Format
