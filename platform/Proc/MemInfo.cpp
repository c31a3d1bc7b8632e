/*
 * Turns kernel text into memory figures in three parts: the size lines of meminfo, the compressors
 * found under sysfs, and the pressure stall averages. The parse functions work on text alone;
 * readMemInfo and readMemoryPressure fetch the file and pass its error on. readMemoryCompressors
 * needs a MemInfo filled beforehand, because the zswap size comes from there. It returns no error:
 * what it cannot read is left out of the totals.
 */
#include "MemInfo.h"

#include "KernelFiles.h"

namespace {
// "MemTotal:       24682084 kB" -> bytes. Every size line of meminfo is in KiB.
std::optional<std::uint64_t> kibLine(std::string_view rest)
{
    rest = KernelFiles::trim(rest);
    if (rest.size() >= 2 && rest.substr(rest.size() - 2) == "kB") rest.remove_suffix(2);
    const auto kib = KernelFiles::parseUnsigned(rest);
    // Checked before multiplying, because a wrapped product would look like a valid small size.
    // 24682084 passes and gives 25274454016 bytes.
    if (!kib || *kib > UINT64_MAX / 1024) return std::nullopt;
    return *kib * 1024;
}
}  // namespace

MemInfo parseMemInfo(std::string_view text)
{
    MemInfo info;
    struct Key {
        std::string_view name;
        // Pointer to the member to fill, so one loop serves every name in the table.
        std::optional<std::uint64_t> MemInfo::*field;
    };
    static constexpr Key kKeys[] = {
        {"MemTotal", &MemInfo::memTotal},         {"MemFree", &MemInfo::memFree},
        {"MemAvailable", &MemInfo::memAvailable}, {"Unevictable", &MemInfo::unevictable},
        {"KernelStack", &MemInfo::kernelStack},   {"PageTables", &MemInfo::pageTables},
        {"SUnreclaim", &MemInfo::sUnreclaim},     {"SwapTotal", &MemInfo::swapTotal},
        {"SwapFree", &MemInfo::swapFree},         {"Zswap", &MemInfo::zswap},
    };
    KernelFiles::forEachLine(text, [&](std::string_view line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        const std::string_view name = line.substr(0, colon);
        for (const Key& key : kKeys) {
            // The whole name must match, which keeps a Zswapped line out of the zswap field.
            if (key.name == name) {
                info.*key.field = kibLine(line.substr(colon + 1));
                return;
            }
        }
    });
    return info;
}

Result<MemInfo> readMemInfo(const SystemRoots& roots)
{
    const Result<std::string> text = KernelFiles::read(roots.proc / "meminfo");
    if (!text) return text.error();
    return parseMemInfo(*text);
}

MemoryCompressors readMemoryCompressors(const SystemRoots& roots, const MemInfo& info)
{
    MemoryCompressors compressors;
    const std::optional<std::string> enabled = KernelFiles::readLine(roots.sys / "module/zswap/parameters/enabled");
    compressors.zswapOn = enabled && (*enabled == "Y" || *enabled == "y" || *enabled == "1");
    // The pool size counts only while the parameter reads as on; a missing Zswap line adds 0.
    if (compressors.zswapOn) compressors.bytes += info.zswap.value_or(0);

    const auto block = roots.sys / "block";
    const auto names = KernelFiles::list(block);
    if (!names) return compressors;
    for (const std::string& name : *names) {
        if (name.compare(0, 4, "zram") != 0) continue;
        // A device that was never given a size (or was reset) holds nothing and compresses nothing.
        const std::optional<std::int64_t> size = KernelFiles::readInteger(block / name / "disksize");
        if (!size || *size <= 0) continue;
        // Counted before mm_stat is read, so a device whose statistics are unreadable still makes
        // anyOn() true while adding no bytes.
        ++compressors.zramDevicesOn;
        const Result<std::string> text = KernelFiles::read(block / name / "mm_stat");
        if (!text) continue;
        // orig_data_size compr_data_size mem_used_total ...: the third is what the compressor really occupies.
        const auto f = KernelFiles::fields(KernelFiles::trim(*text));
        if (f.size() < 3) continue;
        if (const auto used = KernelFiles::parseUnsigned(f[2])) compressors.bytes += *used;
    }
    return compressors;
}

std::optional<MemoryPressureStall> parseMemoryPressure(std::string_view text)
{
    std::optional<double> some, full;
    KernelFiles::forEachLine(text, [&](std::string_view line) {
        const auto f = KernelFiles::fields(line);
        // In "some avg10=1.50 avg60=0.40" the second field, less its 6-character prefix, leaves
        // 1.50.
        if (f.size() < 2 || f[1].substr(0, 6) != "avg10=") return;
        const auto value = KernelFiles::parseDouble(f[1].substr(6));
        if (f[0] == "some") some = value;
        if (f[0] == "full") full = value;
    });
    if (!some) return std::nullopt;
    // A missing or unparsable "full" value becomes 0, while "some" is required.
    return MemoryPressureStall{.someAvg10 = *some, .fullAvg10 = full.value_or(0)};
}

Result<MemoryPressureStall> readMemoryPressure(const SystemRoots& roots)
{
    const auto path = roots.proc / "pressure/memory";
    const Result<std::string> text = KernelFiles::read(path);
    if (!text) return text.error();
    const auto stall = parseMemoryPressure(*text);
    if (!stall) return Error{ErrorCode::malformed, 0, "parse " + path.string()};
    return *stall;
}
