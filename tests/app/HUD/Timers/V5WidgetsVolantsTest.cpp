/*
 * Pins down the corner-triangle path, the free outline, the command labels, the per-tick readings
 * and the two floating windows. The geometry and reading tests call plain functions with fixed
 * rectangles, instants, locale and zone, so expected values can be worked out by hand. The window
 * tests share a fixture of fake screens, fake panels and a manual clock. They construct a window,
 * show it, then look at the last panel made or at the properties pushed onto its root object.
 * Order matters there: a panel exists only after the first showing, and a root has to be attached
 * before a refresh can reach it.
 */
#include "V5CoinPlein.h"
#include "V5ConcentrationFenetre.h"
#include "V5MinuteurFenetre.h"

#include "Defaults/Defaults.h"
#include "Design/V5/Components/V5PathTrim.h"
#include "FakeFloatingPanels.h"
#include "ManualClock.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A square of side 132 keeps the expected numbers simple: its diagonal is the line x + y = 132 or
// x = y, and its centre is (66, 66).
const QRectF kCarre(0, 0, 132, 132);

// --- The corner shape ---

struct CornerCase {
    V5Coin coin;
    QPointF p0, p1, p2;  // the right angle, then clockwise
    // One point well inside the filled half and one well beyond the diagonal. For hautGauche, (20,
    // 20) sums to 40, below 132, while (100, 100) sums to 200.
    QPointF dedans, dehors;
};

class CornerShape : public testing::TestWithParam<CornerCase> {};

// The vertices come from sommets and the path from V5CoinPlein, so a disagreement between the two
// about a corner's orientation shows up here.
TEST_P(CornerShape, FillsTheHalfOnTheSideOfItsCornerAndStartsNearIt)
{
    const CornerCase& c = GetParam();
    const V5PlacementWidget::Sommets s = V5PlacementWidget::sommets(c.coin, kCarre);
    EXPECT_EQ(s.exterieur, c.p0);
    EXPECT_EQ(s.a, c.p1);
    EXPECT_EQ(s.b, c.p2);

    const QPainterPath forme = V5CoinPlein{c.coin, 14, 10}.path(kCarre);
    // Starts 14 from the right angle, on the edge towards P1.
    const QPointF depart = c.p0 + (c.p1 - c.p0) / 132 * 14;
    // Element 0 of a painter path is its opening move, so this is where a ring trimmed from zero
    // begins.
    EXPECT_NEAR(forme.elementAt(0).x, depart.x(), 1e-9);
    EXPECT_NEAR(forme.elementAt(0).y, depart.y(), 1e-9);
    EXPECT_TRUE(forme.contains(c.dedans));
    EXPECT_FALSE(forme.contains(c.dehors));
    // The rounded corners give way: the right angle and the two far vertices lie outside.
    EXPECT_FALSE(forme.contains(c.p0 + (c.p0 == QPointF(0, 0) ? QPointF(1, 1) : (QPointF(66, 66) - c.p0) / 66)));
    // It stays inside the square; the rounding of the far vertices (radius 10 at 45 degrees) takes 14 points off
    // each edge's reach.
    const QRectF bornes = forme.boundingRect();
    // The tolerance absorbs the rounding of curve arithmetic; the path may touch the edges but not
    // cross them.
    EXPECT_GE(bornes.left(), -1e-6);
    EXPECT_GE(bornes.top(), -1e-6);
    EXPECT_LE(bornes.right(), 132 + 1e-6);
    EXPECT_LE(bornes.bottom(), 132 + 1e-6);
    // At a 45 degree vertex, a circle of radius 10 touches the edge 10 / tan(22.5°) = 24.14 from
    // the vertex. Its own extent reaches 10 further, so the shape stops 24.14 - 10 = 14.14 short,
    // which is 10 times the square root of 2. That leaves about 117.86 of the 132.
    EXPECT_NEAR(bornes.width(), 132 - 10 * std::sqrt(2.0), 0.01);
    EXPECT_NEAR(bornes.height(), 132 - 10 * std::sqrt(2.0), 0.01);
    // A ring a quarter long runs from the start along the first edge, clockwise.
    const QPainterPath anneau = V5PathTrim::trimmed(forme, 0.1);
    // A tenth of the outline is about 40 points, and the first edge stays straight until some 24
    // points before P1, so the end still lies on that edge.
    const QPointF fin = anneau.currentPosition();
    // The edges from P0 are 132 long, so this is a unit vector, and the dot product below is the
    // distance travelled towards P1. One check then serves the four orientations, and a path
    // running the other way would give a negative value.
    const QPointF direction = (c.p1 - c.p0) / 132;
    EXPECT_GT(QPointF::dotProduct(fin - depart, direction), 30);
}

// P0, P1, P2 run clockwise on screen, where y grows downwards. From hautGauche that means right
// along the top and then back to the bottom left; the other rows are the same triangle turned.
INSTANTIATE_TEST_SUITE_P(
    FourCorners, CornerShape,
    testing::Values(CornerCase{V5Coin::hautGauche, {0, 0}, {132, 0}, {0, 132}, {20, 20}, {100, 100}},
                    CornerCase{V5Coin::hautDroit, {132, 0}, {132, 132}, {0, 0}, {112, 20}, {20, 100}},
                    CornerCase{V5Coin::basGauche, {0, 132}, {0, 0}, {132, 132}, {20, 112}, {100, 20}},
                    CornerCase{V5Coin::basDroit, {132, 132}, {0, 132}, {132, 0}, {112, 112}, {20, 20}}));

TEST(CornerShapeEdges, AFlatRectangleStillGivesAFiniteShapeAndArcsMeetTheirLines)
{
    // No width: the division by the P0-P1 distance counts it as 1, and nothing is NaN.
    const QPainterPath plat = V5CoinPlein{V5Coin::hautDroit, 14, 10}.path(QRectF(0, 0, 0, 50));
    // A curve's control points are stored as elements too, so this loop also catches a bad control
    // point that the end points would not reveal.
    for (int i = 0; i < plat.elementCount(); ++i) {
        EXPECT_TRUE(std::isfinite(plat.elementAt(i).x) && std::isfinite(plat.elementAt(i).y)) << i;
    }
    // A tangent arc of radius 10 at a right angle: enters 10 before the vertex and leaves 10 after it.
    QPainterPath trace(QPointF(0, 0));
    // The path's current position is the incoming side, the first point is the vertex and the
    // second gives the outgoing side. At a right angle the tangent length equals the radius, hence
    // (40, 0) in and (50, 10) out.
    V5CoinPlein::arcTangent(trace, QPointF(50, 0), QPointF(50, 50), 10);
    EXPECT_NEAR(trace.currentPosition().x(), 50, 1e-6);
    EXPECT_NEAR(trace.currentPosition().y(), 10, 1e-6);
    // A polygon is a list of points, so contains looks for a vertex at (40, 0), not for a point
    // within an area. It proves that the straight line stops where the arc begins.
    EXPECT_TRUE(trace.toSubpathPolygons().front().contains(QPointF(40, 0)));
    // Without a radius, the line goes to the vertex.
    QPainterPath droit(QPointF(0, 0));
    V5CoinPlein::arcTangent(droit, QPointF(50, 0), QPointF(50, 50), 0);
    EXPECT_EQ(droit.currentPosition(), QPointF(50, 0));
}

TEST(FreeOutline, StartsAtTheTopCentreAndRunsClockwise)
{
    // The centre line is at x = 2 + 164 / 2 = 84 and the right edge at 2 + 164 = 166; with radius
    // 28 the top edge is straight up to x = 138.
    const QRectF cadre(2, 2, 164, 164);
    const QPainterPath contour = V5CoinPlein::contourLibre(cadre, 28);
    EXPECT_EQ(contour.elementAt(0), QPointF(84, 2));
    // A twentieth of the way: still on the straight top edge, to the right of the middle.
    const QPointF huitieme = V5PathTrim::trimmed(contour, 0.05).currentPosition();
    // The outline is about 608 long, so 0.05 of it is some 30 points, ending near x = 114, before
    // the corner starts.
    EXPECT_NEAR(huitieme.y(), 2, 1e-6);
    EXPECT_GT(huitieme.x(), 84);
    // A quarter: down the right edge.
    const QPointF quart = V5PathTrim::trimmed(contour, 0.25).currentPosition();
    // Half the straight top (54), a corner arc (44) and half the straight right side (54) make
    // 152, a quarter of the outline. By symmetry the point sits near the middle of the right edge.
    EXPECT_NEAR(quart.x(), 166, 1e-6);
    EXPECT_GT(quart.y(), 2);
    // An empty rectangle gives an empty path, so a caller can ask for the outline before it has a
    // size.
    EXPECT_TRUE(V5CoinPlein::contourLibre(QRectF(), 28).isEmpty());
}

TEST(CornerCommands, LabelsNameTheirSubject)
{
    struct Row {
        bool arrete;
        const char* sujet;
        const char* symbole;
        const char* pause;
        const char* arret;
    };
    // Only the symbol and the pause wording depend on the paused flag. The stop wording is the
    // same in both states, and the subject is appended with its article.
    const Row rows[] = {
        {false, "le minuteur", "pause.fill", "Suspendre le minuteur", "Arrêter le minuteur"},
        {true, "le minuteur", "play.fill", "Reprendre le minuteur", "Arrêter le minuteur"},
        {false, "la séance", "pause.fill", "Suspendre la séance", "Arrêter la séance"},
        {true, "la séance", "play.fill", "Reprendre la séance", "Arrêter la séance"},
    };
    for (const Row& r : rows) {
        const V5CommandesDuCoin c{r.arrete, QString::fromUtf8(r.sujet)};
        EXPECT_EQ(c.symbolePause(), QString::fromUtf8(r.symbole));
        EXPECT_EQ(c.motPause(), QString::fromUtf8(r.pause));
        EXPECT_EQ(c.motArret(), QString::fromUtf8(r.arret));
    }
}

// --- One tick of the countdown ---

const Date kT = Date::fromUnix(1'700'000'000);
// A fixed zone and locale keep the expected end times independent of the machine running the
// tests.
const QTimeZone kParis("Europe/Paris");
const QLocale kFr(u"fr_FR"_s);

TEST(CountdownTick, ReadsTheRingTheTextsAndTheStates)
{
    struct Row {
        const char* name;
        // The third member of V5Minuteur holds the seconds left while paused. Empty means running,
        // and then the remaining time is the deadline minus now.
        std::optional<V5Minuteur> minuteur;
        V5MinuteurTic attendu;
    };
    // 1'700'000'000 is 22:13:20 UTC, 23:13:20 in Paris.
    const Date echeance150 = Date(kT.secondsSinceReference() + 150);
    // The ring is remaining over length, 150 / 600 = 0.25, held at 1 when the time was extended
    // (900 / 600) and 0 when the length is zero or negative. End times drop the seconds: 23:13:20
    // plus 150 s is 23:15:50, shown as 23:15. A pause wins over being finished, even with 0 s
    // left. With no countdown at all the ring is full and the status empty.
    const Row rows[] = {
        {"150 s left of 600",
         V5Minuteur{echeance150, 600, {}},
         {u"2:30"_s, false, false, 0.25, u"FIN 23:15"_s, u"10 MIN"_s}},
        {"paused there",
         V5Minuteur{echeance150, 600, 150.0},
         {u"2:30"_s, true, false, 0.25, u"EN PAUSE"_s, u"10 MIN"_s}},
        {"over",
         V5Minuteur{Date(kT.secondsSinceReference() - 3), 600, {}},
         {u"0:00"_s, false, true, 0, u"FIN 23:13"_s, u"10 MIN"_s}},
        {"paused with nothing left is not over",
         V5Minuteur{kT, 600, 0.0},
         {u"0:00"_s, true, false, 0, u"EN PAUSE"_s, u"10 MIN"_s}},
        {"25 minutes",
         V5Minuteur{Date(kT.secondsSinceReference() + 1500), 1500, {}},
         {u"25:00"_s, false, false, 1, u"FIN 23:38"_s, u"25 MIN"_s}},
        {"an hour and a half",
         V5Minuteur{Date(kT.secondsSinceReference() + 5400), 5400, {}},
         {u"1:30:00"_s, false, false, 1, u"FIN 00:43"_s, u"1 H 30"_s}},
        {"extended past its length",
         V5Minuteur{Date(kT.secondsSinceReference() + 900), 600, {}},
         {u"15:00"_s, false, false, 1, u"FIN 23:28"_s, u"10 MIN"_s}},
        {"no length", V5Minuteur{echeance150, 0, {}}, {u"2:30"_s, false, false, 0, u"FIN 23:15"_s, u""_s}},
        {"negative length", V5Minuteur{echeance150, -5, {}}, {u"2:30"_s, false, false, 0, u"FIN 23:15"_s, u""_s}},
        {"no countdown", std::nullopt, {u"0:00"_s, false, false, 1, u""_s, u""_s}},
    };
    // Now is passed in, so a reading depends on its arguments alone; whole readings are compared,
    // and the row name identifies a failure.
    for (const Row& r : rows) {
        EXPECT_EQ(V5MinuteurAffichage::lire(r.minuteur, kT, kFr, kParis), r.attendu) << r.name;
    }
}

TEST(CountdownTick, TheEndTimeFollowsTheLocaleAndZone)
{
    // 14:05 in Paris on 18 June 2025 (summer time, UTC+2).
    const V5Minuteur m{Date::fromUnix(1'750'248'300), 600, {}};
    // finA keeps its lower case, while the status line built by lire shows the same words in
    // capitals.
    EXPECT_EQ(V5MinuteurAffichage::finA(m, kFr, kParis), u"fin 14:05"_s);
    EXPECT_EQ(V5MinuteurAffichage::lire(m, Date::fromUnix(1'750'248'000), kFr, kParis).statut, u"FIN 14:05"_s);
    const QString anglais = V5MinuteurAffichage::finA(m, QLocale(u"en_US"_s), kParis);
    // Only the start is compared, because the day-period marker and the space before it can differ
    // between versions of the locale data.
    EXPECT_TRUE(anglais.startsWith(u"fin 2:05"_s)) << anglais.toStdString();
    EXPECT_EQ(V5MinuteurAffichage::finA(std::nullopt, kFr, kParis), QString());
}

// --- One tick of the focus session ---

QColor blanc(double a)
{
    // Colour equality is exact on the stored components, so the expected dots need the same alpha
    // value, rounded by setAlphaF.
    QColor c(Qt::white);
    c.setAlphaF(float(a));
    return c;
}

TEST(FocusTick, PhasesRanksDotsAndSummaries)
{
    const QColor travail = V5EncreCoquille::dansLEncoche(V5EncreCoquille::travail);
    QColor travailDemi = travail;
    travailDemi.setAlphaF(0.55f);
    const QColor respiration = V5EncreCoquille::dansLEncoche(V5EncreCoquille::respiration);
    // Seconds of work, short break and long break, then the number of work phases in a series.
    const V5PomodoroReglage pomodoro{1500, 300, 900, 4};
    // Two work phases and two breaks done: rank 3, 10 minutes into its work.
    const double avantRang3 = 2 * (1500 + 300);
    // The start lies 3600 + 600 s back, so 900 of the 1500 s of work remain: 15:00 on the clock
    // and 900 / 1500 = 0.6 on the ring. Two finished phases are solid dots, the running one is at
    // 0.55 alpha and the one to come is faint white.
    const V5Pomodoro rang3{Date(kT.secondsSinceReference() - avantRang3 - 600), pomodoro, {}};
    const V5ConcentrationTic t3 = V5ConcentrationAffichage::lire(rang3, kT);
    EXPECT_EQ(t3.texte, u"15:00"_s);
    EXPECT_FALSE(t3.arrete);
    EXPECT_NEAR(t3.part, 0.6, 1e-9);
    EXPECT_EQ(t3.teinte, travail);
    EXPECT_EQ(t3.libelle, u"Travail"_s);
    EXPECT_EQ(t3.legende, u"travail"_s);
    EXPECT_EQ(t3.points, (std::vector<QColor>{travail, travail, travailDemi, blanc(0.14)}));
    EXPECT_EQ(t3.etiquette, u"Concentration, Travail, 15:00, séance 3"_s);

    // The short break after it, one minute in.
    const V5Pomodoro pause3{Date(kT.secondsSinceReference() - avantRang3 - 1500 - 60), pomodoro, {}};
    // 5160 s have passed, 60 of them in the 300 s break, leaving 4:00. The third work phase now
    // counts as done, so its dot is solid and the dots take the break's tint.
    const V5ConcentrationTic p3 = V5ConcentrationAffichage::lire(pause3, kT);
    EXPECT_EQ(p3.texte, u"4:00"_s);
    EXPECT_EQ(p3.teinte, respiration);
    EXPECT_EQ(p3.libelle, u"Pause"_s);
    EXPECT_EQ(p3.legende, u"pause"_s);
    EXPECT_EQ(p3.points, (std::vector<QColor>{respiration, respiration, respiration, blanc(0.14)}));
    EXPECT_EQ(p3.etiquette, u"Concentration, Pause, 4:00, séance 3"_s);

    // Suspended in the same break: frozen, the suspended words.
    const V5Pomodoro suspendue{Date(0), pomodoro, avantRang3 + 1500 + 60};
    // With the third member set, the 5160 s elapsed come from it and the start date plays no part.
    // Date(0) would otherwise give a wildly different reading.
    const V5ConcentrationTic s = V5ConcentrationAffichage::lire(suspendue, kT);
    EXPECT_TRUE(s.arrete);
    EXPECT_EQ(s.texte, u"4:00"_s);
    EXPECT_EQ(s.libelle, u"suspendu"_s);
    EXPECT_EQ(s.legende, u"suspendu"_s);
    EXPECT_EQ(s.etiquette, u"Concentration, suspendu, 4:00, séance 3"_s);

    // The long break after the fourth work phase.
    const V5Pomodoro longue{Date(kT.secondsSinceReference() - 3 * 1800 - 1500 - 1), pomodoro, {}};
    // Three full rounds of 1800 s plus 1500 s of work end the series; one second more is inside
    // the long break.
    EXPECT_EQ(V5ConcentrationAffichage::lire(longue, kT).libelle, u"Grande pause"_s);

    // No session: the resting face.
    const V5ConcentrationTic rien = V5ConcentrationAffichage::lire(std::nullopt, kT);
    // The ring is full and the caption falls back to the work wording, but the label and the dots
    // stay empty, so the spoken label has no trailing parts.
    EXPECT_EQ(rien.texte, u"0:00"_s);
    EXPECT_EQ(rien.part, 1);
    EXPECT_EQ(rien.teinte, travail);
    EXPECT_EQ(rien.libelle, QString());
    EXPECT_EQ(rien.legende, u"travail"_s);
    EXPECT_TRUE(rien.points.empty());
    EXPECT_EQ(rien.etiquette, u"Concentration"_s);
}

TEST(FocusTick, TheDotCountReadsTheStoredSeriesThroughItsBounds)
{
    // The stored series is held between 1 and 12 when read: 0 gives one dot and 20 gives twelve.
    // The first pair names its type so that the braces after it can be deduced.
    for (const auto& [serie, points] : {std::pair{12, 12}, {0, 1}, {20, 12}, {4, 4}}) {
        const V5Pomodoro p{kT, V5PomodoroReglage{1500, 300, 900, serie}, {}};
        EXPECT_EQ(V5ConcentrationAffichage::lire(p, kT).points.size(), std::size_t(points)) << serie;
    }
}

// --- The windows on fake screens and panels ---

const DesktopScreen kPrimary{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)};

class FloatingWidgets : public testing::Test {
protected:
    // Members are built in declaration order, not in the order written here. The folder has to
    // precede the defaults that take its path, and the screens have to precede the panels that
    // refer to them.
    FloatingWidgets() : defaults("essai", folder.path().toStdString()), panels(screens)
    {
        screens.attached = {kPrimary};
        screens.mouse = QPointF(700, 400);
    }
    QTemporaryDir folder;
    Defaults defaults;
    FakeDesktopScreens screens;
    FakeFloatingPanels panels;
    // Wall time starts at kT and moves only through advance, so readings on the windows are exact.
    ManualClock clock{kT};
};

TEST_F(FloatingWidgets, TheFocusWindowOpensRightOfTheCentreAndTheTimerInIt)
{
    V5ConcentrationFenetre focus(defaults, screens, panels, clock);
    focus.afficher();
    const QRectF cadre = panels.last->frame();
    EXPECT_EQ(cadre.size(), QSizeF(168, 168));
    // The visible frame is 1440 wide, so its centre line is at 720 and the left edge lands at 820.
    // The vertical centre uses the visible 875, not the full 900, giving 437.5.
    EXPECT_DOUBLE_EQ(cadre.left(), 720 + 100);        // 100 right of the visible frame's centre line
    EXPECT_DOUBLE_EQ(cadre.center().y(), 875.0 / 2);  // vertically centred there
    V5MinuteurFenetre minuteur(defaults, screens, panels, clock);
    minuteur.afficher();
    EXPECT_EQ(panels.last->frame().center(), QPointF(720, 437.5));
    EXPECT_TRUE(minuteur.suitLesEcrans());
}

TEST_F(FloatingWidgets, AValueSetBeforeShowingIsOnlyStoredThenDrawnAndLaterOnesSetInPlace)
{
    V5ConcentrationFenetre focus(defaults, screens, panels, clock);
    const V5Pomodoro session = V5Pomodoro::demarrer(V5PomodoroReglage{}, kT);
    focus.setPomodoro(session);
    EXPECT_EQ(panels.created, 0);
    // The value is readable back although no panel has been created yet; showing the window is
    // what creates one.
    EXPECT_EQ(focus.pomodoro(), session);

    QObject racine;  // stands for the hosted view
    focus.afficher();
    FakeFloatingPanel& panneau = *panels.last;
    EXPECT_TRUE(panneau.isVisible());
    // The fake hosted nothing the first time; give it a root and refresh.
    panneau.root = &racine;
    focus.rafraichir();
    // The baseline is taken after the refresh, so that any later hosting would show as a higher
    // count.
    const int hebergements = panneau.hosted.size();
    EXPECT_EQ(racine.property("valeurs").toMap().value(u"texte"_s).toString(), u"25:00"_s);
    // -1 stands for no corner; basDroit arrives below as 3.
    EXPECT_EQ(racine.property("coin").toInt(), -1);
    auto* pont = racine.property("pont").value<QObject*>();
    ASSERT_TRUE(pont);

    // A new value and a corner reach the same root; nothing is hosted again, the bridge stays.
    clock.advance(std::chrono::seconds(60));
    focus.setCoin(V5Coin::basDroit);
    // Pausing returns a new session. The clock has moved 60 s, so the frozen reading is 25:00 -
    // 1:00 = 24:00.
    focus.setPomodoro(session.basculerLaPause(clock.wallNow()));
    EXPECT_EQ(panneau.hosted.size(), hebergements);
    EXPECT_EQ(racine.property("pont").value<QObject*>(), pont);
    EXPECT_EQ(racine.property("coin").toInt(), 3);
    const QVariantMap valeurs = racine.property("valeurs").toMap();
    EXPECT_EQ(valeurs.value(u"texte"_s).toString(), u"24:00"_s);
    EXPECT_TRUE(valeurs.value(u"arrete"_s).toBool());
    EXPECT_EQ(valeurs.value(u"motPause"_s).toString(), u"Reprendre la séance"_s);
    // Setting the session never shows, hides or moves the window.
    panneau.hide();
    focus.setPomodoro(std::nullopt);
    EXPECT_FALSE(panneau.isVisible());
    EXPECT_EQ(racine.property("valeurs").toMap().value(u"etiquette"_s).toString(), u"Concentration"_s);
}

// The actions are copied out and used after their window is destroyed, as a bridge that outlives
// it might do. They have to find the window gone and do nothing, rather than reach freed memory.
TEST_F(FloatingWidgets, CallbacksReachTheBoundActionsAndNothingOnceTheWindowIsGone)
{
    auto minuteur = std::make_unique<V5MinuteurFenetre>(defaults, screens, panels, clock);
    auto focus = std::make_unique<V5ConcentrationFenetre>(defaults, screens, panels, clock);
    int arrets = 0, pauses = 0, suites = 0;
    // Unbound callbacks do nothing.
    minuteur->actions().arret();
    focus->actions().suite();
    minuteur->surArret = [&] { ++arrets; };
    minuteur->surPause = [&] { ++pauses; };
    focus->surSuite = [&] { ++suites; };
    const V5PontDuWidget::Actions deMinuteur = minuteur->actions();
    const V5PontDuWidget::Actions deFocus = focus->actions();
    deMinuteur.arret();
    deMinuteur.pause();
    deFocus.suite();
    EXPECT_EQ((std::array{arrets, pauses, suites}), (std::array{1, 1, 1}));
    // Rebinding counts at the time of the call.
    minuteur->surArret = [&] { arrets += 10; };
    // The copy was made before the rebinding yet runs the new function, 1 + 10 = 11. The action
    // therefore looks up the window's callback when called instead of keeping its own copy.
    deMinuteur.arret();
    EXPECT_EQ(arrets, 11);

    minuteur.reset();
    focus.reset();
    deMinuteur.arret();
    deMinuteur.pause();
    deMinuteur.deplacement();
    deMinuteur.lache();
    deFocus.suite();
    EXPECT_EQ((std::array{arrets, pauses, suites}), (std::array{11, 1, 1}));
    // The tick has to return something even without a window, and an empty map is that answer.
    EXPECT_TRUE(deMinuteur.tic().isEmpty());
}

TEST_F(FloatingWidgets, TheTimerWindowHidesWithoutMovingAndDrawsNothingWithoutAPanel)
{
    V5MinuteurFenetre minuteur(defaults, screens, panels, clock);
    minuteur.rafraichir();  // no panel: nothing
    EXPECT_EQ(panels.created, 0);
    // The countdown is a plain member here; the showing that follows reads it.
    minuteur.minuteur = V5Minuteur::demarrer(600, kT);
    minuteur.afficher();
    FakeFloatingPanel& panneau = *panels.last;
    const QRectF avant = panneau.frame();
    minuteur.cacher();
    EXPECT_FALSE(panneau.isVisible());
    // Hiding keeps the frame, so the next showing can reuse both the panel and its place.
    EXPECT_EQ(panneau.frame(), avant);
    EXPECT_FALSE(minuteur.enFete());
    EXPECT_FALSE(minuteur.meme());
    minuteur.afficher();
    EXPECT_EQ(panels.created, 1);  // the same panel, shown again
    EXPECT_TRUE(panneau.isVisible());
}

}  // namespace
