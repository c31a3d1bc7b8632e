/*
 * Finds a tool, starts it with posix_spawn in a process group of its own, and gathers its output
 * and exit status on the calling thread. Control passes from the lookup through pipes and spawn
 * settings to one poll loop, which watches the streams and the child's end together. A single
 * waitpid after the loop reaps the child; until then its pid, which is also the group's id, cannot
 * be reused, so signals to the group cannot hit a stranger. Steps that fail up to the launch
 * return the untouched result, whose exit status is -1.
 */
#include "Commands/ProcessCommandRunner.h"

#include "System/OwnedDescriptor.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

extern char** environ;

namespace {
using SteadyClock = std::chrono::steady_clock;

// stat follows symbolic links, so a link to a program counts. The regular-file test is needed
// because X_OK on a folder means permission to search it.
bool isExecutableFile(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

using Fd = OwnedDescriptor;

// Both ends are close-on-exec from the moment they exist. Otherwise a process started by another
// thread at that instant could inherit a write end and hold back our end of file.
struct Pipe {
    Fd read, write;
    bool open()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read.reset(fds[0]);
        write.reset(fds[1]);
        return true;
    }
};

class SpawnSetup {
public:
    SpawnSetup()
    {
        m_ok = ::posix_spawn_file_actions_init(&m_actions) == 0;
        // The init call stands before `&& m_ok` so that it runs even after the first one failed:
        // the destructor destroys both objects.
        m_ok = ::posix_spawnattr_init(&m_attributes) == 0 && m_ok;
    }
    ~SpawnSetup()
    {
        ::posix_spawn_file_actions_destroy(&m_actions);
        ::posix_spawnattr_destroy(&m_attributes);
    }
    // A copy would destroy the same spawn objects a second time.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The child: a process group of its own (so a time-out reaches the tool's own children too), default signal
    // dispositions and an empty mask whatever this program set, stdin from /dev/null, and nothing else open.
    bool prepare(int outFd, int errFd)
    {
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        // File actions run in the order added: the pipe ends are duplicated onto 1 and 2 first,
        // and only then is everything from 3 up closed, the originals included. With merged
        // streams both numbers are the same write end.
        return m_ok &&
               ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                             POSIX_SPAWN_SETSIGDEF) == 0 &&
               ::posix_spawnattr_setpgroup(&m_attributes, 0) == 0 &&
               ::posix_spawnattr_setsigmask(&m_attributes, &none) == 0 &&
               ::posix_spawnattr_setsigdefault(&m_attributes, &all) == 0 &&
               ::posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
               ::posix_spawn_file_actions_adddup2(&m_actions, outFd, STDOUT_FILENO) == 0 &&
               ::posix_spawn_file_actions_adddup2(&m_actions, errFd, STDERR_FILENO) == 0 &&
               ::posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1) == 0;
    }
    const posix_spawn_file_actions_t* actions() const { return &m_actions; }
    const posix_spawnattr_t* attributes() const { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
    bool m_ok = false;
};

// A tool ended by SIGTERM (15) gives 143, one ended by SIGKILL (9) gives 137.
int statusOf(int waitStatus)
{
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

// Rounds up, so 0.4 ms left waits 1 ms instead of making poll spin on zero. The cap keeps a
// distant deadline within int; the loop simply polls again after a minute.
int millisecondsUntil(SteadyClock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60'000));
}

// Reads what is there; false at end of file or on a read error (the stream is then done).
bool drain(int fd, std::string& into)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
            // A short read means the pipe is empty for now. A full buffer reads on, which relies
            // on the descriptor being non-blocking: after exactly 65,536 bytes the next read must
            // give EAGAIN, not block past the deadline.
            if (static_cast<std::size_t>(got) < sizeof buffer) return true;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return true;
        return false;
    }
}
}  // namespace

// A timed-out run can spend the grace twice: between SIGTERM and SIGKILL, then waiting for the
// streams to close.
ProcessCommandRunner::ProcessCommandRunner(std::chrono::milliseconds killGrace) : m_killGrace(killGrace) {}

// Where Debian installs the tools that other systems keep elsewhere (/usr/local/bin, /opt/homebrew/bin, inside
// application bundles).
const std::vector<std::filesystem::path>& ProcessCommandRunner::toolFolders()
{
    static const std::vector<std::filesystem::path> folders = {"/usr/local/bin",  "/usr/bin",  "/bin",
                                                               "/usr/local/sbin", "/usr/sbin", "/sbin"};
    return folders;
}

std::optional<std::filesystem::path> ProcessCommandRunner::locateTool(const std::string& tool)
{
    return locateTool(tool, toolFolders());
}

// A name with a slash is tried as given; if that fails and it is absolute, its last part is sought
// in `folders`, so /opt/homebrew/bin/tool may become /usr/bin/tool. A bare name goes through PATH
// and ignores `folders`.
std::optional<std::filesystem::path> ProcessCommandRunner::locateTool(const std::string& tool,
                                                                      const std::vector<std::filesystem::path>& folders)
{
    if (tool.empty()) return std::nullopt;
    const std::filesystem::path path(tool);
    if (tool.find('/') != std::string::npos) {
        if (isExecutableFile(path)) return path;
        if (!path.is_absolute() || !path.has_filename()) return std::nullopt;
        for (const std::filesystem::path& folder : folders) {
            const auto candidate = folder / path.filename();
            if (isExecutableFile(candidate)) return candidate;
        }
        return std::nullopt;
    }
    const char* searchPath = std::getenv("PATH");
    // The fallback serves an unset PATH only; one that is set but empty finds nothing.
    std::string_view entries = searchPath != nullptr ? searchPath : "/usr/local/bin:/usr/bin:/bin";
    while (!entries.empty()) {
        const auto colon = entries.find(':');
        const std::string_view folder = entries.substr(0, colon);
        entries = colon == std::string_view::npos ? std::string_view{} : entries.substr(colon + 1);
        if (folder.empty()) continue;  // an empty entry would mean the working folder: never
        const auto candidate = std::filesystem::path(folder) / path;
        // Drops relative PATH entries such as "bin", which would depend on the working folder.
        if (candidate.is_absolute() && isExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

CommandResult ProcessCommandRunner::run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                                        OutputStreams streams)
{
    return run(argv, timeout, streams, {});
}

CommandResult ProcessCommandRunner::run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                                        OutputStreams streams, const EnvironmentAdditions& environment)
{
    CommandResult result;
    if (argv.empty()) return result;
    const auto tool = locateTool(argv.front());
    if (!tool) return result;

    Pipe out, err;
    if (!out.open()) return result;
    const bool merged = streams == OutputStreams::merged;
    if (!merged && !err.open()) return result;
    SpawnSetup setup;
    if (!setup.prepare(out.write.get(), merged ? out.write.get() : err.write.get())) return result;

    // The tool sees argv[0] as the caller wrote it, although the located path is what gets
    // executed.
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // Our environment with the call's additions; both live until the spawn has copied them.
    std::vector<std::string> added;
    std::vector<char*> variables;
    if (!environment.empty()) {
        added.reserve(environment.size());
        for (const auto& [name, value] : environment) added.push_back(name + "=" + value);
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view variable(*entry);
            // The '=' must follow the name directly: an addition named PATH replaces "PATH=/bin"
            // but leaves "PATHX=1".
            const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const auto& addition) {
                return variable.size() > addition.first.size() && variable.starts_with(addition.first) &&
                       variable[addition.first.size()] == '=';
            });
            if (!replaced) variables.push_back(*entry);
        }
        // Pointers are taken only once `added` is complete, since a growing vector could move its
        // strings and leave them dangling.
        for (std::string& variable : added) variables.push_back(variable.data());
        variables.push_back(nullptr);
    }

    pid_t pid = -1;
    // glibc's posix_spawn reports a failed exec as its own error, so a launch failure never looks like a tool.
    if (::posix_spawn(&pid, tool->c_str(), setup.actions(), setup.attributes(), arguments.data(),
                      environment.empty() ? environ : variables.data()) != 0)
        return result;
    // Our copies of the write ends must go: a read reports end of file only when no write end is
    // left open.
    out.write.reset();
    err.write.reset();
    // glibc 2.36's <sys/pidfd.h> lacks C linkage for C++: the system call itself.
    const Fd pidFd(static_cast<int>(
        ::syscall(SYS_pidfd_open, pid, 0)));  // readable once the child has ended; the child stays unreaped
    ::fcntl(out.read.get(), F_SETFL, O_NONBLOCK);
    if (!merged) ::fcntl(err.read.get(), F_SETFL, O_NONBLOCK);

    // Each expired deadline moves one phase on. With a time-out of 10,000 ms and a grace of 2,000,
    // SIGTERM goes out at 10,000, SIGKILL at 12,000, and listening stops at 14,000.
    enum class Phase { running, terminating, killed };
    Phase phase = Phase::running;
    auto deadline = SteadyClock::now() + timeout;
    bool outOpen = true, errOpen = !merged, exited = false;
    // Neither condition implies the other: a tool may close its output and run on, or exit while a
    // descendant still writes.
    while (outOpen || errOpen || !exited) {
        pollfd fds[3];
        nfds_t count = 0;
        int outIndex = -1, errIndex = -1, pidIndex = -1;
        if (outOpen) fds[outIndex = count++] = {out.read.get(), POLLIN, 0};
        if (errOpen) fds[errIndex = count++] = {err.read.get(), POLLIN, 0};
        if (!exited && pidFd.get() >= 0) fds[pidIndex = count++] = {pidFd.get(), POLLIN, 0};
        // Without a pidfd (kernels before 5.3) the exit is looked for every 10 ms.
        const int wait = std::min(millisecondsUntil(deadline), pidIndex < 0 && !exited ? 10 : 60'000);
        const int ready = ::poll(count > 0 ? fds : nullptr, count, wait);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0) {
            // Any event counts, not just POLLIN: a hang-up has to reach drain, which then finds
            // the end of file.
            if (outIndex >= 0 && fds[outIndex].revents != 0) outOpen = drain(out.read.get(), result.out);
            if (errIndex >= 0 && fds[errIndex].revents != 0) errOpen = drain(err.read.get(), result.err);
            if (pidIndex >= 0 && fds[pidIndex].revents != 0) exited = true;
        }
        if (!exited && pidFd.get() < 0) {
            siginfo_t info{};  // learns of the exit without reaping
            // With WNOHANG, waitid also returns 0 when nothing has ended; si_pid then stays 0,
            // hence the comparison.
            exited =
                ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
        }
        if (SteadyClock::now() < deadline) continue;
        if (phase == Phase::running) {
            result.timedOut = true;
            ::kill(-pid, SIGTERM);
            phase = Phase::terminating;
            deadline = SteadyClock::now() + m_killGrace;
        } else if (phase == Phase::terminating) {
            ::kill(-pid, SIGKILL);
            phase = Phase::killed;
            deadline = SteadyClock::now() + m_killGrace;
        } else {
            break;  // killed, yet a descendant that left the group still holds a pipe open: stop listening
        }
    }
    // Has to precede waitpid, which frees the pid for reuse.
    if (result.timedOut && phase != Phase::killed) ::kill(-pid, SIGKILL);  // what the group left behind

    int waitStatus = 0;
    while (::waitpid(pid, &waitStatus, 0) < 0) {
        if (errno != EINTR) return result;
    }
    result.exitStatus = statusOf(waitStatus);
    return result;
}

CommandRunner& systemCommandRunner()
{
    // One instance can serve concurrent calls because run keeps each child's state in locals.
    static ProcessCommandRunner runner;
    return runner;
}
