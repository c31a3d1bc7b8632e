/*
 * Turns kernel text on processor time, load, frequency and online processors into numbers, and
 * estimates how many processors are free over a time window. The estimate starts in
 * readFreeProcessors, which takes a first reading, sleeps, reads again and gathers the ticks spent
 * by this process's own threads. freeProcessors then judges each processor by its idle share, with
 * our own time counted as idle. Samples from readRunningTasks let it also count a busy processor
 * whose work could run elsewhere. The parsers work on text alone, apart from the readers that open
 * files, and nothing is kept between calls.
 */
#include "ProcStat.h"

#include "KernelFiles.h"
#include "ProcessTable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {
std::optional<CpuTicks> parseCpuLine(std::string_view line)
{
    const std::vector<std::string_view> f = KernelFiles::fields(line);
    // cpu user nice system idle [iowait irq softirq steal guest guest_nice]: the first four are always there.
    if (f.size() < 5) return std::nullopt;
    // Columns that the line lacks stay 0.
    std::uint64_t v[7] = {};
    // The cap of 7 stops after softirq. Steal is left out, and so are the guest columns, which the
    // kernel already includes in user and nice.
    const std::size_t available = std::min<std::size_t>(f.size() - 1, 7);
    for (std::size_t i = 0; i < available; ++i) {
        const auto n = KernelFiles::parseUnsigned(f[i + 1]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    // Interrupt time joins system and iowait joins idle. "cpu 10 1 5 80 4 2 3" gives user 10, nice
    // 1, system 5 + 2 + 3 = 10 and idle 80 + 4 = 84.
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
            // The digits between "cpu" and the first blank: in "cpu12 34 ..." the blank is at 5,
            // so 2 characters are taken from position 3.
            const auto number = KernelFiles::parseUnsigned(line.substr(3, line.find_first_of(" \t") - 3));
            // Both vectors grow together, so one index names the same processor in each. The
            // number has to be stored because offline processors leave gaps: the third entry may
            // be cpu5.
            if (ticks && number) {
                perCpu.push_back(*ticks);
                numbers.push_back(static_cast<int>(*number));
            }
        } else if (!stat) {
            const auto ticks = parseCpuLine(line);
            // An unreadable total line fails the whole text, while an unreadable line of a single
            // processor is only left out.
            if (!ticks) return std::nullopt;
            stat = ProcStat{.total = *ticks};
        }
    }
    // Without a total line the result stays empty, even if single processors were read.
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
        // A thread without counters is left out rather than reported with 0 ticks, which would
        // make its next reading look like a burst of work.
        if (!stat || !stat->counters) continue;
        threads.push_back({.tid = *tid, .ticks = stat->counters->cpuTicks, .processor = stat->processor});
    }
    return threads;
}

// Charges each thread's ticks between two readings to the processor it was last seen on. A thread
// that moved in between has its whole difference put there, so short intervals give a truer split.
std::map<int, std::uint64_t> ownTicksByProcessor(const std::vector<ThreadTime>& before,
                                                 const std::vector<ThreadTime>& after)
{
    std::map<std::int64_t, std::uint64_t> earlier;
    for (const ThreadTime& t : before) earlier[t.tid] = t.ticks;
    std::map<int, std::uint64_t> ticks;
    for (const ThreadTime& t : after) {
        // A negative processor means that the place is not known, so the time cannot be charged
        // anywhere.
        if (t.processor < 0) continue;
        const auto found = earlier.find(t.tid);
        // A thread not seen before counts from 0, and so does one whose ticks fell, since its
        // number must have passed to a new thread. From 40 to 55 gives 15; from 40 to 7 gives 7.
        const std::uint64_t from = found != earlier.end() && found->second <= t.ticks ? found->second : 0;
        if (t.ticks > from) ticks[t.processor] += t.ticks - from;
    }
    return ticks;
}

namespace {
bool contains(const std::vector<int>& cpus, int cpu) { return std::find(cpus.begin(), cpus.end(), cpu) != cpus.end(); }

// Whether the task may also run on a processor outside `among`. With `among` {0, 1}, a task
// allowed on {0, 1, 2} is movable and one allowed on {1} is not. Unknown allowed processors count
// as not movable, so doubt never makes a processor look free.
bool movable(const RunningTask& task, const std::vector<int>& among)
{
    return task.allowed && std::ranges::any_of(*task.allowed, [&](int cpu) { return !contains(among, cpu); });
}

// Of the looks that found others' work on `cpu`, the share that found only movable work there.
double movableShareOfLooks(int cpu, const std::vector<int>& among, const std::vector<RunningTasksSample>& running)
{
    int movableLooks = 0, heldLooks = 0;
    for (const RunningTasksSample& look : running) {
        // An incomplete look may have missed a task tied to this processor, so it counts as held
        // from the start.
        bool any = false, held = !look.complete;
        for (const RunningTask& task : look.tasks) {
            if (task.processor != cpu) continue;
            any = true;
            // One task that cannot move is enough to hold the processor, whatever else runs there.
            if (!movable(task, among)) held = true;
        }
        if (held)
            ++heldLooks;
        else if (any)
            ++movableLooks;
    }
    // Looks that saw nothing on the processor count on neither side. One movable look, one held
    // look and one empty look give 1/2.
    return movableLooks + heldLooks == 0 ? 0.0 : static_cast<double>(movableLooks) / (movableLooks + heldLooks);
}
}  // namespace

// Counts in two steps: first the processors of `among` idle for at least `share` of the time, then
// those that would reach it if their movable work went to idle processors outside. The second step
// needs both `among` and `running`; without them the first count is the answer.
std::optional<int> freeProcessors(const ProcStat& before, const ProcStat& after,
                                  const std::map<int, std::uint64_t>& ownTicks, const std::vector<int>& among,
                                  double share, const std::vector<RunningTasksSample>& running)
{
    const auto sum = [](const CpuTicks& t) { return t.user + t.nice + t.system + t.idle; };
    // Each processor read in both, with the share of the time it was idle (or ours).
    struct Reading {
        int cpu;
        double idleShare;
    };
    std::vector<Reading> inside, outside;
    for (std::size_t i = 0; i < after.perCpu.size() && i < after.cpuNumbers.size(); ++i) {
        const int cpu = after.cpuNumbers[i];
        const auto found = std::find(before.cpuNumbers.begin(), before.cpuNumbers.end(), cpu);
        const auto index = static_cast<std::size_t>(found - before.cpuNumbers.begin());
        // A processor missing from the first reading gets the index past the end and is skipped,
        // as it has no starting point.
        if (index >= before.perCpu.size()) continue;
        const CpuTicks& from = before.perCpu[index];
        const CpuTicks& to = after.perCpu[i];
        // The counters are unsigned, so a step backwards would wrap to a huge difference; iowait,
        // which is part of idle here, can decrease. An empty span would divide by zero. Such a
        // processor enters neither list.
        if (sum(to) <= sum(from) || to.idle < from.idle) continue;
        const auto span = static_cast<double>(sum(to) - sum(from)), idle = static_cast<double>(to.idle - from.idle);
        const auto own = ownTicks.find(cpu);
        const double ours = own == ownTicks.end() ? 0 : static_cast<double>(own->second);
        // An empty `among` makes every processor ours. Our own ticks are added to idle only
        // inside: a span of 100 with 15 idle and 10 of ours gives 0.25. The cap at 1.0 is needed
        // because the two tick counts come from separate files and need not agree exactly.
        const bool ofOurs = among.empty() || contains(among, cpu);
        (ofOurs ? inside : outside).push_back({cpu, std::min(1.0, (idle + (ofOurs ? ours : 0)) / span)});
    }
    // No processor could be measured, which is unknown and not the same as none free.
    if (inside.empty()) return std::nullopt;

    int free = 0;
    // The busy processors whose movable work would leave them free, by what they lack.
    struct Wanting {
        double lacking, movable;
    };
    std::vector<Wanting> wanting;
    for (const Reading& r : inside) {
        if (r.idleShare >= share) {
            ++free;
            continue;
        }
        if (among.empty() || running.empty()) continue;
        // The busy share is scaled by how often only movable work was seen. Idle 0.10 with movable
        // work in half the looks gives 0.90 * 0.5 = 0.45; at a share of 0.25 the processor lacks
        // 0.15 and qualifies.
        const double movableBusy = (1.0 - r.idleShare) * movableShareOfLooks(r.cpu, among, running);
        if (r.idleShare + movableBusy >= share) wanting.push_back({share - r.idleShare, movableBusy});
    }
    if (wanting.empty()) return free;
    // The room outside: idle time of the processors outside `among` that the movable work found may run on.
    std::vector<int> reachable;
    // One common set over all looks and tasks: which task can reach which processor is not tracked
    // further.
    for (const RunningTasksSample& look : running)
        for (const RunningTask& task : look.tasks)
            if (movable(task, among))
                for (const int cpu : *task.allowed)
                    if (!contains(among, cpu) && !contains(reachable, cpu)) reachable.push_back(cpu);
    // Measured in whole processors: two reachable ones that are idle half the time make a room of
    // 1.0.
    double room = 0;
    for (const Reading& r : outside)
        if (contains(reachable, r.cpu)) room += r.idleShare;
    // The smallest lack goes first, so that the limited room is offered to the processors nearest
    // to free.
    std::ranges::sort(wanting, {}, &Wanting::lacking);
    for (const Wanting& w : wanting) {
        // A processor moves all its movable work that fits, not just what it lacks. With a room of
        // 0.5 and two processors of 0.45 movable, lacking 0.05 and 0.15, the first takes 0.45 and
        // the second finds only 0.05, so one is added.
        const double moved = std::min(w.movable, room);
        // A processor that stays busy anyway takes nothing from the room.
        if (moved < w.lacking) continue;
        room -= moved;
        ++free;
    }
    return free;
}

namespace {
// The state (field 3) and processor (field 39) of a task's stat text, read in place.
std::optional<std::pair<char, int>> stateAndProcessor(std::string_view text)
{
    // The command name in parentheses may itself hold blanks and parentheses, so only the last ')'
    // marks its end. What follows starts at field 3.
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(close + 1);
    char state = '?';
    for (int field = 3; field <= 39; ++field) {
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos) return std::nullopt;
        rest = rest.substr(begin);
        // At the end of the text find_first_of gives npos, and the minimum turns that into the
        // remaining length.
        const std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
        const std::string_view token = rest.substr(0, end);
        rest = rest.substr(end);
        if (field == 3) {
            if (token.size() != 1) return std::nullopt;
            state = token[0];
            if (state != 'R') return std::pair{state, -1};  // the rest is not needed
        }
        if (field == 39) {
            const auto cpu = KernelFiles::parseInteger(token);
            if (!cpu || *cpu < 0 || *cpu > INT32_MAX) return std::nullopt;
            return std::pair{state, static_cast<int>(*cpu)};
        }
    }
    return std::nullopt;
}

std::optional<std::vector<int>> allowedProcessors(std::int64_t tid)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // Fails for a task that has ended, or when the kernel's mask is larger than cpu_set_t. The
    // result is then nullopt, which movable treats as tied to its place.
    if (::sched_getaffinity(static_cast<pid_t>(tid), sizeof set, &set) != 0) return std::nullopt;
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}
}  // namespace

// Takes one look at which tasks of other processes are running on the processors of `among`. It
// reads up to `mostTasks` stat files, and a look cut short is marked incomplete.
RunningTasksSample readRunningTasks(const SystemRoots& roots, const std::vector<int>& among, std::size_t mostTasks)
{
    RunningTasksSample look;
    const std::unique_ptr<DIR, KernelFiles::DirClose> proc{::opendir(roots.proc.c_str())};
    if (!proc) {
        look.complete = false;
        return look;
    }
    const int procFd = ::dirfd(proc.get());
    // Allowed processors come from the kernel by task number: in any other tree the numbers name other tasks.
    struct statfs info {};
    // In another tree `allowed` stays empty for each task, so none of them counts as movable.
    const bool kernels = ::fstatfs(procFd, &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
    const std::string self = std::to_string(::getpid());
    char path[64];
    char text[1024];
    std::size_t read = 0;
    while (const dirent* entry = ::readdir(proc.get())) {
        // Our own process is left out because its time is credited separately through the own
        // ticks; listing its threads would count them as others' work.
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9' || self == entry->d_name) continue;
        if (std::snprintf(path, sizeof path, "%s/task", entry->d_name) >= static_cast<int>(sizeof path)) continue;
        const int tasksFd = ::openat(procFd, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (tasksFd < 0) continue;  // ended since the listing: it runs nowhere
        const std::unique_ptr<DIR, KernelFiles::DirClose> tasks{::fdopendir(tasksFd)};
        if (!tasks) {
            ::close(tasksFd);
            continue;
        }
        while (const dirent* task = ::readdir(tasks.get())) {
            if (task->d_name[0] < '1' || task->d_name[0] > '9') continue;
            // The limit counts tasks tried, not tasks found running. It is checked only when a
            // further task turns up, so a table of exactly `mostTasks` still gives a complete
            // look.
            if (read == mostTasks) {
                look.complete = false;
                return look;
            }
            ++read;
            // The buffer that held the folder's path can be reused, since tasksFd is already open
            // and this path is relative to it.
            if (std::snprintf(path, sizeof path, "%s/stat", task->d_name) >= static_cast<int>(sizeof path)) continue;
            const ssize_t n = KernelFiles::readAt(tasksFd, path, text, sizeof text);
            if (n <= 0) continue;
            const auto run = stateAndProcessor(std::string_view(text, static_cast<std::size_t>(n)));
            // The state is tested first, because the processor is only a placeholder of -1 for a
            // task that is not running.
            if (!run || run->first != 'R' || !contains(among, run->second)) continue;
            const auto tid = KernelFiles::parseInteger(task->d_name);
            if (!tid) continue;
            look.tasks.push_back(
                {.tid = *tid, .processor = run->second, .allowed = kernels ? allowedProcessors(*tid) : std::nullopt});
        }
    }
    return look;
}

std::optional<int> readFreeProcessors(const SystemRoots& roots, std::chrono::milliseconds window,
                                      const std::vector<int>& among)
{
    // Taken before the first readings, so that the looks fall at fixed points however long each
    // reading takes. A window of 200 ms gives looks at 50, 100, 150 and 200 ms.
    const auto start = std::chrono::steady_clock::now();
    const Result<ProcStat> before = readProcStat(roots);
    const std::vector<ThreadTime> ownBefore = readOwnThreadTimes(roots);
    if (!before) return std::nullopt;
    // True when a processor exists outside `among`. Otherwise work has nowhere to move to, and
    // only the last look is taken.
    const bool heldToSome =
        !among.empty() && std::ranges::any_of(before->cpuNumbers, [&](int cpu) { return !contains(among, cpu); });
    // How many processors of `among` the first reading lists, the most that can come out free.
    const int held =
        static_cast<int>(std::ranges::count_if(before->cpuNumbers, [&](int cpu) { return contains(among, cpu); }));
    std::vector<RunningTasksSample> running;
    std::optional<ProcStat> after;
    // Our threads' time counted look by look where each ran then: a look's own cost is taken where it ran.
    std::vector<ThreadTime> ownLast = ownBefore;
    std::map<int, std::uint64_t> own;
    constexpr int kLooks = 4;
    for (int look = 1; look <= kLooks; ++look) {
        std::this_thread::sleep_until(start + window * look / kLooks);
        if (!heldToSome && look < kLooks) continue;
        Result<ProcStat> now = readProcStat(roots);
        // Each look replaces the last, so a failed final reading gives nullopt below even when
        // earlier looks succeeded.
        after = now ? std::optional<ProcStat>(std::move(*now)) : std::nullopt;
        std::vector<ThreadTime> ownNow = readOwnThreadTimes(roots);
        // Sums the ticks of the intervals between looks. Replacing ownLast afterwards keeps an
        // interval from being counted twice.
        for (const auto& [cpu, ticks] : ownTicksByProcessor(ownLast, ownNow)) own[cpu] += ticks;
        ownLast = std::move(ownNow);
        if (!heldToSome || !after) continue;
        // A look at the tasks only while something held reads busy so far.
        if (freeProcessors(*before, *after, own, among).value_or(0) < held)
            running.push_back(readRunningTasks(roots, among));
    }
    if (!after) return std::nullopt;
    // A processor idle for a quarter of the window counts as free. The span runs from the first
    // reading to the last, not just from the previous look.
    return freeProcessors(*before, *after, own, among, 0.25, running);
}

std::optional<LoadAverages> parseLoadAverages(std::string_view text)
{
    // The first three fields are the averages; what follows, as in "0.52 0.41 0.30 2/812 4242", is
    // ignored.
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
        // The digit test keeps out neighbours such as "cpufreq" and "cpuidle", which share the
        // prefix.
        if (name.size() < 4 || name.compare(0, 3, "cpu") != 0 || name[3] < '0' || name[3] > '9') continue;
        const auto kHz = KernelFiles::readInteger(cpuFolder / name / "cpufreq/cpuinfo_max_freq");
        // The highest value wins, because cores of one machine can differ. Processors without a
        // readable limit are passed over.
        if (kHz && *kHz > 0 && (!maxKHz || *kHz > *maxKHz)) maxKHz = kHz;
    }
    if (!maxKHz) return std::nullopt;
    return static_cast<double>(*maxKHz) / 1000.0;
}

// Counts the processors in a kernel list: "0-3,8" gives 4 + 1 = 5. One malformed range refuses the
// whole text, so a partial count is never returned.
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
        // A number without a dash is a range of one.
        const auto last = dash == std::string_view::npos ? first : KernelFiles::parseInteger(range.substr(dash + 1));
        // A reversed range such as "5-2" is refused, and the limit on the span keeps its length
        // within an int for the cast.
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
