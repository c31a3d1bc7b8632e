#pragma once
// The first-generation process page's two small judgements in the assistant persona's voice: one French
// sentence summing up the processes (Markdown: names and counts in bold) and a trend mark for a row's processor
// history. Pure functions; any thread.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>

namespace ProcessLumenoVerdict {
enum class Trend {
    up,
    down,
    flat,
};

// total: number of processes; topApps: display names of the busiest applications, busiest first (the first two
// are named); watchName: the program under watch, left out when absent or empty; appsKnown: the open applications
// were read, so that no name to give means that all is quiet.
QString message(std::int64_t total, const QStringList& topApps, std::int64_t dormantCount,
                const std::optional<QString>& watchName, bool appsKnown = true);

// history: processor shares, oldest first. Compares the mean of the later half (the longer one for an odd count)
// with the earlier half's; a difference above 6 points is a trend. Fewer than 4 samples: flat.
Trend trend(std::span<const double> history);
}  // namespace ProcessLumenoVerdict
