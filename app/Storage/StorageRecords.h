#pragma once
// The plain value records of the storage engine: the fourteen clean-up categories with their French labels and
// criteria, one category's scan result, one found item, a scan's state, the receipt of a Trash gesture, the
// nine file kinds of the disk families and the per-kind tally and measured part kept in the disk cache.

#include "Date.h"
#include "Files/FileMetadata.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declaration order is the order of allCases and of the storage pages; the raw value is the case name.
enum class StorageCategoryKind {
    appCaches,
    browserCaches,
    tempFiles,
    systemLogs,
    largeFiles,
    downloads,
    oldFiles,
    duplicates,
    trash,
    xcoDerivedData,
    nodeModules,
    dockerImages,
    iosBackups,
    mailAttachments,
};

namespace StorageCategoryKinds {
inline constexpr std::array<StorageCategoryKind, 14> allCases = {
    StorageCategoryKind::appCaches,      StorageCategoryKind::browserCaches,   StorageCategoryKind::tempFiles,
    StorageCategoryKind::systemLogs,     StorageCategoryKind::largeFiles,      StorageCategoryKind::downloads,
    StorageCategoryKind::oldFiles,       StorageCategoryKind::duplicates,      StorageCategoryKind::trash,
    StorageCategoryKind::xcoDerivedData, StorageCategoryKind::nodeModules,     StorageCategoryKind::dockerImages,
    StorageCategoryKind::iosBackups,     StorageCategoryKind::mailAttachments,
};
}  // namespace StorageCategoryKinds

std::string_view toString(StorageCategoryKind kind);
// Exact, case-sensitive: "trash" is a kind, "Trash" is not.
std::optional<StorageCategoryKind> storageCategoryKindFromString(std::string_view text);
QString displayName(StorageCategoryKind kind);
// What the category holds and how it is chosen; none for the Trash.
std::optional<QString> criterion(StorageCategoryKind kind);

// The state of one category's scan. Equal when the same case and, for `error`, the same message.
class ScanState {
public:
    enum class Case { error, idle, scanning, done, hidden };

    ScanState() = default;  // idle
    static ScanState error(QString message) { return ScanState(Case::error, std::move(message)); }
    static ScanState idle() { return ScanState(Case::idle, {}); }
    static ScanState scanning() { return ScanState(Case::scanning, {}); }
    static ScanState done() { return ScanState(Case::done, {}); }
    static ScanState hidden() { return ScanState(Case::hidden, {}); }

    Case value() const { return m_case; }
    const QString& message() const { return m_message; }  // empty unless `error`

    friend bool operator==(const ScanState&, const ScanState&) = default;

private:
    ScanState(Case value, QString message) : m_case(value), m_message(std::move(message)) {}
    Case m_case = Case::idle;
    QString m_message;
};

// A random (version 4) UUID from a generator of this thread, seeded once from the system's entropy. Listings build
// an item per entry, and asking the system for every one costs more than reading the entry itself.
QUuid freshStorageItemId();

// One file or folder found by a scan or a listing. No equality: compare `id` or `url`.
// One image of the container tool, as its own listing gives it: no file of ours, only the tool removes it.
struct StorageContainerImage {
    std::string id;         // the tool's image id, what a removal names
    QString reference;      // "repository:tag"; "<none>:<none>" for a dangling image
    bool dangling = false;  // no repository nor tag: nothing refers to it by name
    bool inUse = false;     // a container, running or not, was made from it
    friend bool operator==(const StorageContainerImage&, const StorageContainerImage&) = default;
};

struct StorageItem {
    QUuid id = freshStorageItemId();   // fresh for every item built, even for the same path
    std::filesystem::path url;         // a container image's: its reference, not a place on disk
    std::int64_t sizeBytes = 0;        // 0 for a folder not measured yet
    std::optional<Date> modifiedDate;  // a container image's: when it was built
    bool isDirectory = false;
    bool isMeasured = true;  // false for a folder listed before its size is measured
    // When it was put in the Trash (its .trashinfo's DeletionDate); absent outside the Trash or when unreadable.
    std::optional<Date> trashedDate;
    std::optional<std::uint32_t> ownerId;  // the uid that owns it, as listed; absent when not read
    std::optional<StorageContainerImage> containerImage;
    // The entry itself (a link as a link) when the scan listed it: a gesture acts on that entry or on none.
    std::optional<FileIdentity> identity;
};

// One category's scan result; `id` is its kind.
struct StorageCategory {
    StorageCategoryKind kind = StorageCategoryKind::appCaches;
    std::optional<std::int64_t> sizeBytes;
    std::vector<StorageItem> items;
    std::vector<std::vector<StorageItem>> duplicateGroups;  // duplicates only
    ScanState state;
    // Of `items`, the bytes and count a storage page may not offer this user (StorageMoveRule), judged when they
    // were measured: a review refuses them, so no recoverable figure counts them.
    std::int64_t refusedBytes = 0;
    std::int64_t refusedCount = 0;

    StorageCategoryKind id() const { return kind; }
    static StorageCategory fresh(StorageCategoryKind kind) { return StorageCategory{.kind = kind}; }
};

struct StorageTrashReceipt {
    struct Move {
        std::filesystem::path original;
        std::filesystem::path inTrash;  // where the Trash put it, perhaps under another name
        friend bool operator==(const Move&, const Move&) = default;
    };
    std::vector<Move> moves;
    std::int64_t failed = 0;
    std::int64_t bytes = 0;  // what the caller declared, not a measurement
    bool reversible = false;
    std::int64_t supprimes = 0;  // items deleted for good

    // The gesture that moved nothing.
    static const StorageTrashReceipt& none();
    friend bool operator==(const StorageTrashReceipt&, const StorageTrashReceipt&) = default;
};

// Declaration order is allCases; the raw value is the case name.
enum class StorageFileKind { image, video, audio, document, archive, code, application, data, folder };

namespace StorageFileKinds {
inline constexpr std::array<StorageFileKind, 9> allCases = {
    StorageFileKind::image,       StorageFileKind::video,   StorageFileKind::audio,
    StorageFileKind::document,    StorageFileKind::archive, StorageFileKind::code,
    StorageFileKind::application, StorageFileKind::data,    StorageFileKind::folder,
};

// By content type, first match wins (types are MIME names, see Files/FileContentType.h):
//   folder flag set: no type, or a type that is no package -> folder; a package goes on as a file;
//   no type -> data;
//   application bundle, AppImage -> application;
//   video/* -> video;  image/* -> image;  audio/* -> audio;
//   source code and scripts (C, C++, Java, Rust, Go, Python, Ruby, Perl, PHP, JavaScript, Kotlin, C#,
//     Objective-C, Swift, Lua, shell, make and CMake files, QML) -> code;
//   archives (zip, tar, gzip, bzip2, xz, zstd, 7z, rar, lzma, compress, cpio, Debian and RPM packages, and their
//     kinds) and disk images (raw, ISO, Apple, QEMU) -> archive, office documents aside;
//   PDF, spreadsheets, presentations, text (text/plain and its kinds) -> document;
//   composite documents (document packages, word-processing files, EPUB) -> document;
//   anything else (application/octet-stream included) -> data.
StorageFileKind of(const std::optional<QString>& contentType, bool isDirectory);

// Reads the entry's content type (nullopt when the entry cannot be described), then classifies as above.
StorageFileKind of(const std::filesystem::path& url, bool isDirectory);
}  // namespace StorageFileKinds

std::string_view toString(StorageFileKind kind);
std::optional<StorageFileKind> storageFileKindFromString(std::string_view text);  // exact, case-sensitive

// The bytes and files of one kind inside one family. JSON: {"kind", "bytes", "count"}, all required.
struct StorageKindTally {
    StorageFileKind kind = StorageFileKind::data;
    std::int64_t bytes = 0;
    std::int64_t count = 0;

    std::string_view id() const { return toString(kind); }
    friend bool operator==(const StorageKindTally&, const StorageKindTally&) = default;
};

// One measured root of a disk family. JSON: {"name", "bytes", "path", "isDirectory"}, all required.
struct StorageFamilyPart {
    std::string name;  // last component of `path`
    std::int64_t bytes = 0;
    std::string path;  // absolute
    bool isDirectory = false;

    const std::string& id() const { return path; }
    friend bool operator==(const StorageFamilyPart&, const StorageFamilyPart&) = default;
};
