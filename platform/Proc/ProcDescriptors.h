#pragma once
// What processes hold open, from <proc>/<pid>/fd: one pass over the process table reading each descriptor's link
// ("socket:[123]", "/dev/snd/pcmC0D0p", "pipe:[9]"). A process whose descriptors cannot be listed (another user's
// without privileges) is named as such: what it holds is unknown, not nothing. Blocks on /proc: worker threads.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ProcDescriptors {

// Calls visit(pid, fd, link) for each descriptor of each process, pids ascending, descriptors ascending, and
// unreadable(pid) for a process whose descriptors cannot be listed. `pids`: only those (any order), every process
// of the table when absent. False when the table itself cannot be listed.
bool walk(const std::filesystem::path& proc, const std::optional<std::vector<std::int32_t>>& pids,
          const std::function<void(std::int32_t pid, std::int32_t fd, std::string_view link)>& visit,
          const std::function<void(std::int32_t pid)>& unreadable = {});

// The inode of a "socket:[N]" link; nothing for any other link.
std::optional<std::uint64_t> socketInode(std::string_view link);
// A link to one of the sound devices (/dev/snd/pcm*, /dev/snd/control*, /dev/dsp...): a program that plays or
// records without a sound server, or the server itself.
bool isSoundDevice(std::string_view link);

struct Held {
    std::vector<std::uint64_t> sockets;  // inodes, in descriptor order, each once
    bool soundDevice = false;
};
struct Table {
    // What the listed processes hold; one that holds nothing of note, or was not asked for, is absent.
    std::unordered_map<std::int32_t, Held> held;
    std::unordered_set<std::int32_t> unreadable;
    std::unordered_map<std::uint64_t, std::vector<std::int32_t>> holders;  // socket inode -> pids, ascending
    bool listed = false;                                                   // the table itself could be listed

    // The processes holding the socket `inode`, ascending; none when no listed process holds it.
    const std::vector<std::int32_t>& holdersOf(std::uint64_t inode) const;
};
Table read(const std::filesystem::path& proc, const std::optional<std::vector<std::int32_t>>& pids = std::nullopt);

}  // namespace ProcDescriptors
