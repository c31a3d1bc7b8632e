/*
 * Turns scanned application rows into verdicts, and verdicts into the page's lists and French
 * texts. The order build gives the verdicts is the base of the rest: toDecide, runnersUp,
 * headline, status and inventory filter that vector and count on its order, so the first
 * application to decide on is also the one the page speaks of. Nothing is cached; each query walks
 * the verdicts again and returns copies. The texts of V5ApplicationsUndo stand apart and read only
 * the name and receipt of one uninstall.
 */
#include "V5ApplicationsPresentation.h"

#include "Design/V5/V5Format.h"
#include "SystemWords.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString number(std::int64_t value) { return QString::number(value); }

QString sizeText(std::int64_t bytes)
{
    const V5Format::SizeText text = V5Format::size(bytes);
    return text.value + u' ' + text.unit;
}

// French keeps the singular for zero as well as one, so the "s" starts at 2.
QString plural(std::int64_t count) { return count > 1 ? u"s"_s : QString(); }

// Shared by toDecide and by the review filter of inventory, so that the page's count of
// applications to examine and that filter's list agree. Update counts as something to decide, not
// only unused and review.
bool isToDecide(V5AppStanding standing)
{
    return standing == V5AppStanding::unused || standing == V5AppStanding::review || standing == V5AppStanding::update;
}

// Case-insensitive, accents significant, in the user's locale.
QCollator nameCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Spaces and tabs only: a line break is part of what was typed.
QString trimmedOfSpacesAndTabs(const QString& text)
{
    // The two ends close in on each other; a text made only of blanks ends with first equal to
    // last and gives an empty string, which inventory takes as no search.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t')) ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t')) --last;
    return text.mid(first, last - first);
}

}  // namespace

// The switch has no default, so that a compiler which checks enum switches can point at a new kind
// without a label. An empty version matters only for available, which then drops the number from
// its text.
QString V5UpdateState::label() const
{
    switch (kind) {
    case Kind::available:
        // An image's control file tells that the bytes changed, not to which version.
        return version.isEmpty() ? u"mise à jour disponible"_s : u"version "_s + version + u" disponible"_s;
    case Kind::checking: return u"vérification…"_s;
    case Kind::upToDate: return u"à jour"_s;
    case Kind::appStore: return u"suivie par "_s + SystemWords::softwareCentre();
    case Kind::system: return u"suivie par les mises à jour du système"_s;
    case Kind::packaged: return u"paquet en version "_s + version;
    case Kind::unverifiable: return u"version non vérifiable"_s;
    }
    return {};
}

QString toString(V5AppStanding standing)
{
    switch (standing) {
    case V5AppStanding::protected_: return u"protected"_s;
    case V5AppStanding::unused: return u"unused"_s;
    case V5AppStanding::review: return u"review"_s;
    case V5AppStanding::update: return u"update"_s;
    case V5AppStanding::keep: return u"keep"_s;
    }
    return {};
}

// The exact inverse of toString, found by trying each standing in kAllV5AppStandings: a standing
// left out of that array would never be read back. The match is case-sensitive and unknown text
// gives nothing.
std::optional<V5AppStanding> v5AppStandingFromString(const QString& raw)
{
    for (V5AppStanding standing : kAllV5AppStandings)
        if (toString(standing) == raw) return standing;
    return std::nullopt;
}

// A lower rank comes first on the page. status relies on unused being 0: one unused application
// anywhere in the list is enough to put an unused one at the front.
int priorityRank(V5AppStanding standing)
{
    switch (standing) {
    case V5AppStanding::unused: return 0;
    case V5AppStanding::review: return 1;
    case V5AppStanding::update: return 2;
    case V5AppStanding::keep: return 3;
    case V5AppStanding::protected_: return 4;
    }
    return 4;
}

QString toString(V5ApplicationsPresentation::Filter filter)
{
    switch (filter) {
    case V5ApplicationsPresentation::Filter::all: return u"all"_s;
    case V5ApplicationsPresentation::Filter::review: return u"review"_s;
    case V5ApplicationsPresentation::Filter::unused: return u"unused"_s;
    case V5ApplicationsPresentation::Filter::update: return u"update"_s;
    }
    return {};
}

QString toString(V5ApplicationsPresentation::Sort sort)
{
    switch (sort) {
    case V5ApplicationsPresentation::Sort::priority: return u"priority"_s;
    case V5ApplicationsPresentation::Sort::name: return u"name"_s;
    case V5ApplicationsPresentation::Sort::lastUsed: return u"lastUsed"_s;
    case V5ApplicationsPresentation::Sort::size: return u"size"_s;
    }
    return {};
}

// The application counts as moved only when one of the moves starts from its own path; it is then
// taken off the count of other items. Three moves including it read "X et 2 éléments placés dans
// la Corbeille". When it is not among them, each move is another item, so two moves also read "et
// 2 éléments".
QString V5ApplicationsUndo::headline() const
{
    const std::vector<StorageTrashReceipt::Move>& moves = receipt.trash.moves;
    const bool ownMoved = std::any_of(moves.begin(), moves.end(), [&](const StorageTrashReceipt::Move& move) {
        return move.original == receipt.appPath;
    });
    const auto count = static_cast<std::int64_t>(moves.size());
    if (!moves.empty() && ownMoved) {
        if (count == 1) return name + u" placée dans la Corbeille"_s;
        return name + u" et "_s + number(count - 1) + u" élément"_s + plural(count - 1) +
               u" placés dans la Corbeille"_s;
    }
    if (!moves.empty())
        return name + u" et "_s + number(count) + u" élément"_s + plural(count) + u" placés dans la Corbeille"_s;
    // No move at all: a failure means that nothing went, while no failure leaves the plain
    // statement that the application is in the Trash.
    if (receipt.trash.failed >= 1) return u"Rien n’a pu être déplacé"_s;
    return name + u" est dans la Corbeille"_s;
}

// Builds the line from the pieces that apply, joined by middle dots; the last two are present in
// every case. Zero bytes leave the size out, and two failures read "2 n’ont pas pu être déplacés".
QString V5ApplicationsUndo::detail() const
{
    const StorageTrashReceipt& trash = receipt.trash;
    QStringList pieces;
    if (trash.bytes >= 1) pieces.append(sizeText(trash.bytes));
    if (trash.failed >= 1) {
        pieces.append(number(trash.failed) + u" n’"_s + (trash.failed == 1 ? u"a"_s : u"ont"_s) +
                      u" pas pu être déplacé"_s + (trash.failed == 1 ? QString() : u"s"_s));
    }
    const bool ownMoved = std::any_of(trash.moves.begin(), trash.moves.end(), [&](const StorageTrashReceipt::Move& m) {
        return m.original == receipt.appPath;
    });
    // Other items were moved but not the application, so undoing these moves cannot bring it back;
    // the text says so before it offers the undo.
    if (!trash.moves.empty() && !ownMoved) pieces.append(u"l’application elle-même ne reviendra pas d’ici"_s);
    // A reversible receipt without moves has nothing to put back, hence both conditions.
    pieces.append(trash.reversible && !trash.moves.empty() ? u"annulation possible"_s : u"rien à annuler"_s);
    pieces.append(u"la Corbeille se vide depuis Stockage"_s);
    return pieces.join(u" · "_s);
}

// The first test that matches decides, so the order of the tests is the rule: protection comes
// before age, age before an update, and an update before keep.
V5AppVerdict V5ApplicationsPresentation::classify(const V5AppRow& row)
{
    const auto verdict = [&](V5AppStanding standing, QString reason) {
        return V5AppVerdict{.row = row, .standing = standing, .reason = std::move(reason)};
    };
    const bool hasUpdate = row.update.kind == V5UpdateState::Kind::available;
    const QString updateReason = row.update.version.isEmpty() ? u"Mise à jour disponible"_s
                                                              : u"Version "_s + row.update.version + u" disponible"_s;
    if (!row.isRemovable) {
        const bool isSystem = row.isAppleSystem || row.isSystemPackage;
        return verdict(V5AppStanding::protected_,
                       isSystem ? u"Application du système, non retirable"_s : u"Protégée : Orvanel n’y touche pas"_s);
    }
    // An unknown last use is not zero days. It is settled here, before the value is read below,
    // and such an application can only become update or keep.
    if (!row.daysSinceUsed) {
        return hasUpdate ? verdict(V5AppStanding::update, updateReason)
                         : verdict(V5AppStanding::keep, u"Dernière ouverture inconnue sur ce volume"_s);
    }
    const std::int64_t days = *row.daysSinceUsed;
    // Long disuse outranks an available update: an application unopened for 75 days is unused even
    // with a new version on offer, and its reason leaves the update out.
    if (days >= 60) return verdict(V5AppStanding::unused, u"Inutilisée depuis "_s + number(days) + u" jours"_s);
    // Between 30 and 59 days, size decides. At 45 days, 1 200 000 000 bytes give review, while 900
    // 000 000 fall through to update or, failing that, to "Ouverte il y a 45 jours".
    if (days >= 30 && row.size >= 1'000'000'000) {
        return verdict(V5AppStanding::review, u"Peu utilisée depuis "_s + number(days) + u" jours, et volumineuse"_s);
    }
    if (hasUpdate) return verdict(V5AppStanding::update, updateReason);
    // Here days is below 60. From 3 up the number is shown, 0 has its own text, and 1, 2 or a
    // negative count end as "Utilisée récemment".
    if (days > 2) return verdict(V5AppStanding::keep, u"Ouverte il y a "_s + number(days) + u" jours"_s);
    if (days == 0) return verdict(V5AppStanding::keep, u"Utilisée aujourd’hui"_s);
    return verdict(V5AppStanding::keep, u"Utilisée récemment"_s);
}

V5ApplicationsPresentation V5ApplicationsPresentation::build(const std::vector<V5AppRow>& rows, bool hasScanned)
{
    V5ApplicationsPresentation presentation{.verdicts = {}, .hasScanned = hasScanned};
    presentation.verdicts.reserve(rows.size());
    for (const V5AppRow& row : rows) presentation.verdicts.push_back(classify(row));
    const QCollator collator = nameCollator();
    // Standing weighs more than size: an unused application of 1 MB stands before a kept one of 5
    // GB. Rows equal in rank, size and name keep the order they came in.
    std::stable_sort(presentation.verdicts.begin(), presentation.verdicts.end(),
                     [&](const V5AppVerdict& a, const V5AppVerdict& b) {
                         const int rankA = priorityRank(a.standing);
                         const int rankB = priorityRank(b.standing);
                         if (rankA != rankB) return rankA < rankB;
                         if (a.row.size != b.row.size) return a.row.size > b.row.size;
                         return collator.compare(a.row.name, b.row.name) < 0;
                     });
    return presentation;
}

std::vector<V5AppVerdict> V5ApplicationsPresentation::toDecide() const
{
    std::vector<V5AppVerdict> kept;
    std::copy_if(verdicts.begin(), verdicts.end(), std::back_inserter(kept),
                 [](const V5AppVerdict& v) { return isToDecide(v.standing); });
    return kept;
}

// Leaves out the first application to decide on, the one headline names, and takes up to four
// after it: with seven waiting, the second to the fifth. The size check also keeps begin() + 1
// inside the vector when nothing waits.
std::vector<V5AppVerdict> V5ApplicationsPresentation::runnersUp() const
{
    const std::vector<V5AppVerdict> decide = toDecide();
    if (decide.size() < 2) return {};
    const auto end = decide.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(decide.size(), 5));
    return std::vector<V5AppVerdict>(decide.begin() + 1, end);
}

// Takes last uses of 0, 1 or 2 days whatever the standing, so a protected application or one with
// an update can appear. The filter guarantees the value which the sort then reads without a check,
// and uses of the same day stay in priority order.
std::vector<V5AppVerdict> V5ApplicationsPresentation::recentlyUsed() const
{
    std::vector<V5AppVerdict> recent;
    std::copy_if(verdicts.begin(), verdicts.end(), std::back_inserter(recent),
                 [](const V5AppVerdict& v) { return v.row.daysSinceUsed && *v.row.daysSinceUsed < 3; });
    std::stable_sort(recent.begin(), recent.end(), [](const V5AppVerdict& a, const V5AppVerdict& b) {
        return *a.row.daysSinceUsed < *b.row.daysSinceUsed;
    });
    return recent;
}

// The scan is tested before the emptiness, since an unfinished inventory has no verdicts to speak
// of either.
QString V5ApplicationsPresentation::headline() const
{
    if (!hasScanned) return u"Inventaire en cours"_s;
    // Nothing found is not the same as nothing to look at.
    if (verdicts.empty()) return u"Aucune application trouvée"_s;
    const std::vector<V5AppVerdict> decide = toDecide();
    if (decide.empty()) return u"Rien à examiner"_s;
    const V5AppVerdict& first = decide.front();
    if (first.standing == V5AppStanding::update) return first.row.name + u" a une mise à jour"_s;
    // classify gives unused and review only to rows with a known last use, so the fallback of 0 is
    // not reached for its verdicts.
    return first.row.name + u" n’a pas été ouverte depuis "_s + number(first.row.daysSinceUsed.value_or(0)) +
           u" jours"_s;
}

// Unused sorts first, so looking at the front alone tells whether any application is unused. A
// finished scan that found nothing is ok too.
V5Status V5ApplicationsPresentation::status() const
{
    if (!hasScanned) return V5Status::progress;
    const std::vector<V5AppVerdict> decide = toDecide();
    if (decide.empty()) return V5Status::ok;
    return decide.front().standing == V5AppStanding::unused ? V5Status::warning : V5Status::info;
}

QString V5ApplicationsPresentation::pageContext() const
{
    if (!hasScanned) return u"analyse de l’inventaire en cours"_s;
    const auto count = static_cast<std::int64_t>(verdicts.size());
    const auto decide = static_cast<std::int64_t>(toDecide().size());
    QString line = number(count) + u" application"_s + plural(count);
    line += decide > 0 ? u" · "_s + number(decide) + u" à examiner"_s : u" · rien à examiner"_s;
    return line;
}

// Filters by standing, then by name, and sorts last. The sorts are stable, so ties keep the
// priority order of verdicts.
std::vector<V5AppVerdict> V5ApplicationsPresentation::inventory(Filter filter, Sort sort, const QString& search) const
{
    std::vector<V5AppVerdict> kept;
    const QString needle = trimmedOfSpacesAndTabs(search);
    const QLocale locale;
    // Both sides are lowered with the same locale and then compared as they are; accents are not
    // stripped.
    const QString foldedNeedle = locale.toLower(needle);
    for (const V5AppVerdict& verdict : verdicts) {
        const bool passes = filter == Filter::all || (filter == Filter::review && isToDecide(verdict.standing)) ||
                            (filter == Filter::unused && verdict.standing == V5AppStanding::unused) ||
                            (filter == Filter::update && verdict.standing == V5AppStanding::update);
        if (!passes) continue;
        if (!needle.isEmpty() && !locale.toLower(verdict.row.name).contains(foldedNeedle)) continue;
        kept.push_back(verdict);
    }
    switch (sort) {
    // The loop kept the order of verdicts, which is already the priority order.
    case Sort::priority: break;
    case Sort::name: {
        const QCollator collator = nameCollator();
        std::stable_sort(kept.begin(), kept.end(), [&](const V5AppVerdict& a, const V5AppVerdict& b) {
            return collator.compare(a.row.name, b.row.name) < 0;
        });
        break;
    }
    case Sort::lastUsed:
        std::stable_sort(kept.begin(), kept.end(), [](const V5AppVerdict& a, const V5AppVerdict& b) {
            // The longest unopened come first. An unknown last use counts as -1, below any real
            // count of days, and goes to the end: 90, 10, unknown.
            return a.row.daysSinceUsed.value_or(-1) > b.row.daysSinceUsed.value_or(-1);
        });
        break;
    case Sort::size:
        std::stable_sort(kept.begin(), kept.end(),
                         [](const V5AppVerdict& a, const V5AppVerdict& b) { return a.row.size > b.row.size; });
        break;
    }
    return kept;
}

// Counts the layers, not the files inside them: three layers of 100, 50 and 10 bytes give "3
// familles" and a total of 160 bytes.
QString V5ApplicationsPresentation::uninstallSummary(const QString&, const V5Footprint& footprint)
{
    std::int64_t total = 0;
    for (const V5FootprintLayer& layer : footprint.layers) total += layer.bytes;
    const auto count = static_cast<std::int64_t>(footprint.layers.size());
    return number(count) + u" famille"_s + plural(count) + u" d’éléments, "_s + sizeText(total) + u" au total."_s;
}
