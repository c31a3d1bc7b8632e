/*
 * Builds made-up screens and panel snapshots, hands them to V5HudGeometrie::placement and compares
 * the frame it returns, in points. Heights run upwards from the bottom of the screen, so a panel
 * hung from the top edge has top() plus height equal to the screen's height. The snapshot decides
 * the state, while the third argument brings the flank width and the shell's measures. The later
 * tests cover the snapshot reduced to rest, the notch outline, text widths asked for from several
 * threads, and the keys that become commands.
 */
#include "HUD/Panel/V5HudGeometrie.h"
#include "HUD/Panel/V5ToucheDeLEncoche.h"

#include <gtest/gtest.h>

#include <QThread>

#include <set>
#include <thread>

namespace {

// A 1512 × 982 screen with a 180-point housing in the middle of a 32-point bar.
V5HudEcran avecEncoche()
{
    V5HudEcran e;
    e.cadre = QRectF(0, 0, 1512, 982);
    // The housing's width is never stated: it is the gap between the two auxiliary areas, 846 -
    // 666 = 180.
    e.auxiliaireGauche = QRectF(0, 950, 666, 32);
    e.auxiliaireDroite = QRectF(846, 950, 666, 32);
    e.visible = QRectF(0, 0, 1512, 950);
    return e;
}

// Leaving both auxiliary areas unset is what makes this a screen without a housing. The bar is
// known only as the difference between the full and the visible height.
V5HudEcran sansEncoche(double largeur, double barre = 24)
{
    V5HudEcran e;
    e.cadre = QRectF(0, 0, largeur, 900);
    e.visible = QRectF(0, 0, largeur, 900 - barre);
    return e;
}

V5FichierDepose fichier(const char* nom, const char* extension)
{
    return {QString::fromUtf8(nom), QString::fromUtf8(extension), false, false, 1024};
}

TEST(Repos, HousingFlanksAndBar)
{
    const V5HudEcran e = avecEncoche();
    const V5HudPlacement p = V5HudGeometrie::placement({}, e, {.flanc = 58});
    // Two flanks of 58 around the 180 housing give the 296 of content; the frame adds 11 on each
    // side, hence 318.
    EXPECT_EQ(p.cadre.width(), 318);
    // The left flank ends where the housing starts, so the frame begins 58 + 11 = 69 points before
    // 666.
    EXPECT_EQ(p.cadre.left(), 666 - 69);
    EXPECT_EQ(p.cadre.height(), 32);  // the larger of 24 and the bar
    EXPECT_EQ(p.cadre.top() + p.cadre.height(), 982);
    EXPECT_EQ(p.creux, 180);
    EXPECT_EQ(p.flancGauche, 58);
    EXPECT_EQ(p.flancDroit, 58);
    EXPECT_EQ(p.tailleContenu(), QSizeF(296, 32));
}

TEST(Repos, NoHousingIsCentredAndEightPointsTaller)
{
    const V5HudEcran e = sansEncoche(1440);
    const V5HudPlacement p = V5HudGeometrie::placement({}, e, {.flanc = 58});
    // Without a housing the two flanks meet at the middle, 720: 2 × 58 + 22 = 138 wide, and the
    // bar's 24 plus 8 gives 32 high.
    EXPECT_EQ(p.cadre, QRectF(720 - 69, 900 - 32, 138, 32));
    // With empty flanks only the two 11-point margins remain.
    EXPECT_EQ(V5HudGeometrie::placement({}, e, {.flanc = 0}).cadre.width(), 22);
    // No screen at all: the default record, no bar known.
    EXPECT_EQ(V5HudGeometrie::hauteurRepos(V5HudEcran{}), 32);
}

// The screen's width, then the width and left edge expected of the panel. At 1512 the panel takes
// 842 and is centred, (1512 - 842) / 2 = 335; at 600 it takes the screen less 16, 584.
struct LargeurCase {
    double ecran;
    double largeur;
    double gauche;
};

class Largeur : public ::testing::TestWithParam<LargeurCase> {};

TEST_P(Largeur, EveryStateButRestSpansTheScreenWithinLimits)
{
    V5HudPresentation p;
    // Hovering is enough to leave rest, and the flanks belong to rest alone here: the test expects
    // a left flank of 0.
    p.geste = V5HudGeste::survol;
    const V5HudPlacement placement = V5HudGeometrie::placement(p, sansEncoche(GetParam().ecran), {});
    EXPECT_EQ(placement.cadre.width(), GetParam().largeur);
    EXPECT_EQ(placement.cadre.left(), GetParam().gauche);
    EXPECT_EQ(placement.flancGauche, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Largeur,
                         ::testing::Values(LargeurCase{1512, 842, 335}, LargeurCase{600, 584, 8},
                                           // Wider than the screen less 16: held 8 points inside its left edge.
                                           LargeurCase{240, 234, 8}));

// One panel state and its height. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct HauteurCase {
    const char* nom;
    // Applied to a snapshot that is already open, so a case sets only what differs from a plain
    // open panel.
    std::function<void(V5HudPresentation&)> modif;
    V5HudCadrage cadrage;
    double barre;
    double hauteur;
};

class Hauteur : public ::testing::TestWithParam<HauteurCase> {};

TEST_P(Hauteur, HeightOfEachState)
{
    V5HudPresentation p;
    p.geste = V5HudGeste::ouvert;
    // Alerts and drops are laid over the open gesture set above, so their cases also show that
    // they take precedence over the open panel's height.
    GetParam().modif(p);
    EXPECT_EQ(V5HudGeometrie::placement(p, sansEncoche(1440, GetParam().barre), GetParam().cadrage).cadre.height(),
              GetParam().hauteur);
}

// The set lists the modules taken out, not those kept. The inner lambda holds its own copy because
// it runs long after this call has returned.
const auto retirer = [](std::set<V5ModuleDeLEncoche> modules) {
    return [modules](V5HudPresentation& p) { p.modules = V5ChoixDesModules(modules); };
};

INSTANTIATE_TEST_SUITE_P(
    Cases, Hauteur,
    ::testing::Values(
        HauteurCase{
            "noShelfNoTimer", retirer({V5ModuleDeLEncoche::etagere, V5ModuleDeLEncoche::minuteur}), {}, 24, 252},
        HauteurCase{"emptyShelfNoTimer", retirer({V5ModuleDeLEncoche::minuteur}), {}, 24, 334},
        HauteurCase{"filesNoTimer",
                    [](V5HudPresentation& p) {
                        // Same removal as retirer, written out because the case also needs two
                        // files: they make the shelf 26 points taller than an empty one, 360
                        // against 334.
                        p.modules = V5ChoixDesModules({V5ModuleDeLEncoche::minuteur});
                        p.fichiersPoses = 2;
                    },
                    {},
                    24,
                    360},
        HauteurCase{"filesAndTimer", [](V5HudPresentation& p) { p.fichiersPoses = 2; }, {}, 24, 434},
        HauteurCase{"tallBar", retirer({V5ModuleDeLEncoche::etagere, V5ModuleDeLEncoche::minuteur}), {}, 60, 256},
        HauteurCase{
            "shellShowsAModule", [](V5HudPresentation&) {}, {.coquilleActive = true, .hauteurCoquille = 330}, 24, 330},
        HauteurCase{"shellWithoutModule", retirer({V5ModuleDeLEncoche::minuteur}), {.coquilleActive = true}, 24, 334},
        HauteurCase{"alertShellOff", [](V5HudPresentation& p) { p.alerte = V5HudAlerte{}; }, {}, 32, 176},
        HauteurCase{
            "alertShellOn", [](V5HudPresentation& p) { p.alerte = V5HudAlerte{}; }, {.coquilleActive = true}, 32, 172},
        HauteurCase{"dropTwoRows",
                    [](V5HudPresentation& p) {
                        // A drop in progress, with its list unfolded, sets the height by itself:
                        // 226, whatever the open modules would need.
                        p.depotEnCours = true;
                        p.lotDepose = {fichier("rapport.pdf", "pdf")};
                        p.depotDeveloppe = true;
                    },
                    {},
                    32,
                    226}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(RestSnapshot, KeepsOnlyTheMeasuresAndTheWaiting)
{
    V5HudPresentation p;
    p.geste = V5HudGeste::ouvert;
    // The gesture and the alert would each take the panel out of rest. The fields below are also
    // moved off their defaults, so that one carried over by mistake shows up.
    p.alerte = V5HudAlerte{};
    p.processeur = V5HudMesure{QStringLiteral("12"), QStringLiteral("%"), V5Status::ok};
    p.attente = V5HudAttente::premiereMesure;
    p.fichiersPoses = 4;
    p.attenteDepuis = Date(3);
    p.modules = V5ChoixDesModules({V5ModuleDeLEncoche::meteo});
    const V5HudPresentation r = V5HudGeometrie::auRepos(p);
    EXPECT_EQ(r.etat(), V5HudEtat::repos);
    // The processor reading and the waiting state survive; the file count, the waiting date and
    // the module choice go back to their defaults.
    EXPECT_EQ(r.processeur, p.processeur);
    EXPECT_EQ(r.attente, V5HudAttente::premiereMesure);
    EXPECT_EQ(r.fichiersPoses, 0);
    EXPECT_EQ(r.attenteDepuis, std::nullopt);
    EXPECT_EQ(r.modules, V5ChoixDesModules::parDefaut());
    EXPECT_EQ(r.etiquetteDIgnorer, QStringLiteral("Ignorer"));
}

TEST(Silhouette, FlareLimitedToAQuarterAndNoneAtZero)
{
    const QRectF r(0, 0, 200, 80);
    const QPainterPath evasee = V5NotchShape{10, 500}.chemin(r);
    // A quarter of 200: the body runs from 50 to 150; each flare runs from the corner along the top edge, 50 down
    // the body, and curves back to the corner.
    EXPECT_TRUE(evasee.contains(QPointF(100, 40)));
    // Left of the body, which starts at 50, but inside the flare because it is widest along the
    // top edge.
    EXPECT_TRUE(evasee.contains(QPointF(48, 0.5)));
    EXPECT_TRUE(evasee.contains(QPointF(49, 30)));
    // At the same height as the point before but further out, where the curve has already drawn in
    // towards the body.
    EXPECT_FALSE(evasee.contains(QPointF(30, 30)));
    // Just outside the body and below the flare, which ends 50 down.
    EXPECT_FALSE(evasee.contains(QPointF(49, 60)));
    EXPECT_TRUE(evasee.contains(QPointF(151, 30)));
    EXPECT_EQ(evasee.boundingRect(), r);

    // With no flare the body takes the full width, so the bounds stay the same while the corners
    // change.
    const QPainterPath seule = V5NotchShape{10, 0}.chemin(r);
    EXPECT_EQ(seule.boundingRect(), r);
    EXPECT_TRUE(seule.contains(QPointF(0.5, 0.5)));    // square top corner
    EXPECT_FALSE(seule.contains(QPointF(0.5, 79.5)));  // rounded bottom corner
}

TEST(LargeurRendue, OneMeasurePerKeyFromAnyThread)
{
    const double chiffres = V5HudGeometrie::largeurRendue(QStringLiteral("88:88"), 13, QFont::DemiBold);
    EXPECT_GT(chiffres, 0);
    // Tabular digits: every digit takes the same room.
    EXPECT_DOUBLE_EQ(V5HudGeometrie::largeurRendue(QStringLiteral("11:11"), 13, QFont::DemiBold), chiffres);
    // The size is part of the key: the same text at 20 must not get the width measured at 13.
    EXPECT_GT(V5HudGeometrie::largeurRendue(QStringLiteral("88:88"), 20, QFont::DemiBold), chiffres);
    std::vector<std::thread> fils;
    // Sized before the threads start, so each one writes its own element and the vector never
    // moves under them.
    std::vector<double> vues(4);
    for (std::size_t i = 0; i < vues.size(); ++i)
        fils.emplace_back(
            [&vues, i] { vues[i] = V5HudGeometrie::largeurRendue(QStringLiteral("42 %"), 11, QFont::Medium); });
    // Joining first makes the results complete and visible to this thread before they are
    // compared.
    for (std::thread& f : fils) f.join();
    // A set keeps distinct values only, so one element means the four threads got exactly the same
    // number.
    EXPECT_EQ(std::set<double>(vues.begin(), vues.end()).size(), 1u);
}

// A Qt key code and its command; an empty optional means the key is not a command and is left to
// others.
struct ToucheCase {
    int touche;
    std::optional<V5ToucheDeLEncoche> commande;
};

class Touche : public ::testing::TestWithParam<ToucheCase> {};

TEST_P(Touche, ArrowsReturnEnterEscapeAndNothingElse)
{
    EXPECT_EQ(V5TouchesDeLEncoche::depuis(GetParam().touche), GetParam().commande);
}

INSTANTIATE_TEST_SUITE_P(Cases, Touche,
                         ::testing::Values(ToucheCase{Qt::Key_Left, V5ToucheDeLEncoche::precedent},
                                           ToucheCase{Qt::Key_Up, V5ToucheDeLEncoche::precedent},
                                           ToucheCase{Qt::Key_Right, V5ToucheDeLEncoche::suivant},
                                           ToucheCase{Qt::Key_Down, V5ToucheDeLEncoche::suivant},
                                           ToucheCase{Qt::Key_Return, V5ToucheDeLEncoche::valider},
                                           ToucheCase{Qt::Key_Enter, V5ToucheDeLEncoche::valider},
                                           ToucheCase{Qt::Key_Escape, V5ToucheDeLEncoche::fermer},
                                           ToucheCase{Qt::Key_A, std::nullopt}, ToucheCase{Qt::Key_Space, std::nullopt},
                                           ToucheCase{Qt::Key_Tab, std::nullopt}));

}  // namespace
