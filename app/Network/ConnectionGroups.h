#pragma once
// The network page's two plain-language cards over the model's whole list (never the expert table's filter): the
// connections grouped by program, and the narrative that sums them up. Pure over their arguments, recomputed at
// each drawing; colours are the first-generation content palette (OrvanelColors).

#include "Network/ConnectionExplainer.h"
#include "Network/NetworkConnection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

namespace ConnectionGroups {

// One program's connections, by exact process name (case and accents count).
struct AppGroup {
    QString id;  // the process name
    QString name;
    QList<NetworkConnection> connections;  // never empty; by remote address in code-point order, stable
    friend bool operator==(const AppGroup&, const AppGroup&) = default;
};

// Groups with more connections first; equal counts by name under a French case-insensitive comparison; names equal
// but for case keep the order of their first connection in the list, so the order holds from one refresh to the
// next.
QList<AppGroup> appGroups(const QList<NetworkConnection>& connections);

inline const QString kConnectionsTitle = QStringLiteral("Applications connectées");
inline const QString kCapturing = QStringLiteral("Capture en cours…");
inline const QString kNoConnection = QStringLiteral("Aucune connexion active");

// "N apps · M connexions", 0 and 1 in the singular ("1 app · 0 connexion").
QString headerCountText(qsizetype groups, qsizetype connections);
// "1 connexion", "2 connexions".
QString rowCountText(qsizetype connections);
// The program first, then the remote address of the group's first connection.
std::optional<ConnectionDescriptor> description(const AppGroup& group);
// The port as a decimal integer; "—" at 0 or below.
QString portText(int remotePort);

// Opens a closed group and closes an open one; ids of groups that have gone are kept.
void toggle(QSet<QString>& expandedApps, const QString& id);

enum class Body { capturing, rows, empty };
// The capture under way hides any list, even one restored from the cache.
Body body(bool isLoading, qsizetype groups);

// ---- Narrative ------------------------------------------------------------------------------------------------

struct AppCount {
    QString name;
    qsizetype count = 0;
    friend bool operator==(const AppCount&, const AppCount&) = default;
};
// Connections per process name, most first; equal counts in the order of their first connection in the list.
QList<AppCount> topAppsByConnectionCount(const QList<NetworkConnection>& connections, qsizetype limit);

// The names of the programs with a connection in clear, in code-point order.
QList<QString> plaintextApps(const QList<NetworkConnection>& connections);

struct Verdict {
    QString symbol;  // a system symbol name
    std::uint32_t tone = 0;
    QString sentence;
    friend bool operator==(const Verdict&, const Verdict&) = default;
};
// Nothing sent; something in clear; every connection on a known encrypted port; otherwise a verdict that claims
// nothing, as a port we do not judge may well carry clear text.
Verdict verdict(const QList<NetworkConnection>& connections);

QString narrativeBody(const QList<NetworkConnection>& connections, const QList<QString>& plaintextApps,
                      const QList<AppCount>& topApps);

}  // namespace ConnectionGroups
