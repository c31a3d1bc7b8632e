#pragma once
// Files that still carry a download mark, directly inside the folders given (the user's download folder and
// desktop), newest first. Only reads: the mark is never changed or removed. The mark is the freedesktop origin
// attribute "user.xdg.origin.url" (else "user.xdg.referrer.url") that browsers, curl --xattr and wget --xattr write;
// its address names where the file came from. A folder on a file system that keeps no user attributes cannot show
// marks: the sweep says so instead of counting nothing.
// Synchronous file work: call scan() off the main thread. The attribute readers keep no state.

#include "Date.h"
#include "Files/FileMetadata.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class ExtendedAttributeReader;

struct QuarantinedFile {
    QString id;         // the full path
    QString name;       // the last path component
    QString path;       // the full path
    QString agentName;  // the address the mark names; "—" when it names none
    // When the file arrived in its folder, else its last content modification. This system keeps no arrival
    // date, so it is the modification date.
    std::optional<Date> date;
    std::int64_t sizeBytes = 0;
    // The file the scan saw at `path`; none for one not listed by a scan. A move to the Trash moves that file or
    // nothing, whatever stands at the path by then.
    std::optional<FileIdentity> identity;
    // What the list shows; the identity is the scan's, not part of it.
    friend bool operator==(const QuarantinedFile& a, const QuarantinedFile& b)
    {
        return a.id == b.id && a.name == b.name && a.path == b.path && a.agentName == b.agentName && a.date == b.date &&
               a.sizeBytes == b.sizeBytes;
    }
};

struct QuarantineSweep {
    std::vector<QuarantinedFile> files;  // at most the limit, newest first
    int total = 0;                       // marked files found before the list was cut
    bool readable = true;                // false: no folder given lies on a file system that keeps the marks
    friend bool operator==(const QuarantineSweep&, const QuarantineSweep&) = default;
};

// The parsed attribute: hasMark when anything but white space is left, which is the address (`agent`).
struct QuarantineMark {
    QString agent;
    bool hasMark = false;
    friend bool operator==(const QuarantineMark&, const QuarantineMark&) = default;
};

namespace QuarantinedDownloadsScanner {

inline constexpr const char* kAttributeName = "user.xdg.origin.url";
inline constexpr const char* kReferrerAttributeName = "user.xdg.referrer.url";

// Regular, non-hidden files directly in each root (in the order given; a root that is not a folder is passed
// over) that carry a mark; files equal in date keep roots order, then listing order. A negative limit counts as 0.
// Unreadable when no root that is a folder keeps user attributes.
QuarantineSweep scan(const std::vector<std::filesystem::path>& roots, int limit);
QuarantineSweep scan(const std::vector<std::filesystem::path>& roots, int limit,
                     const ExtendedAttributeReader& attributes);

// Whether the marks can be read in `roots`: one that is a folder keeps user attributes, or none is a folder.
bool marksReadable(const std::vector<std::filesystem::path>& roots);
bool marksReadable(const std::vector<std::filesystem::path>& roots, const ExtendedAttributeReader& attributes);

// The origin attribute's text, else the referrer's, following a symbolic link; nothing when the file has neither,
// or they are empty, unreadable or not UTF-8.
std::optional<QString> quarantineValue(const std::filesystem::path& path);
std::optional<QString> quarantineValue(const std::filesystem::path& path, const ExtendedAttributeReader& attributes);

QuarantineMark parseQuarantineAttr(const QString& value);

}  // namespace QuarantinedDownloadsScanner
