#pragma once
// Two read-only readings for the integrity step: the version of the malware signature set, which here is ClamAV's
// database when it is installed (the header of its signature files), and the most recent entries of the user's
// download history. This system keeps no such history, so that reading is not available: unreadable, never empty.
// Synchronous and never throwing; call it off the main thread.

#include "Date.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// One recent download.
struct QuarantineEvent {
    QString id;            // raw agent name | raw data URL | time stamp as the shortest round-trip decimal
    QString agentName;     // "—" when the database names none
    QString originDomain;  // host without a leading "www.", or "fichier local" / "origine inconnue"
    std::optional<Date> date;
    friend bool operator==(const QuarantineEvent&, const QuarantineEvent&) = default;
};

struct IntegrityReport {
    std::optional<QString> xprotectVersion;
    std::vector<QuarantineEvent> downloads;  // newest first
    bool downloadsReadable = false;
    // The value before any scan: it reads as an unreadable history, not as an empty one.
    static IntegrityReport empty() { return {}; }
    friend bool operator==(const IntegrityReport&, const IntegrityReport&) = default;
};

namespace IntegrityScanner {

// One row of the history as read: NULL text columns are empty texts; the time stamp counts seconds since
// 2001-01-01 00:00:00 UTC and is absent when NULL.
struct QuarantineRow {
    QString agentName;
    QString dataURL;
    QString originURL;
    std::optional<double> timeStamp;
};

struct QuarantineReading {
    std::vector<QuarantineEvent> events;  // newest first
    bool readable = false;
};

// What the header of a ClamAV signature file (".cvd" or ".cld") says of its set.
struct SignatureHeader {
    std::int64_t version = 0;
    std::optional<Date> built;  // absent when the header gives no build time
    friend bool operator==(const SignatureHeader&, const SignatureHeader&) = default;
};
// The 512-byte header ("ClamAV-VDB:<build text>:<version>:<signatures>:<level>:<md5>:<signature>:<builder>:<build
// seconds since 1970>", space-padded); nothing when the bytes are not one.
std::optional<SignatureHeader> parseSignatureHeader(std::string_view bytes);

// This system's signature set: ClamAV's database in /var/lib/clamav, or nothing where it is not installed.
std::optional<QString> readXProtectVersion();
// The set below `systemRoot`: the newest daily set (".cld" or ".cvd"), else the main one, as "<version>" followed
// by " du <day month year>" when its header dates it; nothing when neither file has a readable header.
std::optional<QString> readXProtectVersion(const std::filesystem::path& systemRoot);

// This system's download history: none is kept here, so always unreadable.
QuarantineReading readQuarantine(int limit);

// The rows, given in database order, as events sorted newest first; undated events last; equal dates keep the
// database order. Pure.
std::vector<QuarantineEvent> parseQuarantine(const std::vector<QuarantineRow>& rows);

// The shortest decimal text that reads back to the same double, written as the history's identifiers write it:
// "700000000.0", "0.5", "1e-05", "1e+16".
QString shortestDecimal(double value);

}  // namespace IntegrityScanner
