/*
 * Decides what the Applications page says and how wide its cards are, as free functions without
 * state: each answer follows from its arguments alone. V5ApplicationsEssential serves the summary
 * cards and V5ApplicationsComplete the workbench, which borrows the size wording from the former.
 * Most questions start from hasScanned, because an inventory that has not run yet looks just like
 * an empty one. An optional result means "show nothing", which the caller has to keep apart from a
 * text.
 */
#include "V5ApplicationsPerspectives.h"

#include "Design/V5/V5Format.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// The page's spacing between cards and margin around them.
constexpr double kGap = 16;
// Has to match V5ApplicationsContent::kInset, as kGap above has to match its namesake there: those
// are the values published to QML for placing the cards.
constexpr double kInset = 32;
}  // namespace

namespace {
QString nothingInventoried() { return u"L’inventaire ne trouve aucune application installée sur cet ordinateur."_s; }
}  // namespace

namespace V5ApplicationsEssential {

Layout layout(double offered)
{
    Layout result;
    // Goes negative when less than 64 is offered and is returned that way; only the row and card
    // widths below are held at zero. With 1064 offered it is 1000, the row is 984, and a wide
    // layout splits that into 574 and 410.
    result.width = offered - 2 * kInset;
    result.rowWidth = std::max(result.width - kGap, 0.0);
    result.isWide = result.width >= kWideFrom;
    if (result.isWide) {
        result.runnersUpWidth = result.rowWidth * 7 / 12;
        result.recentWidth = result.rowWidth * 5 / 12;
    } else {
        result.runnersUpWidth = std::max(result.width, 0.0);
        result.recentWidth = std::max(result.width, 0.0);
    }
    return result;
}

SignatureBody signatureBody(const V5ApplicationsPresentation& presentation)
{
    // Must come first: before the scan toDecide may be empty simply because nothing has been read,
    // and the card would announce that there is nothing to examine.
    if (!presentation.hasScanned) return SignatureBody::loading;
    return presentation.toDecide().empty() ? SignatureBody::empty : SignatureBody::priority;
}

QString signatureKicker(const V5ApplicationsPresentation& presentation)
{
    return presentation.toDecide().empty() ? u"Inventaire"_s : u"À examiner en priorité"_s;
}

QString signatureLoading() { return u"Orvanel mesure chaque application installée sur cet ordinateur."_s; }

QString signatureEmpty(const V5ApplicationsPresentation& presentation)
{
    if (presentation.verdicts.empty()) return nothingInventoried();
    return u"Aucune application dormante ni volumineuse. Orvanel reprendra l’inventaire au prochain lancement."_s;
}

QString runnersUpTitle(const V5ApplicationsPresentation& presentation)
{
    const std::size_t n = presentation.runnersUp().size();
    if (n == 0) return u"Rien d’autre à décider"_s;
    if (n == 1) return u"Une autre application"_s;
    return QString::number(n) + u" autres applications"_s;
}

bool showsWholeInventory(const V5ApplicationsPresentation& presentation)
{
    // The 1 is the application on the signature card, which runnersUp leaves out. With 4
    // runners-up, 5 to decide gives 5 < 5, false, and 9 gives 5 < 9, true. Adding on the left
    // avoids subtracting from an unsigned size, which would wrap round when nothing is to be
    // decided.
    return presentation.runnersUp().size() + 1 < presentation.toDecide().size();
}

QString runnersUpLoading() { return u"Classement des applications par ce qu’elles coûtent."_s; }

std::optional<QString> runnersUpEmpty(const V5ApplicationsPresentation& presentation)
{
    // No text while loading or while there are rows, since the placeholder or the rows then fill
    // the card.
    if (!presentation.hasScanned || !presentation.runnersUp().empty()) return std::nullopt;
    if (presentation.toDecide().empty()) return u"Aucune application ne demande de décision."_s;
    return u"Aucune autre application ne demande de décision."_s;
}

int recentColumns(double width)
{
    constexpr double kSpacing = 8;
    // n cells have only n - 1 spacings between them, so one spacing is added to the width before
    // dividing. If the minimum were 92, a width of 292 would give 300 / 100 = 3 columns. The bound
    // below keeps one column in a card too narrow for any.
    const double fits = std::floor((width + kSpacing) / (kRecentCellMinimum + kSpacing));
    return std::max(1, static_cast<int>(fits));
}

QString recentLoading() { return u"Lecture des dernières ouvertures."_s; }
QString recentEmpty() { return u"Aucune ouverture datée ces deux derniers jours."_s; }

QString recentLine(const V5AppVerdict& verdict) { return verdict.row.name + u" — "_s + verdict.reason.toLower(); }

std::optional<QString> dotLabel(V5AppStanding standing)
{
    switch (standing) {
    case V5AppStanding::unused: return u"Inutilisée"_s;
    case V5AppStanding::review: return u"À examiner"_s;
    case V5AppStanding::update: return u"Mise à jour"_s;
    case V5AppStanding::protected_:
    // Every standing is listed and there is no default, so a compiler that checks switches can
    // point here when a standing is added.
    case V5AppStanding::keep: break;
    }
    return std::nullopt;
}

QString disclosureLabel(const V5AppVerdict& verdict) { return u"Agir sur "_s + verdict.row.name; }

QString disclosureText(const V5AppVerdict& verdict)
{
    return verdict.reason + u" · "_s + sizeText(verdict.row.size) + u" pour l’application installée."_s;
}

QString sizeText(std::int64_t bytes)
{
    const V5Format::SizeText text = V5Format::size(bytes);
    return text.value + u' ' + text.unit;
}

std::optional<QString> move(Move direction, const std::vector<V5AppVerdict>& within,
                            const std::optional<QString>& selectedID)
{
    // nullopt means "leave the selection alone"; at either end of the list the id of the same row
    // is returned instead.
    if (within.empty() || direction == Move::left || direction == Move::right) return std::nullopt;
    std::optional<std::size_t> found;
    if (selectedID)
        for (std::size_t i = 0; i < within.size(); ++i)
            if (within[i].row.id == *selectedID) {
                found = i;
                break;
            }
    // Stays 0 when nothing is selected or the selected application is not among these rows, for
    // example after a filter hid it: up and down then both start at the first row. In a list of 5,
    // down from index 4 stays at 4 and up from 0 stays at 0, without the unsigned index wrapping.
    std::size_t next = 0;
    if (found && direction == Move::up) next = *found <= 1 ? 0 : *found - 1;
    if (found && direction == Move::down) next = std::min(*found + 1, within.size() - 1);
    return within[next].row.id;
}

}  // namespace V5ApplicationsEssential

namespace V5ApplicationsComplete {

Layout layout(double offered)
{
    Layout result;
    result.available = offered - 2 * kInset;
    result.isWide = result.available >= kWideFrom;
    if (result.isWide) {
        const double shared = std::max(result.available - kGap, 0.0);
        result.registryWidth = shared * 7 / 12;
        result.inspectorWidth = shared * 5 / 12;
    } else {
        result.registryWidth = std::max(result.available, 0.0);
        result.inspectorWidth = std::max(result.available, 0.0);
    }
    return result;
}

std::vector<FilterOption> filterOptions(const V5ApplicationsPresentation& presentation, const QString& search)
{
    using Filter = V5ApplicationsPresentation::Filter;
    const std::pair<Filter, QString> words[] = {{Filter::all, u"Toutes"_s},
                                                {Filter::review, u"À examiner"_s},
                                                {Filter::unused, u"Inutilisées"_s},
                                                {Filter::update, u"Mises à jour"_s}};
    std::vector<FilterOption> options;
    for (const auto& [filter, word] : words) {
        // Only the size is used, so the sort passed is of no interest. The search is applied, so
        // each count tells how many rows that filter would list right now.
        const std::size_t n = presentation.inventory(filter, V5ApplicationsPresentation::Sort::priority, search).size();
        options.push_back({filter, word + u' ' + QString::number(n)});
    }
    return options;
}

std::vector<SortOption> sortOptions()
{
    using Sort = V5ApplicationsPresentation::Sort;
    // Positions matter: the chosen sort is exchanged with QML as an index, so keep the labels and
    // this order in step.
    return {{Sort::priority, u"Recommandées d’abord"_s},
            {Sort::name, u"Nom"_s},
            {Sort::lastUsed, u"Dernière ouverture"_s},
            {Sort::size, u"Taille"_s}};
}

std::optional<V5Status> rowStatus(V5AppStanding standing)
{
    switch (standing) {
    // A protected application is marked in the registry although dotLabel gives it no dot on the
    // cards; only a kept one goes unmarked in both.
    case V5AppStanding::protected_: return V5Status::unknown;
    case V5AppStanding::unused:
    case V5AppStanding::review:
    case V5AppStanding::update: return V5Status::info;
    case V5AppStanding::keep: break;
    }
    return std::nullopt;
}

RegisterRow registerRow(const V5AppVerdict& verdict)
{
    // Designated initializers must follow the order in which RegisterRow declares its members, or
    // this does not compile.
    return {.id = verdict.row.id,
            .title = verdict.row.name,
            // An entry of the user's own has no version: its reason alone, not after an empty part.
            .subtitle =
                verdict.row.version.isEmpty() ? verdict.reason : verdict.row.version + u" · "_s + verdict.reason,
            .status = rowStatus(verdict.standing),
            .size = V5ApplicationsEssential::sizeText(verdict.row.size)};
}

QString count(std::size_t listed, std::size_t total)
{
    return QString::number(listed) + u" sur "_s + QString::number(total);
}

Body registryBody(const V5ApplicationsPresentation& presentation, const std::vector<V5AppVerdict>& listed)
{
    if (!presentation.hasScanned) return Body::loading;
    // `listed` is what remains after filter and search, so "empty" can also mean that everything
    // was filtered out; registryEmpty words the two cases differently.
    return listed.empty() ? Body::empty : Body::list;
}

EmptyTexts registryEmpty(V5ApplicationsPresentation::Filter filter, const QString& search)
{
    // The search ignores surrounding spaces and tabs: such a text hides nothing.
    const bool searches = std::any_of(search.begin(), search.end(), [](QChar c) { return c != u' ' && c != u'\t'; });
    if (filter != V5ApplicationsPresentation::Filter::all || searches)
        return {u"Aucune application ne correspond"_s, u"Changez de filtre ou effacez la recherche."_s};
    return {u"Aucune application trouvée"_s, nothingInventoried()};
}

}  // namespace V5ApplicationsComplete
