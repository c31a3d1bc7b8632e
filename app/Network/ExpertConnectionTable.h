#pragma once
// The expert table of the network page: every connection of the model's list narrowed by the filter text and
// sorted by program, then by remote address within one program. Pure over its arguments.

#include "Network/NetworkConnection.h"

#include <QList>
#include <QString>

namespace ExpertConnectionTable {

inline const QString kTitle = QStringLiteral("Connexions sortantes actives");
inline const QString kPlaceholder = QStringLiteral("Filtrer…");
inline const QString kLoadingCaption = QStringLiteral("Capture des connexions réseau…");
inline const QString kNoConnection = QStringLiteral("Aucune connexion active");

// The query is lower-cased without locale and never trimmed; an empty one keeps everything. A connection is kept
// when its lower-cased process name or address, or its port's decimal text, contains the query. Kept rows are
// ordered by name under a French case-insensitive comparison; names equal but for case by their first row in the
// list; rows of one name by address in code-point order, equal addresses in list order.
QList<NetworkConnection> filteredAndSorted(const QList<NetworkConnection>& connections, const QString& filterText);

enum class Body { loading, rows, noResult, empty };
Body body(bool isLoading, qsizetype rows, const QString& filterText);
// "Aucun résultat pour « QUERY »" with the query as typed, or the empty list's text.
QString message(Body body, const QString& filterText);

}  // namespace ExpertConnectionTable
