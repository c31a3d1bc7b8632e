#pragma once
// What the benchmarks that compare whole processes share: a tool run as a child with its own wall and processor
// time, the benchmark held to a number of processors (the tools it starts and the threads it makes inherit it), the
// system's caches dropped for a cold round, and its own processor time.

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace BenchProcesses {

inline double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// User and system seconds of this process so far, every thread included.
inline double ownProcessorSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Child {
    int exitStatus = -1;          // 128 + N for signal N, -1 when it could not start
    double wallSeconds = 0;       // from its start to its exit
    double processorSeconds = 0;  // user and system, its threads included
    std::string out;              // what it wrote to its standard output
};

// Runs `args` (the first found on PATH) with its output into a file beside `scratch`, and waits for it.
inline Child run(const std::vector<std::string>& args, const std::filesystem::path& scratch)
{
    Child child;
    const std::string output = scratch.string() + ".out";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return child;
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) return child;
    }
    child.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    child.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    child.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(output);
    child.out.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(output);
    return child;
}

// Holds the calling thread, and so what it starts from then on, to the first `count` processors it may run on
// (0: leaves it as it is); gives the old set back when it ends.
class ProcessorHold {
public:
    explicit ProcessorHold(int count)
    {
        if (::sched_getaffinity(0, sizeof m_before, &m_before) != 0) return;
        cpu_set_t held;
        CPU_ZERO(&held);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &m_before)) continue;
            if (count == 0 || taken < count) {
                CPU_SET(cpu, &held);
                m_text += (m_text.empty() ? "" : ",") + std::to_string(cpu);
                ++taken;
            }
        }
        m_count = taken;
        m_held = count != 0 && ::sched_setaffinity(0, sizeof held, &held) == 0;
    }
    ~ProcessorHold()
    {
        if (m_held) ::sched_setaffinity(0, sizeof m_before, &m_before);
    }
    ProcessorHold(const ProcessorHold&) = delete;
    ProcessorHold& operator=(const ProcessorHold&) = delete;

    int count() const { return m_count; }
    // "3 processors (0,1,2)" or "all 15 processors".
    std::string describe() const
    {
        return m_held ? std::to_string(m_count) + " processors (" + m_text + ")"
                      : "all " + std::to_string(m_count) + " processors";
    }

private:
    cpu_set_t m_before{};
    bool m_held = false;
    int m_count = 0;
    std::string m_text;
};

// Drops the system's caches of file contents and metadata (root only): what was written is written out first.
inline bool dropCaches()
{
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    drop.flush();
    return static_cast<bool>(drop);
}

}  // namespace BenchProcesses
