/*
 * Checks the rules behind the notch shell's views as plain values, without building a widget: dock
 * button states, hover hand-over, pin menu entries, fixed wording, and the geometry of the hollow,
 * the outline and the whole view. Most tests run a table of cases through one pure function. The
 * geometry tests share a helper that builds a screen whose two auxiliary areas leave a gap, and
 * the gap's width is what the hollow is derived from.
 */
#include "HUD/Panel/V5VuesDeLaCoquille.h"

#include "Design/V5/V5Icon.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Panel/V5HudGeometrie.h"

#include <gtest/gtest.h>

namespace {

using namespace V5VuesDeLaCoquille;
using M = V5ModuleDeLEncoche;
using A = V5BandeReduite::Activite;

TEST(VuesDeLaCoquille, DockButtonsInksFillsWordsAndTraits)
{
    struct Cas {
        M module;
        // Modules that have nothing to show. A button is affected just when its own module is in
        // the set: meteo stays "autre" although etagere is listed.
        std::set<M> sansContenu;
        bool survole;
        EtatDuBouton etat;
        V5DynColor encre;
        std::optional<V5DynColor> fond;
        const char* valeur;
    };
    // The current module wins over both emptiness and hover. For the other buttons, hover adds the
    // raised fill and leaves the ink, the state and the spoken value as they were.
    const Cas cas[] = {
        {M::medias, {}, false, EtatDuBouton::courant, V5EncreCoquille::forte, V5EncreCoquille::caseChoisie, ""},
        // Current and without content: drawn current, with no value.
        {M::medias, {M::medias}, true, EtatDuBouton::courant, V5EncreCoquille::forte, V5EncreCoquille::caseChoisie, ""},
        {M::etagere, {M::etagere}, false, EtatDuBouton::vide, V5EncreCoquille::muette, std::nullopt, "sans contenu"},
        {M::etagere,
         {M::etagere},
         true,
         EtatDuBouton::vide,
         V5EncreCoquille::muette,
         V5EncreCoquille::releve,
         "sans contenu"},
        {M::meteo, {M::etagere}, false, EtatDuBouton::autre, V5EncreCoquille::faible, std::nullopt, ""},
        {M::meteo, {}, true, EtatDuBouton::autre, V5EncreCoquille::faible, V5EncreCoquille::releve, ""},
    };
    for (const Cas& c : cas) {
        // medias is the current module in every row, so a row is current exactly when its own
        // module is medias.
        const BoutonDuDock b = bouton(c.module, M::medias, c.sansContenu, c.survole);
        SCOPED_TRACE(V5ModulesDeLEncoche::rawValue(c.module).toStdString() + (c.survole ? " survolé" : ""));
        EXPECT_EQ(b.etat, c.etat);
        EXPECT_EQ(b.encre, c.encre);
        EXPECT_EQ(b.fond, c.fond);
        EXPECT_EQ(b.valeurAccessible, c.valeur);
        EXPECT_EQ(b.choisi, c.etat == EtatDuBouton::courant);
        EXPECT_EQ(b.aide, V5ModulesDeLEncoche::titre(c.module));
    }
    // Without a current module, none is lit.
    EXPECT_EQ(bouton(M::medias, std::nullopt, {}, false).etat, EtatDuBouton::autre);
}

TEST(VuesDeLaCoquille, LeavingAButtonAfterEnteringItsNeighbourKeepsTheNeighbour)
{
    EXPECT_EQ(survolApresSortie(M::meteo, M::meteo), std::nullopt);
    // Enter and leave can arrive in either order. When calendrier has already taken the hover, the
    // late leave from meteo must not clear it; the hover is dropped just when the button left is
    // still the hovered one.
    EXPECT_EQ(survolApresSortie(M::calendrier, M::meteo), M::calendrier);
    EXPECT_EQ(survolApresSortie(std::nullopt, M::meteo), std::nullopt);
}

TEST(VuesDeLaCoquille, PinMenuOfTheFourModulesWithABandActivity)
{
    struct Cas {
        M module;
        std::optional<A> epinglee;
        std::optional<EntreeDEpingle> entree;
    };
    // The entry carries the activity to pin once chosen; an empty one means that no activity is
    // pinned any more.
    const EntreeDEpingle laisser{QStringLiteral("Laisser tourner la bande"), std::nullopt};
    const auto epingler = [](A a) { return EntreeDEpingle{QStringLiteral("Épingler dans la bande"), a}; };
    // The entry depends on whether the module's own activity is the pinned one: medias offers to
    // pin while evenement is pinned, and to let the band run once media is. The minuteur activity
    // belongs to the concentration module, so the minuteur module has no entry even while that
    // activity is pinned.
    const Cas cas[] = {
        {M::medias, A::media, laisser},
        {M::medias, std::nullopt, epingler(A::media)},
        {M::medias, A::evenement, epingler(A::media)},
        {M::calendrier, A::evenement, laisser},
        {M::calendrier, A::media, epingler(A::evenement)},
        {M::concentration, std::nullopt, epingler(A::minuteur)},
        {M::concentration, A::minuteur, laisser},
        {M::etagere, std::nullopt, epingler(A::etagere)},
        {M::etagere, A::etagere, laisser},
        {M::minuteur, A::minuteur, std::nullopt},
        {M::tableauDeBord, std::nullopt, std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(entreeDEpingle(c.module, c.epinglee), c.entree)
            << V5ModulesDeLEncoche::rawValue(c.module).toStdString();
    // Walks every listed module, so a module added with a pin entry but without a row in the table
    // above changes the count and fails here.
    int avecMenu = 0;
    for (const M m : V5ModulesDeLEncoche::tous) avecMenu += entreeDEpingle(m, std::nullopt).has_value();
    EXPECT_EQ(avecMenu, 4);
}

TEST(VuesDeLaCoquille, WordsOfTheDockAndThePlaceholder)
{
    EXPECT_EQ(etiquetteDuDock(), QStringLiteral("Modules de l’encoche"));
    EXPECT_EQ(ligneDAttente(), QStringLiteral("Module à porter · 820×236"));
    // The collapse button's symbol is in the catalogue.
    EXPECT_EQ(V5Symbols::text(u"arrow.down.right.and.arrow.up.left"), QString(QChar(0xF1CF)));
}

// Takes the right edge of the left area and the left edge of the right one; the gap between them
// stands for the housing. Both areas fill y 950 to 982, the 32-point strip at the frame's far
// edge.
V5HudEcran ecranAEncoche(double gaucheDroite, double droiteGauche)
{
    V5HudEcran e;
    e.cadre = QRectF(0, 0, 1512, 982);
    e.auxiliaireGauche = QRectF(0, 950, gaucheDroite, 32);
    e.auxiliaireDroite = QRectF(droiteGauche, 950, 1512 - droiteGauche, 32);
    return e;
}

TEST(VuesDeLaCoquille, HollowIsTheHousingsWidthOrNothing)
{
    EXPECT_EQ(creux(V5HudEcran{}), 0);
    // 856 − 656 = 200. In the overlapping case below, 700 − 760 would be −60, and the result is
    // held at 0.
    EXPECT_EQ(creux(ecranAEncoche(656, 856)), 200);
    EXPECT_EQ(creux(ecranAEncoche(700, 700)), 0);  // touching
    EXPECT_EQ(creux(ecranAEncoche(760, 700)), 0);  // overlapping
}

// Outlines are compared by sampling points rather than path elements, so the way the path is built
// may change as long as the covered area does not.
TEST(VuesDeLaCoquille, SilhouetteIsTheNotchOutlineLessTheHollowDownToThePanelsBottom)
{
    const QRectF r(0, 0, 842, 326);
    const QPainterPath simple = V5NotchShape{18, 11}.chemin(r);
    // With no hollow the silhouette must agree with the plain notch shape at every sampled point,
    // inside or out.
    const V5CoquilleSilhouette sans{0, 32, 18};
    EXPECT_EQ(sans.chemin(r).fillRule(), Qt::WindingFill);
    for (const QPointF p : {QPointF(421, 5), QPointF(421, 300), QPointF(2, 2), QPointF(5, 320), QPointF(30, 160)})
        EXPECT_EQ(sans.chemin(r).contains(p), simple.contains(p)) << p.x() << "," << p.y();

    // The hollow is centred on the 842-wide panel: 421 ± 100 gives x 321 to 521, and it goes down
    // to y 32. The points at 322 and 319 sit on either side of its left edge.
    const V5CoquilleSilhouette avec{200, 32, 18};
    const QPainterPath chemin = avec.chemin(r);
    EXPECT_EQ(chemin.fillRule(), Qt::WindingFill);
    EXPECT_FALSE(chemin.contains(QPointF(421, 5)));   // in the hollow
    EXPECT_FALSE(chemin.contains(QPointF(322, 31)));  // its left corner
    EXPECT_TRUE(chemin.contains(QPointF(421, 33)));   // under the band
    EXPECT_TRUE(chemin.contains(QPointF(319, 5)));    // beside the hollow
    EXPECT_FALSE(chemin.contains(QPointF(2, 300)));   // outside the flare

    // A band taller than the panel: the hollow goes through to the panel's bottom edge, and no lower.
    const QRectF bas(0, 0, 400, 40);
    // The hollow spans x 150 to 250. The band asks for 60 points of depth in a 40-point panel, so
    // the depth must be cut to 40 or the path's bounds would pass the panel's bottom.
    const QPainterPath coupe = V5CoquilleSilhouette{100, 60, 18}.chemin(bas);
    EXPECT_FALSE(coupe.contains(QPointF(200, 39)));
    EXPECT_TRUE(coupe.contains(QPointF(140, 20)));
    EXPECT_LE(coupe.boundingRect().bottom(), 40);
}

TEST(VuesDeLaCoquille, ShellViewIsThePanelTheGapAndTheDock)
{
    V5HudEcran portable = ecranAEncoche(656, 856);
    // 842 × 326 on the 1512-wide screen with a 32-point bar, and the 42-point dock 10 points below.
    EXPECT_EQ(tailleDeLaVue(portable, M::moniteur, 5), QSizeF(842, 326 + 10 + 42));
    // A dock wider than a narrow panel sets the width.
    V5HudEcran etroit;
    etroit.cadre = QRectF(0, 0, 240, 600);
    // The sum is 64 + 5 × 38 = 254, wider than the 212-point panel on this 240-point screen, so
    // the dock sets the view's width.
    EXPECT_EQ(largeurDuDock(5), 8 + 36 + 4 + 8 + 5 * (4 + 34) + 8);
    EXPECT_EQ(tailleDeLaVue(etroit, M::moniteur, 5), QSizeF(largeurDuDock(5), 318 + 10 + 42));
    // With no module buttons the dock no longer exceeds the panel, and the width falls back to the
    // panel's 212.
    EXPECT_EQ(tailleDeLaVue(etroit, M::moniteur, 0).width(), 212);
}

}  // namespace
