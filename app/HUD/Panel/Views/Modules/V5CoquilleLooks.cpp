/*
 * Turns the plain values QML can pass (integers, lists, maps) into the shell's own types, asks
 * V5VuesDeLaCoquille, V5ModulesDeLEncoche or V5CoquilleGeometrie for the answer, and turns that
 * back into values QML can read. Module numbers go through module(), which refuses those out of
 * range, and screen maps go through ecranDepuis(). No state is kept between calls, so a view
 * passes everything an answer depends on.
 */
#include "V5CoquilleLooks.h"

#include "Design/V5/V5Type.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/State/V5HudEcran.h"
#include "HUD/Panel/V5VuesDeLaCoquille.h"

#include <QRectF>

using namespace Qt::StringLiterals;

namespace {

// The bound is checked before the cast, so a number such as -1, used here for "none", becomes an
// empty optional and not an enumerator that does not exist. The values are taken to run from 0 to
// the size of `tous` less one.
std::optional<V5ModuleDeLEncoche> module(int valeur)
{
    if (valeur < 0 || valeur >= int(V5ModulesDeLEncoche::tous.size())) return std::nullopt;
    return V5ModuleDeLEncoche(valeur);
}

// A missing key gives an invalid QVariant and so no rectangle, which stays distinct from a
// rectangle present but empty.
std::optional<QRectF> rectangle(const QVariantMap& carte, const QString& cle)
{
    const QVariant valeur = carte.value(cle);
    if (!valeur.isValid() || !valeur.canConvert<QRectF>()) return std::nullopt;
    return valeur.toRectF();
}

}  // namespace

QString V5CoquilleLooks::etiquetteDuDock() const { return V5VuesDeLaCoquille::etiquetteDuDock(); }
QString V5CoquilleLooks::ligneDAttente() const { return V5VuesDeLaCoquille::ligneDAttente(); }
QFont V5CoquilleLooks::explicationDAttente() const { return V5Type::bodyStrong(); }
QFont V5CoquilleLooks::tailleDAttente() const { return V5Type::label(); }

QVariantMap V5CoquilleLooks::bouton(int valeur, int courant, const QVariantList& sansContenu, bool survole) const
{
    const std::optional<V5ModuleDeLEncoche> m = module(valeur);
    if (!m) return {};
    std::set<V5ModuleDeLEncoche> vides;
    // Numbers that name no module are dropped from the list, and the set makes duplicates
    // harmless.
    for (const QVariant& v : sansContenu)
        if (const std::optional<V5ModuleDeLEncoche> vide = module(v.toInt())) vides.insert(*vide);
    // An out-of-range `courant` is passed on as "no open module"; only an out-of-range `valeur`
    // empties the whole answer.
    const V5VuesDeLaCoquille::BoutonDuDock b = V5VuesDeLaCoquille::bouton(*m, module(courant), vides, survole);
    return {{u"encre"_s, V5EncreCoquille::dansLEncoche(b.encre)},
            {u"fond"_s, b.fond ? V5EncreCoquille::dansLEncoche(*b.fond) : QColor(Qt::transparent)},
            {u"aide"_s, b.aide},
            {u"valeur"_s, b.valeurAccessible},
            {u"choisi"_s, b.choisi}};
}

int V5CoquilleLooks::survolApresSortie(int survole, int quitte) const
{
    const std::optional<V5ModuleDeLEncoche> q = module(quitte);
    // Leaving something that is not a module changes nothing: `survole` goes back as it came.
    if (!q) return survole;
    const std::optional<V5ModuleDeLEncoche> apres = V5VuesDeLaCoquille::survolApresSortie(module(survole), *q);
    return apres ? int(*apres) : -1;
}

QVariantMap V5CoquilleLooks::entreeDEpingle(int valeur, const QString& epinglee) const
{
    const std::optional<V5ModuleDeLEncoche> m = module(valeur);
    if (!m) return {};
    // An unknown module and a module without an entry both give the empty map, so the view has one
    // case to test.
    const std::optional<V5VuesDeLaCoquille::EntreeDEpingle> entree =
        V5VuesDeLaCoquille::entreeDEpingle(*m, V5BandeReduite::activiteDepuis(epinglee));
    if (!entree) return {};
    return {{u"texte"_s, entree->texte},
            {u"passe"_s, entree->passe ? V5BandeReduite::rawValue(*entree->passe) : QString()}};
}

int V5CoquilleLooks::glyphe(int valeur) const
{
    const std::optional<V5ModuleDeLEncoche> m = module(valeur);
    return m ? int(V5ModulesDeLEncoche::glyphe(*m)) : -1;
}

QString V5CoquilleLooks::titre(int valeur) const
{
    const std::optional<V5ModuleDeLEncoche> m = module(valeur);
    return m ? V5ModulesDeLEncoche::titre(*m) : QString();
}

QString V5CoquilleLooks::explication(int valeur) const
{
    const std::optional<V5ModuleDeLEncoche> m = module(valeur);
    return m ? V5ModulesDeLEncoche::explication(*m) : QString();
}

V5HudEcran V5CoquilleLooks::ecranDepuis(const QVariantMap& carte)
{
    // Without a "cadre" the screen keeps its default frame, while the other three rectangles stay
    // unset.
    V5HudEcran ecran;
    if (const std::optional<QRectF> cadre = rectangle(carte, u"cadre"_s)) ecran.cadre = *cadre;
    ecran.auxiliaireGauche = rectangle(carte, u"auxiliaireGauche"_s);
    ecran.auxiliaireDroite = rectangle(carte, u"auxiliaireDroite"_s);
    ecran.visible = rectangle(carte, u"visible"_s);
    return ecran;
}

double V5CoquilleLooks::creux(const QVariantMap& ecran) const { return V5VuesDeLaCoquille::creux(ecranDepuis(ecran)); }

double V5CoquilleLooks::hauteurBande(const QVariantMap& ecran) const { return ecranDepuis(ecran).hauteurDeBarre(); }

// An unknown module is measured as the dashboard, so the panel still has a size when no valid
// module is given.
QSizeF V5CoquilleLooks::taillePanneau(const QVariantMap& ecran, int valeur) const
{
    return V5CoquilleGeometrie::taillePanneau(ecranDepuis(ecran),
                                              module(valeur).value_or(V5ModuleDeLEncoche::tableauDeBord));
}
