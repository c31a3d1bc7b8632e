// The media module's artwork tile and progress bar on the offscreen window, on a clock the test moves: what each
// draws without a length, past the end or before the start, how often it redraws, and what a tap, a drag and the
// screen reader's adjustments ask for. Set ORVANEL_SHOTS_DIR to keep the pictures.

#include "Design/OrvanelControls.h"
#include "ManualClock.h"
#include "V5ModuleScenes.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Exercises the progress bar, the artwork tile and the slider knob through small QML scenes
// written as strings. A test creates a scene, sets properties on the piece as its caller would,
// shows it, then reads named items or rendered pixels. The bar takes its time from the fixture's
// manual clock, so a wait is a call to `avancer` and nothing really sleeps. What the bar asks for
// comes back in the scene's `positions` list, which is never fed into the bar again. Each test
// closes with `sansAvertissement`.
QString texte(QObject* racine, const char* nom)
{
    QQuickItem* item = trouverDansLaScene(racine, QString::fromLatin1(nom));
    return item ? item->property("text").toString() : QStringLiteral("(absent)");
}

class MediaPieces : public V5SceneDePiece {
protected:
    // Hides the base's `garder`, so the call inside has to name the base class: unqualified lookup
    // would stop at this `const char*` version, which cannot take a QString.
    void garder(const char* nom) { V5SceneDePiece::garder(QString::fromLatin1(nom)); }
    // Moves the clock first, then delivers the events posted by that move, so that the next
    // expectation reads the bar after its update and not before.
    void avancer(double secondes)
    {
        horloge.advance(std::chrono::duration<double>(secondes));
        QCoreApplication::sendPostedEvents();
    }
    // Declared before `poignee`, which is initialised from it: members are built in declaration
    // order and destroyed in reverse.
    ManualClock horloge{Date(800'000'000)};
    // The bar receives the address of this member, so it must outlive the scene. It does, because
    // scenes are locals of the test body and go before the fixture.
    OrvanelClockHandle poignee{horloge};
};

// The bar spans x 120 to 320 and is 200 wide. With the length of 200 s used below, one point is
// one second: scene x 170 is 50 s. The free space on both sides lets a drag leave the bar while
// staying in the window.
constexpr const char* kBarre = R"(
Item {
    width: 480; height: 60
    property alias barre: barre
    property var positions: []
    V5MediaProgression {
        id: barre
        objectName: "barre"
        x: 120; y: 10; width: 200
        accent: "#ff9500"
        onSurPosition: s => positions = positions.concat([s])
    }
})";

TEST_F(MediaPieces, TheBarWithoutLengthPastTheEndAndBeforeTheStart)
{
    // `fraction` is the elapsed share of the 200-point bar. `ecoule` is expected as the bar's
    // value in every case; a null `restant` means that the two time labels are not compared, their
    // row being hidden.
    struct Cas {
        const char* nom;
        QVariant duree, position;
        double fraction;
        bool avecTemps;
        const char* ecoule;
        const char* restant;
    };
    // The bar itself is clamped but the times are not treated alike. At 250 of 200 the fraction
    // stops at 1 and the remainder at zero, while the elapsed time still reads 4:10. At -5 the
    // fraction is 0 and the elapsed time a dash, yet the remainder is 200 + 5 = 205 s, or 3:25. A
    // length of zero behaves like no length.
    const std::vector<Cas> cas{
        {"sans-duree", QVariant(), 30.0, 0, false, "0:30", nullptr},
        {"duree-nulle", 0.0, 30.0, 0, false, "0:30", nullptr},
        {"au-dela", 200.0, 250.0, 1, true, "4:10", "−0:00"},
        {"negative", 200.0, -5.0, 0, true, "—", "−3:25"},
        {"a-mi-chemin", 200.0, 100.0, 0.5, true, "1:40", "−1:40"},
    };
    for (const Cas& c : cas) {
        const auto scene = creer(kBarre);
        ASSERT_TRUE(scene);
        QObject* barre = scene->property("barre").value<QObject*>();
        barre->setProperty("horloge", QVariant::fromValue(&poignee));
        barre->setProperty("duree", c.duree);
        barre->setProperty("positionRelevee", c.position);
        montrer(scene.get());
        // The knob's centre is 5.5 right of its x: halfway through, x is 94.5 and the centre 100.
        // At fraction 0 the knob therefore starts at -5.5, overhanging the bar's left end.
        QQuickItem* poigneeDuCurseur = trouverDansLaScene(barre, QStringLiteral("poignee"));
        // The knob's centre sits on the end of the elapsed part.
        EXPECT_DOUBLE_EQ(poigneeDuCurseur->x() + 5.5, c.fraction * 200) << c.nom;
        EXPECT_DOUBLE_EQ(trouverDansLaScene(barre, QStringLiteral("ecoulee"))->width(), c.fraction * 200) << c.nom;
        EXPECT_EQ(trouverDansLaScene(barre, QStringLiteral("temps"))->isVisible(), c.avecTemps) << c.nom;
        EXPECT_EQ(qml.evaluate(barre, QStringLiteral("value")).toString(), QString::fromUtf8(c.ecoule)) << c.nom;
        if (c.restant) {
            EXPECT_EQ(texte(barre, "ecoule"), QString::fromUtf8(c.ecoule)) << c.nom;
            EXPECT_EQ(texte(barre, "restant"), QString::fromUtf8(c.restant)) << c.nom;
        }
        garder(c.nom);
    }
    sansAvertissement();
}

TEST_F(MediaPieces, PlayingAdvancesEachSecondAndPausedRedrawsEachMinute)
{
    const auto scene = creer(kBarre);
    ASSERT_TRUE(scene);
    QObject* barre = scene->property("barre").value<QObject*>();
    barre->setProperty("horloge", QVariant::fromValue(&poignee));
    barre->setProperty("duree", 200.0);
    barre->setProperty("positionRelevee", 100.0);
    // The reading is dated at the clock's present, so no time has yet run since it and the first
    // text is exactly the 100 s handed in. From there the position is the reading plus the seconds
    // gone by at speed 1.
    barre->setProperty("releveA", horloge.wallNow().secondsSinceReference());
    barre->setProperty("vitesse", 1.0);
    montrer(scene.get());
    QObject* cadence = barre->findChild<QObject*>(QStringLiteral("cadence"));
    ASSERT_NE(cadence, nullptr);
    // The object is held as a plain QObject, so the signal has to be named in its string form.
    QSignalSpy tics(cadence, SIGNAL(tic()));
    EXPECT_EQ(texte(barre, "ecoule"), QStringLiteral("1:40"));
    for (const char* attendu : {"1:41", "1:42", "1:43"}) {
        avancer(1);
        EXPECT_EQ(texte(barre, "ecoule"), QString::fromLatin1(attendu));
    }
    // Three seconds gave three ticks: the texts followed the ticks, without extra redraws between
    // them.
    EXPECT_EQ(tics.size(), 3);

    // Paused at the 103 s already on display. The reading's date is left as it was, since at speed
    // 0 the time elapsed since then adds nothing.
    barre->setProperty("vitesse", 0.0);
    barre->setProperty("positionRelevee", 103.0);
    // Cleared after the two property changes, so that a tick caused by them would not be counted
    // in the minute that follows.
    tics.clear();
    // The minute runs from the pause: 59 s give no tick, the sixtieth gives one, and the text
    // stays at 1:43.
    avancer(59);
    EXPECT_EQ(tics.size(), 0);
    avancer(1);
    EXPECT_EQ(tics.size(), 1);
    EXPECT_EQ(texte(barre, "ecoule"), QStringLiteral("1:43"));
    sansAvertissement();
}

TEST_F(MediaPieces, TapsDragsAndAdjustmentsAskForOnePositionEach)
{
    const auto scene = creer(kBarre);
    ASSERT_TRUE(scene);
    QObject* barre = scene->property("barre").value<QObject*>();
    barre->setProperty("horloge", QVariant::fromValue(&poignee));
    barre->setProperty("duree", 200.0);
    // This reading of 20 s stays in place through the taps and drags, so 0:20 is what the bar
    // returns to whenever it stops showing a dragged position.
    barre->setProperty("positionRelevee", 20.0);
    QQuickWindow* vue = montrer(scene.get());
    const auto positions = [&] {
        QList<double> liste;
        for (const QVariant& v : scene->property("positions").toList()) liste << v.toDouble();
        return liste;
    };
    const int y = 10 + 11;  // the middle of the 22-point bar area

    // A tap without movement seeks to that point.
    QTest::mouseClick(vue, Qt::LeftButton, {}, QPoint(120 + 50, y));
    EXPECT_EQ(positions(), QList<double>{50});

    // Drags past either end: one call, with 0 or the length.
    avancer(0.6);
    // The press lands 100 points into the bar and the move ends 80 points before its start, so the
    // position is clamped to 0. The text follows during the drag, before the release.
    QTest::mousePress(vue, Qt::LeftButton, {}, QPoint(220, y));
    QTest::mouseMove(vue, QPoint(40, y));
    EXPECT_EQ(texte(barre, "ecoule"), QStringLiteral("0:00"));
    QTest::mouseRelease(vue, Qt::LeftButton, {}, QPoint(40, y));
    // The 100 under the press is absent from the list: a drag asks once, for the place where it
    // ended.
    EXPECT_EQ(positions(), (QList<double>{50, 0}));
    // The dragged position stays shown until 0.6 s after the release.
    avancer(0.59);
    EXPECT_EQ(texte(barre, "ecoule"), QStringLiteral("0:00"));
    avancer(0.01);
    // Back to the reading, because the test never hands the requested position to the bar as a new
    // one.
    EXPECT_EQ(texte(barre, "ecoule"), QStringLiteral("0:20"));

    QTest::mousePress(vue, Qt::LeftButton, {}, QPoint(220, y));
    // Scene x 440 is 320 points into a bar of 200, so the request is the length, 200, and not 320.
    QTest::mouseMove(vue, QPoint(440, y));
    QTest::mouseRelease(vue, Qt::LeftButton, {}, QPoint(440, y));
    EXPECT_EQ(positions(), (QList<double>{50, 0, 200}));

    // A reset from that drag lands during a new one; the new drag's next change shows its position again.
    avancer(0.3);
    QTest::mousePress(vue, Qt::LeftButton, {}, QPoint(120 + 100, y));
    avancer(0.3);
    // The earlier release was 0.3 + 0.3 = 0.6 s ago, so its reset fires now and puts the reading
    // back although the button is held again. The move to 150 points then shows 2:30.
    EXPECT_EQ(texte(barre, "ecoule"), QStringLiteral("0:20"));
    QTest::mouseMove(vue, QPoint(120 + 150, y));
    EXPECT_EQ(texte(barre, "ecoule"), QStringLiteral("2:30"));
    QTest::mouseRelease(vue, Qt::LeftButton, {}, QPoint(120 + 150, y));
    EXPECT_EQ(positions(), (QList<double>{50, 0, 200, 150}));
    // Lets the hold of the last drag run out, so that the adjustments start with the reading of 20
    // on display and not the dragged 150.
    avancer(0.6);

    // The screen reader's adjustments, stopping at both ends.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(barre);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Position dans le morceau"));
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    // Steps are 10 s, and both start from the unchanged reading of 20: the second gives 10, not 30
    // - 10 = 20.
    EXPECT_EQ(positions(), (QList<double>{50, 0, 200, 150, 30, 10}));
    // 195 + 10 would pass the length and becomes 200; likewise 4 - 10 becomes 0.
    barre->setProperty("positionRelevee", 195.0);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    barre->setProperty("positionRelevee", 4.0);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(positions(), (QList<double>{50, 0, 200, 150, 30, 10, 200, 0}));

    // Without a length nothing is asked.
    barre->setProperty("duree", QVariant());
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QTest::mouseClick(vue, Qt::LeftButton, {}, QPoint(120 + 50, y));
    // Still the eight requests made before the length was removed: neither the step nor the click
    // added one.
    EXPECT_EQ(positions().size(), 8);
    sansAvertissement();
}

TEST_F(MediaPieces, TheTileShowsTheArtworkElseItsGlyph)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor::fromHsvF(0.6, 0.8, 0.8));
    struct Cas {
        const char* nom;
        double cote;
        QVariant duree, pochette;
        const char* glyphe;
    };
    // The glyph depends on whether a length was given, not on its value: 0.0 gives the music note,
    // unlike the bar, which treats 0 as no length. A null `glyphe` means that the artwork must
    // cover for it.
    const std::vector<Cas> cas{
        {"tuile-sans-duree", 60, QVariant(), QVariant(), "play.rectangle.fill"},
        {"tuile-duree-nulle", 60, 0.0, QVariant(), "music.note"},
        {"tuile-pochette", 148, 215.0, QVariant::fromValue(image), nullptr},
    };
    for (const Cas& c : cas) {
        const auto scene = creer(R"(
Item {
    width: 160; height: 160
    property alias tuile: tuile
    V5PochetteDeMedia { id: tuile; x: 6; y: 6; cote: 60; titre: "Un titre"; source: "org.exemple.Absent" }
})");
        ASSERT_TRUE(scene);
        QObject* tuile = scene->property("tuile").value<QObject*>();
        tuile->setProperty("cote", c.cote);
        tuile->setProperty("duree", c.duree);
        tuile->setProperty("pochette", c.pochette);
        montrer(scene.get());
        EXPECT_DOUBLE_EQ(qobject_cast<QQuickItem*>(tuile)->width(), c.cote) << c.nom;
        EXPECT_EQ(qml.evaluate(tuile, QStringLiteral("Accessible.name")).toString(), QStringLiteral("Un titre"))
            << c.nom;
        EXPECT_EQ(trouverDansLaScene(tuile, QStringLiteral("substitut"))->isVisible(), c.glyphe != nullptr) << c.nom;
        EXPECT_EQ(trouverDansLaScene(tuile, QStringLiteral("pochette"))->isVisible(), c.glyphe == nullptr) << c.nom;
        // An application that is not installed gives no icon.
        EXPECT_FALSE(trouverDansLaScene(tuile, QStringLiteral("icone"))->isVisible()) << c.nom;
        if (c.glyphe) {
            EXPECT_EQ(qml.evaluate(tuile, QStringLiteral("valeurs.glyphe")).toString(), QString::fromLatin1(c.glyphe));
        }
        const QImage rendu = qml.render(fenetre.get());
        // The render can have more pixels than the window has points, so sampling coordinates are
        // multiplied by this ratio.
        const qreal echelle = qreal(rendu.width()) / fenetre->width();
        // Inside the tile: drawn; its corner is cut by the continuous corner.
        const QPoint milieu = (QPointF(6 + c.cote / 2, 6 + c.cote / 3) * echelle).toPoint();
        EXPECT_NE(rendu.pixelColor(milieu), QColor(Qt::black)) << c.nom;
        // Half a point inside the tile's square corner, the black behind the tile must still show;
        // a square corner would have painted this pixel.
        EXPECT_EQ(rendu.pixelColor((QPointF(6.5, 6.5) * echelle).toPoint()), QColor(Qt::black)) << c.nom;
        garder(c.nom);
    }
    sansAvertissement();
}

TEST_F(MediaPieces, TheKnobIsAWhiteDiscWithAShadowBelow)
{
    const auto scene = creer("Rectangle { width: 40; height: 40; color: \"#404040\"\n"
                             "V5PoigneeDeCurseur { objectName: \"poignee\"; x: 14; y: 14 } }");
    ASSERT_TRUE(scene);
    montrer(scene.get());
    const QImage rendu = qml.render(fenetre.get());
    const qreal e = qreal(rendu.width()) / fenetre->width();
    EXPECT_EQ(rendu.pixelColor((QPointF(19.5, 19.5) * e).toPoint()), QColor(Qt::white));
    // Just below the disc the shadow darkens the grey; just above it much less.
    const int dessous = rendu.pixelColor((QPointF(19.5, 25.6) * e).toPoint()).value();
    const int dessus = rendu.pixelColor((QPointF(19.5, 13.4) * e).toPoint()).value();
    EXPECT_LT(dessous, 0x40);
    EXPECT_LE(dessous, dessus);
    EXPECT_TRUE(
        qml.evaluate(trouverDansLaScene(scene.get(), QStringLiteral("poignee")), QStringLiteral("Accessible.ignored"))
            .toBool());
    garder("poignee");
    sansAvertissement();
}

}  // namespace
