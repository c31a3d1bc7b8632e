#pragma once
// The storage page's four cards as rules over its presentation: what can be freed without risk, the decisions,
// the duplicates and the Trash: every headline and explanation, and for each category row its size text, its
// button's title, action, state and accessibility label. Pure; the clock reading is given.

#include "Storage/Views/V5StoragePresentation.h"

#include <QString>

#include <optional>
#include <vector>

namespace V5StorageCards {

// What a row's button does.
enum class RowAction { review, measure };

struct Row {
    QString id;
    StorageCategoryKind kind = StorageCategoryKind::appCaches;
    V5StorageSafety safety = V5StorageSafety::safe;
    QString title;
    std::optional<QString> criterion;
    QString detail;  // empty: no line
    bool sizeIsMeasured = false;
    QString sizeText;  // "3,2 Go", or "—" while measured, else "non mesuré"
    QString buttonTitle;
    RowAction action = RowAction::review;
    bool buttonEnabled = true;
    QString buttonAccessibilityLabel;  // "Passer en revue : Caches applicatifs"
    friend bool operator==(const Row&, const Row&) = default;
};

Row row(const V5StorageDecision& decision, RowAction action);
// The recoverable card's rows: always to review, never to measure.
std::vector<Row> recoverableRows(const V5StoragePresentation& p);
// The decisions card's rows: to measure when the category was never measured, else to review.
std::vector<Row> decisionRows(const V5StoragePresentation& p);

QString recoverableExplanation(const V5StoragePresentation& p);
QString recoverableReadoutLabel(const V5StoragePresentation& p);
QString recoverableEmptyLine();
QString decisionsHeadline(const V5StoragePresentation& p);
QString decisionsExplanation();
QString decisionsEmptyLine();

QString duplicatesHeadline(const V5StoragePresentation& p);
QString duplicatesDetail(const V5StoragePresentation& p);
QString duplicatesButtonTitle(const V5StoragePresentation& p);
bool duplicatesButtonMeasures(const V5StoragePresentation& p);  // else it opens the groups

QString trashHeadline(const V5StoragePresentation& p);
QString trashDetail(const V5StoragePresentation& p, Date now);
bool trashButtonsEnabled(const V5StoragePresentation& p);

}  // namespace V5StorageCards
