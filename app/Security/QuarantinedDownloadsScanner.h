#pragma once
// Files that still carry the download quarantine mark, directly inside the folders given (the user's Downloads and
// Desktop), newest first. Only reads: the mark is never changed or removed. The mark is the attribute named
// "com.apple.quarantine"; a file system that refuses that name (Linux accepts only "user."-style names) shows no
// marked file, and the page learns that the download history is unreadable from the integrity reading.
// Synchronous file work: call scan() off the main thread. The attribute readers keep no state.

#include "Date.h"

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
    QString agentName;  // the program the mark names; "—" when it names none
    // When the file arrived in its folder, else its last content modification. This system keeps no arrival
    // date, so it is the modification date.
    std::optional<Date> date;
    std::int64_t sizeBytes = 0;
    friend bool operator==(const QuarantinedFile&, const QuarantinedFile&) = default;
};

struct QuarantineSweep {
    std::vector<QuarantinedFile> files;  // at most the limit, newest first
    int total = 0;                       // marked files found before the list was cut
    friend bool operator==(const QuarantineSweep&, const QuarantineSweep&) = default;
};

// The parsed attribute: hasMark when anything but white space is left; agent is the third ";" field.
struct QuarantineMark {
    QString agent;
    bool hasMark = false;
    friend bool operator==(const QuarantineMark&, const QuarantineMark&) = default;
};

namespace QuarantinedDownloadsScanner {

inline constexpr const char* kAttributeName = "com.apple.quarantine";

// Regular, non-hidden files directly in each root (in the order given; a root that is not a folder is passed
// over) that carry a mark; files equal in date keep roots order, then listing order. A negative limit counts as 0.
QuarantineSweep scan(const std::vector<std::filesystem::path>& roots, int limit);
QuarantineSweep scan(const std::vector<std::filesystem::path>& roots, int limit,
                     const ExtendedAttributeReader& attributes);

// The attribute's text, following a symbolic link; nothing when the file has none, it is empty or unreadable, or
// its bytes are not UTF-8.
std::optional<QString> quarantineValue(const std::filesystem::path& path);
std::optional<QString> quarantineValue(const std::filesystem::path& path, const ExtendedAttributeReader& attributes);

QuarantineMark parseQuarantineAttr(const QString& value);

}  // namespace QuarantinedDownloadsScanner
