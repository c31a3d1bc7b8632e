// The hour and minute are read through libc's local time, the same zone state as the day texts of V5Episode, so
// that a row's day label and its time always speak of the same local day.

#include "V5OverviewStory.h"

#include <cmath>
#include <ctime>

using namespace Qt::StringLiterals;

namespace V5OverviewStory {

Form form(const std::optional<V5Episode>& episode, bool didLoadEpisode, bool episodeIsReadable)
{
    // The order of the tests matters: an episode wins even before the load is reported finished or
    // when the history is flagged unreadable, and readability counts only after the load.
    if (episode) return Form::episode;
    if (!didLoadEpisode) return Form::loading;
    return episodeIsReadable ? Form::quiet : Form::unreadable;
}

QString heading() { return u"Épisode récent"_s; }

QString loadingText() { return u"Recherche d’un épisode récent dans l’historique local."_s; }

std::optional<EmptyState> emptyState(Form form)
{
    switch (form) {
    case Form::quiet:
        return EmptyState{V5Icon::statusOK, u"Rien à raconter"_s,
                          u"Aucun pic notable dans les vingt-quatre dernières heures."_s};
    case Form::unreadable:
        return EmptyState{V5Icon::statusUnknown, u"Historique non lisible"_s,
                          u"Le collecteur n’a pas renvoyé de mesures sur les vingt-quatre dernières heures."_s};
    // Listed without a default, so that a compiler checking enum switches can point out a form
    // added later.
    case Form::loading:
    case Form::episode: break;
    }
    return std::nullopt;
}

std::optional<Date> episodeLastTime(const std::optional<V5Episode>& episode)
{
    // Calling back() on an empty list is undefined, hence the second test.
    if (!episode || episode->milestones.isEmpty()) return std::nullopt;
    return episode->milestones.back().time;
}

QString milestoneTime(Date time)
{
    // Floor, not truncation, so that half a second before the epoch belongs to second -1 and not
    // to 0.
    const double wholeSeconds = std::floor(time.toUnix());
    std::tm local{};
    // Must come before the cast: converting a NaN, an infinity or a value out of range to an
    // integer type is undefined.
    if (!std::isfinite(wholeSeconds) || std::abs(wholeSeconds) > 1e15) return u"--h--"_s;
    const auto seconds = static_cast<std::time_t>(wholeSeconds);
    if (!::localtime_r(&seconds, &local)) return u"--h--"_s;
    return u"%1h%2"_s.arg(local.tm_hour, 2, 10, QChar(u'0')).arg(local.tm_min, 2, 10, QChar(u'0'));
}

QList<MilestoneRow> milestoneRows(const V5Episode& episode, const V5Episode::Calendar& calendar)
{
    const std::optional<Date> last =
        episode.milestones.isEmpty() ? std::nullopt : std::optional<Date>(episode.milestones.back().time);
    QList<MilestoneRow> rows;
    for (qsizetype i = 0; i < episode.milestones.size(); ++i) {
        const V5Episode::Milestone& m = episode.milestones[i];
        MilestoneRow row;
        row.id = m.id;
        // Each milestone's day is compared with that of the final milestone, not with today;
        // `last` is set whenever this loop runs.
        if (last) row.dayLabel = m.dayLabel(*last, calendar);
        row.time = milestoneTime(m.time);
        row.title = m.title;
        row.evidence = m.evidence;
        row.isLast = i + 1 == episode.milestones.size();
        // The day is added only when present, so the spoken text never starts with a stray comma:
        // "14h30", title and evidence on the final day.
        QStringList parts;
        if (row.dayLabel) parts << *row.dayLabel;
        parts << row.time << row.title << row.evidence;
        row.accessibleName = parts.join(u", "_s);
        rows << row;
    }
    return rows;
}

std::optional<QString> topProcessLine(const QStringList& topProcesses)
{
    if (topProcesses.isEmpty()) return std::nullopt;
    // mid() stops at the end of a shorter list, so two names give just those two.
    return topProcesses.mid(0, kShownTopProcesses).join(u" · "_s);
}

QString topProcessNote() { return u"Gros consommateurs de la journée concernée, pas de l’instant précis."_s; }

}  // namespace V5OverviewStory
