#pragma once
// The calendar store over the desktop calendar service's local iCalendar files, read with libical: events from
// each <calendars>/<source>/calendar.ics, reminders (VTODO) from each <tasks>/<source>/tasks.ics, colours from the
// service's source files (<sources>/<source>.source, "Color="), else the file's own COLOR or
// X-APPLE-CALENDAR-COLOR. Calendars kept online and not in local files are not read.
//
// Access per kind: refused when such files exist and none can be read, else granted (no file: empty lists); it is
// never "not determined", so a request asks nothing. A tick rewrites only that VTODO's STATUS, COMPLETED and
// PERCENT-COMPLETE, and replaces the file atomically only when it is byte for byte what the last read saw: another
// program's edit since then makes the save fail rather than be lost.
//
// Files are read whole when they are regular files of at most kMaxFileBytes, in a time that grows with their length
// alone (a long line included); one read of a window gives at most kMaxOccurrencesPerRead occurrences in all.
// Recurrence rules are expanded as RFC 5545 says (RecurrenceRule.h), in the calendar they name (RFC 7529), local
// times read across the zone's changes as RFC 5545 says: a time a change skips takes the offset before the gap, a
// time it repeats is the first of the two.
//
// Reads and saves run on one worker thread at a time; lookups from any thread; the change watch lives on the
// main thread.

#include "CalendarStore.h"

#include <QObject>
#include <QTimeZone>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

class QFileSystemWatcher;

struct CalendarRoots {
    std::filesystem::path calendars;  // folder of one folder per calendar, each holding calendar.ics
    std::filesystem::path tasks;      // folder of one folder per task list, each holding tasks.ics
    std::filesystem::path sources;    // the service's *.source files (colours)

    // $XDG_DATA_HOME/evolution/{calendar,tasks} and $XDG_CONFIG_HOME/evolution/sources.
    static CalendarRoots forUser();
};

class IcalCalendarStore final : public QObject, public CalendarStore {
    Q_OBJECT
public:
    // A rule is expanded up to this many occurrences inside the window asked.
    static constexpr int kMaxOccurrencesPerRule = 10'000;
    // One read of a window (one text, or every file of the store) gives no more occurrences than this in all; later
    // ones are left out.
    static constexpr int kMaxOccurrencesPerRead = 20'000;
    // An event's extra dates (RDATE) and exclusions (EXDATE) past this many are not read.
    static constexpr int kMaxDatesPerEvent = 10'000;
    // One read of a window lets the recurrence walk look at no more days, periods and candidate times than this in
    // all (a month or a year for each step of a rule of another calendar).
    static constexpr long long kMaxIteratorStepsPerRead = 300'000;
    // A calendar or task file larger than this is not read (nor is anything but a regular file).
    static constexpr std::size_t kMaxFileBytes = 32 << 20;

    explicit IcalCalendarStore(CalendarRoots roots = CalendarRoots::forUser(), QObject* parent = nullptr);
    ~IcalCalendarStore() override;

    CalendarAccess access(CalendarEntity entity) const override;
    void requestAccess(CalendarEntity entity, std::function<void()> done) override;
    std::vector<CalendarEvent> events(Date start, Date end) override;
    std::vector<CalendarReminder> incompleteReminders() override;
    std::optional<CalendarReminder> reminder(const std::string& itemIdentifier) const override;
    CalendarToggle toggleCompletion(const std::string& itemIdentifier) override;
    void setChangeHandler(std::function<void()> handler) override;

    // The occurrences of one iCalendar text overlapping [start, end); dates and floating times are read in
    // `floating` (the system zone when the store reads). tint: the source's colour, else the text's own.
    // iteratorSteps: where to put the steps the recurrence walk took.
    static std::vector<CalendarEvent> eventsOfText(const std::string& text, Date start, Date end,
                                                   const std::optional<CalendarTint>& tint, const QTimeZone& floating,
                                                   long long* iteratorSteps = nullptr);
    // Every VTODO of one text, done ones included.
    static std::vector<CalendarReminder>
    remindersOfText(const std::string& text, const std::optional<CalendarTint>& tint, const QTimeZone& floating);
    // The text with that VTODO's completion set; absent when the text holds no such VTODO.
    static std::optional<std::string> withCompletion(const std::string& text, const std::string& itemIdentifier,
                                                     bool completed, Date now);
    static std::optional<CalendarTint> parseColour(const std::string& text);

private:
    std::vector<std::filesystem::path> files(CalendarEntity entity) const;
    // The colour the calendar service keeps for the calendar or task list a file belongs to.
    std::optional<CalendarTint> sourceTint(const std::filesystem::path& file, CalendarEntity entity) const;
    void rearm();

    CalendarRoots m_roots;
    QFileSystemWatcher* m_watcher = nullptr;
    std::function<void()> m_onChange;

    struct ReadReminder {
        CalendarReminder record;
        std::filesystem::path file;
    };
    mutable std::mutex m_mutex;                           // guards the two maps below
    std::map<std::string, ReadReminder> m_reminders;      // the last reminder read, by identifier
    std::map<std::filesystem::path, std::string> m_seen;  // each tasks file's bytes as that read saw them
};
