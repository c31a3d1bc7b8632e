/*
 * Reads the links in the fd folders of processes and builds a table that leads from process to
 * sockets and from socket to processes. walk does the directory work and hands each link to a
 * callback; read supplies the callbacks, which classify links with socketInode and isSoundDevice.
 * The table relies on the walk's ascending order: the holder lists come out sorted only because
 * pids arrive that way.
 */
#include "ProcDescriptors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace ProcDescriptors {

namespace {

// Closing the stream also closes the descriptor given to fdopendir. That is why walk calls close
// itself only where fdopendir failed.
struct DirClose {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};
using Dir = std::unique_ptr<DIR, DirClose>;

// A directory entry's name as a non-negative decimal number; -1 for anything else ("self", ".", "net").
std::int64_t numericName(const char* name)
{
    // Also refuses an empty name, which would otherwise pass the loop untouched and come out as 0.
    if (*name < '0' || *name > '9') return -1;
    std::int64_t value = 0;
    for (; *name; ++name) {
        // Tested before the multiplication so that the value fits an int32. The bound is
        // 214748363, so 2147483639 is the largest number accepted.
        if (*name < '0' || *name > '9' || value > (INT32_MAX - 9) / 10) return -1;
        value = value * 10 + (*name - '0');
    }
    return value;
}

}  // namespace

bool walk(const std::filesystem::path& proc, const std::optional<std::vector<std::int32_t>>& only,
          const std::function<void(std::int32_t, std::int32_t, std::string_view)>& visit,
          const std::function<void(std::int32_t)>& unreadable)
{
    const int procFd = ::open(proc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procFd < 0) return false;
    const Dir procDir{::fdopendir(procFd)};
    if (!procDir) {
        ::close(procFd);
        return false;
    }
    std::vector<std::int32_t> pids;
    // Given pids are not checked against the listing: one that does not exist fails to open with
    // ENOENT below and is passed over.
    if (only) {
        pids = *only;
    } else {
        while (const dirent* entry = ::readdir(procDir.get()))
            if (const std::int64_t pid = numericName(entry->d_name); pid > 0)
                pids.push_back(static_cast<std::int32_t>(pid));
    }
    // readdir promises no order and a caller's list may hold repeats; unique drops only
    // neighbours, so the sort must come first.
    std::sort(pids.begin(), pids.end());
    pids.erase(std::unique(pids.begin(), pids.end()), pids.end());

    char relative[32];
    char link[4096];
    std::vector<std::pair<std::int32_t, std::string>> links;
    for (const std::int32_t pid : pids) {
        // Only a caller's list can hold such values; the listing above keeps positive numbers.
        if (pid < 1) continue;
        std::snprintf(relative, sizeof relative, "%d/fd", pid);
        const int fdDirFd = ::openat(procFd, relative, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fdDirFd < 0) {
            // Gone since the listing is no holder; anything else hides what it holds.
            if (errno != ENOENT && unreadable) unreadable(pid);
            continue;
        }
        const Dir fdDir{::fdopendir(fdDirFd)};
        if (!fdDir) {
            ::close(fdDirFd);
            if (unreadable) unreadable(pid);
            continue;
        }
        // One vector serves all processes to spare allocations, so it must be emptied for each.
        links.clear();
        while (const dirent* entry = ::readdir(fdDir.get())) {
            const std::int64_t fd = numericName(entry->d_name);
            if (fd < 0) continue;
            // readlinkat writes no terminating null, so the text is built from the returned
            // length. A descriptor closed since the listing fails here and is skipped.
            const ssize_t n = ::readlinkat(fdDirFd, entry->d_name, link, sizeof link);
            if (n <= 0) continue;
            links.emplace_back(static_cast<std::int32_t>(fd), std::string(link, static_cast<std::size_t>(n)));
        }
        // procfs lists descriptors in order; a fixture tree need not.
        std::sort(links.begin(), links.end());
        // The text handed to visit points into links and holds only for the duration of the call;
        // a visitor that keeps it must copy it.
        for (const auto& [fd, text] : links) visit(pid, fd, text);
    }
    return true;
}

std::optional<std::uint64_t> socketInode(std::string_view link)
{
    constexpr std::string_view kPrefix = "socket:[";
    // The + 2 demands at least one digit and the bracket. "socket:[123]" has 12 characters, of
    // which the 3 after the 8-character prefix are the number.
    if (!link.starts_with(kPrefix) || link.size() < kPrefix.size() + 2 || link.back() != ']') return std::nullopt;
    std::uint64_t inode = 0;
    for (const char c : link.substr(kPrefix.size(), link.size() - kPrefix.size() - 1)) {
        // The bound is tested before the multiplication, so a number too large gives nothing
        // instead of wrapping to another inode.
        if (c < '0' || c > '9' || inode > (UINT64_MAX - 9) / 10) return std::nullopt;
        inode = inode * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return inode;
}

bool isSoundDevice(std::string_view link)
{
    // The prefix is 9 characters long, so the bare folder path is not a device.
    if (link.starts_with("/dev/snd/")) return link.size() > 9;
    return link == "/dev/dsp" || link == "/dev/audio" || link == "/dev/mixer";
}

const std::vector<std::int32_t>& Table::holdersOf(std::uint64_t inode) const
{
    // Static, so that the reference returned for an unknown inode stays valid after the call.
    static const std::vector<std::int32_t> none;
    const auto found = holders.find(inode);
    return found == holders.end() ? none : found->second;
}

Table read(const std::filesystem::path& proc, const std::optional<std::vector<std::int32_t>>& pids)
{
    Table table;
    table.listed = walk(
        proc, pids,
        [&](std::int32_t pid, std::int32_t, std::string_view link) {
            Held& held = table.held[pid];
            if (const std::optional<std::uint64_t> inode = socketInode(link)) {
                // A process can hold one socket through several descriptors, for example after
                // dup; the repeat is dropped for both directions of the table.
                if (std::find(held.sockets.begin(), held.sockets.end(), *inode) != held.sockets.end()) return;
                held.sockets.push_back(*inode);
                std::vector<std::int32_t>& holders = table.holders[*inode];
                // Pids arrive ascending, so appending keeps the list sorted and a repeat could
                // only stand at the back.
                if (holders.empty() || holders.back() != pid) holders.push_back(pid);
            } else if (isSoundDevice(link)) {
                held.soundDevice = true;
            }
        },
        [&](std::int32_t pid) { table.unreadable.insert(pid); });
    return table;
}

}  // namespace ProcDescriptors
