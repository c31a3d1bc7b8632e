#pragma once
// The rules of the overview's episode card, pure: which of its four forms it shows (the loading line, the episode,
// a quiet day or an unreadable history), the rows of the episode's milestones with their day and time texts, and
// the top-process lines. Times are written in the process's local time zone, like the day texts of V5Episode.

#include "Date.h"
#include "Overview/V5OverviewEpisode.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace V5OverviewStory {

// The dots of the time line and the loading line's tint.
inline constexpr V5Tone kAmber{0xDD8A13, 0xF3A627};
inline constexpr int kShownTopProcesses = 3;

enum class Form { loading, episode, quiet, unreadable };
// An episode is shown whenever there is one; without, the loading line until the first load has finished, then
// "Rien à raconter" for a readable history and "Historique non lisible" for one that is not.
Form form(const std::optional<V5Episode>& episode, bool didLoadEpisode, bool episodeIsReadable);

QString heading();      // "Épisode récent"
QString loadingText();  // the loading line's sentence

// The empty state of the two forms without an episode; none for the other two.
struct EmptyState {
    V5Icon icon = V5Icon::statusOK;
    QString title;
    QString message;
    friend bool operator==(const EmptyState&, const EmptyState&) = default;
};
std::optional<EmptyState> emptyState(Form form);

// The time of the episode's final milestone; none without an episode or without milestones.
std::optional<Date> episodeLastTime(const std::optional<V5Episode>& episode);

// "09h05", "14h30": a 24-hour clock on two digits, a literal h and two digits of minutes, whatever the user's
// 12- or 24-hour setting; the local wall time of `time`, seconds dropped.
QString milestoneTime(Date time);

struct MilestoneRow {
    QString id;
    std::optional<QString> dayLabel;  // none on the final milestone's day
    QString time;
    QString title;
    QString evidence;
    bool isLast = false;
    QString accessibleName;  // the row's texts in reading order, as one element
    friend bool operator==(const MilestoneRow&, const MilestoneRow&) = default;
};
// One row per milestone in the episode's order; only the final one is last.
QList<MilestoneRow> milestoneRows(const V5Episode& episode, const V5Episode::Calendar& calendar);

// The first three names joined by " · "; none for an empty list. The names come from other programs: views draw
// them as plain text.
std::optional<QString> topProcessLine(const QStringList& topProcesses);
QString topProcessNote();  // says the names belong to the day, not to the instant

}  // namespace V5OverviewStory
