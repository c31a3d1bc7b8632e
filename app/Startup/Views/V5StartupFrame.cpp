/*
 * Picks the startup page's row and composes the texts of its consent sheets from the presentation
 * passed in, keeping no state. Consequences and button labels come from V5StartupPresentation,
 * while titles and the destructive flag are decided here. guideRow builds on selection, so both
 * fall back to the same row.
 */
#include "Startup/Views/V5StartupFrame.h"

#include "Startup/Views/V5StartupMarks.h"

using namespace Qt::StringLiterals;

namespace V5StartupFrame {

std::optional<V5StartupRow> selection(const V5StartupPresentation& presentation,
                                      const std::optional<QString>& selectedID)
{
    const std::vector<V5StartupRow>& rows = presentation.rows();
    if (rows.empty()) return std::nullopt;
    if (selectedID)
        for (const V5StartupRow& row : rows)
            if (row.id == *selectedID) return row;
    // Also reached with a stale id: rows a and b with c selected give a.
    return rows.front();
}

Sheet confirmation(const V5StartupRow& row)
{
    Sheet sheet{.subject = row.name,
                .consequence = V5StartupPresentation::consequence(row),
                .confirmLabel = V5StartupPresentation::actionLabel(row).value_or(u"Continuer"_s)};
    // Tested before isDisabled, so a row that is both dead and disabled gets the removal title and
    // the destructive flag.
    if (row.isDead()) {
        sheet.title = u"Retirer ce reste ?"_s;
        sheet.isDestructive = true;
    } else if (row.isDisabled) {
        sheet.title = u"Réactiver cet élément ?"_s;
        sheet.isDestructive = false;
    } else {
        sheet.title = u"Couper ce démarrage ?"_s;
        sheet.isDestructive = true;
    }
    return sheet;
}

Sheet batchConfirmation(V5StartupCounsel counsel, const V5StartupPresentation& presentation)
{
    const std::vector<V5StartupRow> rows = presentation.rows(counsel);
    const int count = static_cast<int>(rows.size());
    const bool isCut = counsel == V5StartupCounsel::alreadyCut;
    // With 1 row the subject is "1 " and the lowercased singular title; with 0 or 3 rows it takes
    // the plural one.
    return Sheet{
        .title = isCut ? u"Tout remettre au démarrage ?"_s : u"Appliquer à tout le groupe ?"_s,
        .subject = QString::number(count) + u' ' +
                   (count == 1 ? V5StartupMarks::titleOfOne(counsel) : V5StartupMarks::title(counsel)).toLower(),
        .consequence = V5StartupPresentation::batchConsequence(counsel, rows),
        .confirmLabel = V5StartupPresentation::batchLabel(counsel, count).value_or(u"Continuer"_s),
        .isDestructive = !isCut,
    };
}

std::optional<V5StartupRow> guideRow(const V5StartupPresentation& presentation,
                                     const std::optional<QString>& selectedID)
{
    std::optional<V5StartupRow> row = selection(presentation, selectedID);
    if (row && !V5StartupCounsels::needsSystemSettings(row->counsel())) return std::nullopt;
    // An empty row also gets here, since the test above needs a value, and comes back as nothing.
    return row;
}

}  // namespace V5StartupFrame
