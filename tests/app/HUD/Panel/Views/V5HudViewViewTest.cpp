// The notch surface drawn: the silhouette's corners, glow and light rim by state, the cards' dress, content kept
// inside the silhouette; then the surface in the notch window on animations the test steps: the two sizes, Reduce
// Motion, the view state across placements and a drop of files; last, the surface a controller's placements draw in
// the real notch window, and its hover.

#include "HUD/Panel/Views/Notch/V5HudSurface.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/Views/Notch/V5HudNSPanel.h"
#include "HUD/Panel/V5HudPanelController.h"
#include "ManualClock.h"
#include "NotchProgramHome.h"
#include "QmlHarness.h"
#include "TempHome.h"
#include "SteppedAnimations.h"
#include "V5InlineQml.h"
#include "V5MotionValues.h"

#include <QMimeData>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every surface the controller places names the shared profile: it lies in the program's home.
[[maybe_unused]] const ProgramHome* const kProgramHome = installNotchProgramHome();

// Body sizes without the top flares. The drawn frame is 22 wider, 11 on each side, so these give
// frames of 222 × 32 and 282 × 220, the numbers the tests below compare with.
constexpr QSizeF kRepos{200, 32};
constexpr QSizeF kDeploye{260, 220};

// Builds the smallest value a surface can be placed with: a gesture, the two sizes and, when a
// test needs them, the actions. The actions are passed as a plain pointer, so the caller keeps
// them alive for as long as the surface may call them.
V5HudSurfaceView valeur(V5HudGeste geste, V5ActionsDeLEncoche* actions = nullptr)
{
    V5HudSurfaceView v;
    v.actions = actions;
    v.presentation.geste = geste;
    v.tailleRepos = kRepos;
    v.tailleDeploye = kDeploye;
    return v;
}

// Depth first, the root included, the first match winning. It walks childItems(), the visual tree,
// because an item can be shown under a parent that is not its QObject parent. Null when no item
// has the name; several callers dereference the result at once, so a renamed item crashes the test
// instead of failing it.
QQuickItem* trouver(QQuickItem* racine, const QString& nom)
{
    if (racine->objectName() == nom) return racine;
    for (QQuickItem* enfant : racine->childItems())
        if (QQuickItem* trouve = trouver(enfant, nom)) return trouve;
    return nullptr;
}

// A margin of 8 levels per channel takes in rounding and a faint remainder of the glow. A
// half-covered edge pixel is neither black nor white by these two tests, so they must be asked
// about pixels away from an outline.
bool noir(const QColor& c) { return c.red() < 8 && c.green() < 8 && c.blue() < 8; }
bool blanc(const QColor& c) { return c.red() > 247 && c.green() > 247 && c.blue() > 247; }

// Renders still images of the view. Reduce Motion is on so that a placed state is drawn at its
// final size, with no animation to step before the picture is taken.
class SurfaceRender : public testing::Test {
protected:
    SurfaceRender() { V5MotionValues::instance()->setReduce(true); }

    // The surface view alone, 300 × 260, on the harness's white window, with no rest or expanded content.
    std::unique_ptr<QObject> vue(V5HudSurface& surface, const QByteArray& contenu = {})
    {
        // The rest band and the expanded contents left out: these look at the body.
        QByteArray source = "V5HudView {\n width: 300\n height: 260\n repos: Component { Item {} }\n"
                            " alerteDansLaCoquille: repos\n panneauDeDepot: repos\n";
        // The same component fills both expanded slots, so the test's content is there whichever
        // of the two the view picks. The text given must be one root item, as it becomes the body
        // of a Component.
        if (!contenu.isEmpty())
            source += " coquille: Component {\n" + contenu + "\n }\n pileHistorique: coquille\n";
        else
            source += " coquille: repos\n pileHistorique: repos\n";
        source += "}\n";
        QQmlComponent composant(&qml.engine());
        composant.setData("import QtQuick\nimport Orvanel\n" + source, QUrl(u"surface.qml"_s));
        // The surface is handed over at creation, so the view's first bindings already see it. The
        // view keeps only a pointer: a test declares its surface before the view, which makes the
        // view go first.
        std::unique_ptr<QObject> objet(
            composant.createWithInitialProperties({{u"surface"_s, QVariant::fromValue(&surface)}}));
        // A QML error is reported here with its text, and null is returned; the caller asserts on
        // it before rendering.
        EXPECT_TRUE(objet) << composant.errorString().toStdString();
        return objet;
    }
    QImage rendu(QObject* objet) { return qml.render(objet); }
    // Where the silhouette starts in the view: centred at the top.
    static QPointF origine(QObject* objet, const QSizeF& taille)
    {
        // The frame's width, flares included, is what gets centred. In the 300 wide view a body of
        // 200 starts at (300 − 222) / 2 = 39, and one of 260 at 9.
        const double largeur = taille.width() + 22;
        return {(qobject_cast<QQuickItem*>(objet)->width() - largeur) / 2, 0};
    }

    // Declared before the settings, which take its path in their initialiser. The settings are
    // thus written in a folder that disappears with the fixture.
    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    QmlHarness qml;
};

// Compares the drawn lower left corner with two reference outlines, radius 15 and radius 28, and
// looks only at pixels where the two disagree. Drawing one radius in place of the other therefore
// fails on those pixels.
TEST_F(SurfaceRender, CornersOfFifteenAtRestAndTwentyEightExpanded)
{
    struct Cas {
        V5HudGeste geste;
        QSizeF taille;
        double rayon;
    };
    // A tall rest size, so the radius is not limited by half the height.
    const QSizeF reposHaut(200, 80);
    for (const Cas& c : {Cas{V5HudGeste::repos, reposHaut, 15}, Cas{V5HudGeste::survol, kDeploye, 28}}) {
        SCOPED_TRACE(c.rayon);
        V5HudSurface surface(reglages);
        V5HudSurfaceView v = valeur(c.geste);
        v.tailleRepos = reposHaut;
        surface.placer(v);
        auto objet = vue(surface);
        ASSERT_TRUE(objet);
        const QImage image = rendu(objet.get());
        const QPointF o = origine(objet.get(), c.taille);
        const QRectF cadre(0, 0, c.taille.width() + 22, c.taille.height());
        // Both outlines are built on each pass, whatever radius is expected, since the choice of
        // pixels needs the pair.
        const QPainterPath quinze = V5NotchShape{15, 11}.chemin(cadre);
        const QPainterPath vingtHuit = V5NotchShape{28, 11}.chemin(cadre);
        const QPainterPath attendu = c.rayon == 15 ? quinze : vingtHuit;
        // Pixels of the lower corners that the two radii tell apart, well away from either outline.
        int compares = 0;
        // The last 16 rows, and 28 columns from x = 11, where the body begins after the flare.
        // That is the width of the larger corner.
        for (int y = int(cadre.height()) - 16; y < int(cadre.height()); ++y) {
            for (int x = 11; x < 11 + 28; ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                // A pixel counts only if moving 1.2 in each of the four directions crosses neither
                // outline. This drops the antialiased pixels, whose shade is between black and
                // white.
                bool net = true;
                for (const QPointF d : {QPointF(-1.2, 0), QPointF(1.2, 0), QPointF(0, -1.2), QPointF(0, 1.2)})
                    net = net && quinze.contains(centre + d) == quinze.contains(centre) &&
                          vingtHuit.contains(centre + d) == vingtHuit.contains(centre);
                // What is left lies inside the corner of 15 and outside that of 28. A pixel 6 from
                // the side and 6 from the bottom is such a one: the tighter corner still covers
                // it, the wider one has cut it away.
                if (!net || quinze.contains(centre) == vingtHuit.contains(centre)) continue;
                ++compares;
                // The outline's coordinates start at the frame, the image's at the view, so x is
                // shifted by the origin; y needs no shift because the frame touches the top.
                const QColor pixel = image.pixelColor(int(o.x()) + x, y);
                const bool dedans = attendu.contains(centre);
                EXPECT_TRUE(dedans ? noir(pixel) : blanc(pixel)) << x << "," << y << (dedans ? " in" : " out");
            }
        }
        // Without this the test would pass on an empty selection, for instance if the two outlines
        // became equal.
        EXPECT_GT(compares, 10);
        // The pixels only tell 15 from 28; the property pins the exact radius.
        EXPECT_EQ(trouver(qobject_cast<QQuickItem*>(objet.get()), u"corps"_s)->property("rayonBas").toDouble(),
                  c.rayon);
    }
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(SurfaceRender, AtRestNeitherGlowNorRimExpandedBoth)
{
    V5HudSurface repos(reglages);
    repos.placer(valeur(V5HudGeste::repos));
    auto auRepos = vue(repos);
    ASSERT_TRUE(auRepos);
    const QImage imageAuRepos = rendu(auRepos.get());
    const QPointF o = origine(auRepos.get(), kRepos);
    // Samples from 40 to 180 across the frame, clear of the flares and the rounded corners. The
    // comparison is with exact black, not with the tolerant helper, so that even a faint glow
    // shows up.
    for (int y = 1; y < 32; y += 3)
        for (int x = 40; x < 190; x += 10) EXPECT_EQ(imageAuRepos.pixelColor(int(o.x()) + x, y), QColor(Qt::black));
    EXPECT_FALSE(repos.reflet());
    EXPECT_EQ(repos.lueur().alpha(), 0);

    // No measure and no alert: the unknown tint, white at 40 %, at 0.12, brightest just under the top edge.
    V5HudSurface deplie(reglages);
    deplie.placer(valeur(V5HudGeste::survol));
    // The mask leaves out the alpha byte, which the next line checks by itself.
    EXPECT_EQ(deplie.lueur().rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NEAR(deplie.lueur().alphaF(), 0.4 * 0.12, 0.005);
    auto ouvert = vue(deplie);
    ASSERT_TRUE(ouvert);
    const QImage image = rendu(ouvert.get());
    // The middle of the frame: 9 + 282 / 2 = 150. The row sampled next is int(220 × 0.06) = 13.
    const int cx = int(origine(ouvert.get(), kDeploye).x() + (kDeploye.width() + 22) / 2);
    const QColor centre = image.pixelColor(cx, int(220 * 0.06));
    // White at alpha 0.4 × 0.12 = 0.048 over black gives 255 × 0.048 ≈ 12 in each channel. Red
    // equal to blue then shows that the glow has no tint.
    EXPECT_NEAR(centre.red(), 255 * 0.048, 2.5);
    EXPECT_EQ(centre.red(), centre.blue());
    // The glow fades downwards: at row 150 less of it is left than at row 13.
    EXPECT_LT(image.pixelColor(cx, 150).red(), centre.red());
    // The light rim along the lower edge, above the glow there.
    EXPECT_GE(image.pixelColor(cx, 219).red() - image.pixelColor(cx, 214).red(), 4);
    // The same look at the rest body: column 111 is the middle of its 222 wide frame and row 31
    // its last one. Equal to row 26, it carries no rim.
    EXPECT_EQ(imageAuRepos.pixelColor(int(o.x()) + 111, 31), imageAuRepos.pixelColor(int(o.x()) + 111, 26));
}

// The alert changes both the colour and the strength of the glow: the tint of its severity
// replaces the white, and the alpha is 0.26 where it was 0.048 without an alert.
TEST_F(SurfaceRender, AWarningAlertTintsTheGlow)
{
    V5HudSurfaceView v = valeur(V5HudGeste::survol);
    V5HudAlerte alerte;
    alerte.cause = u"Le processeur est saturé"_s;
    alerte.mesure = u"95 %"_s;
    alerte.fraicheur = u"à l’instant"_s;
    alerte.severite = V5Status::warning;
    v.presentation.alerte = alerte;
    V5HudSurface surface(reglages);
    surface.placer(v);
    // The expected colour comes from the view's own tint function, so the test follows a change of
    // palette and checks only that the glow uses it.
    const QColor ambre = V5HudView::teinte(V5Status::warning).resolved(true);
    EXPECT_EQ(surface.lueur().rgb() & 0xFFFFFF, ambre.rgb() & 0xFFFFFF);
    EXPECT_NEAR(surface.lueur().alphaF(), 0.26, 0.005);
    auto objet = vue(surface);
    ASSERT_TRUE(objet);
    const QImage image = rendu(objet.get());
    // The same spot as in the untinted test, the middle column and row 13. Over black each channel
    // should be the tint's value × 0.26, so a channel at 255 would read about 66.
    const QColor centre = image.pixelColor(150, 13);
    EXPECT_NEAR(centre.red(), ambre.red() * 0.26, 3);
    EXPECT_NEAR(centre.green(), ambre.green() * 0.26, 3);
}

// The content is made to stick out on purpose; the test then scans the whole image for red beyond
// the outline, which only clipping by the silhouette's shape can prevent. A clip to the bounding
// box would leave red in the corners and beside the body.
TEST_F(SurfaceRender, ExpandedContentStaysInsideTheSilhouette)
{
    V5HudSurface surface(reglages);
    surface.placer(valeur(V5HudGeste::ouvert));
    // A row that overflows its box on both sides, and a block padded like a module's content.
    auto objet = vue(surface, R"(Item {
        Rectangle { x: -40; y: 12; width: parent.width + 80; height: 30; color: "red" }
        Rectangle { anchors.fill: parent; anchors.margins: 16; anchors.topMargin: 50; color: "red" }
    })");
    ASSERT_TRUE(objet);
    const QImage image = rendu(objet.get());
    const QPointF o = origine(objet.get(), kDeploye);
    const QPainterPath forme = V5NotchShape{28, 11}.chemin(QRectF(0, 0, kDeploye.width() + 22, kDeploye.height()));
    int rouges = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Red over 128 with green under 100 keeps the content's red and rejects the white
            // window, whose green is 255, as well as the black body.
            const bool rouge = pixel.red() > 128 && pixel.green() < 100;
            rouges += rouge;
            const QPointF centre = QPointF(x + 0.5, y + 0.5) - o;
            // A pixel is outside only when the 2 × 2 square around its centre does not touch the
            // shape. That leaves one pixel of tolerance for the antialiased edge.
            const bool dehors = !forme.intersects(QRectF(centre - QPointF(1, 1), QSizeF(2, 2)));
            EXPECT_FALSE(dehors && rouge) << x << "," << y;
        }
    }
    EXPECT_GT(rouges, 1000);  // the content shows
}

TEST_F(SurfaceRender, ACardsAccentWashesItsTopLeadingCorner)
{
    // The accent text is pasted right after "rayon: 16", so it has to begin with a semicolon. An
    // empty text leaves the property at its default, which is the card without an accent.
    const auto carte = [&](const QByteArray& accent) {
        return createInline(qml, "Rectangle { width: 200; height: 120; color: \"black\"\n"
                                 " V5CarteHud { objectName: \"carte\"; anchors.fill: parent; rayon: 16" +
                                     accent + " } }");
    };
    auto sans = carte("");
    auto avec = carte("; accent: \"#ff0000\"");
    ASSERT_TRUE(sans && avec);
    const QImage imageSans = rendu(sans.get());
    const QImage imageAvec = rendu(avec.get());
    // The wash's 7 % under the material's 82 %.
    const int enHaut = imageAvec.pixelColor(16, 16).red() - imageSans.pixelColor(16, 16).red();
    // Red's 255 × 0.07 × (1 − 0.82) is about 3.2, hence a rise expected between 2 and 4 levels
    // once rounded.
    EXPECT_GE(enHaut, 2);
    EXPECT_LE(enHaut, 4);
    // The point opposite the first, 16 in from the bottom right of the 200 × 120 card: the wash
    // has died out there, with one level left for rounding.
    EXPECT_LE(std::abs(imageAvec.pixelColor(184, 104).red() - imageSans.pixelColor(184, 104).red()), 1);
    // A pure red accent may only raise red. A change in green would mean that the wash alters the
    // card in some other way.
    EXPECT_EQ(imageAvec.pixelColor(16, 16).green(), imageSans.pixelColor(16, 16).green());
    auto* racineSans = qobject_cast<QQuickItem*>(sans.get());
    // Without an accent the wash item still exists but is hidden. The lookup is dereferenced
    // directly, so the item must stay in the card under this name.
    EXPECT_FALSE(trouver(racineSans, u"lavis"_s)->isVisible());
    // The outline is brighter along the top than along the bottom.
    EXPECT_GT(imageSans.pixelColor(100, 0).red(), imageSans.pixelColor(100, 119).red());
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

// The surface installed in the notch window, on animations the test steps.
class SurfaceInWindow : public testing::Test {
protected:
    // The value is placed before the view is installed, so the view starts at rest with its real
    // size instead of animating from a default. The test begins once the window is exposed.
    SurfaceInWindow()
    {
        // The motion values are one shared instance, and another fixture in this program turns
        // Reduce Motion on. It is set here explicitly because these tests need the animations to
        // run.
        V5MotionValues::instance()->setReduce(false);
        panneau = V5HudNSPanel::fabriquer(reglages);
        // Counts entries and exits separately, so that a repeated notification is seen and not
        // only the final state.
        panneau->setSurGlisser([this](bool entre, const QMimeData*) { entre ? ++entrees : ++sorties; });
        // Larger than the expanded frame of 282 × 220, so both states fit in the window without a
        // resize between them.
        panneau->fenetre().resize(320, 280);
        surface = std::make_unique<V5HudSurface>(reglages);
        // Each call adds one list. Two files delivered in two calls would give two entries instead
        // of one entry of two.
        actions.surDepot = [this](const QList<QUrl>& urls) { depots.append(urls); };
        surface->placer(valeur(V5HudGeste::repos, &actions));
        item = surface->installerDans(panneau->fenetre(), qml.engine());
        panneau->fenetre().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panneau->fenetre()));
    }
    ~SurfaceInWindow() override
    {
        // The surface is destroyed here, while the window, the QML engine and the actions it
        // refers to still exist.
        surface.reset();
        V5MotionValues::instance()->setReduce(false);
    }
    QQuickItem* cadre() { return trouver(item, u"cadre"_s); }
    // The expanded content stays in the tree at opacity 0 when it is not shown, so it can be
    // looked up at rest as well.
    double opaciteDuDeplie() { return trouver(item, u"contenuDeplie"_s)->opacity(); }

    // Declared first, so that stepping is in place before the window and its view are made and is
    // removed after them.
    SteppedAnimations animations;
    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    QmlHarness qml;
    V5ActionsDeLEncoche actions;
    std::unique_ptr<V5HudNSPanel> panneau;
    std::unique_ptr<V5HudSurface> surface;
    // Not owned here: it is the item the installation returned. It is null if the view could not
    // be made, which is why each test asserts on it first.
    QQuickItem* item = nullptr;
    int entrees = 0;
    int sorties = 0;
    QList<QList<QUrl>> depots;
};

// Width, height and fade have their own timing, so the test checks the state at 60, 200, 300 and
// 600 ms in all. The order matters to the eye: the content must not appear while the body is still
// narrow.
TEST_F(SurfaceInWindow, RestToExpandedAnimatesBothSizesThenTheContentFadesIn)
{
    ASSERT_TRUE(item);
    EXPECT_EQ(cadre()->width(), 222);
    EXPECT_EQ(cadre()->height(), 32);
    surface->placer(valeur(V5HudGeste::survol, &actions));
    // In mid course, both sizes are strictly between their ends, 222 to 282 and 32 to 220. A jump
    // of either one would fail here.
    animations.step(60);
    EXPECT_GT(cadre()->width(), 222);
    EXPECT_LT(cadre()->width(), 282);
    EXPECT_GT(cadre()->height(), 32);
    EXPECT_LT(cadre()->height(), 220);
    EXPECT_EQ(opaciteDuDeplie(), 0);
    // The width is there after 0.18 s, the spring still moves the height.
    animations.step(140);
    // 60 + 140 = 200 ms, past the 180 ms of the width, so the value is exact. The content still
    // waits.
    EXPECT_EQ(cadre()->width(), 282);
    EXPECT_EQ(opaciteDuDeplie(), 0);
    animations.step(100);  // 0.30 s: the fade has begun
    EXPECT_GT(opaciteDuDeplie(), 0);
    EXPECT_LT(opaciteDuDeplie(), 1);
    // At 600 ms the spring has settled and the fade is over, so the final values are compared for
    // equality.
    animations.step(300);
    EXPECT_EQ(cadre()->height(), 220);
    EXPECT_EQ(opaciteDuDeplie(), 1);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(SurfaceInWindow, ReduceMotionJumpsAndTheContentFadesAtOnce)
{
    ASSERT_TRUE(item);
    // Turned on before the placement, so that the change of size is started under Reduce Motion.
    V5MotionValues::instance()->setReduce(true);
    surface->placer(valeur(V5HudGeste::survol, &actions));
    // A step of zero lets pending changes run without any time passing. The final sizes right
    // after it prove a jump and not a very short animation.
    animations.step(0);
    EXPECT_EQ(cadre()->width(), 282);
    EXPECT_EQ(cadre()->height(), 220);
    animations.step(75);  // no wait, the 0.15 s fade kept
    EXPECT_GT(opaciteDuDeplie(), 0);
    EXPECT_LT(opaciteDuDeplie(), 1);
    // 75 + 100 = 175 ms, beyond the 150 ms of the fade.
    animations.step(100);
    EXPECT_EQ(opaciteDuDeplie(), 1);
    // And back at rest at once.
    surface->placer(valeur(V5HudGeste::repos, &actions));
    animations.step(0);
    EXPECT_EQ(cadre()->width(), 222);
    EXPECT_EQ(cadre()->height(), 32);
}

// A placement replaces the surface's value, but what the user has typed or opened lives in a
// separate state object. The test changes that object, places a different value, and checks that
// the value is new while the state is untouched.
TEST_F(SurfaceInWindow, TheViewStateOutlivesAPlacement)
{
    ASSERT_TRUE(item);
    // QML must reach the very object the C++ side holds. With a copy, later writes on one side
    // would be lost to the other.
    QObject* etatAvant = qml.evaluate(item, u"surface.etatDeVue"_s).value<QObject*>();
    ASSERT_EQ(etatAvant, &surface->etatDeLaSurface());
    // Written through the property system, as a QML field would do; the navigation and the counter
    // below are set from C++. Both ways have to survive.
    etatAvant->setProperty("saisieDuree", u"25"_s);
    surface->etatDeLaSurface().navigation.etape = V5EtapeDeNavigation::detail(u"moniteur"_s);
    surface->etatDeLaSurface().generationDuRefus = 3;

    V5HudSurfaceView suivante = valeur(V5HudGeste::ouvert, &actions);
    // A marker in the new value: finding 180 afterwards shows that the placement took effect and
    // that the state was not kept merely because nothing happened.
    suivante.creux = 180;
    surface->placer(suivante);
    animations.step(600);
    // Installing again in the same window is idempotent: it hands back the existing item instead
    // of building a second one.
    EXPECT_EQ(surface->installerDans(panneau->fenetre(), qml.engine()), item);  // the same view
    EXPECT_EQ(surface->valeur().creux, 180);
    EXPECT_EQ(qml.evaluate(item, u"surface.etatDeVue.saisieDuree"_s).toString(), u"25"_s);
    EXPECT_EQ(surface->etatDeLaSurface().navigation.etape, V5EtapeDeNavigation::detail(u"moniteur"_s));
    EXPECT_EQ(surface->etatDeLaSurface().generationDuRefus, 3);
}

TEST_F(SurfaceInWindow, ADropOfTwoFilesReachesTheControllerOnce)
{
    ASSERT_TRUE(item);
    const QUrl a = QUrl::fromLocalFile(u"/tmp/a.txt"_s);
    const QUrl b = QUrl::fromLocalFile(u"/tmp/b.txt"_s);
    QMimeData donnees;
    donnees.setUrls({a, b});
    // The middle of the rest body, which is centred in the 320 wide window and 32 high.
    const QPoint point(160, 16);
    QQuickWindow& fenetre = panneau->fenetre();
    // Enter, move and drop are sent in the order the platform uses, as a drop is delivered to an
    // item that has first accepted the drag. The three events share the same mime data, which
    // outlives them on the stack.
    QDragEnterEvent entre(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fenetre, &entre);
    QDragMoveEvent bouge(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fenetre, &bouge);
    QDropEvent lache(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fenetre, &lache);
    EXPECT_TRUE(lache.isAccepted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !depots.isEmpty(); }));
    // One more turn of the event loop after the first delivery, so that a second one still queued
    // would be counted below.
    QCoreApplication::processEvents();
    ASSERT_EQ(depots.size(), 1);
    EXPECT_EQ(depots.first(), (QList<QUrl>{a, b}));
    // The drop also ends the drag: one exit is reported although no leave event was sent.
    EXPECT_EQ(entrees, 1);
    EXPECT_EQ(sorties, 1);
}

// The controller's own sources faked, its window the real notch window.
class FabriqueAvecLaFenetre final : public V5FabriqueDeLEncoche {
public:
    explicit FabriqueAvecLaFenetre(Defaults& reglages) : m_reglages(reglages) {}
    FakeFabriqueDeLEncoche faux;
    // An observer only. It is null until the controller asks for its window; from then on the
    // controller owns the panel, and this pointer is valid as long as the controller keeps it.
    V5HudNSPanel* panneau = nullptr;

    std::unique_ptr<Fenetre> fabriquerFenetre() override
    {
        // Held under its concrete type first, because the returned pointer shows only the base
        // class and the tests need the panel itself.
        std::unique_ptr<V5HudNSPanel> fait = V5HudNSPanel::fabriquer(m_reglages);
        panneau = fait.get();
        return fait;
    }
    // The other sources are forwarded to the fake one, so screens, pointer and media are what a
    // test sets and not those of the machine.
    DesktopScreens* ecrans() override { return faux.ecrans(); }
    ActiveApplicationWatch* premierPlan() override { return faux.premierPlan(); }
    Espaces* espaces() override { return faux.espaces(); }
    Media* media() override { return faux.media(); }
    Etagere* etagere() override { return faux.etagere(); }
    Chouette* chouette() override { return faux.chouette(); }
    ClientWindowList* fenetresDuBureau() override { return faux.fenetresDuBureau(); }

private:
    Defaults& m_reglages;
};

class PanneauDeLEncoche : public testing::Test {
protected:
    PanneauDeLEncoche()
    {
        // With Reduce Motion on, the body reaches its size without waiting for the spring. The
        // destructor turns it off again, since the instance is shared by the whole program.
        V5MotionValues::instance()->setReduce(true);
        // The controller, a member, is already built at this point. The screen has to be listed
        // before the first placement, which needs one to place the window on.
        fabrique.faux.ecransFaux.attached = {kPortable};
    }
    ~PanneauDeLEncoche() override { V5MotionValues::instance()->setReduce(false); }

    // Placed once, shown and drawn.
    V5HudNSPanel& place()
    {
        // The placement is made at once and creates the window through the factory. The panel
        // pointer is therefore expected to be set right after it, before anything waits on the
        // window.
        controleur.replacerMaintenant(u"test"_s);
        EXPECT_NE(fabrique.panneau, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fabrique.panneau->fenetre()));
        EXPECT_TRUE(aSaTaille(fabrique.panneau->fenetre()));
        return *fabrique.panneau;
    }
    // The window's new size reaches its content through the event loop.
    static bool aSaTaille(QQuickWindow& fenetre)
    {
        // The wait compares the content item with the window, because tests that read the frame's
        // size too early would see the former one.
        return QTest::qWaitFor([&] { return fenetre.contentItem()->size() == QSizeF(fenetre.size()); });
    }
    void photo(const QImage& image, const std::string& nom)
    {
        // Pictures are written only when this variable names a folder; an ordinary run leaves no
        // file behind.
        const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
        if (!dossier.isEmpty()) QmlHarness::writePng(image, std::filesystem::path(dossier.toStdString()) / nom);
    }

    // The second rectangle is 24 shorter than the first. As y grows upwards in this space, what it
    // leaves out is the strip along the top, from 876 to 900.
    static constexpr DesktopScreen kPortable{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};
    SteppedAnimations animations;
    TempHome home;
    Defaults reglages{Defaults::kStandardSuite, home.configHome()};
    ManualClock horloge;
    FabriqueAvecLaFenetre fabrique{reglages};
    // Last, because it takes references to the settings, the clock and the factory. Being
    // destroyed first, it never outlives them.
    V5HudPanelController controleur{reglages, horloge, fabrique};
};

TEST_F(PanneauDeLEncoche, APlacementDrawsTheControllersSurfaceInTheWindow)
{
    V5HudNSPanel& panneau = place();
    ASSERT_NE(trouver(panneau.fenetre().contentItem(), u"cadreDuRepos"_s), nullptr) << "the rest band is drawn";
    V5HudSurface* surface = panneau.surface();
    ASSERT_NE(surface, nullptr);
    // Set once a placement has been made, which place() guarantees; it is dereferenced without a
    // check.
    const QRectF repos = *controleur.bandeAuRepos();
    // The band the controller computes includes both flares, while the surface's size is that of
    // the body alone, hence the 22 taken off.
    EXPECT_EQ(surface->valeur().tailleRepos, QSizeF(repos.width() - 22, repos.height()));
    EXPECT_EQ(surface->valeur().actions, controleur.lesActions().get());
    QQuickWindow& fenetre = panneau.fenetre();
    fenetre.setColor(Qt::white);  // what the body leaves undrawn shows white
    QQuickItem* cadre = trouver(fenetre.contentItem(), u"cadre"_s);
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->width(), fenetre.width());  // the window is the silhouette's box
    EXPECT_EQ(cadre->height(), fenetre.height());

    const QImage image = fenetre.grabWindow();
    photo(image, "encoche-repos.png");
    // The grabbed image is in device pixels and the window in logical ones. Coordinates from the
    // window are multiplied by the ratio below, while those taken from the image are used as they
    // are.
    ASSERT_EQ(image.size() / image.devicePixelRatio(), fenetre.size());
    const double echelle = image.devicePixelRatio();
    EXPECT_TRUE(noir(image.pixelColor(int(fenetre.width() / 2 * echelle), int(fenetre.height() / 2 * echelle))));
    // The bottom corners are rounded off and the top flares curve in: neither corner of the box is drawn.
    EXPECT_TRUE(blanc(image.pixelColor(0, image.height() - 1)));
    EXPECT_TRUE(blanc(image.pixelColor(image.width() - 1, image.height() - 1)));
    // The top edge is black in its middle: the body touches the window's top with no gap.
    EXPECT_TRUE(noir(image.pixelColor(image.width() / 2, 0)));

    // The next placement, expanded, keeps the installed view and replaces the value.
    controleur.modele().setGeste(V5HudGeste::ouvert);
    controleur.replacerMaintenant(u"ouvert"_s);
    animations.step(600);
    // The controller resizes the window for the expanded state, and the content follows through
    // the event loop. The frame is only compared after that.
    ASSERT_TRUE(aSaTaille(fenetre));
    // Identity, not equality: the second placement must reuse both the surface and its item, as
    // the view state depends on it.
    EXPECT_EQ(panneau.surface(), surface);
    EXPECT_EQ(trouver(fenetre.contentItem(), u"cadre"_s), cadre);
    EXPECT_EQ(surface->valeur().presentation.geste, V5HudGeste::ouvert);
    EXPECT_EQ(cadre->width(), surface->valeur().tailleDeploye.width() + 22);
    EXPECT_EQ(cadre->width(), fenetre.width());
    const QImage ouverte = fenetre.grabWindow();
    photo(ouverte, "encoche-ouverte.png");
    // Black beside the dock, far from the glow under the top edge.
    EXPECT_TRUE(noir(ouverte.pixelColor(int(60 * ouverte.devicePixelRatio()), ouverte.height() - 32)));
    EXPECT_TRUE(blanc(ouverte.pixelColor(0, ouverte.height() - 1)));
}

TEST_F(PanneauDeLEncoche, ThePointerOnTheBodyIsTheControllersHover)
{
    // Here y grows upwards, so 890 on a screen of 900 is 10 below its top edge. The controller
    // gets the pointer's place from this fake, while the mouse move below reaches the window; the
    // two have to agree.
    fabrique.faux.ecransFaux.mouse = QPointF(720, 890);  // on the rest band, in placement space
    V5HudNSPanel& panneau = place();
    QQuickWindow& fenetre = panneau.fenetre();
    QTest::mouseMove(&fenetre, QPoint(fenetre.width() / 2, fenetre.height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(controleur.modele().geste(), V5HudGeste::repos);  // the intent waits 120 ms
    // The manual clock moves by exactly the waiting time, so the test does not depend on how fast
    // the machine is.
    horloge.advance(std::chrono::milliseconds(120));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controleur.modele().geste() == V5HudGeste::survol; }));
}

// The window larger than the body: the pointer in the window but off the body is no hover.
TEST(SurfaceHover, OnlyThePointerOverTheBodyEntersAndLeavingItLeaves)
{
    V5MotionValues::instance()->setReduce(true);
    QTemporaryDir dossier;
    Defaults reglages(Defaults::kStandardSuite, dossier.path().toStdString());
    std::unique_ptr<V5HudNSPanel> panneau = V5HudNSPanel::fabriquer(reglages);
    std::vector<bool> survols;
    // Each notification is kept in order, so a doubled entry or a missing exit shows in the
    // comparisons below.
    panneau->setSurSurvol([&](bool entre) { survols.push_back(entre); });
    QQuickWindow& fenetre = panneau->fenetre();
    fenetre.resize(320, 280);
    panneau->setSurface(valeur(V5HudGeste::repos));  // a 222 × 32 body, centred at the top
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));

    // Inside the 280 high window but far below the body, which ends at 32: no notification at all
    // is expected.
    QTest::mouseMove(&fenetre, QPoint(160, 200));
    EXPECT_TRUE(survols.empty());
    QTest::mouseMove(&fenetre, QPoint(160, 16));
    EXPECT_EQ(survols, std::vector<bool>{true});
    // The body covers x from (320 − 222) / 2 = 49 to 271, so 30 is beside it at the same height.
    QTest::mouseMove(&fenetre, QPoint(30, 16));  // beside the body, still in the window
    EXPECT_EQ(survols, (std::vector<bool>{true, false}));
    V5MotionValues::instance()->setReduce(false);
}

}  // namespace
