// Preloaded into the programs run under ThreadSanitizer (scripts/test-sanitized.sh tsan). Qt starts a process with
// clone(CLONE_VM | CLONE_VFORK): until its exec the child runs on the parent's memory, with the calling thread's
// sanitizer state, through a call the sanitizer does not intercept. What the child's own intercepted calls leave
// in that state costs the thread the next lock it takes, and a hand-off made under that lock is reported as a race.
// A fork, which the sanitizer follows, starts the same child. Built plain: uninstrumented programs load it too.

#include <cerrno>
#include <csignal>
#include <cstdarg>

#include <dlfcn.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...)
{
    va_list more;
    va_start(more, argument);
    pid_t* const parentTid = va_arg(more, pid_t*);
    void* const tls = va_arg(more, void*);
    pid_t* const childTid = va_arg(more, pid_t*);
    va_end(more);

    constexpr int kVfork = CLONE_VM | CLONE_VFORK;
    constexpr int kForkLike = kVfork | CLONE_PIDFD | CSIGNAL;
    if ((flags & kVfork) != kVfork || (flags & ~kForkLike) != 0 || (flags & CSIGNAL) != SIGCHLD) {
        using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
        static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
        return next(function, stack, flags, argument, parentTid, tls, childTid);
    }
    const pid_t pid = fork();
    if (pid == 0) _exit(function(argument));
    if (pid < 0 || (flags & CLONE_PIDFD) == 0) return pid;
    // The caller waits on the child through this descriptor, as clone would have given it.
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0) {
        const int error = errno;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        errno = error;
        return -1;
    }
    *reinterpret_cast<int*>(parentTid) = descriptor;
    return pid;
}
