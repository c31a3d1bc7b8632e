/*
 * Holds the fixed tables and lookups behind the storage records: enum values become stored names,
 * French labels and criteria, and stored names become enum values again. Both enums index their
 * tables directly, so table order and declaration order have to move together. File classification
 * is one chain of tests where the first match returns, which makes the order of the tests part of
 * the result; the path overload only finds a content type and hands it to that chain.
 */
#include "StorageRecords.h"

#include "Files/FileContentType.h"
#include "Files/FileMetadata.h"
#include "StorageRecordsJson.h"

#include <QRandomGenerator>

#include <algorithm>
#include <bit>
#include <cstdint>

using namespace Qt::StringLiterals;

// Draws two 64-bit words and overwrites six of their 128 bits with the version and variant marks,
// which leaves 122 random bits per id.
QUuid freshStorageItemId()
{
    // xoshiro256**: 256 bits of state, so two threads' sequences never meet in practice.
    struct Generator {
        std::uint64_t state[4];
        Generator()
        {
            // An all-zero state would never leave zero, since XOR, shift and rotation of zeros
            // give zeros, and each id from that thread would then be the same. The loop draws
            // again in that case.
            do {
                for (std::uint64_t& word : state) word = QRandomGenerator::system()->generate64();
            } while ((state[0] | state[1] | state[2] | state[3]) == 0);
        }
        std::uint64_t next()
        {
            // The result and t are both taken from state[1] before the steps below change it. Some
            // of those steps read words just updated above them, so reordering them gives a
            // different sequence.
            const std::uint64_t result = std::rotl(state[1] * 5, 7) * 9;
            const std::uint64_t t = state[1] << 17;
            state[2] ^= state[0];
            state[3] ^= state[1];
            state[1] ^= state[2];
            state[0] ^= state[3];
            state[2] ^= t;
            state[3] = std::rotl(state[3], 45);
            return result;
        }
    };
    // One generator per thread needs no lock. Its constructor, and so the read of system entropy,
    // runs at a thread's first call only.
    thread_local Generator generator;
    const std::uint64_t high = generator.next();
    const std::uint64_t low = generator.next();
    const auto byte = [](std::uint64_t word, int index) { return static_cast<uchar>(word >> (8 * index)); };
    // For high = 0x0123456789ABCDEF the first three groups are 01234567-89ab-4def: the C in bits
    // 12 to 15 gives way to the version digit 4. In low, the top two bits become 10, so a top byte
    // of 0xFF is written as 0xBF.
    return QUuid(static_cast<uint>(high >> 32), static_cast<ushort>(high >> 16),
                 static_cast<ushort>((high & 0x0FFF) | 0x4000),  // version 4: random
                 static_cast<uchar>((byte(low, 7) & 0x3F) | 0x80), byte(low, 6), byte(low, 5), byte(low, 4),
                 byte(low, 3), byte(low, 2), byte(low, 1), byte(low, 0));  // variant: RFC 4122
}

namespace {
struct CategoryRow {
    StorageCategoryKind kind;
    std::string_view rawValue;
    const char16_t* displayName;
    const char16_t* criterion;  // nullptr: none
};

constexpr const char16_t* kCacheCriterion = u"Caches que les applications recréent d'elles-mêmes au besoin.";

// Rows must stand in the declaration order of StorageCategoryKind, because rowOf uses the enum
// value as index; a swapped pair would give two categories each other's label. The raw values also
// go into the disk cache, where a name not found here is skipped on loading, so a renamed category
// loses its cached size.
constexpr std::array<CategoryRow, 14> kCategories = {{
    {StorageCategoryKind::appCaches, "appCaches", u"Caches applicatifs", kCacheCriterion},
    {StorageCategoryKind::browserCaches, "browserCaches", u"Caches navigateurs", kCacheCriterion},
    {StorageCategoryKind::tempFiles, "tempFiles", u"Fichiers temporaires",
     u"Fichiers temporaires laissés par le système et les applications."},
    {StorageCategoryKind::systemLogs, "systemLogs", u"Logs système",
     u"Journaux d'exécution du système et des applications."},
    {StorageCategoryKind::largeFiles, "largeFiles", u"Fichiers lourds",
     u"Fichiers de votre dossier personnel de plus de 100 Mo."},
    {StorageCategoryKind::downloads, "downloads", u"Téléchargements",
     u"Tout ce qui se trouve dans votre dossier Téléchargements."},
    {StorageCategoryKind::oldFiles, "oldFiles", u"Fichiers anciens",
     u"Fichiers de votre dossier personnel modifiés il y a plus d'un an, les 500 plus lourds."},
    {StorageCategoryKind::duplicates, "duplicates", u"Doublons",
     u"Fichiers de plus de 4 Ko de votre dossier personnel, confirmés identiques sur leur contenu ENTIER. Les "
     u"dossiers gérés par un outil — node_modules, Pods, caches, dépôts Git — sont laissés de côté : un fichier y "
     u"est en double parce que l'outil en a besoin."},
    {StorageCategoryKind::trash, "trash", u"Corbeille", nullptr},
    {StorageCategoryKind::xcoDerivedData, "xcoDerivedData", u"Caches des IDE",
     u"Caches et index des IDE (JetBrains, Android Studio, Gradle). Ils se refabriquent au prochain build."},
    {StorageCategoryKind::nodeModules, "nodeModules", u"node_modules",
     u"Dossiers `node_modules` de vos projets. Ils se reconstruisent avec une installation de paquets."},
    {StorageCategoryKind::dockerImages, "dockerImages", u"Images Docker",
     u"Images et volumes que Docker déclare inutilisés."},
    {StorageCategoryKind::iosBackups, "iosBackups", u"Sauvegardes iOS",
     u"Sauvegardes d'iPhone et d'iPad faites sur cet ordinateur."},
    {StorageCategoryKind::mailAttachments, "mailAttachments", u"Pièces jointes Mail",
     u"Pièces jointes téléchargées par Mail. Elles restent sur le serveur."},
}};

// No bounds check: kind has to be a declared enumerator. For example, trash has the value 8 and
// reads the ninth row.
const CategoryRow& rowOf(StorageCategoryKind kind) { return kCategories[static_cast<std::size_t>(kind)]; }

// Same order as StorageFileKind, whose value is the index in toString: document is 3 and yields
// the fourth name. These names are the JSON text of a tally's kind.
constexpr std::array<std::string_view, 9> kFileKindNames = {"image", "video",       "audio", "document", "archive",
                                                            "code",  "application", "data",  "folder"};

bool isAnyOf(const QString& type, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return type == QLatin1String(name); });
}

// Wider than isAnyOf: a type also matches when FileContentType counts it as a kind of a listed
// one, as a JAR is a kind of zip.
bool conformsToAnyOf(const QString& type, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return FileContentType::conformsTo(type, QString::fromLatin1(name)); });
}

// Office files are zip or OLE containers to the MIME database; they are documents here, not archives.
bool isOfficeDocument(const QString& type)
{
    return type.startsWith(u"application/vnd.oasis.opendocument."_s) ||
           type.startsWith(u"application/vnd.openxmlformats-officedocument."_s) ||
           isAnyOf(type, {"application/msword", "application/vnd.ms-excel", "application/vnd.ms-powerpoint",
                          "application/epub+zip", "application/rtf"});
}
}  // namespace

std::string_view toString(StorageCategoryKind kind) { return rowOf(kind).rawValue; }

std::optional<StorageCategoryKind> storageCategoryKindFromString(std::string_view text)
{
    for (const CategoryRow& row : kCategories) {
        if (row.rawValue == text) return row.kind;
    }
    return std::nullopt;
}

QString displayName(StorageCategoryKind kind) { return QString::fromUtf16(rowOf(kind).displayName); }

std::optional<QString> criterion(StorageCategoryKind kind)
{
    const char16_t* text = rowOf(kind).criterion;
    // The null pointer must be caught before fromUtf16, which reads up to a terminating zero.
    if (text == nullptr) return std::nullopt;
    return QString::fromUtf16(text);
}

const StorageTrashReceipt& StorageTrashReceipt::none()
{
    static const StorageTrashReceipt empty;
    return empty;
}

std::string_view toString(StorageFileKind kind) { return kFileKindNames[static_cast<std::size_t>(kind)]; }

std::optional<StorageFileKind> storageFileKindFromString(std::string_view text)
{
    for (const StorageFileKind kind : StorageFileKinds::allCases) {
        if (toString(kind) == text) return kind;
    }
    return std::nullopt;
}

namespace StorageFileKinds {
StorageFileKind of(const std::optional<QString>& contentType, bool isDirectory)
{
    // A directory whose type is a package falls through and is judged like a file, so a document
    // package ends as document further down. Without a type nothing marks it as a package, and it
    // is a folder.
    if (isDirectory && (!contentType || !FileContentType::conformsTo(*contentType, FileContentType::kPackage)))
        return StorageFileKind::folder;
    if (!contentType) return StorageFileKind::data;
    const QString& type = *contentType;
    if (isAnyOf(type, {"inode/x-application-bundle", "application/vnd.appimage"})) return StorageFileKind::application;
    // The media prefixes come before the text test near the end: image/svg+xml descends from
    // text/plain through XML and would otherwise become a document.
    if (type.startsWith(u"video/"_s)) return StorageFileKind::video;
    if (type.startsWith(u"image/"_s)) return StorageFileKind::image;
    if (type.startsWith(u"audio/"_s)) return StorageFileKind::audio;
    // Exact names: the database files JSON under JavaScript and Python under executables.
    if (isAnyOf(type, {"text/x-csrc",
                       "text/x-chdr",
                       "text/x-c++src",
                       "text/x-c++hdr",
                       "text/x-java",
                       "text/rust",
                       "text/x-go",
                       "text/x-python",
                       "text/x-python3",
                       "application/x-ruby",
                       "application/x-perl",
                       "application/x-php",
                       "application/javascript",
                       "text/javascript",
                       "text/x-kotlin",
                       "text/x-csharp",
                       "text/x-objcsrc",
                       "text/x-swift",
                       "text/x-lua",
                       "application/x-shellscript",
                       "text/x-makefile",
                       "text/x-cmake",
                       "text/x-qml"}))
        return StorageFileKind::code;
    // EPUB and OpenDocument files conform to application/zip, so without the office check they
    // would return here as archive and never reach the document test.
    if (!isOfficeDocument(type) &&
        conformsToAnyOf(type,
                        {"application/zip", "application/x-tar", "application/gzip", "application/x-bzip",
                         "application/x-bzip2", "application/x-xz", "application/zstd", "application/x-7z-compressed",
                         "application/vnd.rar", "application/x-rar", "application/x-lzma", "application/x-compress",
                         "application/x-cpio", "application/vnd.debian.binary-package", "application/x-rpm",
                         "application/x-raw-disk-image", "application/x-cd-image", "application/x-apple-diskimage",
                         "application/x-qemu-disk"}))
        return StorageFileKind::archive;
    // Source types such as text/x-csrc have already returned as code, so the text/ prefix catches
    // the rest, such as text/markdown. The conformance test adds text types outside that prefix,
    // such as application/xml.
    if (type == u"application/pdf"_s || isOfficeDocument(type) || type.startsWith(u"text/"_s) ||
        FileContentType::conformsTo(type, u"text/plain"_s) || type == FileContentType::kDocumentPackage)
        return StorageFileKind::document;
    return StorageFileKind::data;
}

StorageFileKind of(const std::filesystem::path& url, bool isDirectory)
{
    // If the metadata cannot be read the type stays empty, and the result rests on isDirectory
    // alone: folder or data.
    const std::optional<FileMetadata> metadata = readFileMetadata(url);
    std::optional<QString> type;
    if (metadata) type = contentTypeOf(url.filename().native(), *metadata);
    return of(type, isDirectory);
}
}  // namespace StorageFileKinds

ORVANEL_JSON_CODEC(StorageKindTally)
ORVANEL_JSON_CODEC(std::vector<StorageKindTally>)
ORVANEL_JSON_CODEC(StorageFamilyPart)
ORVANEL_JSON_CODEC(std::vector<StorageFamilyPart>)
