#include "ProcStat.h"

#include "KernelFiles.h"
#include "ProcessTable.h"

#include <algorithm>
#include <thread>

namespace {
std::optional<CpuTicks> parseCpuLine(std::string_view line)
{
    const std::vector<std::string_view> f = KernelFiles::fields(line);
    // cpu user nice system idle [iowait irq softirq steal guest guest_nice]: the first four are always there.
    if (f.size() < 5) return std::nullopt;
    std::uint64_t v[7] = {};
    const std::size_t available = std::min<std::size_t>(f.size() - 1, 7);
    for (std::size_t i = 0; i < available; ++i) {
        const auto n = KernelFiles::parseUnsigned(f[i + 1]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return CpuTicks{.user = v[0], .nice = v[1], .system = v[2] + v[5] + v[6], .idle = v[3] + v[4]};
}
}  // namespace

std::optional<ProcStat> parseProcStat(std::string_view text)
{
    std::optional<ProcStat> stat;
    std::vector<CpuTicks> perCpu;
    std::vector<int> numbers;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.substr(0, 3) != "cpu") break;  // the cpu lines come first; nothing after them is needed
        if (line.size() > 3 && line[3] >= '0' && line[3] <= '9') {
            const auto ticks = parseCpuLine(line);
            const auto number = KernelFiles::parseUnsigned(line.substr(3, line.find_first_of(" \t") - 3));
            if (ticks && number) {
                perCpu.push_back(*ticks);
                numbers.push_back(static_cast<int>(*number));
            }
        } else if (!stat) {
            const auto ticks = parseCpuLine(line);
            if (!ticks) return std::nullopt;
            stat = ProcStat{.total = *ticks};
        }
    }
    if (stat) {
        stat->perCpu = std::move(perCpu);
        stat->cpuNumbers = std::move(numbers);
    }
    return stat;
}

Result<ProcStat> readProcStat(const SystemRoots& roots)
{
    const auto path = roots.proc / "stat";
    const Result<std::string> text = KernelFiles::read(path);
    if (!text) return text.error();
    auto stat = parseProcStat(*text);
    if (!stat) return Error{ErrorCode::malformed, 0, "parse " + path.string()};
    return std::move(*stat);
}

std::vector<ThreadTime> readOwnThreadTimes(const SystemRoots& roots)
{
    const auto folder = roots.proc / "self/task";
    const auto names = KernelFiles::list(folder);
    std::vector<ThreadTime> threads;
    if (!names) return threads;
    for (const std::string& name : *names) {
        const auto tid = KernelFiles::parseInteger(name);
        if (!tid) continue;
        const Result<std::string> text = KernelFiles::read(folder / name / "stat");
        if (!text) continue;  // ended since the listing
        const auto stat = parseProcessStat(*text);
        if (!stat || !stat->counters) continue;
        threads.push_back({.tid = *tid, .ticks = stat->counters->cpuTicks, .processor = stat->processor});
    }
    return threads;
}

std::map<int, std::uint64_t> ownTicksByProcessor(const std::vector<ThreadTime>& before,
                                                 const std::vector<ThreadTime>& after)
{
    std::map<std::int64_t, std::uint64_t> earlier;
    for (const ThreadTime& t : before) earlier[t.tid] = t.ticks;
    std::map<int, std::uint64_t> ticks;
    for (const ThreadTime& t : after) {
        if (t.processor < 0) continue;
        const auto found = earlier.find(t.tid);
        const std::uint64_t from = found != earlier.end() && found->second <= t.ticks ? found->second : 0;
        if (t.ticks > from) ticks[t.processor] += t.ticks - from;
    }
    return ticks;
}

std::optional<int> freeProcessors(const ProcStat& before, const ProcStat& after,
                                  const std::map<int, std::uint64_t>& ownTicks, const std::vector<int>& among,
                                  double share)
{
    const auto sum = [](const CpuTicks& t) { return t.user + t.nice + t.system + t.idle; };
    int free = 0, counted = 0;
    for (std::size_t i = 0; i < after.perCpu.size() && i < after.cpuNumbers.size(); ++i) {
        const int cpu = after.cpuNumbers[i];
        if (!among.empty() && std::find(among.begin(), among.end(), cpu) == among.end()) continue;
        const auto found = std::find(before.cpuNumbers.begin(), before.cpuNumbers.end(), cpu);
        const auto index = static_cast<std::size_t>(found - before.cpuNumbers.begin());
        if (index >= before.perCpu.size()) continue;
        const CpuTicks& from = before.perCpu[index];
        const CpuTicks& to = after.perCpu[i];
        if (sum(to) <= sum(from) || to.idle < from.idle) continue;
        const auto span = static_cast<double>(sum(to) - sum(from)), idle = static_cast<double>(to.idle - from.idle);
        const auto own = ownTicks.find(cpu);
        const double ours = own == ownTicks.end() ? 0 : static_cast<double>(own->second);
        ++counted;
        if (idle + ours >= share * span) ++free;
    }
    if (counted == 0) return std::nullopt;
    return free;
}

std::optional<int> readFreeProcessors(const SystemRoots& roots, std::chrono::milliseconds window,
                                      const std::vector<int>& among)
{
    const Result<ProcStat> before = readProcStat(roots);
    const std::vector<ThreadTime> ownBefore = readOwnThreadTimes(roots);
    if (!before) return std::nullopt;
    std::this_thread::sleep_for(window);
    const Result<ProcStat> after = readProcStat(roots);
    const std::vector<ThreadTime> ownAfter = readOwnThreadTimes(roots);
    if (!after) return std::nullopt;
    return freeProcessors(*before, *after, ownTicksByProcessor(ownBefore, ownAfter), among);
}

std::optional<LoadAverages> parseLoadAverages(std::string_view text)
{
    const std::vector<std::string_view> f = KernelFiles::fields(KernelFiles::trim(text));
    if (f.size() < 3) return std::nullopt;
    const auto a = KernelFiles::parseDouble(f[0]), b = KernelFiles::parseDouble(f[1]),
               c = KernelFiles::parseDouble(f[2]);
    if (!a || !b || !c) return std::nullopt;
    return LoadAverages{*a, *b, *c};
}

std::optional<LoadAverages> readLoadAverages(const SystemRoots& roots)
{
    const Result<std::string> text = KernelFiles::read(roots.proc / "loadavg");
    if (!text) return std::nullopt;
    return parseLoadAverages(*text);
}

std::optional<double> readMaxFrequencyMHz(const SystemRoots& roots)
{
    const auto cpuFolder = roots.sys / "devices/system/cpu";
    const auto names = KernelFiles::list(cpuFolder);
    if (!names) return std::nullopt;
    std::optional<std::int64_t> maxKHz;
    for (const std::string& name : *names) {
        if (name.size() < 4 || name.compare(0, 3, "cpu") != 0 || name[3] < '0' || name[3] > '9') continue;
        const auto kHz = KernelFiles::readInteger(cpuFolder / name / "cpufreq/cpuinfo_max_freq");
        if (kHz && *kHz > 0 && (!maxKHz || *kHz > *maxKHz)) maxKHz = kHz;
    }
    if (!maxKHz) return std::nullopt;
    return static_cast<double>(*maxKHz) / 1000.0;
}

std::optional<int> parseCpuList(std::string_view text)
{
    text = KernelFiles::trim(text);
    if (text.empty()) return std::nullopt;
    int count = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view range = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t dash = range.find('-');
        const auto first = KernelFiles::parseInteger(range.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : KernelFiles::parseInteger(range.substr(dash + 1));
        if (!first || !last || *first < 0 || *last < *first || *last - *first > 65535) return std::nullopt;
        count += static_cast<int>(*last - *first + 1);
    }
    return count;
}

std::optional<int> readOnlineCpuCount(const SystemRoots& roots)
{
    const auto line = KernelFiles::readLine(roots.sys / "devices/system/cpu/online");
    if (!line) return std::nullopt;
    return parseCpuList(*line);
}
