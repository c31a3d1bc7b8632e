/*
 * Hands the shelf's values to QML in types it can hold: gestures become names, missing values
 * become empty text, menu entries become maps. Texts and cuts come from V5EtagereVue; the fonts,
 * the symbols and the drag data are put together here.
 */
#include "V5EtagereLooks.h"

#include "Design/V5/V5Icon.h"
#include "HUD/Shelf/V5Etagere.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

#include <QFileInfo>
#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

int V5EtagereLooks::glypheDEnTete() { return int(V5Icon::contentFolder); }

QString V5EtagereLooks::symboleDeZone() { return V5Symbols::text(u"arrow.down.doc"); }

QFont V5EtagereLooks::policeDuSymbole()
{
    // The icon font's glyphs fill about five sixths of their em: 13-point text is 15.6 pixels of it.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 13 * 1.2, QFont::Medium);
}

QFont V5EtagereLooks::policeDeZone() { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5EtagereLooks::policeDuNom() { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }

// These names go out in the menu's entries and come back through gesteNomme, which searches this
// same table, so the two directions cannot drift apart.
QString V5EtagereLooks::nomDuGeste(V5FichierGeste geste)
{
    switch (geste) {
    case V5FichierGeste::ouvrir: return u"ouvrir"_s;
    case V5FichierGeste::reveler: return u"reveler"_s;
    case V5FichierGeste::partager: return u"partager"_s;
    case V5FichierGeste::retirer: return u"retirer"_s;
    }
    return {};
}

std::optional<V5FichierGeste> V5EtagereLooks::gesteNomme(const QString& nom)
{
    // The list is written by hand: a gesture left out of it would have a name that is never
    // recognised.
    for (const V5FichierGeste geste :
         {V5FichierGeste::ouvrir, V5FichierGeste::reveler, V5FichierGeste::partager, V5FichierGeste::retirer})
        if (nomDuGeste(geste) == nom) return geste;
    return std::nullopt;
}

QVariantList V5EtagereLooks::menu(bool revelable)
{
    QVariantList entrees;
    for (const V5EtagereVue::EntreeDeMenu& entree : V5EtagereVue::menu(revelable))
        entrees << QVariantMap{{u"titre"_s, entree.titre},
                               {u"geste"_s, entree.geste ? nomDuGeste(*entree.geste) : QString()}};
    return entrees;
}

QString V5EtagereLooks::ligneDePoids(double poidsTotal)
{
    // Tested before the conversion, which is undefined for NaN and infinities. The cast drops the
    // fraction, so 0.5 becomes 0 and gives no line.
    if (!std::isfinite(poidsTotal)) return {};
    return V5EtagereVue::ligneDePoids(static_cast<std::int64_t>(poidsTotal)).value_or(QString());
}

QString V5EtagereLooks::nom(const QString& chemin) { return V5EtagereVue::nom(V5FichierPose{chemin, {}}); }

QString V5EtagereLooks::nomCoupe(const QString& chemin, double largeur)
{
    return V5EtagereVue::nomCoupe(nom(chemin), policeDuNom(), largeur);
}

QVariantMap V5EtagereLooks::donneesGlissees(const QString& chemin)
{
    if (!QFileInfo(chemin).isReadable()) return {};
    // A text/uri-list line ends with CR LF, and full encoding keeps it in ASCII: a space becomes
    // %20. The shelf's own format carries a bare "1", as its presence is the mark.
    return {{u"text/uri-list"_s, QUrl::fromLocalFile(chemin).toString(QUrl::FullyEncoded) + u"\r\n"_s},
            {QString::fromLatin1(V5Etagere::kFormatDuGlisser), u"1"_s}};
}
