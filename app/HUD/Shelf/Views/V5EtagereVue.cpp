/*
 * Computes the shelf's texts, rows and menu from the arguments alone, with no state kept between
 * calls, so the model and the QML singleton can both call these functions in any order.
 */
#include "V5EtagereVue.h"

#include "Design/V5/V5Format.h"

#include <QFileInfo>
#include <QFontMetricsF>

using namespace Qt::StringLiterals;

QString V5EtagereVue::unite(qsizetype nombre) { return nombre >= 2 ? u"fichiers"_s : u"fichier"_s; }

std::optional<QString> V5EtagereVue::ligneDePoids(std::int64_t poidsTotal)
{
    if (poidsTotal < 1) return std::nullopt;
    const auto texte = V5Format::size(poidsTotal);
    return texte.value + u' ' + texte.unit;
}

QList<QList<V5FichierPose>> V5EtagereVue::rangees(const QList<V5FichierPose>& fichiers)
{
    QList<QList<V5FichierPose>> liste;
    for (int r = 0; r < kRangees; ++r) {
        // Seven entries give rows of 5 and 2, as mid stops at the end of the list. Five give a
        // single row: the second would start at 5, and the loop ends rather than add an empty one.
        const qsizetype debut = qsizetype(r) * kParRangee;
        if (debut >= fichiers.size()) break;
        liste << fichiers.mid(debut, kParRangee);
    }
    return liste;
}

QString V5EtagereVue::nom(const V5FichierPose& fichier)
{
    // Trailing slashes go first, since fileName is empty for "/a/b/"; without them it gives "b".
    // The root keeps its one slash, has no file name and is returned as "/".
    QString chemin = fichier.chemin;
    while (chemin.size() > 1 && chemin.endsWith(u'/')) chemin.chop(1);
    const QString nom = QFileInfo(chemin).fileName();
    return nom.isEmpty() ? chemin : nom;
}

QString V5EtagereVue::nomCoupe(const QString& nom, const QFont& police, double largeur)
{
    return QFontMetricsF(police).elidedText(nom, Qt::ElideMiddle, largeur);
}

QString V5EtagereVue::texteDeZone(bool vif) { return vif ? u"Déposez ici"_s : u"Glissez des fichiers ici"_s; }

QString V5EtagereVue::etiquetteDeZone() { return u"Glissez des fichiers ici pour les garder à portée"_s; }

QList<V5EtagereVue::EntreeDeMenu> V5EtagereVue::menu(bool revelable)
{
    QList<EntreeDeMenu> entrees{{u"Ouvrir"_s, V5FichierGeste::ouvrir}};
    if (revelable) entrees.append({u"Afficher dans le gestionnaire de fichiers"_s, V5FichierGeste::reveler});
    // The divider has neither title nor gesture, so a caller must test the gesture before reading
    // it.
    entrees.append({{QString(), std::nullopt}, {u"Retirer"_s, V5FichierGeste::retirer}});
    return entrees;
}
