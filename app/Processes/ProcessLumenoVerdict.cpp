/*
 * Turns process figures into a short French text, and a series of samples into a direction.
 * message() gathers up to three sentences in a fixed order and joins them with spaces; once there
 * is a total the first is present, while the other two depend on their inputs. trend() compares
 * two averages.
 */
#include "ProcessLumenoVerdict.h"

#include <numeric>

namespace ProcessLumenoVerdict {
QString message(std::int64_t total, const QStringList& topApps, std::int64_t dormantCount,
                const std::optional<QString>& watchName, bool appsKnown)
{
    // Without at least one process there is nothing to sum up, so the other arguments are ignored.
    if (total < 1) return QStringLiteral("J'observe tes processus — premiers chiffres dans un instant.");

    QStringList sentences;
    if (!topApps.isEmpty()) {
        QStringList named;
        for (const QString& name : topApps.mid(0, 2)) named << QStringLiteral("**") + name + QStringLiteral("**");
        sentences << QString::number(total) + QStringLiteral(" processus, mais l'histoire est simple : ") +
                         named.join(QStringLiteral(" et ")) + u' ' +
                         (topApps.size() == 1 ? QStringLiteral("fait") : QStringLiteral("font")) +
                         QStringLiteral(" le gros du travail.");
    } else if (!appsKnown) {
        sentences << QString::number(total) + QStringLiteral(" processus — tes apps ouvertes restent non lues.");
    } else {
        sentences << QString::number(total) + QStringLiteral(" processus, tous discrets — ton ordinateur ronronne.");
    }
    if (watchName && !watchName->isEmpty()) {
        sentences << QStringLiteral("Je garde un œil sur **") + *watchName +
                         QStringLiteral("**, qui travaille fort en coulisse.");
    }
    if (dormantCount >= 1) {
        sentences << QStringLiteral("**") + QString::number(dormantCount) + QStringLiteral(" endormi") +
                         (dormantCount == 1 ? QString() : QStringLiteral("s")) +
                         QStringLiteral("** ne servent à rien pour l'instant.");
    }
    return sentences.join(u' ');
}

Trend trend(std::span<const double> history)
{
    // From four samples on, each half holds at least two, so mean() never divides by zero.
    if (history.size() < 4) return Trend::flat;
    const std::size_t half = history.size() / 2;
    const auto mean = [](std::span<const double> part) {
        return std::accumulate(part.begin(), part.end(), 0.0) / static_cast<double>(part.size());
    };
    const double first = mean(history.first(half));
    const double second = mean(history.subspan(half));
    // The limit itself is still flat: 10, 10, 16, 16 gives means of 10 and 16 and no trend, while
    // 10, 10, 17, 17 goes up.
    if (second - first > 6) return Trend::up;
    if (first - second > 6) return Trend::down;
    return Trend::flat;
}
}  // namespace ProcessLumenoVerdict
