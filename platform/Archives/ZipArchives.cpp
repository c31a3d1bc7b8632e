#include "ZipArchives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>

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

std::optional<Failure> addTree(archive* out, const QByteArray& path, const QByteArray& name)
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
            if (auto failed = addTree(out, path + '/' + child, name + '/' + child)) return failed;
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) return std::nullopt;  // sockets, devices and pipes are not archived
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failure{errno, QString::fromLocal8Bit(path)};
    std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    if (archive_write_header(out, entry.get()) != ARCHIVE_OK) return fault(out);
    std::vector<char> buffer(1 << 17);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failure{errno, QString::fromLocal8Bit(path)};
        }
        if (got == 0) break;
        if (archive_write_data(out, buffer.data(), std::size_t(got)) != got) return fault(out);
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

// A symbolic link's target that, read from the link's own folder, never leaves the output folder: relative, and
// its ".." never climbing above the top.
bool linkStaysInside(const char* name, const char* target)
{
    if (!target || !*target || target[0] == '/') return false;
    QList<QByteArray> folders = QByteArray(name).split('/');
    folders.removeLast();
    qsizetype depth = 0;  // folders above the link, inside the output
    for (const QByteArray& part : folders)
        if (!part.isEmpty() && part != ".") ++depth;
    for (const QByteArray& part : QByteArray(target).split('/')) {
        if (part.isEmpty() || part == ".") continue;
        depth += part == ".." ? -1 : 1;
        if (depth < 0) return false;
    }
    return true;
}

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
            if (auto failed = addTree(out.get(), base + '/' + encoded, encoded)) return failed;
        }
        if (archive_write_close(out.get()) != ARCHIVE_OK) return fault(out.get());
        return std::nullopt;
    }

    std::optional<Failure> extract(const QString& archivePath, const QString& into) override
    {
        ArchivePtr in(archive_read_new());
        supportReadableFormats(in.get());
        if (archive_read_open_filename(in.get(), QFile::encodeName(archivePath).constData(), 1 << 16) != ARCHIVE_OK)
            return fault(in.get());
        ArchivePtr disk(archive_write_disk_new());
        // No owners, no permissions beyond the umask (so no set-id bits), nothing outside the folder.
        archive_write_disk_set_options(disk.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                       ARCHIVE_EXTRACT_SECURE_NODOTDOT);
        // Absolute names are refused by hand below, since every entry is given the folder's absolute path; the
        // folder's own path is resolved so the link check does not trip on a link above it.
        const QString folder = QFileInfo(into).canonicalFilePath();
        if (folder.isEmpty()) return Failure{ENOENT, into};
        const QByteArray base = QFile::encodeName(folder) + '/';
        std::uint64_t entries = 0;
        std::uint64_t written = 0;
        for (;;) {
            archive_entry* entry = nullptr;
            const int read = archive_read_next_header(in.get(), &entry);
            if (read == ARCHIVE_EOF) break;
            if (read != ARCHIVE_OK) return fault(in.get());
            const char* name = archive_entry_pathname(entry);
            if (!staysInside(name)) return Failure{-1, QStringLiteral("refused entry")};
            if (++entries > m_limits.entries) return Failure{EFBIG, QStringLiteral("too many entries")};
            if (archive_entry_filetype(entry) == AE_IFLNK && !linkStaysInside(name, archive_entry_symlink(entry)))
                return Failure{-1, QStringLiteral("refused link")};
            // Devices, pipes and sockets are nothing a user unpacks: refused rather than made.
            const mode_t type = archive_entry_filetype(entry);
            if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK && archive_entry_hardlink(entry) == nullptr)
                return Failure{-1, QStringLiteral("refused entry type")};
            archive_entry_set_pathname(entry, (base + name).constData());
            if (const char* link = archive_entry_hardlink(entry)) {
                if (!staysInside(link)) return Failure{-1, QStringLiteral("refused link")};
                archive_entry_set_hardlink(entry, (base + link).constData());
            }
            archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
            if (archive_write_header(disk.get(), entry) != ARCHIVE_OK) return fault(disk.get());
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            for (;;) {
                const int got = archive_read_data_block(in.get(), &block, &size, &offset);
                if (got == ARCHIVE_EOF) break;
                if (got != ARCHIVE_OK) return fault(in.get());
                // The bytes actually written count, whatever size the entry declares: a bomb stops at the limit.
                written += size;
                if (written > m_limits.bytes) return Failure{EFBIG, QStringLiteral("too large")};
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
