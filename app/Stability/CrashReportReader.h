#pragma once
// A stability summary for a window of days, from the names and dates of crash-report files alone (no report is
// ever opened): application crashes and hangs inside the window, the applications that crashed most, and the days
// since the last kernel panic. Reports of this product ("orvanel…" in any case) are left out.
//
// Each folder names its reports its own way (ReportFolder::Layout):
// - diagnosticReports: "<App>-2025-01-02-101112.ips", ".crash", ".hang", ".spin", ".panic"... (classify, appName);
// - coredump: systemd-coredump's "core.COMM.UID.BOOTID.PID.USEC[.zst|.xz|.lz4]", a crash of COMM at USEC;
// - apportCrash: "/var/crash" files "<executable path, '/' as '_'>.UID.crash", crashes;
// - pstore: every entry systemd-pstore kept is a panic.
// This system has no source of hang reports, so on Linux alone the hang count is 0.
//
// A report is dated by its file: the earlier of its birth and modification times (a report is written once; a
// copy gets a new birth time but can keep the modification time), 1970-01-01 when neither can be read. Coredumps
// are dated by the time in their name.
//
// Pure values, no shared state: any thread may read. Days and window ends follow the process's local time zone.

#include "Date.h"

#include <QString>
#include <QStringView>

#include <filesystem>
#include <optional>
#include <vector>

struct CrashReportReader {
    enum class Kind { crash, hang, panic };

    struct Event {
        QString app;
        Date date;
        Kind kind = Kind::crash;
        friend bool operator==(const Event&, const Event&) = default;
    };

    struct Culprit {
        QString app;    // exact, case-sensitive: the culprit's identity
        int count = 0;  // its crash reports inside the window
        Date lastDate;  // the latest of them
        friend bool operator==(const Culprit&, const Culprit&) = default;
    };

    struct Summary {
        int windowDays = 0;
        int crashCount = 0;
        int hangCount = 0;
        std::vector<Culprit> culprits;          // most crashes first; equal counts, latest crash first
        std::vector<Date> crashDates;           // ascending
        std::vector<Date> hangDates;            // ascending
        std::optional<int> daysSinceLastPanic;  // whole days; nothing when no panic report was found
        static Summary empty() { return {}; }
        friend bool operator==(const Summary&, const Summary&) = default;
    };

    struct ReportFolder {
        enum class Layout { diagnosticReports, coredump, apportCrash, pstore };
        ReportFolder(std::filesystem::path folder, Layout folderLayout = Layout::diagnosticReports)
            : path(std::move(folder)), layout(folderLayout)
        {}
        std::filesystem::path path;
        Layout layout;
    };

    std::vector<ReportFolder> directories;  // read in this order; a report in two folders counts twice
    int windowDays = 30;

    // The folders where this system's crash recorders keep their reports, in reading order:
    // "/var/lib/systemd/coredump" (systemd-coredump), "/var/crash" (apport), "/var/lib/systemd/pstore".
    static std::vector<ReportFolder> systemFolders();

    // Lists each folder's direct, non-hidden entries (sub-folders are not entered). A folder that cannot be listed
    // contributes nothing; when none can be listed, the result is nothing, never a summary of zeros. Nothing also
    // when `directories` is empty.
    std::optional<Summary> read(Date now) const;

    // Kind of a diagnostic-report file name, by the first rule that holds on the lower-cased name: panic (extension
    // "panic", or starts with "kernel", or contains "panic"); hang (extension "hang" or "spin", or contains "hang"
    // or "spin"); crash ("ips" or "crash" extension, unless an excluded word such as "jetsam" appears); else nothing.
    static std::optional<Kind> classify(QStringView filename);
    // Application of a diagnostic-report file name, case kept: "ExcUserFault_Finder-2025-01-02-101112.ips" gives
    // "Finder", "Safari.crash" gives "Safari". May be empty.
    static QString appName(QStringView filename);
    // A systemd-coredump file name as a crash event; nothing when the name is not of that form.
    static std::optional<Event> coredumpEvent(QStringView filename);
    // Executable name of an apport report: "_usr_bin_gnome-shell.1000.crash" gives "gnome-shell". '_' in the
    // executable's own name cannot be told from a '/', so "_usr_bin_my_tool.1000.crash" gives "tool".
    static QString apportAppName(QStringView filename);

    // Counts `events` from `now` minus `windowDays` calendar days to `now`, both ends included. The last panic is
    // taken among all events, inside the window or not; one dated after `now` gives 0 days. Summary::empty() when
    // the window start cannot be computed.
    static Summary summarize(const std::vector<Event>& events, Date now, int windowDays);
};
