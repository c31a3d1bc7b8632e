#pragma once
// The user's calendars and reminders as the agenda reads them: event occurrences over a span of time, the
// reminders not yet done, a lookup from the last read, ticking a reminder, and a signal when anything changed.

#include "Date.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class CalendarEntity { events, reminders };
enum class CalendarAccess { notDetermined, granted, refused };

// sRGB components as read; the reader of the record clamps them.
struct CalendarTint {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const CalendarTint&, const CalendarTint&) = default;
};

// One occurrence. eventIdentifier is empty where the store has none for the occurrence (every occurrence of a
// recurring event): the reader then builds one from itemIdentifier and the start.
struct CalendarEvent {
    std::string eventIdentifier;
    std::string itemIdentifier;
    std::optional<std::string> title;
    std::optional<Date> start;
    std::optional<Date> end;
    bool allDay = false;
    std::optional<std::string> location;
    std::optional<CalendarTint> tint;
    friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

struct CalendarReminder {
    std::string itemIdentifier;
    std::optional<std::string> title;
    std::optional<Date> due;
    bool completed = false;
    std::optional<CalendarTint> tint;
    friend bool operator==(const CalendarReminder&, const CalendarReminder&) = default;
};

enum class ToggleOutcome { notFound, saved, failed };
struct CalendarToggle {
    ToggleOutcome outcome = ToggleOutcome::notFound;
    bool completed = false;  // the flag written (saved) or that would have been (failed)
};

class CalendarStore {
public:
    virtual ~CalendarStore() = default;

    // Any thread.
    virtual CalendarAccess access(CalendarEntity entity) const = 0;
    // Main thread; `done` runs later on the main thread whatever the answer.
    virtual void requestAccess(CalendarEntity entity, std::function<void()> done) = 0;

    // Blocking, for a worker thread. The occurrences overlapping [start, end), in the store's order.
    virtual std::vector<CalendarEvent> events(Date start, Date end) = 0;
    // Blocking, for a worker thread. Every reminder not done, dated or not.
    virtual std::vector<CalendarReminder> incompleteReminders() = 0;
    // Any thread, answered from the last reminder read (done ones included); never reads a file.
    virtual std::optional<CalendarReminder> reminder(const std::string& itemIdentifier) const = 0;
    // Blocking, for a worker thread: inverts the reminder's completion as the store holds it now and saves it.
    virtual CalendarToggle toggleCompletion(const std::string& itemIdentifier) = 0;

    // Main thread. The handler runs on the main thread for any change, whoever made it; an empty one stops.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};
