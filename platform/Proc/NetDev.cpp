/*
 * Reads byte counters per interface from one proc table, where unusable lines are dropped and only
 * an unreadable file is an error, and tests a single interface's flag bits from sysfs.
 */
#include "NetDev.h"

#include "KernelFiles.h"

#include <charconv>

namespace {
constexpr std::int64_t kIffLoopback = 0x8;
}

std::vector<InterfaceCounters> parseNetDev(std::string_view text)
{
    std::vector<InterfaceCounters> counters;
    KernelFiles::forEachLine(text, [&](std::string_view line) {
        // "  eth0: rxBytes rxPackets ... (8 receive columns) txBytes ...": the two header lines have no ':'
        // before their columns and fail the number parse.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        const std::string_view name = KernelFiles::trim(line.substr(0, colon));
        const auto f = KernelFiles::fields(line.substr(colon + 1));
        // Index 8 is the first transmit column, after receive columns 0 to 7, so nine fields are
        // the least that can be used.
        if (name.empty() || f.size() < 9) return;
        const auto received = KernelFiles::parseUnsigned(f[0]);
        const auto sent = KernelFiles::parseUnsigned(f[8]);
        if (!received || !sent) return;
        counters.push_back(InterfaceCounters{std::string(name), *received, *sent});
    });
    return counters;
}

Result<std::vector<InterfaceCounters>> readNetDev(const SystemRoots& roots)
{
    const Result<std::string> text = KernelFiles::read(roots.proc / "net/dev");
    if (!text) return text.error();
    return parseNetDev(*text);
}

std::optional<bool> readIsLoopback(const SystemRoots& roots, const std::string& interfaceName)
{
    const auto line = KernelFiles::readLine(roots.sys / "class/net" / interfaceName / "flags");
    if (!line) return std::nullopt;
    std::int64_t flags = 0;
    // from_chars with base 16 does not accept a 0x prefix, so it is cut off first; text without
    // one is read as decimal. "0x9" gives 9, and 9 & 8 is 8, a loopback; 0x1003 & 8 is 0, so that
    // one is not.
    if (line->size() > 2 && (*line)[0] == '0' && ((*line)[1] == 'x' || (*line)[1] == 'X')) {
        const std::string_view hex = std::string_view(*line).substr(2);
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), flags, 16);
        if (ec != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
    } else {
        const auto value = KernelFiles::parseInteger(*line);
        if (!value) return std::nullopt;
        flags = *value;
    }
    return (flags & kIffLoopback) != 0;
}
