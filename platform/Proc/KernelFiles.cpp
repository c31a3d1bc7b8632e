/*
 * Reads small kernel text files and folders and parses what they hold. readLine and readInteger
 * take the whole text from read, then trim or parse it, turning its error into nullopt. readAt
 * works relative to an open folder and fills the caller's buffer instead of a string. The number
 * parsers accept a number only when it fills the whole trimmed text. The functions share no state;
 * views returned by trim, fields and systemdCgroupPath point into the caller's text, which must
 * outlive them.
 */
#include "KernelFiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KernelFiles {
namespace {
constexpr std::size_t kMaxFileBytes = 4u << 20;

// Owns one descriptor and closes it on every way out of a reader, early error returns included. It
// cannot be copied, since two owners would close the same number twice.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

Result<std::string> read(const std::filesystem::path& path)
{
    const UniqueFd fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fd.get() < 0) return Error::fromErrno(errno, "open " + path.string());
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error::fromErrno(errno, "read " + path.string());
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after the append, so exactly 4 MiB still passes and one byte more fails with
        // tooLarge; the string never passes the cap by more than one buffer.
        if (text.size() > kMaxFileBytes) return Error{ErrorCode::tooLarge, 0, "read " + path.string()};
    }
    return text;
}

std::optional<std::string> readUpTo(const std::filesystem::path& path, std::size_t limit)
{
    const UniqueFd fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fd.get() < 0) return std::nullopt;
    std::string text;
    std::size_t size = 0;
    while (size < limit) {
        // Grows by at most 64 KiB at a time, so a large limit costs little memory for a small
        // file. size counts the bytes really read, and the tail beyond it is cut off after the
        // loop.
        text.resize(size + std::min<std::size_t>(limit - size, 64 * 1024));
        const ssize_t n = ::read(fd.get(), text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    text.resize(size);
    return text;
}

std::optional<std::string> readLine(const std::filesystem::path& path)
{
    const Result<std::string> text = read(path);
    if (!text) return std::nullopt;
    std::string_view view = *text;
    view = view.substr(0, view.find('\n'));
    return std::string(trim(view));
}

std::optional<std::int64_t> readInteger(const std::filesystem::path& path)
{
    const Result<std::string> text = read(path);
    if (!text) return std::nullopt;
    return parseInteger(*text);
}

void DirClose::operator()(DIR* dir) const noexcept { ::closedir(dir); }

ssize_t readAt(int dirFd, const char* relative, char* buffer, std::size_t size)
{
    const int fd = ::openat(dirFd, relative, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    ssize_t total = 0;
    while (static_cast<std::size_t>(total) < size) {
        const std::size_t wanted = size - static_cast<std::size_t>(total);
        const ssize_t n = ::read(fd, buffer + total, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
        if (static_cast<std::size_t>(n) < wanted) break;
    }
    ::close(fd);
    return total;
}

Result<std::vector<std::string>> list(const std::filesystem::path& folder)
{
    const std::unique_ptr<DIR, DirClose> dir{::opendir(folder.c_str())};
    if (!dir) return Error::fromErrno(errno, "opendir " + folder.string());
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    return names;
}

bool exists(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    text = trim(text);
    // from_chars takes a minus sign but no plus, so a plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Unlike parseInteger, this accepts no sign: from_chars refuses a minus for unsigned types, so
// "-1" is nullopt rather than a huge number.
std::optional<std::uint64_t> parseUnsigned(std::string_view text)
{
    text = trim(text);
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view text)
{
    text = trim(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Walks both names together, comparing digit runs by value and other characters one by one. Runs
// are compared as text and never converted, so a long one cannot overflow: without leading zeros
// the longer run is larger, and equal lengths compare digit by digit. "hwmon2" against "hwmon10"
// reaches runs of 1 and 2 digits, so hwmon2 comes first. "a01" and "a1" count as equal, neither
// being less.
bool naturalLess(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && isDigit(a[ie])) ++ie;
            while (je < b.size() && isDigit(b[je])) ++je;
            std::string_view na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // Reached with at least one name used up: true only if a has ended while b has characters
    // left, so a prefix sorts before the longer name.
    return a.size() - i < b.size() - j;
}

std::optional<std::string_view> systemdCgroupPath(std::string_view text)
{
    std::optional<std::string_view> path;
    forEachLine(text, [&](std::string_view line) {
        // hierarchy-ID:controllers:path
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) return;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        // The unified line replaces any path found so far, while the v1 line counts only if none
        // is set, so it does not matter which comes first. "1:name=systemd:/a" and "0::/b" give /b
        // in either order.
        if ((line.substr(0, first) == "0" && controllers.empty()) || (!path && controllers == "name=systemd"))
            path = line.substr(second + 1);
    });
    return path;
}

}  // namespace KernelFiles
