/*
 * Drives the floating timer and focus windows, free and pinned in a corner, and the celebration
 * shown when a timer ends. A test builds a window over the fixture's settings, fake screens,
 * panels and clock, gives it a timer or session, shows it, then reads the named items of the
 * visible view. Two times move separately: animation steps drive fades and movements, while the
 * clock drives the figures. The pointer is likewise told twice, to Qt for hovering and clicks and
 * to the fake screens for where a dragged window goes.
 */
#include "V5ConcentrationFenetre.h"
#include "V5MinuteurFenetre.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5MotionValues.h"
#include "FakeFloatingPanels.h"
#include "ManualClock.h"
#include "V5ModuleScenes.h"
#include "Screens/QuickFloatingPanels.h"
#include "SteppedAnimations.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The present of the test clock, from which sessions and countdowns are placed.
const Date kT = Date::fromUnix(1'700'000'000);

// Gives null for a null root or an unknown name. The search goes through all descendants, hidden
// items included.
QQuickItem* trouver(QObject* racine, const char* nom)
{
    return racine ? racine->findChild<QQuickItem*>(QString::fromLatin1(nom)) : nullptr;
}

// Real panels of the headless platform, with the screens and the pointer the test lays out: one screen where
// Qt's is, its whole height usable.
class FloatingWidgetViews : public testing::Test {
protected:
    // The settings live in a temporary folder, so a stored corner or frame does not reach another
    // test.
    FloatingWidgetViews() : defaults("essai", folder.path().toStdString())
    {
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        hauteur = ecran.height();
        largeur = ecran.width();
        // The full and the usable area are the same rectangle from the origin, so a pinned window
        // touches the screen's real edges.
        screens.attached = {DesktopScreen{QRectF(0, 0, largeur, hauteur), QRectF(0, 0, largeur, hauteur)}};
        // The motion setting is one shared instance, not a member of the fixture, so its state is
        // set here rather than assumed.
        V5MotionValues::instance()->setReduce(false);
    }
    // Runs even when a fatal assertion ends a test early, so reduced motion does not leak into the
    // next one.
    ~FloatingWidgetViews() override { V5MotionValues::instance()->setReduce(false); }

    // The pointer at a point of the view, told to Qt and to the fake screens.
    void pointer(QQuickView* v, QPointF local)
    {
        // Qt counts y downwards and the fake screens count it upwards, so the global point is
        // flipped by the screen height: 10 points below the top becomes `hauteur` - 10. It is set
        // before the event is sent, so a handler finds the new position.
        screens.mouse = flippedPoint(QPointF(v->mapToGlobal(local.toPoint())), hauteur);
        QTest::mouseMove(v, local.toPoint());
    }
    void presser(QQuickView* v, QPointF local)
    {
        screens.mouse = flippedPoint(QPointF(v->mapToGlobal(local.toPoint())), hauteur);
        QTest::mousePress(v, Qt::LeftButton, {}, local.toPoint());
    }
    void lacher(QQuickView* v, QPointF local)
    {
        screens.mouse = flippedPoint(QPointF(v->mapToGlobal(local.toPoint())), hauteur);
        QTest::mouseRelease(v, Qt::LeftButton, {}, local.toPoint());
    }
    // Lets the window take its new size and lays its positioners out, as a frame on screen would.
    void dessiner(QQuickView* v)
    {
        // Order matters: the pending resize is delivered first, then the render lays the items out
        // at the new size.
        QCoreApplication::processEvents();
        qml.render(v);
    }
    static QPointF centreDe(QQuickItem* item, QQuickView* v)
    {
        // In the view's own coordinates, y downwards, as the mouse helpers expect them.
        return item->mapToItem(v->contentItem(), QPointF(item->width() / 2, item->height() / 2));
    }
    // A pinned frame stored before showing.
    void epingler(const char* cleCadre, const char* cleCoin, V5Coin coin)
    {
        // Stores both the frame and the corner in the text form the windows read back, for a
        // square of side 132. It must run before the window is shown.
        const QRectF cadre = V5PlacementWidget::cadreEpingle(coin, QRectF(0, 0, largeur, hauteur), 132);
        defaults.setString(cleCadre, V5PlacementWidget::texteDuCadre(cadre).toStdString());
        defaults.setString(cleCoin, V5Coins::rawValue(coin).toStdString());
    }

    QmlHarness qml;
    SteppedAnimations animations;
    // Declared before `defaults`, whose construction takes this folder's path.
    QTemporaryDir folder;
    Defaults defaults;
    FakeDesktopScreens screens;
    QuickFloatingPanels panels;
    ManualClock clock{kT};
    int hauteur = 0;
    int largeur = 0;
};

TEST_F(FloatingWidgetViews, HoveringTheFreeTimerSwapsTheEndTimeForItsButtonsAndAClickPausesOnce)
{
    V5MinuteurFenetre fenetre(defaults, screens, panels, clock);
    // Both callbacks are counted, so a click on one button that also reached the other would show.
    int pauses = 0, arrets = 0;
    fenetre.surPause = [&] { ++pauses; };
    fenetre.surArret = [&] { ++arrets; };
    fenetre.minuteur = V5Minuteur::demarrer(600, kT);  // set before the panel exists
    fenetre.afficher();
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    QObject* racine = v->rootObject();
    EXPECT_EQ(trouver(racine, "nombre")->property("text").toString(), u"10:00"_s);
    EXPECT_TRUE(trouver(racine, "statut")->property("text").toString().startsWith(u"FIN "_s));
    QQuickItem* boutons = trouver(racine, "boutonsLibres");
    EXPECT_EQ(boutons->opacity(), 0);

    // 84 is the middle of the free window's 168 points of width.
    pointer(v, QPointF(84, 30));
    // The fade runs on the stepped driver, so without this step the buttons would still be
    // transparent. 200 ms is enough to finish it.
    animations.step(200);
    EXPECT_EQ(boutons->opacity(), 1);
    EXPECT_EQ(trouver(racine, "statut")->opacity(), 0);
    EXPECT_EQ(trouver(racine, "boutonPause")->property("text").toString(), u"Pause"_s);
    EXPECT_EQ(trouver(racine, "separateur")->property("text").toString(), u"·"_s);
    EXPECT_EQ(trouver(racine, "boutonArret")->property("text").toString(), u"Arrêter"_s);

    // A press that moves 9 points is still a click, and the window stays.
    const QRectF avant = fenetre.panneau()->frame();
    const QPointF surPause = centreDe(trouver(racine, "boutonPause"), v);
    presser(v, surPause);
    pointer(v, surPause + QPointF(9, 0));
    // 9 points is one short of the distance at which a press becomes a drag, so the button must
    // still get its click.
    lacher(v, surPause + QPointF(9, 0));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(arrets, 0);
    EXPECT_EQ(fenetre.panneau()->frame(), avant);

    // A new tick a second later reads the clock.
    clock.advance(std::chrono::seconds(61));
    // The figure changes on the cadence's signal, sent here by hand. 600 - 61 = 539 s, which reads
    // 8:59.
    QMetaObject::invokeMethod(racine->findChild<QObject*>(u"cadence"_s), "triggered");
    EXPECT_EQ(trouver(racine, "nombre")->property("text").toString(), u"8:59"_s);
    sansAvertissementSaufRaise(qml);
}

TEST_F(FloatingWidgetViews, TheFreeFocusWindowShowsItsThreeButtonsAtOnceAndTheSessionSetBeforeShowing)
{
    V5ConcentrationFenetre fenetre(defaults, screens, panels, clock);
    int suites = 0;
    fenetre.surSuite = [&] { ++suites; };
    // The default setting gives 25 minutes of work, and starting at the clock's present leaves all
    // of it to run.
    fenetre.setPomodoro(V5Pomodoro::demarrer(V5PomodoroReglage{}, kT));
    fenetre.afficher();
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    EXPECT_EQ(trouver(racine, "libelle")->property("text").toString(), u"Travail"_s);
    EXPECT_EQ(qml.showsText(v, u"25:00"_s), true);
    QQuickItem* boutons = trouver(racine, "boutonsLibres");
    // This window switches the buttons' visibility, where the timer window fades their opacity, so
    // no animation has to be stepped.
    EXPECT_FALSE(boutons->isVisible());
    pointer(v, QPointF(84, 40));
    EXPECT_TRUE(boutons->isVisible());  // no animation step needed
    EXPECT_EQ(racine->property("valeurs").toMap().value(u"motSuite"_s).toString(), u"Passer à la phase suivante"_s);

    // A press on skip that moves 1 point clicks it; the window does not move.
    const QRectF avant = fenetre.panneau()->frame();
    const QPointF surSuite = centreDe(trouver(racine, "boutonSuite"), v);
    presser(v, surSuite);
    pointer(v, surSuite + QPointF(1, 0));
    lacher(v, surSuite + QPointF(1, 0));
    EXPECT_EQ(suites, 1);
    EXPECT_EQ(fenetre.panneau()->frame(), avant);
    // A point outside the view on both axes, which ends the hover.
    pointer(v, QPointF(-50, -50));  // out
    EXPECT_FALSE(boutons->isVisible());
    sansAvertissementSaufRaise(qml);
}

TEST_F(FloatingWidgetViews, PinnedControlsFadeOverAFifteenthOfASecondOrAtOnceUnderReduceMotion)
{
    epingler(V5ConcentrationFenetre::kCleCadre, V5ConcentrationFenetre::kCleCoin, V5Coin::hautDroit);
    V5ConcentrationFenetre fenetre(defaults, screens, panels, clock);
    fenetre.setPomodoro(V5Pomodoro::demarrer(V5PomodoroReglage{}, kT));
    fenetre.afficher();
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    // The corner reaches QML as the enum's integer; the top right is 1.
    EXPECT_EQ(racine->property("coin").toInt(), 1);
    QQuickItem* commandes = trouver(racine, "commandesDuCoin");
    QQuickItem* legende = trouver(racine, "legende");
    EXPECT_EQ(commandes->opacity(), 0);
    // Transparent controls are also disabled, so they cannot take a click while hidden.
    EXPECT_FALSE(commandes->isEnabled());

    pointer(v, QPointF(120, 12));  // inside the top-right triangle
    // The fade is caught under way: at 75 ms it is past 0.3 and not complete, and at 175 ms it has
    // ended. The caption fades the opposite way over the same steps.
    animations.step(75);
    EXPECT_GT(commandes->opacity(), 0.3);
    EXPECT_LT(commandes->opacity(), 1);
    EXPECT_LT(legende->opacity(), 0.7);
    animations.step(100);
    EXPECT_EQ(commandes->opacity(), 1);
    EXPECT_EQ(legende->opacity(), 0);
    EXPECT_TRUE(commandes->isEnabled());

    // Switched while the window is open, so the next hover change must follow it. No step comes
    // after the pointer leaves, yet both opacities are already at their end values.
    V5MotionValues::instance()->setReduce(true);
    pointer(v, QPointF(-40, -40));
    EXPECT_EQ(commandes->opacity(), 0);
    EXPECT_EQ(legende->opacity(), 1);
    sansAvertissementSaufRaise(qml);
}

TEST_F(FloatingWidgetViews, ADropNearTheTopRightCornerPinsAndRedrawsAtOnce)
{
    V5MinuteurFenetre fenetre(defaults, screens, panels, clock);
    fenetre.minuteur = V5Minuteur::demarrer(1500, kT);
    fenetre.afficher();
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    const QRectF debut = fenetre.panneau()->frame();

    presser(v, QPointF(84, 20));
    pointer(v, QPointF(84, 40));  // past the 10-point threshold: the drag starts here
    const QPointF depart = screens.mouse;
    // The pointer travels to 10 points from the screen's top-right corner.
    screens.mouse = QPointF(largeur - 10, hauteur - 10);
    // The point given to Qt is just there to produce a move event. The window's place comes from
    // `screens.mouse`, set above.
    QTest::mouseMove(v, QPoint(100, 60));
    const QRectF pendant = fenetre.panneau()->frame();
    EXPECT_NE(pendant, debut);
    // Held inside the screen's right edge while dragged, and still at its free size: the change to
    // 132 waits for the drop.
    EXPECT_LE(pendant.right(), largeur);
    EXPECT_EQ(pendant.size(), debut.size());
    (void)depart;
    // Sent directly, not through `lacher`, which would rewrite `screens.mouse` from the view point
    // and take the pointer out of the corner.
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(100, 60));

    // The corner is known, passed to QML and saved as soon as the button is released; only the
    // frame is animated.
    EXPECT_EQ(fenetre.coin(), V5Coin::hautDroit);
    EXPECT_EQ(racine->property("coin").toInt(), 1);
    EXPECT_EQ(defaults.stringValue(V5MinuteurFenetre::kCleCoin), std::optional<std::string>("hautDroit"));
    animations.step(400);  // the move into the corner lands
    // The fake screens count y upwards, so a window at the top of the screen starts at `hauteur` -
    // 132.
    EXPECT_EQ(fenetre.panneau()->frame(), QRectF(largeur - 132, hauteur - 132, 132, 132));
    dessiner(v);

    // The number sits top-trailing, the legend below it, the buttons 3 points below the legend's middle.
    QQuickItem* nombre = trouver(racine, "nombreEpingle");
    // Rectangles are mapped to the view's content, so items with different parents can be
    // compared. The margin to the outer edges is 12, which puts the number's right side at 120.
    const QRectF n = nombre->mapRectToItem(v->contentItem(), QRectF(0, 0, nombre->width(), nombre->height()));
    EXPECT_NEAR(n.right(), 132 - 12, 0.5);
    EXPECT_NEAR(n.top(), 12, 0.5);
    QQuickItem* ligne = trouver(racine, "ligneDeLegende");
    const QRectF l = ligne->mapRectToItem(v->contentItem(), QRectF(0, 0, ligne->width(), ligne->height()));
    EXPECT_GE(l.top(), n.bottom() - 0.5);
    EXPECT_EQ(trouver(racine, "legende")->property("text").toString(), u"25 MIN"_s);
    QQuickItem* commandes = trouver(racine, "commandesDuCoin");
    const QPointF c = centreDe(commandes, v);
    EXPECT_NEAR(c.y(), l.center().y() + 3, 0.5);
    // Maps the right end of the controls, which must line up with the number's right edge at 120.
    EXPECT_NEAR(commandes->mapToItem(v->contentItem(), QPointF(commandes->width(), 0)).x(), 132 - 12, 0.5);
    sansAvertissementSaufRaise(qml);
}

TEST_F(FloatingWidgetViews, ABottomCornerPutsTheLegendAboveAndTheEmptyHalfTakesNoDrag)
{
    epingler(V5MinuteurFenetre::kCleCadre, V5MinuteurFenetre::kCleCoin, V5Coin::basGauche);
    V5MinuteurFenetre fenetre(defaults, screens, panels, clock);
    // 5400 s is an hour and a half, so the caption uses its hour form, "1 H 30".
    fenetre.minuteur = V5Minuteur::demarrer(5400, kT);
    fenetre.afficher();
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    dessiner(v);
    QQuickItem* nombre = trouver(racine, "nombreEpingle");
    QQuickItem* ligne = trouver(racine, "ligneDeLegende");
    const QRectF n = nombre->mapRectToItem(v->contentItem(), QRectF(0, 0, nombre->width(), nombre->height()));
    const QRectF l = ligne->mapRectToItem(v->contentItem(), QRectF(0, 0, ligne->width(), ligne->height()));
    // The order is mirrored from the top corners: the number keeps to the outer edge, 12 from the
    // bottom, and the caption goes above it.
    EXPECT_LE(l.bottom(), n.top() + 0.5);
    EXPECT_NEAR(n.bottom(), 132 - 12, 0.5);
    EXPECT_NEAR(n.left(), 12, 0.5);
    EXPECT_EQ(trouver(racine, "legende")->property("text").toString(), u"1 H 30"_s);
    QQuickItem* commandes = trouver(racine, "commandesDuCoin");
    // Three points above the caption's middle here, three below it in a top corner: the controls
    // shift away from the screen edge.
    EXPECT_NEAR(centreDe(commandes, v).y(), l.center().y() - 3, 0.5);

    // A drag in the top-right half, outside the triangle, moves nothing and saves nothing.
    const QRectF avant = fenetre.panneau()->frame();
    const std::optional<std::string> cadre = defaults.stringValue(V5MinuteurFenetre::kCleCadre);
    // For the bottom-left corner the triangle holds the points of the view whose y is at least
    // their x. The press at (110, 20) and the moves to (110, 60) and (110, 90) all stay outside
    // it.
    presser(v, QPointF(110, 20));
    pointer(v, QPointF(110, 60));
    // Moves the fake pointer far away, so a drag that had started by mistake would visibly carry
    // the window along.
    screens.mouse += QPointF(200, 200);
    QTest::mouseMove(v, QPoint(110, 90));
    lacher(v, QPointF(110, 90));
    EXPECT_EQ(fenetre.panneau()->frame(), avant);
    EXPECT_EQ(defaults.stringValue(V5MinuteurFenetre::kCleCadre), cadre);
    sansAvertissementSaufRaise(qml);
}

// Both windows in both layouts, as the dark panel shows them; the pictures go to ORVANEL_SHOTS_DIR when set.
TEST_F(FloatingWidgetViews, RendersBothLayoutsInTheFourCorners)
{
    const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
    // The empty value stands for the free layout.
    const std::optional<V5Coin> dispositions[] = {std::nullopt, V5Coin::hautGauche, V5Coin::hautDroit,
                                                  V5Coin::basGauche, V5Coin::basDroit};
    for (const bool focus : {false, true}) {
        for (const std::optional<V5Coin>& coin : dispositions) {
            const char* cleCadre = focus ? V5ConcentrationFenetre::kCleCadre : V5MinuteurFenetre::kCleCadre;
            const char* cleCoin = focus ? V5ConcentrationFenetre::kCleCoin : V5MinuteurFenetre::kCleCoin;
            // Clears what the round before may have saved for this window, so the free layout is
            // not read back as pinned.
            defaults.remove(cleCadre);
            defaults.remove(cleCoin);
            if (coin) epingler(cleCadre, cleCoin, *coin);
            std::unique_ptr<V5FenetreVolante> fenetre;
            if (focus) {
                auto f = std::make_unique<V5ConcentrationFenetre>(defaults, screens, panels, clock);
                // Rank 2, a third into its work.
                f->setPomodoro(V5Pomodoro{Date(kT.secondsSinceReference() - 1800 - 500), V5PomodoroReglage{}, {}});
                fenetre = std::move(f);
            } else {
                auto m = std::make_unique<V5MinuteurFenetre>(defaults, screens, panels, clock);
                // The date is the end: 150 s remain of 600, so a quarter of the timer is left.
                m->minuteur = V5Minuteur{Date(kT.secondsSinceReference() + 150), 600, {}};
                fenetre = std::move(m);
            }
            fenetre->afficher();
            QQuickView* v = vueVisible();
            ASSERT_TRUE(v);
            const QImage image = qml.render(v);
            const int cote = coin ? 132 : 168;
            // The image is in device pixels, so the side in points is multiplied by the ratio, and
            // `pixel` below does the same for its coordinates.
            ASSERT_EQ(image.width(), cote * int(image.devicePixelRatio()));
            const double r = image.devicePixelRatio();
            const auto pixel = [&](double x, double y) { return image.pixelColor(int(x * r), int(y * r)); };
            // The ring runs along the outline in the work colour; outside the shape nothing is drawn.
            const auto bleu = [](const QColor& c) { return c.blue() > 150 && c.red() < 150; };
            if (!coin) {
                EXPECT_TRUE(bleu(pixel(100, 2))) << pixel(100, 2).name().toStdString();  // right of the top centre
                EXPECT_FALSE(bleu(pixel(60, 2)));  // the part already run, left of it
                EXPECT_LT(pixel(84, 120).lightness(), 40);
                EXPECT_LT(pixel(1, 1).lightness(), 10);
            } else {
                // The triangle's outer corner and its two other tips, in view coordinates, so one
                // computation serves the four corners.
                const V5PlacementWidget::Sommets s = V5PlacementWidget::sommets(*coin, QRectF(0, 0, 132, 132));
                const QPointF interieur = (s.b - s.exterieur) / 132;
                // 40 percent along one leg is 52.8 points from the outer corner, and 1.5 points
                // inwards lands on the ring's stroke and not on the very edge.
                const QPointF surLAnneau = s.exterieur + (s.a - s.exterieur) * 0.4 + interieur * 1.5;
                // Starts in the middle of the slanted side and goes 20 points further on both
                // axes, away from the outer corner. For the top right, whose corner is (132, 0),
                // that is (66 - 20, 66 + 20) = (46, 86).
                const QPointF dehors =
                    s.a + (s.b - s.a) * 0.5 + (s.a - s.exterieur) / 132 * 0 + (QPointF(66, 66) - s.exterieur) / 66 * 20;
                EXPECT_TRUE(bleu(pixel(surLAnneau.x(), surLAnneau.y())))
                    << focus << " " << int(*coin) << " " << surLAnneau.x() << "," << surLAnneau.y() << " "
                    << pixel(surLAnneau.x(), surLAnneau.y()).name().toStdString();
                EXPECT_LT(pixel(dehors.x(), dehors.y()).lightness(), 10);
            }
            if (!dossier.isEmpty()) {
                const std::string nom = std::string(focus ? "concentration-" : "minuteur-") +
                                        (coin ? V5Coins::rawValue(*coin).toStdString() : "libre") + ".png";
                QmlHarness::writePng(image, std::filesystem::path(dossier.toStdString()) / nom);
            }
            // Hidden before the next round, so that the next window is the one found visible.
            fenetre->cacher();
        }
    }
    sansAvertissementSaufRaise(qml);
}

// --- The celebration ---

class CelebrationViews : public FloatingWidgetViews {
protected:
    // A countdown that ends now, the window shown at its end with a draw of `tirage` among the built-in and guest
    // pictures and the pictures of `dossierDesImages`.
    std::unique_ptr<V5MinuteurFenetre> celebrer(double tirage)
    {
        // The end lies one second in the past, so the window meets an already finished timer when
        // it is shown. The picture folder and the draw are set before `afficher`, which is when
        // the picture is needed.
        auto f = std::make_unique<V5MinuteurFenetre>(defaults, screens, panels, clock);
        f->dossier = std::filesystem::path(images.path().toStdString());
        // Captured by value, since the window keeps the function after this call has returned.
        f->tirage = [tirage] { return tirage; };
        f->surArret = [this] { ++arrets; };
        f->minuteur = V5Minuteur{Date(clock.wallNow().secondsSinceReference() - 1), 300, {}};
        f->afficher();
        return f;
    }
    // Empty unless a test saves a picture in it, and then that picture joins the candidates.
    QTemporaryDir images;
    int arrets = 0;
};

TEST_F(CelebrationViews, TheSceneGrowsAndTurnsUprightThenBobsForeverAndTheButtonStops)
{
    // A draw of 0 picks the first candidate, which the caption check further down relies on.
    const auto f = celebrer(0);
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    QQuickItem* fete = trouver(racine, "fete");
    QQuickItem* scene = trouver(racine, "scene");
    ASSERT_TRUE(fete && scene);
    EXPECT_TRUE(fete->isVisible());
    EXPECT_FALSE(trouver(racine, "libre")->isVisible());
    // The starting pose, read before any animation step: half size, tilted by 10 degrees, with the
    // text column transparent.
    EXPECT_DOUBLE_EQ(scene->scale(), 0.5);
    EXPECT_DOUBLE_EQ(scene->rotation(), -10);
    EXPECT_DOUBLE_EQ(trouver(racine, "colonneDeFete")->opacity(), 0);
    // Half of the 620 ms entrance, where the scale must be strictly between its two ends; the
    // second half brings it exactly to 1.
    animations.step(310);
    EXPECT_GT(scene->scale(), 0.5);
    EXPECT_LT(scene->scale(), 1);
    animations.step(310);
    EXPECT_DOUBLE_EQ(scene->scale(), 1);
    EXPECT_DOUBLE_EQ(scene->rotation(), 0);
    EXPECT_DOUBLE_EQ(trouver(racine, "lueur")->scale(), 1);
    EXPECT_DOUBLE_EQ(trouver(racine, "colonneDeFete")->opacity(), 1);
    // The bob: 0.35 s after the start, 2.4 s up to 4 points above, 2.4 s back, and again.
    const auto decalage = [&] { return fete->property("decalage").toDouble(); };
    // 620 ms have already run, so this reaches 350 + 2400 = 2750 ms in total, the top of the first
    // rise.
    animations.step(350 + 2400 - 620);
    EXPECT_NEAR(decalage(), -4, 0.05);
    EXPECT_TRUE(fete->property("flotte").toBool());
    animations.step(2400);
    EXPECT_NEAR(decalage(), 4, 0.05);
    // Half of a 2400 ms leg. It tells a gradual movement from a jump between the ends at 4 and -4.
    animations.step(1200);
    EXPECT_LT(std::abs(decalage()), 3.9);  // on its way between the two
    animations.step(1200);
    EXPECT_NEAR(decalage(), -4, 0.05);

    // The troupe's first picture: its caption and, beside the owl, its symbol.
    const V5Meme& premier = V5MemeDeFin::troupe().front();
    EXPECT_EQ(trouver(racine, "legendeDeFete")->property("text").toString(), QString::fromStdString(premier.chute));
    EXPECT_TRUE(trouver(racine, "chouette")->isVisible());
    EXPECT_TRUE(trouver(racine, "badge")->isVisible());
    EXPECT_TRUE(qml.showsText(v, u"D’accord"_s));
    // Clicked once the entrance is over, so the button's computed centre is its settled place.
    QTest::mouseClick(v, Qt::LeftButton, {}, centreDe(trouver(racine, "boutonDAccord"), v).toPoint());
    EXPECT_EQ(arrets, 1);
    sansAvertissementSaufRaise(qml);
}

TEST_F(CelebrationViews, UnderReduceMotionTheCelebrationIsWholeAtOnceAndStill)
{
    // Set before the window is built, so the entrance has no chance to begin.
    V5MotionValues::instance()->setReduce(true);
    const auto f = celebrer(0);
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    QQuickItem* scene = trouver(racine, "scene");
    QQuickItem* fete = trouver(racine, "fete");
    EXPECT_DOUBLE_EQ(scene->scale(), 1);
    EXPECT_DOUBLE_EQ(scene->rotation(), 0);
    animations.step(3000);
    // 3000 ms is past the 2750 at which the moving version reaches -4, so an offset still at 4
    // shows that the bob did not start.
    EXPECT_DOUBLE_EQ(fete->property("decalage").toDouble(), 4);
    EXPECT_FALSE(fete->property("flotte").toBool());
    sansAvertissementSaufRaise(qml);
}

// The owl with its badge, a guest picture and the user's own, as the dark panel shows them; the pictures go to
// ORVANEL_SHOTS_DIR when set.
TEST_F(CelebrationViews, RendersTheOwlAGuestPictureAndTheUsersPicture)
{
    QImage photo(400, 300, QImage::Format_RGB32);
    // A single flat colour saved without loss, so scaling or cropping cannot change the pixel read
    // at the picture's centre.
    photo.fill(QColor(0xE0, 0x70, 0x30));
    ASSERT_TRUE(photo.save(images.filePath(u"photo.png"_s)));
    const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
    struct Cas {
        const char* nom;
        double tirage;  // 29 candidates: 14 drawn, 14 guests, the photo
        const char* visible;
    };
    // The draw is a share of the 29 candidates. 14.5 / 29 lies in the middle of the fifteenth
    // share, the first guest, and 0.99999 × 29 = 28.9997 lies in the last, the photo.
    for (const Cas& c : {Cas{"fete-chouette", 0, "chouette"}, Cas{"fete-invitee", 14.5 / 29, "imageInvitee"},
                         Cas{"fete-photo", 0.99999, "imageDeFete"}}) {
        // Clears what the previous round may have stored under this key, so each draw is made from
        // the same 29 candidates.
        defaults.remove(V5MemeDeFin::kCleDerniere);
        auto f = celebrer(c.tirage);
        // Longer than the 620 ms entrance, so the picture is taken at full size and upright.
        animations.step(1000);
        QQuickView* v = vueVisible();
        ASSERT_TRUE(v && v->rootObject());
        dessiner(v);
        EXPECT_EQ(qobject_cast<QQuickItem*>(v->rootObject())->size(), QSizeF(264, 282)) << c.nom;
        // The root item and the window itself must both have grown to the celebration's size;
        // otherwise the scene would be cut off or leave a gap.
        EXPECT_EQ(v->geometry().size(), QSize(264, 282)) << c.nom;
        QObject* racine = v->rootObject();
        EXPECT_TRUE(trouver(racine, c.visible)->isVisible()) << c.nom;
        const QImage image = qml.render(v);
        const double r = image.devicePixelRatio();
        const auto pixel = [&](double x, double y) { return image.pixelColor(int(x * r), int(y * r)); };
        const QColor bord = pixel(132, 2);  // the border, in the work colour
        // Asks for a clear blue lead and not an exact colour, which leaves room for smoothing at
        // the edge.
        EXPECT_GT(bord.blue(), bord.red() + 40) << c.nom << " " << bord.name().toStdString();
        if (std::string(c.visible) == "imageDeFete") {
            QQuickItem* item = trouver(racine, "imageDeFete");
            // An item can be visible before its picture is there, so loading is checked before the
            // pixel is read.
            EXPECT_TRUE(item->property("chargee").toBool());
            const QPointF milieu = centreDe(item, v);
            EXPECT_EQ(pixel(milieu.x(), milieu.y()).rgb(), QColor(0xE0, 0x70, 0x30).rgb()) << c.nom;
        }
        if (!dossier.isEmpty())
            QmlHarness::writePng(image, std::filesystem::path(dossier.toStdString()) / (std::string(c.nom) + ".png"));
        f->cacher();
    }
    sansAvertissementSaufRaise(qml);
}

TEST_F(CelebrationViews, TheOwlsBadgeLeavesEveryCaptionWhole)
{
    // Each of the fourteen drawn pictures, whose badge hangs below the owl.
    for (int i = 0; i < 14; ++i) {
        defaults.remove(V5MemeDeFin::kCleDerniere);
        // Aims at the middle of each share, away from rounding at its limits: for i = 13, 13.5 /
        // 29 = 0.466 stays below 14 / 29 = 0.483, where the guests begin.
        auto f = celebrer((i + 0.5) / 29);
        animations.step(1000);
        QQuickView* v = vueVisible();
        ASSERT_TRUE(v && v->rootObject());
        dessiner(v);
        QObject* racine = v->rootObject();
        QQuickItem* badge = trouver(racine, "badge");
        QQuickItem* legende = trouver(racine, "legendeDeFete");
        ASSERT_TRUE(badge && legende);
        // Checked first, because a hidden badge would make the comparison of the two rectangles
        // meaningless. The caption in the message tells which picture failed.
        ASSERT_TRUE(badge->isVisible()) << legende->property("text").toString().toStdString();
        // Both rectangles are taken in scene coordinates, so the transforms of their parents count
        // and the bottom of one can be compared with the top of the other.
        const QRectF surLeBadge = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
        const QRectF surLaLegende = legende->mapRectToScene(QRectF(0, 0, legende->width(), legende->height()));
        EXPECT_LE(surLeBadge.bottom(), surLaLegende.top() + 0.5) << legende->property("text").toString().toStdString();
        f->cacher();
    }
    sansAvertissementSaufRaise(qml);
}

}  // namespace
