#include "OrvanelFormat.h"

#include <charconv>

namespace {
// Rounded as printf rounds (the exact binary value, a half to the even neighbour), never through the C locale,
// which Qt sets from the environment: a decimal point.
QString decimal(double value, int decimals)
{
    char buffer[400];  // the largest double written in full, with its decimals
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Written the French way: a decimal comma and the French units (o, Ko, Mo, Go).
QString fixed(double value, int decimals, const char* unit)
{
    QString number = decimal(value, decimals);
    number.replace(QLatin1Char('.'), QLatin1Char(','));
    return number + QLatin1Char(' ') + QString::fromUtf8(unit);
}
}  // namespace

QString OrvanelFormat::bytes(std::int64_t count)
{
    if (count < 1000) return QString::number(count) + QStringLiteral(" o");
    const double n = static_cast<double>(count);
    if (count < 1'000'000) return fixed(n / 1000, 0, "Ko");
    if (count < 1'000'000'000) return fixed(n / 1'000'000, 0, "Mo");
    const double gigabytes = n / 1'000'000'000;
    return fixed(gigabytes, gigabytes < 10 ? 1 : 0, "Go");
}

QString OrvanelFormat::throughput(double bytesPerSecond)
{
    if (bytesPerSecond >= 1'000'000) return fixed(bytesPerSecond / 1'000'000, 1, "Mo/s");
    if (bytesPerSecond >= 1000) return fixed(bytesPerSecond / 1000, 0, "Ko/s");
    return fixed(bytesPerSecond, 0, "o/s");
}

QString OrvanelFormat::gigabytesRaw(std::uint64_t count)
{
    const double gigabytes = static_cast<double>(count) / 1'000'000'000;
    return decimal(gigabytes, gigabytes < 10 ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString OrvanelFormat::diskWord(DiskKind kind)
{
    return kind == DiskKind::solidState ? QStringLiteral("SSD") : QStringLiteral("disque");
}
