/*
 * Finds the processes whose network or disk counters grew between two readings. The network
 * sampler's begin() blocks for the window and keeps either two socket readings or the tool's text;
 * its finish() turns what was kept into pids and clears it. The disk sampler's begin() takes just
 * the first reading, so the caller lets the time pass before finish() takes the second. In both
 * samplers a mutex held for the whole call guards what is kept.
 */
#include "ProcessActivitySamplers.h"

#include "Proc/KernelFiles.h"
#include "Proc/ProcDescriptors.h"
#include "Sockets/InternetSockets.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

namespace {
std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text must be a number within T's range: "12" gives 12, while "", "12 ", "+12" and, for
// an unsigned type, "-1" give nothing.
template <class T> std::optional<T> parseDecimal(std::string_view text)
{
    T value{};
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> nonEmptyLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!line.empty()) lines.push_back(line);
        // The last line may lack a line feed. Going on would add 1 to npos, which wraps to 0, and
        // the loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The pid after the last full stop of a first column ("Safari.412"); nothing when there is none.
std::optional<std::int32_t> pidOfColumn(std::string_view column)
{
    // The last full stop counts because a name may hold others: "a.b.412" gives 412.
    const std::size_t dot = column.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return parseDecimal<std::int32_t>(column.substr(dot + 1));
}

bool isValidUtf8(const std::string& bytes)
{
    // Decoding replaces malformed sequences with a substitute character, so encoding the result
    // again gives different bytes.
    const QString decoded = QString::fromUtf8(bytes);
    return decoded.toUtf8() == QByteArray::fromStdString(bytes);
}

PidSet grownBy(const std::map<std::int32_t, std::uint64_t>& before, const std::map<std::int32_t, std::uint64_t>& after,
               std::uint64_t threshold)
{
    PidSet active;
    for (const auto& [pid, last] : after) {
        const auto found = before.find(pid);
        // A pid absent from the first reading counts from 0, so a process started during the
        // window is judged by its whole count.
        const std::uint64_t earlier = found == before.end() ? 0 : found->second;
        // The first test keeps the unsigned subtraction from wrapping when a count is lower than
        // before, as when a pid has been reused.
        if (last > earlier && last - earlier >= threshold) active.insert(pid);
    }
    return active;
}
}  // namespace

// ---- Network

KernelSocketCounters KernelSocketCounters::ofThisMachine()
{
    return KernelSocketCounters{
        .read = []() -> std::optional<SocketCountsReading> {
            // The counters are read before the descriptor table. A socket opened between the two
            // steps has no entry in `bytes`, and the filter below drops its holders.
            const std::optional<std::vector<SocketTraffic>> traffic = KernelInternetSockets().traffic();
            if (!traffic) return std::nullopt;
            SocketCountsReading reading;
            for (const SocketTraffic& socket : *traffic) reading.bytes.emplace(socket.inode, socket.bytes);
            ProcDescriptors::Table descriptors = ProcDescriptors::read("/proc");
            for (auto& [inode, pids] : descriptors.holders)
                if (reading.bytes.contains(inode)) reading.holders.emplace(inode, std::move(pids));
            return reading;
        },
        .wait = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); },
    };
}

ProcessNetworkSampler::ProcessNetworkSampler() : ProcessNetworkSampler(KernelSocketCounters::ofThisMachine()) {}

ProcessNetworkSampler::ProcessNetworkSampler(KernelSocketCounters counters) : m_counters(std::move(counters)) {}

ProcessNetworkSampler::ProcessNetworkSampler(CommandRunner& runner) : m_runner(&runner) {}

PidSet ProcessNetworkSampler::activeBetween(const SocketCountsReading& first, const SocketCountsReading& last,
                                            std::uint64_t threshold)
{
    PidSet active;
    std::unordered_map<std::int32_t, std::uint64_t> grown;
    const auto holdersIn = [](const SocketCountsReading& reading, std::uint64_t inode) {
        const auto found = reading.holders.find(inode);
        return found == reading.holders.end() ? std::vector<std::int32_t>{} : found->second;
    };
    for (const auto& [inode, bytes] : last.bytes) {
        const std::vector<std::int32_t> holders = holdersIn(last, inode);
        // Without a count there is no growth to compare, so the holders are active whatever the
        // threshold.
        if (!bytes) {
            active.insert(holders.begin(), holders.end());
            continue;
        }
        const auto before = first.bytes.find(inode);
        // A socket that is new, or that had no count in the first reading, starts from 0.
        const std::uint64_t earlier = before != first.bytes.end() && before->second ? *before->second : 0;
        const std::uint64_t delta = *bytes > earlier ? *bytes - earlier : 0;
        // Each holder is credited with the socket's full growth, since the counter does not tell
        // which of them caused it. Growth adds up per pid: with a threshold of 4096, sockets that
        // grew by 3000 and 1500 make 4500, and their holder is active.
        for (const std::int32_t pid : holders) grown[pid] += delta;
    }
    // The holders of a closed socket come from the first reading, because the last one no longer
    // lists it.
    for (const auto& [inode, bytes] : first.bytes)
        if (!last.bytes.contains(inode))
            for (const std::int32_t pid : holdersIn(first, inode)) active.insert(pid);
    for (const auto& [pid, bytes] : grown)
        if (bytes >= threshold) active.insert(pid);
    return active;
}

std::vector<std::string> ProcessNetworkSampler::nettopArguments(int intervalSeconds)
{
    // Two samples are requested because finish() compares a first block with a last one.
    return {std::string(kToolPath), "-P", "-x", "-L", "2", "-s", std::to_string(intervalSeconds), "-J",
            "bytes_in,bytes_out"};
}

std::optional<std::string> ProcessNetworkSampler::runNettop(CommandRunner& runner, int intervalSeconds)
{
    const CommandResult result = runner.run(nettopArguments(intervalSeconds), std::chrono::seconds(intervalSeconds + 6),
                                            OutputStreams::separate);
    if (result.timedOut || result.exitStatus != 0 || result.out.empty() || !isValidUtf8(result.out))
        return std::nullopt;
    return result.out;
}

bool ProcessNetworkSampler::isHeaderLine(std::string_view line)
{
    // "Safari.412" marks a data line; a first column without a number after its last full stop
    // marks a header, which starts a new sample.
    const std::string_view first = line.substr(0, line.find(','));
    return !pidOfColumn(first).has_value();
}

std::size_t ProcessNetworkSampler::blockCount(std::string_view text)
{
    const std::vector<std::string_view> lines = nonEmptyLines(text);
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), isHeaderLine));
}

std::optional<std::pair<std::int32_t, std::uint64_t>> ProcessNetworkSampler::parseLine(std::string_view line)
{
    std::vector<std::string_view> columns;
    while (true) {
        const std::size_t comma = line.find(',');
        columns.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    // The pid column and two counts are required, and further columns are ignored:
    // "Safari.412,100,50," gives pid 412 with 150 bytes.
    if (columns.size() < 3) return std::nullopt;
    const std::optional<std::int32_t> pid = pidOfColumn(columns[0]);
    if (!pid || *pid <= 0) return std::nullopt;
    // A count that does not parse adds 0 instead of discarding the line.
    const std::uint64_t in = parseDecimal<std::uint64_t>(trimmed(columns[1])).value_or(0);
    const std::uint64_t out = parseDecimal<std::uint64_t>(trimmed(columns[2])).value_or(0);
    return std::pair{*pid, in + out};
}

std::vector<ProcessNetworkSampler::Block> ProcessNetworkSampler::parseBlocks(std::string_view text)
{
    std::vector<Block> blocks;
    Block current;
    bool headerSeen = false;
    // Lines before the first header belong to no sample and are skipped. A header closes the block
    // before it, and blocks without data are dropped, so there may be fewer blocks than
    // blockCount() reports.
    for (const std::string_view line : nonEmptyLines(text)) {
        if (isHeaderLine(line)) {
            if (headerSeen && !current.empty()) blocks.push_back(std::move(current));
            current = {};
            headerSeen = true;
        } else if (headerSeen) {
            // Several lines for one pid within a sample add up.
            if (const auto parsed = parseLine(line)) current[parsed->first] += parsed->second;
        }
    }
    if (!current.empty()) blocks.push_back(std::move(current));
    return blocks;
}

bool ProcessNetworkSampler::begin(int intervalSeconds)
{
    std::scoped_lock lock(m_mutex);
    const int seconds = std::max(1, intervalSeconds);
    if (!m_runner) {
        // The earlier window is dropped first, so that a failure below cannot leave its readings
        // for finish() to report.
        m_readings.reset();
        if (!m_counters.read) return false;
        std::optional<SocketCountsReading> first = m_counters.read();
        if (!first) return false;
        // The lock stays held during the wait, so a finish() from another thread blocks until the
        // window has ended.
        if (m_counters.wait) m_counters.wait(std::chrono::seconds(seconds));
        std::optional<SocketCountsReading> last = m_counters.read();
        if (!last) return false;
        m_readings.emplace(std::move(*first), std::move(*last));
        return true;
    }
    m_raw = runNettop(*m_runner, seconds);
    if (m_raw && blockCount(*m_raw) > 1) return true;
    m_raw.reset();
    return false;
}

NetworkActivityResult ProcessNetworkSampler::finish(std::uint64_t threshold)
{
    std::scoped_lock lock(m_mutex);
    if (m_readings) {
        const auto readings = std::move(*m_readings);
        m_readings.reset();
        return NetworkActivityResult{activeBetween(readings.first, readings.second, threshold), true};
    }
    if (!m_raw) return NetworkActivityResult::unavailable();
    const std::string raw = std::move(*m_raw);
    m_raw.reset();
    const std::vector<Block> blocks = parseBlocks(raw);
    // begin() counted headers only, so the parsed blocks are checked again here. An empty side
    // would make processes look idle, or new, without a measurement.
    if (blocks.size() < 2 || blocks.front().empty() || blocks.back().empty())
        return NetworkActivityResult::unavailable();
    return NetworkActivityResult{grownBy(blocks.front(), blocks.back(), threshold), true};
}

// ---- Disk

ProcessDiskSampler::ProcessDiskSampler(SystemRoots roots) : m_roots(std::move(roots)) {}

std::optional<std::uint64_t> ProcessDiskSampler::parseIo(std::string_view text)
{
    std::optional<std::uint64_t> read, written;
    for (const std::string_view line : nonEmptyLines(text)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, colon);
        const std::optional<std::uint64_t> value = parseDecimal<std::uint64_t>(trimmed(line.substr(colon + 1)));
        // The key must match whole, so the "cancelled_write_bytes" line of the same file is not
        // taken for "write_bytes".
        if (key == "read_bytes") read = value;
        if (key == "write_bytes") written = value;
    }
    if (!read || !written) return std::nullopt;
    return *read + *written;
}

std::map<std::int32_t, std::uint64_t> ProcessDiskSampler::sample(const std::vector<std::int32_t>& pids,
                                                                 const SystemRoots& roots)
{
    std::map<std::int32_t, std::uint64_t> counters;
    for (const std::int32_t pid : pids) {
        if (pid < 1) continue;
        const auto text = KernelFiles::read(roots.proc / std::to_string(pid) / "io");
        if (!text) continue;  // ended, or another user's (EACCES)
        if (const auto bytes = parseIo(*text)) counters[pid] = *bytes;
    }
    return counters;
}

void ProcessDiskSampler::begin(const std::vector<std::int32_t>& pids)
{
    std::scoped_lock lock(m_mutex);
    // A second begin() replaces the kept sample and restarts the window.
    m_first = sample(pids, m_roots);
}

PidSet ProcessDiskSampler::finish(const std::vector<std::int32_t>& pids, std::uint64_t threshold)
{
    std::scoped_lock lock(m_mutex);
    if (!m_first) return {};
    // Only the pids passed here are judged. One that is missing from the first sample counts from
    // 0, so its total since it started is compared with the threshold.
    const std::map<std::int32_t, std::uint64_t> second = sample(pids, m_roots);
    const std::map<std::int32_t, std::uint64_t> first = std::move(*m_first);
    m_first.reset();
    return grownBy(first, second, threshold);
}
