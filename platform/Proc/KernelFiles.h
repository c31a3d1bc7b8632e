#pragma once
// Small, allocation-light access to the kernel's text files under /proc and /sys. Those files are generated on
// read and report a size of 0, so they are read to EOF rather than by their stat size.

#include "Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <sys/types.h>

namespace KernelFiles {

// The whole file (at most 4 MiB, which no file these readers open comes near). Fails with the errno of open/read.
Result<std::string> read(const std::filesystem::path& path);
// At most `limit` bytes from the start of the file (what lies beyond is not read); nullopt when it cannot be opened
// or read. For files larger than read() takes, or read only in part.
std::optional<std::string> readUpTo(const std::filesystem::path& path, std::size_t limit);
// The first line, without its newline and surrounding blanks; nullopt when the file cannot be read.
std::optional<std::string> readLine(const std::filesystem::path& path);
// The file as one integer (sysfs attribute style); nullopt when unreadable or not a whole number.
std::optional<std::int64_t> readInteger(const std::filesystem::path& path);

// A small /proc file below an open folder into `buffer`: the size read, or -1 when it cannot be opened. A file larger
// than the buffer is cut. The kernel writes such a file whole into the first read that has room for it, so a short
// read is its end. No allocation: for readers that go through many processes.
ssize_t readAt(int dirFd, const char* relative, char* buffer, std::size_t size);
// Closes a folder opened with opendir() or fdopendir().
struct DirClose {
    void operator()(DIR* dir) const noexcept;
};

// Names in a folder, without "." and "..", sorted the way people read them ("hwmon2" before "hwmon10").
// Fails when the folder cannot be listed.
Result<std::vector<std::string>> list(const std::filesystem::path& folder);
// Whether an entry exists at `path` (a dangling symbolic link counts: sysfs links are entries of their own).
bool exists(const std::filesystem::path& path);

// Parsing helpers over text already read.
std::optional<std::int64_t> parseInteger(std::string_view text);    // blanks around allowed
std::optional<std::uint64_t> parseUnsigned(std::string_view text);  // blanks around allowed
std::optional<double> parseDouble(std::string_view text);           // C locale, finite only
std::string_view trim(std::string_view text);
// Splits on runs of blanks (spaces and tabs); empty fields never appear.
std::vector<std::string_view> fields(std::string_view line);
// "hwmon10" after "hwmon2": digits compare by value.
bool naturalLess(std::string_view a, std::string_view b);

// Calls visit(line) for each line of `text`, without its newline.
template <class Visit> void forEachLine(std::string_view text, Visit&& visit)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        visit(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// The systemd control-group path of a /proc/PID/cgroup text ("/user.slice/user-1000.slice/session-2.scope"): the
// unified hierarchy's ("0::"), else cgroup v1's "name=systemd" one; a view into `text`, nothing without either.
std::optional<std::string_view> systemdCgroupPath(std::string_view text);

}  // namespace KernelFiles
