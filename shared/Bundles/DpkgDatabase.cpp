/*
 * Turns dpkg's status file and its per-package file lists into an in-memory answer to which
 * installed package owns a path, and adds up the disk space of a package's files on request.
 * Reading first fills the package table from the status text, then passes once over each list,
 * keeping just the paths that match the wanted suffix or set. Ownership lookups therefore succeed
 * only for paths selected at read time, and go from path to list name to package. Sizes are not
 * gathered in that pass: they reopen the package's own list under the remembered admin folder.
 */
#include "Bundles/DpkgDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

namespace {

// Calls `chunk` with the file's bytes, 64 KiB at a time; false when it cannot be opened or read to its end.
template <class Chunk> bool readChunks(const std::filesystem::path& path, Chunk&& chunk)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal can interrupt a read before it delivers data, so that case is retried. Any
            // other error ends the loop after earlier chunks may already have been handed over, so
            // a caller getting false must drop what it collected.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        chunk(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    ::close(fd);
    return ok;
}

// The whole file in one buffer, sized once from the file's length; nothing when it cannot be opened or read to its
// end.
std::optional<std::string> readWhole(const std::filesystem::path& path)
{
    std::string text;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On error file_size returns the largest possible value, so the length is used only when ec is
    // clear. It is just a hint: the text still grows if the file turns out longer.
    if (!ec) text.reserve(static_cast<std::size_t>(size) + 1);
    if (!readChunks(path, [&](std::string_view bytes) { text.append(bytes); })) return std::nullopt;
    return text;
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The whole text must be a non-negative number: "3500" gives 3584000, while "12 kB" stops at the
// space and gives nothing. The bound is tested before multiplying, because signed overflow is
// undefined.
std::optional<std::int64_t> kibibytes(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    if (value > std::numeric_limits<std::int64_t>::max() / 1024) return std::nullopt;
    return value * 1024;
}

// "install ok installed": the last word is the package's state; only an installed package has its files.
bool isInstalled(std::string_view status)
{
    // "deinstall ok config-files" yields "config-files" and is refused; a value without a space is
    // compared whole.
    const auto space = status.find_last_of(' ');
    return status.substr(space == std::string_view::npos ? 0 : space + 1) == "installed";
}

}  // namespace

std::vector<DpkgInstalledPackage> DpkgDatabase::parseStatus(std::string_view text)
{
    std::vector<DpkgInstalledPackage> packages;
    DpkgInstalledPackage current;
    bool installed = false;
    // Closes a paragraph. The state is reset even when the package is dropped, so no field leaks
    // into the next one.
    const auto finish = [&] {
        if (!current.name.empty() && installed) packages.push_back(std::move(current));
        current = DpkgInstalledPackage{};
        installed = false;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (trimmed(line).empty()) {
            finish();
            continue;
        }
        // The blank-line test above guarantees at least one character here, which front() needs.
        if (line.front() == ' ' || line.front() == '\t') continue;  // continuation of a multi-line field
        // Splitting at the first colon keeps an epoch in the value: "Version: 2:9.0" gives
        // "2:9.0".
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view field = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (field == "Package")
            current.name = value;
        else if (field == "Status")
            installed = isInstalled(value);
        else if (field == "Version")
            current.version = value;
        else if (field == "Architecture")
            current.architecture = value;
        else if (field == "Installed-Size")
            current.installedSizeBytes = kibibytes(value);
    }
    // The last paragraph may end with the text instead of a blank line.
    finish();
    return packages;
}

std::optional<DpkgDatabase> DpkgDatabase::read(const std::filesystem::path& admin, std::string_view ownedSuffix)
{
    return read(admin, ownedSuffix, {});
}

std::optional<DpkgDatabase> DpkgDatabase::read(const std::filesystem::path& admin, std::string_view ownedSuffix,
                                               const std::unordered_set<std::string>& ownedPaths)
{
    const std::optional<std::string> status = readWhole(admin / "status");
    if (!status) return std::nullopt;
    DpkgDatabase database;
    database.m_admin = admin;
    for (DpkgInstalledPackage& package : parseStatus(*status)) {
        // The qualified key is stored first, as a copy, because the next statement moves the
        // package away. When two architectures share a name, the plain key holds the later one and
        // each qualified key its own.
        if (!package.architecture.empty())
            database.m_packages.insert_or_assign(package.name + ":" + package.architecture, package);
        database.m_packages.insert_or_assign(package.name, std::move(package));
    }

    // Only lines ending with the suffix and a line break are wanted; finding the suffix first skips the other
    // lines without looking at them.
    const std::string needle = std::string(ownedSuffix) + "\n";
    // Indexed by path length: "/usr/bin/vim" sets entry 12. It spares building and hashing a
    // string for lines that cannot match.
    std::vector<bool> wantedLengths;
    for (const std::string& path : ownedPaths) {
        if (path.size() >= wantedLengths.size()) wantedLengths.resize(path.size() + 1, false);
        wantedLengths[path.size()] = true;
    }
    std::error_code ec;
    // A folder that cannot be opened, or an error while advancing, ends the loop and leaves the
    // owners found so far; the database is still returned.
    for (std::filesystem::directory_iterator it(admin / "info", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        if (!fileName.ends_with(".list")) continue;
        // Removes ".list", so "libc6:amd64.list" gives "libc6:amd64", which matches a qualified
        // key of the package table.
        const std::string owner = fileName.substr(0, fileName.size() - 5);
        // A package's list can hold tens of thousands of paths: it is scanned as read, whole lines at a time, with
        // the line a chunk cuts carried into the next one.
        std::string lines;
        std::vector<std::string> owned;  // kept only when the whole list could be read
        const auto scan = [&](bool atEnd) {
            // With "/a\n/usr/b" buffered, complete is 3: "/a" is examined and "/usr/b" waits for
            // the next chunk.
            const std::size_t complete = atEnd ? lines.size() : lines.rfind('\n') + 1;  // npos + 1 is 0
            const char* const begin = lines.data();
            const char* const stop = begin + complete;
            if (!ownedPaths.empty()) {
                for (const char* lineStart = begin; lineStart < stop;) {
                    // Never null, since the scanned range ends with a line break, including at the
                    // end of the list, where one is added if absent.
                    const char* const lineEnd = static_cast<const char*>(
                        std::memchr(lineStart, '\n', static_cast<std::size_t>(stop - lineStart)));
                    const std::string_view line(lineStart, static_cast<std::size_t>(lineEnd - lineStart));
                    // Most lines have no wanted length: only those are looked up, as text of their own.
                    const bool wantedLength = line.size() < wantedLengths.size() && wantedLengths[line.size()];
                    if (line.ends_with(ownedSuffix) || (wantedLength && ownedPaths.contains(std::string(line))))
                        owned.emplace_back(line);
                    lineStart = lineEnd + 1;
                }
            } else {
                const char* at = begin;
                while (at < stop) {
                    const void* found = ::memmem(at, static_cast<std::size_t>(stop - at), needle.data(), needle.size());
                    if (!found) break;
                    const char* const lineEnd = static_cast<const char*>(found) + needle.size() - 1;
                    // The match gives only the line's tail, so the start is found by walking back,
                    // no further than the buffer's beginning.
                    const char* lineStart = static_cast<const char*>(found);
                    while (lineStart > begin && lineStart[-1] != '\n') --lineStart;
                    owned.emplace_back(lineStart, lineEnd);
                    at = lineEnd + 1;
                }
            }
            // Invalidates the pointers above; the kept paths are already copies.
            lines.erase(0, complete);
        };
        const bool read = readChunks(it->path(), [&](std::string_view bytes) {
            lines.append(bytes);
            scan(false);
        });
        if (!read) continue;
        if (!lines.empty() && lines.back() != '\n') lines.push_back('\n');
        scan(true);
        // When several lists name the same path, the first one visited keeps it.
        for (std::string& path : owned) database.m_owners.try_emplace(std::move(path), owner);
    }
    return database;
}

const DpkgInstalledPackage* DpkgDatabase::owner(const std::filesystem::path& file) const
{
    // The path as written is tried first, which needs no disk access. Otherwise links are
    // resolved, so "/bin/vim" can match a listed "/usr/bin/vim" where /bin links to /usr/bin. A
    // file that does not exist cannot be resolved and has no owner.
    auto listed = m_owners.find(file.string());
    if (listed == m_owners.end()) {
        std::error_code ec;
        const std::filesystem::path resolved = std::filesystem::canonical(file, ec);
        if (ec) return nullptr;
        listed = m_owners.find(resolved.string());
        if (listed == m_owners.end()) return nullptr;
    }
    // A list can belong to a package that is not in the installed state; its files then have no
    // owner. The returned pointer refers into this database and must not outlive it.
    const auto package = m_packages.find(listed->second);
    return package == m_packages.end() ? nullptr : &package->second;
}

std::optional<std::int64_t> DpkgDatabase::listedBytes(const DpkgInstalledPackage& package) const
{
    const std::filesystem::path info = m_admin / "info";
    // The list may be named with or without the architecture, so the plain name is tried before
    // the qualified one.
    std::filesystem::path list = info / (package.name + ".list");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(list, ec) && !package.architecture.empty())
        list = info / (package.name + ":" + package.architecture + ".list");
    if (!std::filesystem::is_regular_file(list, ec)) return std::nullopt;
    std::int64_t total = 0;
    // Device and inode together identify a file, as inode numbers repeat across file systems.
    std::set<std::pair<dev_t, ino_t>> counted;
    std::string pending;
    const auto take = [&](std::string_view line) {
        if (line.empty() || line.front() != '/') return;
        struct stat info {};
        // A listed path that is gone or cannot be examined adds nothing, and the total goes on
        // without it.
        if (::lstat(std::string(line).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return;
        if (!counted.emplace(info.st_dev, info.st_ino).second) return;
        // st_blocks counts 512-byte units whatever the file system's block size: 8 blocks are 4096
        // bytes.
        total += static_cast<std::int64_t>(info.st_blocks) * 512;
    };
    const bool read = readChunks(list, [&](std::string_view bytes) {
        pending.append(bytes);
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            take(std::string_view(pending).substr(start, end - start));
        // Erasing once per chunk, after the loop, keeps the views passed to take valid and leaves
        // just the cut line.
        pending.erase(0, start);
    });
    if (!read) return std::nullopt;
    // Counts a last line without a line break; when nothing is left over, take ignores the empty
    // text.
    take(pending);
    return total;
}
