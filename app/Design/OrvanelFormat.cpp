#include "OrvanelFormat.h"

#include <charconv>

namespace {
// Rounded as printf rounds (the exact binary value, a half to the even neighbour) but never through the C locale,
// which a French desktop would give a decimal comma.
QString fixed(double value, int decimals, const char* unit)
{
    char buffer[400];  // the largest double written in full, with its decimals
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, result.ptr - buffer) + QLatin1Char(' ') + QLatin1String(unit);
}
}  // namespace

QString OrvanelFormat::bytes(std::int64_t count)
{
    if (count < 1000) return QString::number(count) + QStringLiteral(" B");
    const double n = static_cast<double>(count);
    if (count < 1'000'000) return fixed(n / 1000, 0, "KB");
    if (count < 1'000'000'000) return fixed(n / 1'000'000, 0, "MB");
    const double gigabytes = n / 1'000'000'000;
    return fixed(gigabytes, gigabytes < 10 ? 1 : 0, "GB");
}

QString OrvanelFormat::throughput(double bytesPerSecond)
{
    if (bytesPerSecond >= 1'000'000) return fixed(bytesPerSecond / 1'000'000, 1, "MB/s");
    if (bytesPerSecond >= 1000) return fixed(bytesPerSecond / 1000, 0, "KB/s");
    return fixed(bytesPerSecond, 0, "B/s");
}
