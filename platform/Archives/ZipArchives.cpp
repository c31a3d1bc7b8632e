#include "ZipArchives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Failure = ZipArchives::Failure;

struct ArchiveFree {
    void operator()(archive* a) const { archive_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

Failure fault(archive* a)
{
    const int code = archive_errno(a);
    return {code > 0 ? code : -1, QString::fromUtf8(archive_error_string(a) ? archive_error_string(a) : "archive")};
}

// `named`: the item was named by the caller, not found inside a folder.
std::optional<Failure> addTree(archive* out, const QByteArray& path, const QByteArray& name, bool named)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) return Failure{errno, QString::fromLocal8Bit(path)};
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    archive_entry_copy_stat(entry.get(), &status);
    archive_entry_set_pathname(entry.get(), name.constData());
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(4096, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
        if (length < 0) return Failure{errno, QString::fromLocal8Bit(path)};
        target.truncate(length);
        archive_entry_set_symlink(entry.get(), target.constData());
        archive_entry_set_size(entry.get(), 0);
        if (archive_write_header(out, entry.get()) != ARCHIVE_OK) return fault(out);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        archive_entry_set_size(entry.get(), 0);
        if (archive_write_header(out, entry.get()) != ARCHIVE_OK) return fault(out);
        DIR* dir = ::opendir(path.constData());
        if (!dir) return Failure{errno, QString::fromLocal8Bit(path)};
        std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
        std::vector<QByteArray> children;
        while (const dirent* child = ::readdir(dir)) {
            const QByteArray childName(child->d_name);
            if (childName != "." && childName != "..") children.push_back(childName);
        }
        std::sort(children.begin(), children.end());
        for (const QByteArray& child : children)
            if (auto failed = addTree(out, path + '/' + child, name + '/' + child, false)) return failed;
        return std::nullopt;
    }
    // Sockets, devices and pipes inside a folder are not archived; one named by the caller is no archive to make.
    const Failure notAFile{EINVAL, QStringLiteral("not a file")};
    if (!S_ISREG(status.st_mode)) return named ? std::optional(notAFile) : std::nullopt;
    // Opened without waiting and judged on the descriptor: a FIFO put in the file's place since is refused, never
    // waited on.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure{errno, QString::fromLocal8Bit(path)};
    std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return Failure{errno, QString::fromLocal8Bit(path)};
    if (!S_ISREG(opened.st_mode) || opened.st_ino != status.st_ino || opened.st_dev != status.st_dev) return notAFile;
    if (archive_write_header(out, entry.get()) != ARCHIVE_OK) return fault(out);
    // The size the entry declares is all that is read: a file growing meanwhile does not grow the archive.
    std::vector<char> buffer(1 << 17);
    for (auto left = std::uint64_t(std::max<off_t>(status.st_size, 0)); left > 0;) {
        const ssize_t got = ::read(fd, buffer.data(), std::size_t(std::min<std::uint64_t>(buffer.size(), left)));
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failure{errno, QString::fromLocal8Bit(path)};
        }
        if (got == 0) break;
        if (archive_write_data(out, buffer.data(), std::size_t(got)) != got) return fault(out);
        left -= std::uint64_t(got);
    }
    return std::nullopt;
}

// A name inside the archive that stays inside the output folder: relative, not empty, no "..".
bool staysInside(const char* name)
{
    if (!name || !*name || name[0] == '/') return false;
    for (const QByteArray& part : QByteArray(name).split('/'))
        if (part == "..") return false;
    return true;
}

// Whether a name's last element names an item of its own, not the folder it lies in: "d/." and "d/" do not.
bool namesAnItem(const char* name)
{
    const QByteArray last = QByteArray(name).split('/').last();
    return !last.isEmpty() && last != ".";
}

// A name inside the archive as its components, without empty ones and ".": "./a//b/" is a/b.
std::vector<std::string> componentsOf(const char* name)
{
    std::vector<std::string> parts;
    for (const QByteArray& part : QByteArray(name ? name : "").split('/'))
        if (!part.isEmpty() && part != ".") parts.push_back(part.toStdString());
    return parts;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += '/';
        text += part;
    }
    return text;
}

// The links an extraction made so far, to judge the next one by what its target really reaches: a link in its way
// counts as what it points at, so `d/l -> ..` then `x -> d/l/../..` leaves the folder and is refused. A name a
// judged target went through as a folder, and a link once made, never change afterwards: an entry that would make
// such a name a link, or replace a link, is refused, so no later entry can redirect a link already judged.
class ExtractedLinks {
public:
    // Whether the entry `name` may be extracted. `link`: the target of the symbolic link it makes, or nullptr for
    // anything else. A link that stays inside is recorded.
    bool admit(const char* name, const char* link)
    {
        const std::vector<std::string> parts = componentsOf(name);
        const std::string key = joined(parts);
        if (m_links.contains(key)) return false;
        if (!link) return true;
        if (m_folders.contains(key) || !*link || link[0] == '/') return false;
        const std::vector<std::string> from(parts.begin(), parts.end() - (parts.empty() ? 0 : 1));
        if (!resolvesInside(from, link)) return false;
        m_links.emplace(key, link);
        return true;
    }

    // The target of the symbolic link made at `name`, or nullptr: a hard link to it makes one more such link.
    const char* linkAt(const char* name) const
    {
        const auto found = m_links.find(joined(componentsOf(name)));
        return found == m_links.end() ? nullptr : found->second.c_str();
    }

private:
    // Resolves `target` from the folder `from` (components below the top) through the links made so far, the
    // link's own folders included.
    bool resolvesInside(const std::vector<std::string>& from, const char* target)
    {
        std::deque<std::string> pending(from.begin(), from.end());
        for (std::string& part : componentsOf(target)) pending.push_back(std::move(part));
        std::vector<std::string> at;
        int hops = 0;
        while (!pending.empty()) {
            std::string part = std::move(pending.front());
            pending.pop_front();
            if (part == "..") {
                if (at.empty()) return false;
                at.pop_back();
                continue;
            }
            at.push_back(std::move(part));
            const std::string key = joined(at);
            const auto link = m_links.find(key);
            if (link != m_links.end()) {
                if (++hops > 40) return false;  // a loop, or a chain no user makes
                at.pop_back();
                const std::vector<std::string> next = componentsOf(link->second.c_str());
                pending.insert(pending.begin(), next.begin(), next.end());
                continue;
            }
            if (!pending.empty()) m_folders.insert(key);
        }
        return true;
    }

    std::unordered_map<std::string, std::string> m_links;  // name -> target, relative to the link's folder
    std::unordered_set<std::string> m_folders;             // names a judged target went through as folders
};

// The formats and filters read entirely in-process. Not "all": mtree would read files named inside it from this
// machine, and the external-program filters would start tools of their own.
void supportReadableFormats(archive* in)
{
    for (int (*format)(archive*) :
         {archive_read_support_format_zip, archive_read_support_format_tar, archive_read_support_format_gnutar,
          archive_read_support_format_7zip, archive_read_support_format_rar, archive_read_support_format_rar5,
          archive_read_support_format_cpio, archive_read_support_format_iso9660, archive_read_support_format_cab,
          archive_read_support_format_lha, archive_read_support_format_xar, archive_read_support_format_ar})
        format(in);
    for (int (*filter)(archive*) :
         {archive_read_support_filter_gzip, archive_read_support_filter_bzip2, archive_read_support_filter_xz,
          archive_read_support_filter_lzma, archive_read_support_filter_zstd, archive_read_support_filter_lz4,
          archive_read_support_filter_lzip, archive_read_support_filter_compress})
        filter(in);
}

class LibarchiveZip final : public ZipArchives {
public:
    explicit LibarchiveZip(Limits limits) : m_limits(limits) {}

    std::optional<Failure> create(const QString& folder, const QStringList& names, int archiveFd) override
    {
        ArchivePtr out(archive_write_new());
        if (archive_write_set_format_zip(out.get()) != ARCHIVE_OK) return fault(out.get());
        // Large writes, and no padding of the last block: a zip file ends where its directory ends.
        archive_write_set_bytes_per_block(out.get(), 1 << 20);
        archive_write_set_bytes_in_last_block(out.get(), 1);
        if (archive_write_open_fd(out.get(), archiveFd) != ARCHIVE_OK) return fault(out.get());
        const QByteArray base = QFile::encodeName(folder);
        for (const QString& name : names) {
            const QByteArray encoded = QFile::encodeName(name);
            if (auto failed = addTree(out.get(), base + '/' + encoded, encoded, true)) return failed;
        }
        if (archive_write_close(out.get()) != ARCHIVE_OK) return fault(out.get());
        return std::nullopt;
    }

    std::optional<Failure> extract(const QString& archivePath, const QString& into) override
    {
        // The archive's own size bounds what it may expand to.
        // Opened without waiting and judged on the descriptor: a FIFO or a device named like an archive is refused.
        const QByteArray archiveName = QFile::encodeName(archivePath);
        const int archiveFd = ::open(archiveName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (archiveFd < 0) return Failure{errno, archivePath};
        std::unique_ptr<int, void (*)(int*)> archiveCloser(new int(archiveFd), [](int* f) {
            ::close(*f);
            delete f;
        });
        struct stat archiveInfo {};
        if (::fstat(archiveFd, &archiveInfo) != 0) return Failure{errno, archivePath};
        if (!S_ISREG(archiveInfo.st_mode)) return Failure{EINVAL, QStringLiteral("not a file")};
        const auto size = std::uint64_t(archiveInfo.st_size);
        const std::uint64_t ratio = std::max<std::uint64_t>(m_limits.ratio, 1);
        const std::uint64_t ceiling =
            std::min(m_limits.bytes,
                     std::max(m_limits.ratioGrace, size > m_limits.bytes / ratio ? m_limits.bytes : size * ratio));
        ArchivePtr in(archive_read_new());
        supportReadableFormats(in.get());
        if (archive_read_open_fd(in.get(), archiveFd, 1 << 16) != ARCHIVE_OK) return fault(in.get());
        ArchivePtr disk(archive_write_disk_new());
        // No owners, no permissions beyond the umask (so no set-id bits), nothing outside the folder.
        archive_write_disk_set_options(disk.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                       ARCHIVE_EXTRACT_SECURE_NODOTDOT);
        // Absolute names are refused by hand below, since every entry is given the folder's absolute path; the
        // folder's own path is resolved so the link check does not trip on a link above it.
        const QString folder = QFileInfo(into).canonicalFilePath();
        if (folder.isEmpty()) return Failure{ENOENT, into};
        const QByteArray base = QFile::encodeName(folder) + '/';
        const Failure tooLarge{EFBIG, QStringLiteral("too large")};
        ExtractedLinks links;
        std::uint64_t entries = 0;
        std::uint64_t written = 0;  // bytes of the files made, holes included: their apparent sizes
        for (;;) {
            archive_entry* entry = nullptr;
            const int read = archive_read_next_header(in.get(), &entry);
            if (read == ARCHIVE_EOF) break;
            if (read != ARCHIVE_OK) return fault(in.get());
            const char* name = archive_entry_pathname(entry);
            if (!staysInside(name)) return Failure{-1, QStringLiteral("refused entry")};
            if (++entries > m_limits.entries) return Failure{EFBIG, QStringLiteral("too many entries")};
            const mode_t type = archive_entry_filetype(entry);
            // Anything but a folder needs a name of its own: a file "." or "d/." would take the place of the
            // folder it names, the extraction's own folder among them.
            if (type != AE_IFDIR && !namesAnItem(name)) return Failure{-1, QStringLiteral("refused entry")};
            const char* hardlink = archive_entry_hardlink(entry);
            // A hard link to a symbolic link is one more symbolic link, judged from its own folder.
            const char* link = type == AE_IFLNK ? archive_entry_symlink(entry)
                               : hardlink       ? links.linkAt(hardlink)
                                                : nullptr;
            if ((type == AE_IFLNK && !link) || !links.admit(name, link))
                return Failure{-1, QStringLiteral("refused link")};
            // Devices, pipes and sockets are nothing a user unpacks: refused rather than made.
            if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK && hardlink == nullptr)
                return Failure{-1, QStringLiteral("refused entry type")};
            archive_entry_set_pathname(entry, (base + name).constData());
            if (hardlink) {
                if (!staysInside(hardlink)) return Failure{-1, QStringLiteral("refused link")};
                archive_entry_set_hardlink(entry, (base + hardlink).constData());
            }
            archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
            // The size a file declares is made whatever data comes (the rest as a hole): it counts before anything
            // is written.
            std::uint64_t counted = 0;  // of this entry
            const auto reach = [&](std::uint64_t end) {
                if (end <= counted) return true;
                written += end - counted;
                counted = end;
                return written <= ceiling;
            };
            if (type == AE_IFREG && !hardlink && archive_entry_size_is_set(entry) &&
                !reach(std::uint64_t(std::max<la_int64_t>(0, archive_entry_size(entry)))))
                return tooLarge;
            if (archive_write_header(disk.get(), entry) != ARCHIVE_OK) return fault(disk.get());
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            for (;;) {
                const int got = archive_read_data_block(in.get(), &block, &size, &offset);
                if (got == ARCHIVE_EOF) break;
                if (got != ARCHIVE_OK) return fault(in.get());
                // The bytes actually written count, and the holes before them, whatever size the entry declares:
                // a bomb stops at the limit, or once it has grown too far past its own size.
                if (offset < 0 || !reach(std::uint64_t(offset) + size)) return tooLarge;
                if (archive_write_data_block(disk.get(), block, size, offset) != ARCHIVE_OK) return fault(disk.get());
            }
            if (archive_write_finish_entry(disk.get()) != ARCHIVE_OK) return fault(disk.get());
        }
        if (archive_write_close(disk.get()) != ARCHIVE_OK) return fault(disk.get());
        return std::nullopt;
    }

private:
    Limits m_limits;
};

}  // namespace

ZipArchives& ZipArchives::system()
{
    static LibarchiveZip archives{Limits{}};
    return archives;
}

std::unique_ptr<ZipArchives> ZipArchives::inProcess(Limits limits) { return std::make_unique<LibarchiveZip>(limits); }
