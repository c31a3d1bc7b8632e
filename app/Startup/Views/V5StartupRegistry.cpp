/*
 * Turns the rows of a presentation into what the complete startup view displays: French labels,
 * status dots, the next selected id, filter counts and panel widths. Nothing is stored between
 * calls; each result follows from the arguments and constants. Row texts build on one another,
 * from originTitle, momentText and stateNote up to subtitle, while the workbench functions reuse
 * originTitle and leave the filtering to the presentation.
 */
#include "Startup/Views/V5StartupRegistry.h"

#include "Startup/Views/V5StartupFrame.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace V5StartupRegistry {

QString originTitle(V5StartupOrigin origin)
{
    switch (origin) {
    case V5StartupOrigin::loginApp: return u"App à l’ouverture"_s;
    case V5StartupOrigin::background: return u"Tâche en arrière-plan"_s;
    case V5StartupOrigin::system: return u"Service système"_s;
    case V5StartupOrigin::extensionItem: return u"Extension"_s;
    }
    return {};
}

QString momentText(bool atBoot) { return atBoot ? u"au démarrage de l’ordinateur"_s : u"à l’ouverture de session"_s; }

// A present approval settles the answer alone, so offWord is asked only for rows without one.
std::optional<QString> stateNote(const V5StartupRow& row)
{
    if (row.extensionApproval) {
        switch (*row.extensionApproval) {
        case V5ExtensionApproval::uncheckedByUser: return u"décochée"_s;
        case V5ExtensionApproval::checked: return std::nullopt;
        }
    }
    return V5StartupCounsels::offWord(row);
}

std::optional<V5Status> rowStatus(V5StartupCounsel counsel)
{
    switch (counsel) {
    case V5StartupCounsel::removeSafely:
    case V5StartupCounsel::leftoverLocked:
    case V5StartupCounsel::checkFirst: return V5Status::warning;
    case V5StartupCounsel::safeToCut: return V5Status::ok;
    case V5StartupCounsel::unrecognised: return V5Status::info;
    case V5StartupCounsel::doNotTouch: return V5Status::unknown;
    case V5StartupCounsel::alreadyCut: return std::nullopt;
    }
    return std::nullopt;
}

QString subtitle(const V5StartupRow& row)
{
    QStringList parts{originTitle(row.origin), momentText(row.atBoot)};
    if (const auto note = stateNote(row)) parts.append(*note);
    return parts.join(u" · "_s);
}

std::optional<QString> move(Move direction, const std::vector<V5StartupRow>& rows,
                            const std::optional<QString>& selectedID)
{
    if (rows.empty() || direction == Move::left || direction == Move::right) return std::nullopt;
    std::optional<std::size_t> index;
    if (selectedID)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == *selectedID) {
                index = i;
                break;
            }
    std::size_t next = 0;
    // The empty list has already returned, so rows.size() - 1 cannot wrap. With three rows, down
    // from index 2 gives min(3, 2) = 2, and up from 0 stays at 0. A selected id that is no longer
    // listed leaves next at 0 for either direction.
    if (index) next = direction == Move::up ? (*index == 0 ? 0 : *index - 1) : std::min(*index + 1, rows.size() - 1);
    return rows[next].id;
}

QString count(int listed, int total) { return QString::number(listed) + u" sur "_s + QString::number(total); }

Content content(const V5StartupPresentation& presentation, const std::vector<V5StartupRow>& listed)
{
    // Tested before the list, so that a first scan not yet completed does not read as an empty
    // result.
    if (!presentation.hasScanned()) return Content::loading;
    if (listed.empty()) return Content::empty;
    return Content::list;
}

}  // namespace V5StartupRegistry

namespace V5StartupWorkbench {

std::vector<FilterOption> filterOptions(const V5StartupPresentation& presentation,
                                        const std::optional<V5StartupOrigin>& origin, const QString& search)
{
    std::vector<FilterOption> options;
    for (const V5StartupPresentation::Filter& filter : presentation.filters()) {
        const QString title = filter.counsel ? V5StartupCounsels::chipTitle(*filter.counsel) : u"Tous"_s;
        // Each option is counted with its own filter but the shared origin and search, so a
        // counsel whose rows are all excluded stays offered, with 0.
        const auto listed = presentation.registry(filter, origin, search);
        options.push_back({filter, title + u' ' + QString::number(listed.size())});
    }
    return options;
}

std::vector<OriginEntry> originEntries()
{
    std::vector<OriginEntry> entries{{std::nullopt, u"Toutes les origines"_s}};
    for (const V5StartupOrigin origin : kAllV5StartupOrigins)
        entries.push_back({origin, V5StartupRegistry::originTitle(origin)});
    return entries;
}

Layout layout(double width)
{
    Layout result;
    result.available = width - 2 * V5StartupFrame::kInset;
    result.isWide = result.available >= kWideFrom;
    if (result.isWide) {
        const double column = result.available - V5StartupFrame::kGap;
        // Splits what the gap leaves 7 to 5: a column of 840 gives 490 and 350.
        result.registryWidth = column * 7 / 12;
        result.inspectorWidth = column * 5 / 12;
    } else {
        // A width smaller than the two insets makes available negative; the panel widths stop at 0
        // while available keeps its sign.
        result.registryWidth = result.inspectorWidth = std::max(0.0, result.available);
    }
    return result;
}

}  // namespace V5StartupWorkbench
