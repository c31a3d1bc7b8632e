/*
 * Decides what the side panel says about a level while no entry is selected. One pass over the
 * rows filters and sums the entries that can be taken back, and that result feeds both the short
 * list of the heaviest and the choice between a call to act and a hint on where to begin. The
 * remaining functions are independent rules for tint, path and preview height. Nothing here keeps
 * state, so the same arguments give the same answer.
 */
#include "V5StorageExplorerInspecteur.h"

#include "Design/V5/V5Format.h"
#include "Design/V5/V5Tokens.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace V5ExplorerInspecteur {

Recuperables recuperables(const std::vector<V5BrowseNode>& rows)
{
    Recuperables r;
    for (const V5BrowseNode& node : rows) {
        // One failed test drops the row from both the list and the sum, so the total covers
        // exactly the listed elements.
        if (node.safety != V5StorageSafety::safe || node.locked || !node.measured) continue;
        r.elements.push_back(node);
        r.total += node.bytes;
    }
    return r;
}

std::vector<V5BrowseNode> plusLourds(const Recuperables& recuperables)
{
    std::vector<V5BrowseNode> sorted = recuperables.elements;
    // Sorts a copy, leaving the caller's row order alone. Sizes 5, 9, 5, 7 become 9, 7 and the
    // first 5.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const V5BrowseNode& a, const V5BrowseNode& b) { return a.bytes > b.bytes; });
    if (sorted.size() > 3) sorted.resize(3);
    return sorted;
}

std::optional<QString> etAutres(std::size_t count)
{
    // `count` is the full number of entries, not the remainder: 4 gives "et 1 autre", 6 gives "et
    // 3 autres". Returning early also keeps the unsigned subtraction below from wrapping.
    if (count < 4) return std::nullopt;
    const std::size_t others = count - 3;
    return u"et "_s + QString::number(others) + u" autre"_s + (others == 1 ? QString() : u"s"_s);
}

Niveau niveau(bool atDisk, bool folderOpen, const Recuperables& recuperables)
{
    // The test is on bytes, not on the number of entries: a level whose recoverable entries all
    // weigh zero gets the hint too.
    if (recuperables.total < 1) {
        Niveau n;
        n.enTete = u"Par où commencer"_s;
        n.titre = atDisk ? u"Ouvrez une famille"_s : u"Choisissez une ligne"_s;
        n.explication = atDisk ? u"Chaque famille se déplie. Orvanel dit, pour chaque élément, s’il se reprend tout "
                                 u"seul, s’il faut le garder, ou ce qu’il faut aller y regarder."_s
                               : u"Orvanel dit, pour chaque ligne, s’il se reprend tout seul, s’il faut le garder, ou "
                                 u"ce qu’il faut aller y regarder."_s;
        n.boutonDossier = !atDisk;
        return n;
    }
    const V5Format::SizeText size = V5Format::size(recuperables.total);
    Niveau n;
    n.aFaire = true;
    n.enTete = u"À faire ici"_s;
    n.titre = size.value + u' ' + size.unit + u" se reprennent tout seuls"_s;
    n.explication = u"Ces éléments sont recréés par les applications qui les ont écrits. Les reprendre ne fait rien "
                    u"perdre."_s;
    // The flag and the label below follow the same condition and must change together, since the
    // flag says which action the button runs.
    n.menage = folderOpen;
    n.bouton = folderOpen
                   ? u"Faire le ménage…"_s
                   : u"Cocher les "_s + QString::number(recuperables.elements.size()) + u" éléments récupérables"_s;
    return n;
}

V5DynColor teinte(std::optional<V5Tone> tone)
{
    if (!tone) return V5Tokens::ink2;
    return V5Color::dyn(V5Color::readableAsText(tone->light, V5Color::kSurfaceLight, 4.5),
                        V5Color::readableAsText(tone->dark, V5Color::kSurfaceDark, 4.5));
}

QString cheminAOuvrir(const std::vector<V5BrowseNode>& trail, const std::optional<std::string>& famKey,
                      const std::map<std::string, std::vector<StorageFamilyPart>>& familyParts, const QString& home)
{
    if (!trail.empty()) return trail.back().path;
    // A known family with no parts ends at the home folder, just like an unknown key.
    const auto found = familyParts.find(famKey.value_or(std::string()));
    if (found != familyParts.end() && !found->second.empty()) return QString::fromStdString(found->second.front().path);
    return home;
}

double placeLibre(double card, double content)
{
    if (content <= 0) return 220;
    // With content at 400, a card of 900 leaves 312, a card of 600 leaves 12 and is raised to 220,
    // and a card of 1200 leaves 612 and is cut to 460.
    return std::clamp(card - content - 140 - 48, 220.0, 460.0);
}

double hauteurRetenue(double kept, double reported) { return reported > 0 ? reported : kept; }

}  // namespace V5ExplorerInspecteur
