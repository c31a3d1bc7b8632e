// Figures go through std::to_chars, which writes the exact binary value rounded to the asked precision and never
// reads the C locale, so the texts are the same under every LANG.

#include "Design/V5/V5Format.h"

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

}  // namespace

namespace V5Format {

QString wholeNumber(double value)
{
    return fixed(std::round(value) + 0.0, 0);  // + 0.0 turns the -0 that std::round(-0.4) gives into 0
}

QString oneDecimal(double value) { return fixed(value, 1).replace(u'.', u','); }

QString noDecimals(double value) { return fixed(value, 0); }

SizeText size(std::int64_t bytes)
{
    const double n = double(bytes);
    if (bytes < 0) return {u"0"_s, u"Ko"_s};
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

}  // namespace V5Format
