// Runs the real agent on a throw-away home for a while (60 s, or the seconds given as argument) and prints its
// processor time per 2-second tick and its peak resident memory, read from /proc. Processor time is the sum of its
// threads' run time in nanoseconds (schedstat), which the 10 ms clock ticks of /proc/PID/stat could not resolve
// at this level; the clock-tick figure is printed beside it.
// Targets: <= 0.05 % of one core (<= 1 ms of CPU per tick, SQLite insert included), <= 25 MB peak resident.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
double cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Nanoseconds its threads have run, summed over the threads alive now.
double threadRunSeconds(pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long nanoseconds = 0;
        if (in >> nanoseconds) total += static_cast<double>(nanoseconds) / 1e9;
    }
    return total;
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const std::filesystem::path agent = std::filesystem::canonical("/proc/self/exe").parent_path() / "OrvanelAgent";
    char pattern[] = "/tmp/orvanel-agent-bench-XXXXXX";
    const std::filesystem::path home = ::mkdtemp(pattern);
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
        ::execl(agent.c_str(), agent.c_str(), nullptr);
        std::_Exit(127);
    }
    // The first seconds open the database and scan applications: measure the steady state after them.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double cpuStart = cpuSeconds(pid);
    const double runStart = threadRunSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = cpuSeconds(pid) - cpuStart;
    const double run = threadRunSeconds(pid) - runStart;
    const long peak = peakResidentKiB(pid);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::remove_all(home);

    const double ticks = seconds / 2.0;
    std::printf("agent over %d s: %.4f s CPU, %.3f ms per tick, %.4f %% of one core (target <= 0.05 %%); "
                "clock ticks: %.2f s\n",
                seconds, run, run / ticks * 1000.0, run / seconds * 100.0, cpu);
    std::printf("peak resident memory: %.1f MB (target <= 25 MB)\n", static_cast<double>(peak) / 1024.0);
    std::printf("exit status after SIGTERM: %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
