/*
 * Turns folder listings into a stability summary in three stages: read lists each folder, eventOf
 * turns a visible entry into an Event by the rules of the folder's layout, and summarize counts
 * the events and ranks the culprits. The name parsers work on text alone; the file system is
 * touched only by read for the listing and by fileDate for timestamps, which coredumps do not
 * need. Unmatched entries and the product's own reports drop out before summarize, which therefore
 * does no filtering by name.
 */
#include "CrashReportReader.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Kind = CrashReportReader::Kind;
using Event = CrashReportReader::Event;
using Layout = CrashReportReader::ReportFolder::Layout;

// Reports of kinds that are not application crashes, though named ".ips" or ".crash"; tested in this order.
constexpr std::array<QStringView, 14> kExcludedWords = {
    u"jetsam",    u"wakeups", u"cpu_resource", u"summary", u"diskwrites", u"thermal",    u"trigger",
    u"analytics", u"stacks",  u"crashpad",     u"tar.gz",  u".json",      u"submitdiag", u"powerstats",
};

// A set of characters, not a sequence: trimmed strips any mix of them from both ends.
constexpr QStringView kTrimmed = u" -_";

// The result is a view into the argument, so the text behind it must outlive it. Only the last dot
// counts: "a.tar.gz" gives "gz".
QStringView extensionOf(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : name.mid(dot + 1);
}

// Drops one extension at most: "tool.1000.crash" becomes "tool.1000", which leaves the UID for
// apportAppName to remove.
QStringView withoutExtension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// Separators inside the text stay: "-My-App_" gives "My-App". Text made only of separators gives
// an empty view, a case appName tests for.
QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && kTrimmed.contains(text.front())) text = text.mid(1);
    while (!text.isEmpty() && kTrimmed.contains(text.back())) text.chop(1);
    return text;
}

// ASCII digits only, and at least one. A sign is refused too, although Qt's number parsing would
// accept it, so "+5" is no valid coredump field.
bool isAllDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isProductReport(const QString& app) { return app.toLower().startsWith(u"orvanel"); }

// Undoes systemd's "\xNN" escaping of '.', '/' and spaces in a process name.
QString unescapeProcessName(QStringView text)
{
    // Bytes are gathered first and decoded once at the end, because one character can span several
    // escapes: "\xc3\xa9" is two bytes but a single "é".
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes four characters, hence the bound. In "a\x2eb" the value 0x2e adds '.', i
        // skips three and the loop one more, giving "a.b". Without valid hex digits the backslash
        // is copied as it stands.
        if (text[i] == u'\\' && i + 3 < text.size() && text[i + 1] == u'x') {
            bool ok = false;
            const int value = text.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                bytes.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        bytes.append(text.mid(i, 1).toUtf8());
    }
    return QString::fromUtf8(bytes);
}

Date secondsToDate(const struct statx_timestamp& t)
{
    return Date::fromUnix(static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9);
}

// The earlier of birth and modification times; 1970 when neither can be read.
Date fileDate(const std::filesystem::path& path)
{
    // The struct keyword is needed because statx names both the type and the function.
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return Date::fromUnix(0);
    std::optional<Date> date;
    // A successful call can still lack a time the file system does not keep, so the mask decides
    // which fields may be used.
    if (info.stx_mask & STATX_MTIME) date = secondsToDate(info.stx_mtime);
    if (info.stx_mask & STATX_BTIME) {
        const Date born = secondsToDate(info.stx_btime);
        if (!date || born < *date) date = born;
    }
    return date.value_or(Date::fromUnix(0));
}

// Local calendar arithmetic on dates: `date` moved by `days` days, keeping its local time of day. Nothing when
// the calendar cannot place it.
std::optional<Date> addingDays(Date date, int days)
{
    if (!std::isfinite(date.toUnix())) return std::nullopt;
    // Floor rather than truncation, so that a time before 1970 lands on the second that contains
    // it: -0.5 becomes -1, not 0.
    const double wholeSeconds = std::floor(date.toUnix());
    if (std::fabs(wholeSeconds) > 1e14) return std::nullopt;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(wholeSeconds), Qt::LocalTime);
    // Calendar days are not always 86400 s: one day across a spring clock change of an hour moves
    // the date by 82800 s.
    const QDateTime moved = start.addDays(days);
    if (!start.isValid() || !moved.isValid()) return std::nullopt;
    // Move by the local-time offset only, so that sub-second parts of `date` survive.
    return Date(date.secondsSinceReference() + static_cast<double>(start.secsTo(moved)));
}

// Whole calendar days from `from` to `to`; 0 when `to` is not later.
int wholeDaysBetween(Date from, Date to)
{
    if (!(from < to) || !std::isfinite(from.toUnix()) || !std::isfinite(to.toUnix())) return 0;
    if (std::fabs(from.toUnix()) > 1e14 || std::fabs(to.toUnix()) > 1e14) return 0;  // beyond the calendar's reach
    const QDateTime fromLocal = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(from.toUnix())));
    const QDateTime toLocal = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(to.toUnix())));
    if (!fromLocal.isValid() || !toLocal.isValid()) return 0;
    // The difference of dates ignores the time of day, so it is an upper bound that the loop
    // lowers. From Monday 18:00 to Wednesday 09:00 it starts at 2, finds Wednesday 18:00 too late,
    // and stops at 1.
    qint64 days = fromLocal.date().daysTo(toLocal.date());
    while (days > 0) {
        const std::optional<Date> reached = addingDays(from, static_cast<int>(days));
        if (reached && *reached <= to) break;
        --days;
    }
    return static_cast<int>(std::max<qint64>(days, 0));
}

std::optional<Event> eventOf(const std::filesystem::directory_entry& entry, Layout layout)
{
    const QString name = QFile::decodeName(entry.path().filename().c_str());
    std::optional<Event> event;
    switch (layout) {
    case Layout::diagnosticReports:
        if (const std::optional<Kind> kind = CrashReportReader::classify(name))
            event = Event{CrashReportReader::appName(name), Date(), *kind};
        break;
    // Returns at once: the date comes from the name and coredumpEvent has already left out the
    // product's reports, so the steps after the switch do not apply.
    case Layout::coredump: return CrashReportReader::coredumpEvent(name);
    case Layout::apportCrash:
        if (extensionOf(name) == u"crash") event = Event{CrashReportReader::apportAppName(name), Date(), Kind::crash};
        break;
    case Layout::pstore: event = Event{QString(), Date(), Kind::panic}; break;
    }
    // Tested before fileDate, so a rejected entry costs no statx call. Pstore events have an empty
    // app and pass.
    if (!event || isProductReport(event->app)) return std::nullopt;
    event->date = fileDate(entry.path());
    return event;
}

}  // namespace

std::vector<CrashReportReader::ReportFolder> CrashReportReader::systemFolders()
{
    return {
        ReportFolder("/var/lib/systemd/coredump", Layout::coredump),
        ReportFolder("/var/crash", Layout::apportCrash),
        ReportFolder("/var/lib/systemd/pstore", Layout::pstore),
    };
}

std::optional<CrashReportReader::Summary> CrashReportReader::read(Date now) const
{
    if (directories.empty()) return std::nullopt;
    // Separates "nothing could be listed" from "listed but empty": one readable empty folder is
    // enough for a summary with zero counts.
    bool listedAny = false;
    std::vector<Event> events;
    for (const ReportFolder& folder : directories) {
        std::error_code ec;
        std::filesystem::directory_iterator it(folder.path, ec);
        if (ec) continue;
        std::vector<std::filesystem::directory_entry> entries;
        // increment reports failure through ec instead of throwing. Entries are held back until
        // the listing ends, so that a partial one can be dropped whole.
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) entries.push_back(*it);
        if (ec) continue;  // a listing that breaks off is no listing
        listedAny = true;
        // Listing order is the file system's; by name, the result does not depend on it.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& entry : entries) {
            if (entry.path().filename().native().starts_with('.')) continue;
            if (std::optional<Event> event = eventOf(entry, folder.layout)) events.push_back(std::move(*event));
        }
    }
    if (!listedAny) return std::nullopt;
    return summarize(events, now, windowDays);
}

std::optional<CrashReportReader::Kind> CrashReportReader::classify(QStringView filename)
{
    // extension is a view into this lower-cased copy, so the copy must stay a named local.
    const QString name = filename.toString().toLower();
    const QStringView extension = extensionOf(name);
    // The order decides mixed names: "kernel.hang" is a panic. The excluded words guard only the
    // crash branch, so "stacks-hang.ips" is still a hang.
    if (extension == u"panic" || name.startsWith(u"kernel") || name.contains(u"panic")) return Kind::panic;
    if (extension == u"hang" || extension == u"spin" || name.contains(u"hang") || name.contains(u"spin"))
        return Kind::hang;
    if (extension == u"ips" || extension == u"crash") {
        for (const QStringView word : kExcludedWords)
            if (name.contains(word)) return std::nullopt;
        return Kind::crash;
    }
    return std::nullopt;
}

QString CrashReportReader::appName(QStringView filename)
{
    static const QRegularExpression kExceptionPrefix(QStringLiteral("^Exc[A-Za-z]+_"));
    static const QRegularExpression kDateStart(QStringLiteral("[-_]\\d{4}"));
    QStringView name = withoutExtension(filename);
    if (const QRegularExpressionMatch prefix = kExceptionPrefix.match(name); prefix.hasMatch())
        name = name.mid(prefix.capturedEnd());
    if (const QRegularExpressionMatch date = kDateStart.match(name); date.hasMatch()) {
        const QStringView before = trimmed(name.left(date.capturedStart()));
        // A name that begins with its date has nothing before it and is kept whole:
        // "-2025-01-02.ips" gives "2025-01-02".
        if (!before.isEmpty()) return before.toString();
    }
    return trimmed(name).toString();
}

std::optional<CrashReportReader::Event> CrashReportReader::coredumpEvent(QStringView filename)
{
    // core . COMM . UID . BOOTID . PID . USEC [. compression]; systemd escapes dots inside COMM.
    const QList<QStringView> parts = filename.split(u'.');
    // Six parts, or seven with a compression suffix. A raw dot inside COMM would shift the fields,
    // so the checks below depend on the escaping.
    if (parts.size() < 6 || parts.size() > 7 || parts[0] != u"core" || parts[1].isEmpty()) return std::nullopt;
    if (!isAllDigits(parts[2]) || parts[3].size() != 32 || !isAllDigits(parts[4]) || !isAllDigits(parts[5]))
        return std::nullopt;
    if (!std::all_of(parts[3].begin(), parts[3].end(), [](QChar c) { return isxdigit(c.unicode()) != 0; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong microseconds = parts[5].toULongLong(&ok);
    // Digits alone do not guarantee a value: a number too large for 64 bits fails here.
    if (!ok) return std::nullopt;
    const QString app = unescapeProcessName(parts[1]);
    if (isProductReport(app)) return std::nullopt;
    return Event{app, Date::fromUnix(static_cast<double>(microseconds) / 1e6), Kind::crash};
}

QString CrashReportReader::apportAppName(QStringView filename)
{
    QStringView name = withoutExtension(filename);  // ".crash"
    const qsizetype uidDot = name.lastIndexOf(u'.');
    // Only a numeric tail is taken as the UID: "_opt_tool.bin.crash" keeps ".bin" and gives
    // "tool.bin".
    if (uidDot >= 0 && isAllDigits(name.mid(uidDot + 1))) name = name.left(uidDot);
    const qsizetype lastSeparator = name.lastIndexOf(u'_');
    return (lastSeparator < 0 ? name : name.mid(lastSeparator + 1)).toString();
}

CrashReportReader::Summary CrashReportReader::summarize(const std::vector<Event>& events, Date now, int windowDays)
{
    const std::optional<Date> start = addingDays(now, -windowDays);
    // This summary has windowDays 0, not the requested length.
    if (!start) return Summary::empty();

    Summary summary;
    summary.windowDays = windowDays;
    std::optional<Date> lastPanic;
    for (const Event& event : events) {
        // Must come before the window test, which would discard older panics.
        if (event.kind == Kind::panic && (!lastPanic || *lastPanic < event.date)) lastPanic = event.date;
        if (!(*start <= event.date && event.date <= now)) continue;
        if (event.kind == Kind::crash) {
            summary.crashDates.push_back(event.date);
            const auto culprit = std::find_if(summary.culprits.begin(), summary.culprits.end(),
                                              [&event](const Culprit& c) { return c.app == event.app; });
            if (culprit == summary.culprits.end()) {
                summary.culprits.push_back(Culprit{event.app, 1, event.date});
            } else {
                ++culprit->count;
                culprit->lastDate = std::max(culprit->lastDate, event.date);
            }
        } else if (event.kind == Kind::hang) {
            summary.hangDates.push_back(event.date);
        }
    }
    summary.crashCount = static_cast<int>(summary.crashDates.size());
    summary.hangCount = static_cast<int>(summary.hangDates.size());
    // Stable, so culprits equal in both count and latest date keep the order in which they were
    // first met, which read makes repeatable by sorting the entries.
    std::stable_sort(summary.culprits.begin(), summary.culprits.end(), [](const Culprit& a, const Culprit& b) {
        if (a.count != b.count) return a.count > b.count;
        return b.lastDate < a.lastDate;
    });
    std::sort(summary.crashDates.begin(), summary.crashDates.end());
    std::sort(summary.hangDates.begin(), summary.hangDates.end());
    if (lastPanic) summary.daysSinceLastPanic = wholeDaysBetween(*lastPanic, now);
    return summary;
}
