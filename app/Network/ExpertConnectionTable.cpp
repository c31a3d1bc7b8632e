/*
 * Filters and orders the rows of a connection table, then chooses what the table area displays.
 * The number of rows that filteredAndSorted returns goes to body, and the state body returns goes
 * to message, so all three must be given the same filter text to agree with one another.
 */
#include "Network/ExpertConnectionTable.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ExpertConnectionTable {

QList<NetworkConnection> filteredAndSorted(const QList<NetworkConnection>& connections, const QString& filterText)
{
    const QString query = filterText.toLower();
    QList<NetworkConnection> kept;
    for (const NetworkConnection& connection : connections) {
        // The port is matched as text, not as a number: "44" keeps 443 and 8443 alike. Each test
        // is a plain substring search, so spaces in the query count.
        if (query.isEmpty() || connection.processName.toLower().contains(query) ||
            connection.remoteIP.toLower().contains(query) || QString::number(connection.remotePort).contains(query))
            kept.append(connection);
    }
    struct Keyed {
        QCollatorSortKey nameKey;  // names equal but for case compare equal
        qsizetype firstSeen;       // of the exact name, among the kept rows
        QByteArray address;        // UTF-8 compares in code-point order
        NetworkConnection connection;
    };
    // Each row's collation key is built once, before the sort, rather than at every comparison.
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QHash<QString, qsizetype> firstSeen;
    QList<Keyed> keyed;
    keyed.reserve(kept.size());
    for (const NetworkConnection& connection : kept) {
        // Numbers each exact name by its first appearance: "ssh", "SSH", "ssh" get 0, 1, 0. The
        // map's size is read before the insertion, so the numbers start at 0 without gaps.
        const qsizetype seen = firstSeen.constFind(connection.processName) != firstSeen.constEnd()
                                   ? firstSeen.value(connection.processName)
                                   : *firstSeen.insert(connection.processName, firstSeen.size());
        keyed.append({collator.sortKey(connection.processName), seen, connection.remoteIP.toUtf8(), connection});
    }
    std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) {
        if (const int byName = a.nameKey.compare(b.nameKey); byName != 0) return byName < 0;
        // Without this step, rows of "ssh" and "SSH" would mix by address, since their name keys
        // compare equal.
        if (a.firstSeen != b.firstSeen) return a.firstSeen < b.firstSeen;
        return a.address < b.address;
    });
    QList<NetworkConnection> sorted;
    sorted.reserve(keyed.size());
    for (Keyed& row : keyed) sorted.append(std::move(row.connection));
    return sorted;
}

Body body(bool isLoading, qsizetype rows, const QString& filterText)
{
    if (isLoading) return Body::loading;
    // The filter text matters only once there are no rows: it tells a search without a match from
    // a list that is empty anyway.
    if (rows > 0) return Body::rows;
    return filterText.isEmpty() ? Body::empty : Body::noResult;
}

QString message(Body body, const QString& filterText)
{
    switch (body) {
    case Body::noResult: return u"Aucun résultat pour « "_s + filterText + u" »"_s;
    case Body::empty: return kNoConnection;
    case Body::loading:
    case Body::rows: break;
    }
    return {};
}

}  // namespace ExpertConnectionTable
