#pragma once
// The notable episode of the last 24 hours, condensed from the agent's forensic summary into a short dated story
// for the overview's episode card: the moments where something happened, one sentence linking the first two,
// the summary's top processes and the window covered. Pure values and functions; main thread or any thread,
// except that the day texts read the process's local time zone.

#include "Clock.h"
#include "Date.h"
#include "ForensicSummary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct V5Episode {
    // The user's calendar as the day texts read it: local days of the process's time zone, "today" being the
    // day that holds the clock's wall time (never the date handed to a text function).
    struct Calendar {
        const Clock& clock;
    };

    struct Milestone {
        QString id;  // "cpu", "ram", "temp", "thermal", "swap", "gpu", "thermal-fair" or "pressure"; once per episode
        Date time;
        QString title;
        QString evidence;

        // Absent on the reference date's own day; "hier" on the calendar's yesterday; else "d MMM" in French.
        std::optional<QString> dayLabel(Date relativeTo, const Calendar& calendar) const;

        friend bool operator==(const Milestone&, const Milestone&) = default;
    };

    QList<Milestone> milestones;  // oldest first; never empty
    std::optional<QString> causality;
    QStringList topProcesses;  // the summary's, in its order
    ForensicWindow window;

    // Absent without a summary, without samples, or when no primary milestone fired (a quiet day).
    static std::optional<V5Episode> from(const std::optional<ForensicSummary>& summary);

    // "aujourd’hui", "hier", "depuis hier" or "le 3 mars", then " · " and the span when it is a minute or more.
    // `now` does not enter the text: today and yesterday are the calendar's.
    QString windowLabel(Date now, const Calendar& calendar) const;

    // "12 min", "2 h", "1 h 05".
    static QString delay(std::int64_t minutes);

    friend bool operator==(const V5Episode&, const V5Episode&) = default;
};
