/*
 * Turns a list of connections into material ready to display: groups per process name, counts, a
 * verdict and a short paragraph. The functions work from their arguments alone, and only toggle
 * changes one of them. appGroups and topAppsByConnectionCount gather programs in order of first
 * appearance, then sort stably so that ties keep that order. narrativeBody takes lists of the kind
 * plaintextApps and topAppsByConnectionCount return.
 */
#include "Network/ConnectionGroups.h"

#include "CountText.h"

#include "Design/Lumeno.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ConnectionGroups {

namespace {

// Code-point order: UTF-16 order differs from it above the BMP, UTF-8 bytes do not.
bool codePointLess(const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); }

}  // namespace

QList<AppGroup> appGroups(const QList<NetworkConnection>& connections)
{
    QList<AppGroup> groups;
    // Holds positions, not pointers, because appending to groups can move its elements in memory.
    QHash<QString, qsizetype> indexOf;
    for (const NetworkConnection& connection : connections) {
        auto found = indexOf.constFind(connection.processName);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(connection.processName, groups.size());
            groups.append(AppGroup{connection.processName, connection.processName, {}});
        }
        groups[*found].connections.append(connection);
    }
    for (AppGroup& group : groups) {
        std::ranges::stable_sort(group.connections, [](const NetworkConnection& a, const NetworkConnection& b) {
            return codePointLess(a.remoteIP, b.remoteIP);
        });
    }
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Groups are in the order of their first connection, which the stable sort keeps for names equal but for case.
    std::ranges::stable_sort(groups, [&collator](const AppGroup& a, const AppGroup& b) {
        if (a.connections.size() != b.connections.size()) return a.connections.size() > b.connections.size();
        return collator.compare(a.name, b.name) < 0;
    });
    return groups;
}

QString headerCountText(qsizetype groups, qsizetype connections)
{
    return CountText::of(groups, u"app"_s, u"apps"_s) + u" · "_s +
           CountText::of(connections, u"connexion"_s, u"connexions"_s);
}

QString rowCountText(qsizetype connections)
{
    // 0 and 1 stay singular, as French requires; the s starts at 2.
    return u"%1 connexion%2"_s.arg(connections).arg(connections >= 2 ? u"s"_s : QString());
}

std::optional<ConnectionDescriptor> description(const AppGroup& group)
{
    if (auto byName = ConnectionExplainer::describeProcess(group.name)) return byName;
    if (group.connections.isEmpty()) return std::nullopt;
    return ConnectionExplainer::describeIP(group.connections.first().remoteIP);
}

QString portText(int remotePort) { return remotePort > 0 ? QString::number(remotePort) : u"—"_s; }

void toggle(QSet<QString>& expandedApps, const QString& id)
{
    // remove tells whether the id was there, so a failed removal means it was collapsed and has to
    // be added.
    if (!expandedApps.remove(id)) expandedApps.insert(id);
}

Body body(bool isLoading, qsizetype groups)
{
    // Loading takes precedence, even when groups from an earlier capture exist.
    if (isLoading) return Body::capturing;
    return groups > 0 ? Body::rows : Body::empty;
}

QList<AppCount> topAppsByConnectionCount(const QList<NetworkConnection>& connections, qsizetype limit)
{
    QList<AppCount> tally;
    QHash<QString, qsizetype> indexOf;
    for (const NetworkConnection& connection : connections) {
        auto found = indexOf.constFind(connection.processName);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(connection.processName, tally.size());
            tally.append(AppCount{connection.processName, 0});
        }
        ++tally[*found].count;
    }
    std::ranges::stable_sort(tally, [](const AppCount& a, const AppCount& b) { return a.count > b.count; });
    // Cut after sorting, so the largest counts remain. A negative limit keeps everything; 0 gives
    // an empty list.
    if (limit >= 0 && tally.size() > limit) tally.resize(limit);
    return tally;
}

QList<QString> plaintextApps(const QList<NetworkConnection>& connections)
{
    QList<QString> names;
    for (const NetworkConnection& connection : connections) {
        if (connection.encryption() == NetworkConnection::Encryption::plaintext &&
            !names.contains(connection.processName))
            names.append(connection.processName);
    }
    std::ranges::sort(names, codePointLess);
    return names;
}

Verdict verdict(const QList<NetworkConnection>& connections)
{
    using E = NetworkConnection::Encryption;
    // Tested first because allEncrypted starts true: an empty list would otherwise be announced as
    // encrypted traffic.
    if (connections.isEmpty())
        return {u"wifi.slash"_s, OrvanelColors::vCMuted, u"Ton ordinateur n'envoie rien sur le réseau."_s};
    bool allEncrypted = true;
    for (const NetworkConnection& connection : connections) {
        const E encryption = connection.encryption();
        // A single plaintext connection settles the verdict, wherever it stands in the list.
        if (encryption == E::plaintext)
            return {u"exclamationmark.triangle.fill"_s, OrvanelColors::vCWarn, u"Une app transmet en clair."_s};
        // A connection that is neither plaintext nor encrypted only rules out the encrypted
        // verdict: two encrypted and one such connection end at the muted shield.
        allEncrypted = allEncrypted && encryption == E::encrypted;
    }
    if (allEncrypted) return {u"lock.shield.fill"_s, OrvanelColors::vCOk, u"Ton trafic est chiffré."_s};
    return {u"lock.shield"_s, OrvanelColors::vCMuted, u"Aucune app ne transmet sur un port en clair connu."_s};
}

QString narrativeBody(const QList<NetworkConnection>& connections, const QList<QString>& plaintextApps,
                      const QList<AppCount>& topApps)
{
    if (connections.isEmpty())
        // The link may be wired, a phone's or a modem's: the advice names none.
        return u"Aucune connexion sortante active. Si tu attendais une synchronisation, vérifie que tu es "
               u"bien connecté au réseau."_s;
    QSet<QString> programs;
    for (const NetworkConnection& connection : connections) programs.insert(connection.processName);
    const qsizetype n = connections.size();
    const qsizetype k = programs.size();
    const QString plural = n == 1 ? QString() : u"s"_s;
    // One arg call fills every occurrence of its marker, so both %2 get the same ending. Three
    // connections from two programs give "3 connexions sortantes vers 2 applications."
    QString text = u"%1 connexion%2 sortante%2 vers %3 application%4."_s.arg(n).arg(plural).arg(k).arg(
        k >= 2 ? u"s"_s : QString());
    if (!plaintextApps.isEmpty()) {
        QList<QString> sorted = plaintextApps;
        std::ranges::sort(sorted, codePointLess);
        // At most three names are shown, in sorted order, but the verb agrees with the full list:
        // one name gives "transmet", five give three names and "transmettent".
        text += u" ⚠ "_s + QStringList(sorted.mid(0, 3)).join(u", "_s) + u" transmet"_s +
                (plaintextApps.size() >= 2 ? u"tent"_s : QString()) +
                u" sur un port non chiffré — tes données peuvent être lues sur le réseau local."_s;
    } else if (!topApps.isEmpty()) {
        // Reached only without a plaintext warning, which takes the place of this sentence. The
        // names are neither cut nor sorted here, so the caller's limit and order decide.
        QStringList names;
        for (const AppCount& app : topApps) names.append(app.name);
        text += u" Les apps les plus actives : "_s + names.join(u", "_s) + u"."_s;
    }
    return text;
}

}  // namespace ConnectionGroups
