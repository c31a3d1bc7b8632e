/*
 * Compares link texts to find the processes holding a video device: the video* names of the dev
 * root become a set of /dev paths, and the fd links of each numeric proc folder are looked up in
 * it. A folder that cannot be opened counts as holding nothing, so an empty result is not proof
 * that no camera is in use.
 */
#include "CameraUsers.h"

#include "Proc/KernelFiles.h"

#include <memory>
#include <string>
#include <unordered_set>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace CameraUsers {

namespace {
struct DirClose {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};

// The targets a descriptor link shows for each video device: the kernel writes the device's /dev path.
std::unordered_set<std::string> videoDeviceTargets(const SystemRoots& roots)
{
    std::unordered_set<std::string> targets;
    const auto names = KernelFiles::list(roots.dev);
    if (!names) return targets;
    for (const std::string& name : *names)
        if (name.starts_with("video")) targets.insert("/dev/" + name);
    return targets;
}

bool holdsAny(int procFd, const char* pid, const std::unordered_set<std::string>& targets)
{
    const std::string fdFolder = std::string(pid) + "/fd";
    const int folderFd = ::openat(procFd, fdFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return false;  // another user's process, or ended
    // On success the stream owns folderFd and DirClose closes it; only after a failed fdopendir is
    // the descriptor still ours to close.
    const std::unique_ptr<DIR, DirClose> folder{::fdopendir(folderFd)};
    if (!folder) {
        ::close(folderFd);
        return false;
    }
    char target[256];
    while (const dirent* entry = ::readdir(folder.get())) {
        if (entry->d_name[0] == '.') continue;
        // readlinkat adds no terminating zero, so the text is cut by the returned length n.
        const ssize_t n = ::readlinkat(folderFd, entry->d_name, target, sizeof target);
        if (n > 0 && targets.contains(std::string(target, static_cast<std::size_t>(n)))) return true;
    }
    return false;
}
}  // namespace

std::unordered_set<std::int32_t> pids(const SystemRoots& roots)
{
    std::unordered_set<std::int32_t> holders;
    const std::unordered_set<std::string> targets = videoDeviceTargets(roots);
    if (targets.empty()) return holders;
    const std::unique_ptr<DIR, DirClose> proc{::opendir(roots.proc.c_str())};
    if (!proc) return holders;
    while (const dirent* entry = ::readdir(proc.get())) {
        // Skips entries such as "self"; a pid never starts with 0.
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
        const auto pid = KernelFiles::parseInteger(entry->d_name);
        if (!pid || *pid > INT32_MAX) continue;
        if (holdsAny(::dirfd(proc.get()), entry->d_name, targets)) holders.insert(static_cast<std::int32_t>(*pid));
    }
    return holders;
}

}  // namespace CameraUsers
