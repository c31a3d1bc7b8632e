/*
 * Turns the rows, families and scan state of one explorer level into ready texts, slices and menu
 * entries, with free functions that keep nothing between calls. The breakdown runs in stages:
 * tranches picks, sorts and folds the entries, then largeurs, couleur, aide and repartitionValue
 * work from that result and treat the folded rest as one more slice. groupeSur feeds the tick
 * menu's second entry and is also what the explorer state ticks from, so the number announced and
 * the rows ticked follow one rule.
 */
#include "V5StorageExplorerLevel.h"

#include "CountText.h"
#include "Design/V5/V5Format.h"
#include "Design/V5/V5Tokens.h"

#include "V5StorageExplorerRows.h"
#include "V5StoragePresentation.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace V5ExplorerLevel {

std::optional<std::vector<V5BrowseNode>> groupeSur(const std::vector<V5BrowseNode>& rows)
{
    std::vector<V5BrowseNode> safe;
    for (const V5BrowseNode& node : rows)
        if (node.safety == V5StorageSafety::safe && !node.locked) safe.push_back(node);
    if (safe.empty()) return std::nullopt;
    return safe;
}

// At the disk a running measure wins: "3/7 familles relevées" replaces the family count, the
// unnamed bytes and the date. Below the disk the reading text stands in only while no row is
// listed, so a level read again with 12 rows keeps saying "12 éléments".
QString compteDuNiveau(const CountInputs& in, Date now)
{
    if (in.atDisk) {
        if (in.familiesProgress)
            return QString::number(in.familiesProgress->done) + u'/' + QString::number(in.familiesProgress->total) +
                   u" familles relevées"_s;
        QString text = QString::number(in.families) + u" familles"_s;
        // A zero or negative remainder adds no text.
        if (in.unnamedBytes >= 1) {
            const V5Format::SizeText rest = V5Format::size(in.unnamedBytes);
            text += u" · "_s + rest.value + u' ' + rest.unit + u" non détaillés"_s;
        }
        if (in.familiesDate) text += u" · mesurées "_s + V5Format::elapsed(*in.familiesDate, now);
        return text;
    }
    if (in.isReading && in.rows == 0) return u"on regarde…"_s;
    // French keeps the singular for 0 and 1, hence the plural from 2.
    return QString::number(in.rows) + (in.rows >= 2 ? u" éléments"_s : u" élément"_s);
}

std::vector<Tranche> tranches(bool atDisk, const std::vector<V5FamilyEntry>& families,
                              const std::vector<V5BrowseNode>& rows)
{
    std::vector<Tranche> all;
    if (atDisk) {
        // A family sets only its key, name and bytes; the defaults leave it unlocked and graded
        // review, so couleur paints it in the page's tone.
        for (const V5FamilyEntry& f : families)
            if (f.bytes > 0) all.push_back({QString::fromStdString(f.key), f.name, f.bytes});
    } else {
        // An unmeasured row has no weight to draw yet. Locked rows stay in and carry their flag
        // for couleur.
        for (const V5BrowseNode& n : rows)
            if (n.measured && n.bytes > 0) all.push_back({n.path, n.name, n.bytes, n.safety, n.locked, false});
    }
    std::stable_sort(all.begin(), all.end(), [](const Tranche& a, const Tranche& b) { return a.bytes > b.bytes; });
    if (all.size() <= 8) return all;
    std::int64_t folded = 0;
    // Relies on the sort above: with 11 slices, indices 8 to 10 are the lightest; they are summed,
    // count is 3, and the result holds nine. Both figures are taken before resize drops those
    // slices.
    for (std::size_t i = 8; i < all.size(); ++i) folded += all[i].bytes;
    const std::size_t count = all.size() - 8;
    all.resize(8);
    if (folded >= 1)
        all.push_back({u"reste"_s, CountText::of(std::int64_t(count), u"autre"_s, u"autres"_s), folded,
                       V5StorageSafety::review, true, true});
    return all;
}

// The gaps come off first: three slices in a width of 200 share 200 - 2 × 2 = 196. The early
// return matters because size() - 1 is unsigned and would wrap on an empty list.
std::vector<double> largeurs(const std::vector<Tranche>& tranches, double width)
{
    if (tranches.empty()) return {};
    std::vector<std::int64_t> bytes;
    bytes.reserve(tranches.size());
    for (const Tranche& t : tranches) bytes.push_back(t.bytes);
    return V5StorageSafetyBar::widths(bytes, width - 2.0 * double(tranches.size() - 1), 8);
}

// The order of the tests counts: the folded rest is also marked locked, so reste must be tested
// first for it to get its own half-strength border colour.
V5DynColor couleur(const Tranche& tranche, V5Tone tone)
{
    const V5DynColor border = V5Tokens::controlBorder;
    if (tranche.reste) return V5Color::dyn(border.light, 0.5, border.dark, 0.5);
    if (tranche.locked) return border;
    switch (tranche.safety) {
    case V5StorageSafety::safe: return V5Color::dyn(V5ExplorerRows::kSafeTone.light, V5ExplorerRows::kSafeTone.dark);
    case V5StorageSafety::review: return V5Color::dyn(tone.light, 0.55, tone.dark, 0.55);
    case V5StorageSafety::delicate:
        return V5Color::dyn(V5ExplorerRows::kDelicateTone.light, V5ExplorerRows::kDelicateTone.dark);
    }
    return border;
}

QString aide(const Tranche& tranche) { return tranche.nom + u" · "_s + V5ExplorerRows::sizeText(tranche.bytes); }

QString repartitionLabel(const QString& levelName) { return u"Répartition de "_s + levelName; }

QString repartitionValue(const std::vector<Tranche>& tranches)
{
    QStringList parts;
    for (const Tranche& t : tranches) parts << t.nom + u' ' + V5ExplorerRows::sizeText(t.bytes);
    return parts.join(u", "_s);
}

QString lectureTitre(const std::optional<QString>& current)
{
    return current ? u"On regarde "_s + *current : u"On regarde ce qu'il y a ici"_s;
}

QString lectureDetail() { return u"Connaître le poids d'un dossier demande de le parcourir entier."_s; }

// Locked rows are passed over because setCoche refuses them: counting one would keep "Tout
// décocher" from ever showing. Ticks are looked up by path, so one stored with an older weight
// still counts.
std::optional<MenuDeCoches> menuDeCoches(const std::vector<V5BrowseNode>& rows,
                                         const std::map<QString, V5BrowseNode>& coches)
{
    bool any = false;
    bool all = true;
    for (const V5BrowseNode& node : rows) {
        if (node.locked) continue;
        any = true;
        if (!coches.contains(node.path)) all = false;
    }
    if (!any) return std::nullopt;
    MenuDeCoches menu;
    menu.toutDecoche = all;
    menu.toutLibelle = all ? u"Tout décocher"_s : u"Tout cocher"_s;
    // With every tickable row ticked, the group's entry would add nothing and is left out.
    if (!all)
        if (const auto safe = groupeSur(rows))
            menu.surLibelle = u"Cocher les "_s + QString::number(safe->size()) + u" éléments récupérables"_s;
    return menu;
}

QString triLibelle(V5BrowseSort sort)
{
    switch (sort) {
    case V5BrowseSort::size: return u"Taille décroissante"_s;
    case V5BrowseSort::age: return u"Le plus ancien d’abord"_s;
    case V5BrowseSort::name: return u"Nom"_s;
    case V5BrowseSort::safety: return u"Sûreté"_s;
    }
    return {};
}

QStringList triLibelles()
{
    QStringList labels;
    for (V5BrowseSort sort : kAllV5BrowseSorts) labels << triLibelle(sort);
    return labels;
}

// True for an empty level as well, since all_of holds when there is nothing to test.
bool triActif(const std::vector<V5BrowseNode>& rows)
{
    return std::all_of(rows.begin(), rows.end(), [](const V5BrowseNode& n) { return n.measured; });
}

QString triAide(bool actif) { return actif ? u"Classer"_s : u"Le classement revient quand tous les poids sont là"_s; }

// The order decides: a failure shows even over listed rows, and a level being read keeps its rows
// on screen once it has some. The empty state also covers a search without a match, which
// videTitre and videMessage tell apart by the search text.
EtatDeListe etatDeListe(bool atDisk, const std::optional<QString>& failure, bool isReading, std::size_t rows)
{
    if (atDisk) return EtatDeListe::disque;
    if (failure) return EtatDeListe::echec;
    if (isReading && rows == 0) return EtatDeListe::lecture;
    if (rows > 0) return EtatDeListe::rangees;
    return EtatDeListe::vide;
}

QString videTitre(const QString& search) { return search.isEmpty() ? u"Ce dossier est vide"_s : u"Aucun résultat"_s; }

QString videMessage(const QString& search, const QString& levelName)
{
    if (search.isEmpty()) return u"Rien à reprendre ici."_s;
    return u"Aucun élément de "_s + levelName + u" ne porte « "_s + search + u" »."_s;
}

QString echecTitre() { return u"Ce dossier ne s'est pas laissé lire"_s; }

QString lectureDeListe(const QString& levelName) { return u"On regarde ce qu'il y a dans "_s + levelName; }

}  // namespace V5ExplorerLevel
