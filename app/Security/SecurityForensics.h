#pragma once
// What changed between two snapshots, in French sentences. Pure functions, any thread.
//
// Every ordering here (checks, clients, service labels, change identifiers) is Unicode code-point order, which is
// the byte order of UTF-8; QString's own comparison orders UTF-16 units and would put characters beyond U+FFFF
// before U+E000-U+FFFF.

#include "Security/SecurityChange.h"
#include "Security/SecuritySnapshot.h"

#include <QHash>
#include <QString>

#include <string>
#include <vector>

namespace SecurityForensics {

// The changes from `old` (the reference) to `fresh` (the audit that just ended), worse first, then by identifier.
// `names` gives display names of privacy clients; a client without one is named by shortClient. Facts not measured
// on a side (an absent startup count, an old profile count of -1, a check present on one side) are not compared.
std::vector<SecurityChange> diff(const SecuritySnapshot& old, const SecuritySnapshot& fresh,
                                 const QHash<QString, QString>& names);

// French enumeration of privacy services given by identifier ("la caméra, le micro et l’écran"); unknown
// identifiers are left out, and "un service" stands for a list naming none.
QString serviceList(const std::vector<std::string>& serviceIdentifiers);

// The text after the client's last dot (empty when it ends with one); a client without a dot, whole.
QString shortClient(const QString& client);

}  // namespace SecurityForensics
