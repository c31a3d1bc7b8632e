/*
 * Builds the number digit by digit as a negative value and flips the sign last, so the 64-bit
 * minimum parses too.
 */
#include "WholeNumber.h"

#include <limits>

std::optional<std::int64_t> parseWholeNumber(QStringView text)
{
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    if (at == text.size()) return std::nullopt;
    // Accumulated on the negative side, which holds one more value than the positive one.
    std::int64_t value = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        // Tested before multiplying, as signed overflow is undefined. At -922337203685477580 a
        // digit 8 still fits, a 9 does not.
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // The minimum has no positive counterpart, so negating it would overflow.
    if (value == kMin) return std::nullopt;
    return -value;
}
