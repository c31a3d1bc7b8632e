#pragma once
// Archives made and opened in-process (libarchive). Making one writes a PKZip archive of named items of one folder
// under their names (a folder with everything below it, symbolic links as links). Opening one reads any archive
// format libarchive reads without help (zip, tar with gzip, bzip2, xz, lzma, zstd, lz4, lzip or compress, 7z, rar,
// cpio, iso9660, cab, lha, xar, ar) and extracts it into an empty folder and nowhere else: entries naming "..", an
// absolute path, an empty name or a path through a link, anything but a folder named as the folder it lies in ("."
// or "d/."), links pointing outside the folder (resolved through the links extracted before them), devices, pipes
// and sockets, more entries than the limits allow, or more bytes (holes included) than the limits or the archive's
// own size allow fail the extraction. Owners and set-id bits are
// never restored. What a failed extraction wrote stays in the folder, and only there. Any thread.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class ZipArchives {
public:
    // A failure: a short reason for the log and a status (an errno, or -1 for an archive fault).
    struct Failure {
        int status = -1;
        QString reason;
    };
    struct Limits {
        std::uint64_t entries = 1'000'000;
        std::uint64_t bytes = 64ull << 30;  // 64 GiB: far past any archive a user drops, well short of a bomb's
        // Past `ratioGrace` bytes, what an archive expands to stays within `ratio` times its own size: text and
        // code shrink about tenfold, a bomb's zeros a thousandfold.
        std::uint64_t ratio = 200;
        std::uint64_t ratioGrace = 1 << 20;
    };

    virtual ~ZipArchives() = default;
    // Writes into `archiveFd` (already created, empty, left open) the items `names` of `folder`.
    virtual std::optional<Failure> create(const QString& folder, const QStringList& names, int archiveFd) = 0;
    // Extracts `archive` into `into`, an existing empty folder.
    virtual std::optional<Failure> extract(const QString& archive, const QString& into) = 0;

    static ZipArchives& system();  // the default limits
    static std::unique_ptr<ZipArchives> inProcess(Limits limits);
};
