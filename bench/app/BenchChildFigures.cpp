// Runs one tool and writes the kernel's figures of that tool alone, for benchmarks that compare whole processes.
// A process started by posix_spawn (a vfork) inherits its parent's high-water mark of memory at exec, so a large
// benchmark would lend its own peak to a small tool; this program is small and forks, so the peak it reads is the
// tool's.
//
// BenchChildFigures [--processors N] REPORT OUTPUT TOOL [ARG...]: TOOL's standard output goes to OUTPUT, and with
// --processors it may run on the first N of the processors this program may run on; REPORT gets one line,
// "<exit status> <wall seconds> <rchar> <read_bytes> <peak KiB> <user seconds> <system seconds>" (the exit status
// is 128 + N when signal N ended the tool, -1 when it could not start; the byte counters from /proc/PID/io, -1 when
// unreadable).

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
double now()
{
    timespec at{};
    ::clock_gettime(CLOCK_MONOTONIC, &at);
    return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) / 1e9;
}

// rchar and read_bytes of the finished, not yet reaped, child.
void readIo(pid_t pid, long long& rchar, long long& readBytes)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/io", static_cast<int>(pid));
    FILE* in = std::fopen(path, "re");
    if (in == nullptr) return;
    char key[64];
    long long value = 0;
    while (std::fscanf(in, "%63s %lld", key, &value) == 2) {
        if (std::strcmp(key, "rchar:") == 0) rchar = value;
        if (std::strcmp(key, "read_bytes:") == 0) readBytes = value;
    }
    std::fclose(in);
}
}  // namespace

int main(int argc, char** argv)
{
    int processors = 0;
    if (argc > 2 && std::strcmp(argv[1], "--processors") == 0) {
        processors = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc < 4 || processors < 0) {
        std::fprintf(stderr, "usage: %s [--processors N] REPORT OUTPUT TOOL [ARG...]\n", argv[0]);
        return 2;
    }
    if (processors > 0) {
        cpu_set_t allowed, held;
        CPU_ZERO(&held);
        if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < processors; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &held);
                ++taken;
            }
        if (::sched_setaffinity(0, sizeof held, &held) != 0) return 1;  // the tool inherits it
    }
    const double start = now();
    const pid_t pid = ::fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(127);
        ::execvp(argv[3], argv + 3);
        ::_exit(127);
    }
    // Wait without reaping, so that the finished child's counters can still be read.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0) {
        if (errno != EINTR) return 1;
    }
    const double seconds = now() - start;
    long long rchar = -1, readBytes = -1;
    readIo(pid, rchar, readBytes);
    int status = 0;
    struct rusage usage {};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) return 1;
    }
    const int exitStatus =
        WIFEXITED(status) ? (WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status)) : 128 + WTERMSIG(status);
    FILE* report = std::fopen(argv[1], "we");
    if (report == nullptr) return 1;
    std::fprintf(report, "%d %.6f %lld %lld %ld %.6f %.6f\n", exitStatus, seconds, rchar, readBytes, usage.ru_maxrss,
                 static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6,
                 static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6);
    return std::fclose(report) == 0 ? 0 : 1;
}
