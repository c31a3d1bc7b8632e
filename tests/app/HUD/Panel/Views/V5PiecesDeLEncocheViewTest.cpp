// The notch panel's shared pieces on the offscreen window: the tile and its texts, the marquee stepped through
// time, the scrolling list's fade and the animated picture on files written here (a small GIF encoder makes the
// multi-frame and hostile ones).

#include "HUD/Panel/Views/Pieces/V5HudLooks.h"

#include "FifoGuard.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5Icon.h"
#include "V5InlineQml.h"

#include <QFontMetricsF>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Through the visual tree too: a repeater's items are not its object children.
QQuickItem* find(QObject* root, const char* name)
{
    // The object tree is tried first and the item tree second. The root itself is not matched, so
    // a named item has to sit below the root handed in.
    if (auto* found = root->findChild<QQuickItem*>(QLatin1String(name))) return found;
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        // Depth first: a child's own name is compared before its descendants are searched, so with
        // duplicate names the first one met on the way down wins.
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == QLatin1String(name)) return child;
            if (QQuickItem* found = find(child, name)) return found;
        }
    }
    // A null result means the name is nowhere in either tree. Callers use the pointer directly, so
    // a piece renamed in the QML must be renamed in these tests too.
    return nullptr;
}

// Base of the fixtures below. A test builds its QML through make(), measures the laid-out items
// with find() and inRoot(), and ends with expectNoWarning(). The harness is a member, so each test
// starts with its own engine and an empty list of warnings.
class NotchPieces : public testing::Test {
protected:
    // The source is one root object without imports of its own, since the layouts import is put in
    // front of it. The caller owns the returned view.
    std::unique_ptr<QObject> make(const QByteArray& source)
    {
        auto view = createInline(qml, "import QtQuick.Layouts\n" + source);
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value. Callers therefore assert on the pointer before touching it.
        EXPECT_TRUE(view) << qml.errors().toStdString();
        if (view) qml.render(view.get());  // laid out in a window of its own size
        return view;
    }
    // Gives the item's rectangle in the root's coordinates, so positions of deeply nested pieces
    // can be compared with the sizes written in the test's source.
    QRectF inRoot(QObject* root, QQuickItem* item)
    {
        auto* r = qobject_cast<QQuickItem*>(root);
        return item->mapRectToItem(r, QRectF(0, 0, item->width(), item->height()));
    }
    // Called last, so that it also covers warnings raised by property changes, animation steps and
    // renders made during the test.
    void expectNoWarning() { EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString(); }

    QmlHarness qml;
};

// ---- Tile ----

TEST_F(NotchPieces, TheAnchorPutsTheContentAtTheBottomOrUnderTheHeader)
{
    for (const char* ancre : {"bas", "haut"}) {
        // The glyph goes into the source as a number because the enum value is written as text
        // into the QML.
        const QByteArray source = QByteArray("Item { width: 300; height: 220\n V5Tuile { objectName: \"tuile\"; "
                                             "anchors.fill: parent; glyphe: ") +
                                  QByteArray::number(int(V5Icon::contentCalendar)) + "; titre: \"Agenda\"; ancre: \"" +
                                  ancre +
                                  "\"\n Rectangle { objectName: \"bloc\"; implicitWidth: 50; implicitHeight: 20 } } }";
        const auto view = make(source);
        ASSERT_TRUE(view);
        const QRectF bloc = inRoot(view.get(), find(view.get(), "bloc"));
        const QRectF titre = inRoot(view.get(), find(view.get(), "titreDEnTete"));
        const QRectF icone = inRoot(view.get(), find(view.get(), "iconeDEnTete"));
        EXPECT_DOUBLE_EQ(icone.top(), 12) << ancre;  // the header stays on top either way
        EXPECT_DOUBLE_EQ(bloc.left(), 12) << ancre;
        if (QByteArray(ancre) == "bas") {
            // The tile is 220 high with a margin of 12, so the block must end at 208, whatever the
            // header takes above it.
            EXPECT_DOUBLE_EQ(bloc.bottom(), 220 - 12);
        } else {
            // The header is as tall as the lower of its two pieces. The content starts 4 under
            // that one, so neither the title nor the icon can overlap it.
            EXPECT_DOUBLE_EQ(bloc.top(), std::max(titre.bottom(), icone.bottom()) + 4);
        }
    }
    expectNoWarning();
}

TEST_F(NotchPieces, APaneThatDoesNotStretchKeepsItsContentHeightPlus24)
{
    // The same pane is built twice in a layout 300 high. Its content is 30 high, so it stands at
    // 54 when it may not stretch and takes the full 300 when it may.
    for (const bool etirable : {false, true}) {
        const auto view =
            make(QByteArray("ColumnLayout { width: 260; height: 300\n V5FondDeTuile { objectName: "
                            "\"fond\"; etirable: ") +
                 (etirable ? "true" : "false") + "\n Rectangle { implicitWidth: 40; implicitHeight: 30 } } }");
        ASSERT_TRUE(view);
        QQuickItem* fond = find(view.get(), "fond");
        EXPECT_DOUBLE_EQ(fond->width(), 260) << etirable;
        EXPECT_DOUBLE_EQ(fond->height(), etirable ? 300 : 30 + 24) << etirable;
    }
    expectNoWarning();
}

// One row of the table below: which figure to build, how much room to give it and whether its text
// must end up cut.
struct FigureCase {
    const char* nom;
    // Name of the QML type after "V5Tuile.", pasted into the source as it stands.
    const char* builder;
    // Pointer to the member function that returns this figure's font, so the natural width is
    // measured in the font the looks give rather than in a copied size.
    QFont (V5HudLooks::*police)() const;
    double part;  // width offered, as a share of the value's natural width
    // Expected value of the text's "truncated" property.
    bool coupe;
};
// The shares lie on both sides of each floor. 0.62 appears for both figures on purpose: it is
// above the 60 percent floor of Heros, which only shrinks, and below the 70 percent floor of
// Donnee, which is cut.
const FigureCase kFigures[] = {
    {"heros_shrinks_to_75_percent", "Heros", &V5HudLooks::herosValeur, 0.75, false},
    {"heros_shrinks_to_62_percent", "Heros", &V5HudLooks::herosValeur, 0.62, false},
    {"heros_cut_below_60_percent", "Heros", &V5HudLooks::herosValeur, 0.5, true},
    {"donnee_shrinks_to_72_percent", "Donnee", &V5HudLooks::donneeValeur, 0.72, false},
    {"donnee_cut_below_70_percent", "Donnee", &V5HudLooks::donneeValeur, 0.62, true},
};
TEST_F(NotchPieces, AFigureTooWideShrinksThenIsCutOnOneLine)
{
    const QString valeur = QStringLiteral("1234567890");
    V5HudLooks looks;
    for (const FigureCase& c : kFigures) {
        // Width of the ten digits at full size, before any shrinking. All shares are taken from
        // it, so the cases hold whatever font the machine provides.
        const double naturelle = QFontMetricsF((looks.*c.police)()).horizontalAdvance(valeur);
        // Rounded down to a whole point, so the room offered is never more than the share. A
        // natural width of 201 at 0.62 would give 124, not 124.62.
        const double largeur = std::floor(naturelle * c.part);
        const auto view = make(QByteArray("ColumnLayout { width: ") + QByteArray::number(largeur) + "\n V5Tuile." +
                               c.builder + " { valeur: \"" + valeur.toUtf8() + "\" } }");
        ASSERT_TRUE(view) << c.nom;
        QQuickItem* texte = find(view.get(), "valeur");
        EXPECT_LE(texte->width(), largeur + 0.5) << c.nom;
        EXPECT_EQ(texte->property("lineCount").toInt(), 1) << c.nom;
        // Fitting inside the width is not enough: a value that was cut where it should have shrunk
        // would also fit. This check tells the two apart.
        EXPECT_EQ(texte->property("truncated").toBool(), c.coupe) << c.nom;
        // Below its floor the value is drawn at the floor, never smaller.
        EXPECT_LE(texte->property("contentWidth").toDouble(), largeur + 0.5) << c.nom;
    }
    expectNoWarning();
}

TEST_F(NotchPieces, AnEmptyUnitLeavesNoGap)
{
    // The figure sits inside a row rather than being the root, because find() looks below the root
    // only. Not filling the width leaves it at its implicit size, which is what gets compared.
    const auto seule = make("RowLayout { V5Tuile.Heros { objectName: \"f\"; valeur: \"21\"; unite: \"\"; "
                            "Layout.fillWidth: false } }");
    const auto avec = make("RowLayout { V5Tuile.Heros { objectName: \"f\"; valeur: \"21\"; unite: \"°C\"; "
                           "Layout.fillWidth: false } }");
    ASSERT_TRUE(seule && avec);
    QQuickItem* valeur = find(seule.get(), "valeur");
    // The unit item still exists with an empty text. It has to be invisible, since a layout leaves
    // out hidden items together with their spacing.
    EXPECT_FALSE(find(seule.get(), "unite")->isVisible());
    // Layouts round each item up to a whole point; the gap of 3 is what must be missing.
    EXPECT_NEAR(find(seule.get(), "f")->implicitWidth(), valeur->implicitWidth(), 1.0);
    QQuickItem* unite = find(avec.get(), "unite");
    EXPECT_TRUE(unite->isVisible());
    // The counterpart with a unit: value, gap of 3, unit. It shows that the gap is really there
    // when wanted, so its absence above means something.
    EXPECT_NEAR(find(avec.get(), "f")->implicitWidth(), valeur->implicitWidth() + 3 + unite->implicitWidth(), 1.0);
    expectNoWarning();
}

TEST_F(NotchPieces, ALongTitleIsCutOnOneLineAndTheIconKeepsItsBox)
{
    const auto view = make(QByteArray("Item { width: 140; height: 120\n V5Tuile { anchors.fill: parent; glyphe: ") +
                           QByteArray::number(int(V5Icon::contentCalendar)) +
                           "; titre: \"Prochains événements de la semaine entière\"; ancre: \"haut\" } }");
    ASSERT_TRUE(view);
    QQuickItem* titre = find(view.get(), "titreDEnTete");
    QQuickItem* icone = find(view.get(), "iconeDEnTete");
    EXPECT_TRUE(titre->property("truncated").toBool());
    EXPECT_EQ(titre->property("lineCount").toInt(), 1);
    // The title has to stop at the right margin, 140 - 12 = 128, with half a point of tolerance.
    EXPECT_LE(inRoot(view.get(), titre).right(), 140 - 12 + 0.5);
    // The long title competes with the icon for the same row. Title and icon share 116 points, and
    // the icon must keep its 14 by 14 instead of being squeezed.
    EXPECT_DOUBLE_EQ(icone->width(), 14);
    EXPECT_DOUBLE_EQ(icone->height(), 14);
    expectNoWarning();
}

TEST_F(NotchPieces, TheTileLooksTheSameInLightAndDarkAppearance)
{
    // Indexed by the bool of the loop: 0 holds the light rendering, 1 the dark one.
    QImage images[2];
    for (const bool sombre : {false, true}) {
        // The appearance is forced on the root, and the ground is the same black in both rounds,
        // so any difference between the images can only come from the tile.
        const auto view = make(QByteArray("Rectangle { width: 220; height: 140; color: \"black\"; V5Env.v5IsDark: ") +
                               (sombre ? "true" : "false") + "\n V5Tuile { anchors.fill: parent; glyphe: " +
                               QByteArray::number(int(V5Icon::contentMeteo)) +
                               "; titre: \"Météo\"; ancre: \"bas\"\n V5Tuile.Heros { valeur: \"21\"; unite: \"°\" }"
                               "\n V5Tuile.Legende { text: \"Peu nuageux\" } } }");
        ASSERT_TRUE(view);
        images[sombre] = qml.render(view.get());
    }
    // Pixel for pixel over the whole image, which covers the texts and the icon as well as the
    // pane.
    EXPECT_EQ(images[0], images[1]);
    // The pane is lit: its middle is the faint white over black, not black.
    EXPECT_EQ(images[1].pixelColor(110, 60).red(), V5HudLooks().tuileSurPanneau().red());
    expectNoWarning();
}

// ---- Marquee ----

class Marquee : public NotchPieces {
protected:
    // The text's width is stated by the test and not measured, so speeds and thresholds can be
    // checked with exact numbers that do not depend on the font.
    std::unique_ptr<QObject> marquee(double largeurDuTexte, double largeur, bool anime = true,
                                     const char* texte = "Une longue ligne qui défile")
    {
        // Not-a-number needs its own branch, because the number formatted by Qt would read "nan",
        // which QML does not know. Seventeen digits carry any other double through the text
        // unchanged.
        const QByteArray mesure = std::isnan(largeurDuTexte) ? "NaN" : QByteArray::number(largeurDuTexte, 'g', 17);
        return make(QByteArray("V5TexteQuiDefile { texte: \"") + texte + "\"; largeurDuTexte: " + mesure +
                    "; largeur: " + QByteArray::number(largeur) + "; anime: " + (anime ? "true" : "false") + " }");
    }
    // How far the strip has moved, in points. It is 0 at rest and at the start of a pass.
    static double phase(const std::unique_ptr<QObject>& view) { return view->property("phase").toDouble(); }
    // Time moves only through step(), given in milliseconds, so the positions expected below do
    // not depend on how fast the machine runs.
    SteppedAnimations animations;
};

TEST_F(Marquee, OnlyATextMoreThanAPointTooWideScrolls)
{
    // In a place of 100, an excess of 0.5 stays still and an excess of 1.5 scrolls. The slack
    // keeps a rounding difference from setting a fitting text in motion.
    const std::tuple<double, bool> cases[] = {{100, false}, {100.5, false}, {101.5, true}};
    for (const auto& [largeurDuTexte, defile] : cases) {
        const auto view = marquee(largeurDuTexte, 100);
        ASSERT_TRUE(view);
        // The moving strip and the still text are two items, and exactly one of them may show at a
        // time.
        EXPECT_EQ(find(view.get(), "bande")->isVisible(), defile) << largeurDuTexte;
        EXPECT_EQ(find(view.get(), "immobile")->isVisible(), !defile) << largeurDuTexte;
        animations.step(1000);
        EXPECT_EQ(phase(view) > 0, defile) << largeurDuTexte;
    }
    expectNoWarning();
}

TEST_F(Marquee, APassTakesTheTextsWidthOverTwentySixPointsASecond)
{
    // 200 points: 244 / 26 s whatever the place; under 18.4 points the floor of 2.4 s.
    const std::tuple<double, double, double> cases[] = {
        {200, 50, 244.0 / 26}, {200, 150, 244.0 / 26}, {10, 5, 2.4}, {18, 2, 2.4}};
    // A pass covers the text plus a gap of 44. At 200 that is 244 points in about 9.4 s. At 18 it
    // would be 62 / 26 = 2.38 s, just under the floor, so 2.4 s applies.
    for (const auto& [largeurDuTexte, largeur, secondes] : cases) {
        const auto view = marquee(largeurDuTexte, largeur);
        ASSERT_TRUE(view);
        // Half a pass moves the strip by half a text and a gap.
        animations.step(std::llround(secondes * 1000 / 2));
        // For the text of 10, half of 2.4 s is a step of 1200 ms and the strip must be at 54 / 2 =
        // 27. The expected position contains no place width, so the second and first cases must
        // agree.
        EXPECT_NEAR(phase(view), (largeurDuTexte + 44) / 2, 0.5) << largeurDuTexte << " in " << largeur;
    }
    expectNoWarning();
}

TEST_F(Marquee, NotAllowedALongTextIsCutAndNeverMoves)
{
    const auto view = marquee(400, 100, false);
    ASSERT_TRUE(view);
    QQuickItem* immobile = find(view.get(), "immobile");
    EXPECT_TRUE(immobile->isVisible());
    EXPECT_FALSE(find(view.get(), "bande")->isVisible());
    // Five separate seconds rather than one long step, so a movement that only began after a delay
    // or on a later frame would show.
    for (int i = 0; i < 5; ++i) animations.step(1000);
    EXPECT_EQ(phase(view), 0);
    // Its own width is the text's here, so it is cut by the marquee's elision rather than by the clip.
    immobile->setProperty("text", QString(80, QLatin1Char('m')));
    EXPECT_TRUE(immobile->property("truncated").toBool());
    EXPECT_DOUBLE_EQ(immobile->width(), 100);
    expectNoWarning();
}

TEST_F(Marquee, ANewTextStartsFromItsBeginningWithoutAnimatedReturn)
{
    const auto view = marquee(300, 100);
    ASSERT_TRUE(view);
    animations.step(3000);
    // Three seconds at 26 points a second is about 78, well inside the first pass of 344 points.
    // Without this the reset to 0 checked next could pass on a strip that had never moved.
    ASSERT_GT(phase(view), 50);
    view->setProperty("texte", QStringLiteral("Un autre titre, lui aussi trop long"));
    EXPECT_EQ(phase(view), 0);  // at once, before any frame
    animations.step(16);
    // One frame of 16 ms is about 0.4 point. An animated way back from 78 would still be far above
    // 1 here.
    EXPECT_LT(phase(view), 1);
    animations.step(1000);
    // The frame of 16 ms and the second add up to 1.016 s, about 26.4 points: the new text runs at
    // the usual speed from its own start.
    EXPECT_NEAR(phase(view), 26 * 1.016, 0.5);
    expectNoWarning();
}

TEST_F(Marquee, AWidthChangeAloneRestartsNothing)
{
    const auto view = marquee(300, 100);
    ASSERT_TRUE(view);
    animations.step(2000);
    const double avant = phase(view);
    // 140 is still narrower than the text's 300, so scrolling stays due and only the place
    // changes.
    view->setProperty("largeur", 140.0);
    EXPECT_EQ(phase(view), avant);
    animations.step(500);
    // Half a second at 26 points a second adds 13 to where the strip already was, so the running
    // pass went on without a jump.
    EXPECT_NEAR(phase(view), avant + 13, 0.5);
    expectNoWarning();
}

TEST_F(Marquee, ReadOnceAndDrawnAsPlainText)
{
    const auto view = marquee(300, 100, true, "<b>gras</b>");
    ASSERT_TRUE(view);
    // The attached property is read by evaluating an expression on the view, as it is not an
    // ordinary property of the object.
    EXPECT_EQ(qml.evaluate(view.get(), "Accessible.name").toString(), QStringLiteral("<b>gras</b>"));
    int lisibles = 0;
    for (QQuickItem* texte : view->findChildren<QQuickItem*>()) {
        // Items without a "text" property are containers and are left out.
        if (!texte->property("text").isValid()) continue;
        EXPECT_EQ(texte->property("text").toString(), QStringLiteral("<b>gras</b>"));
        // Counts the inner texts a screen reader would still reach. With more than zero, the same
        // line would be read out again beside the marquee's own name.
        lisibles += !qml.evaluate(texte, "Accessible.ignored").toBool();
        // The markup is shown, not obeyed.
        EXPECT_GT(texte->property("implicitWidth").toDouble(),
                  QFontMetricsF(texte->property("font").value<QFont>()).horizontalAdvance(QStringLiteral("gras")) * 2);
    }
    EXPECT_EQ(lisibles, 0);  // only the marquee itself is read
    expectNoWarning();
}

TEST_F(Marquee, AWidthThatIsNotANumberGivesTheStillForm)
{
    const auto view = marquee(std::numeric_limits<double>::quiet_NaN(), 100);
    ASSERT_TRUE(view);
    // An ordering comparison with not-a-number is false whichever way it is written, so the still
    // form must be what remains when the width is unknown.
    EXPECT_TRUE(find(view.get(), "immobile")->isVisible());
    animations.step(1000);
    EXPECT_EQ(phase(view), 0);
    expectNoWarning();
}

// ---- Scrolling list ----

class ScrollingList : public NotchPieces {
protected:
    // A list 200 wide and 100 high on the default ground, of `rangees` white rows 20 high.
    std::unique_ptr<QObject> liste(int rangees, double fondu, int largeurDesRangees = 200, int hauteur = 20)
    {
        // The rows are named rangee0, rangee1 and so on, so a test can pick one. Heights simply
        // add up: ten rows of 20 make 200 of content in a view of 100.
        return make(QByteArray("V5ListeQuiDefile { width: 200; height: 100; fondu: ") + QByteArray::number(fondu) +
                    "\n Repeater { model: " + QByteArray::number(rangees) +
                    "; Rectangle { objectName: \"rangee\" + index; color: \"white\"; implicitWidth: " +
                    QByteArray::number(largeurDesRangees) + "; implicitHeight: " + QByteArray::number(hauteur) +
                    " } } }");
    }
    static QQuickItem* defilement(const std::unique_ptr<QObject>& view) { return find(view.get(), "defilement"); }
    // Samples the column in the middle of the list, so it only says something about rows that
    // reach past x = 100. The default rows of 200 do, the narrow ones of 40 do not.
    bool blanc(const QImage& image, int y) { return image.pixelColor(100, y) == QColor(Qt::white); }
};

TEST_F(ScrollingList, AShortListDoesNotScrollButFadesInItsLowest14Percent)
{
    const auto view = liste(5, 0, 200, 19);  // 95 of 100: the last row reaches into the fade
    ASSERT_TRUE(view);
    QQuickItem* flick = defilement(view);
    // Content shorter than the view leaves nothing to scroll, which is why both ends are reported
    // as reached at once on the next line.
    EXPECT_LT(flick->property("contentHeight").toDouble(), flick->height());
    EXPECT_TRUE(flick->property("atYBeginning").toBool() && flick->property("atYEnd").toBool());
    const QImage image = qml.render(view.get());
    EXPECT_TRUE(blanc(image, 50));
    // The last row spans 76 to 95 and the fade starts at 86, so 85 is the last line that must
    // still be pure white.
    EXPECT_TRUE(blanc(image, 85));
    // Past 86 % the row fades towards the ground, more and more.
    const QColor haut = image.pixelColor(100, 88);
    // Both samples lie inside the last row. The lower one has to be darker, yet still lighter than
    // the ground, so the row is dimmed and not gone.
    const QColor bas = image.pixelColor(100, 94);
    EXPECT_FALSE(blanc(image, 88));
    EXPECT_LT(bas.red(), haut.red());
    EXPECT_GT(bas.red(), V5HudLooks().tuileSurPanneau().red());
    expectNoWarning();
}

TEST_F(ScrollingList, OnlyPaddingBelowLetsTheLastRowLeaveTheFade)
{
    // Ten rows of 20 in 100: scrolled to the end, where does the last row stand?
    const std::tuple<double, bool> cases[] = {{0, false}, {14, true}, {30, true}};
    for (const auto& [fondu, clair] : cases) {
        const auto view = liste(10, fondu);
        ASSERT_TRUE(view);
        QQuickItem* flick = defilement(view);
        // Scrolled to the very end by hand. Without padding the last row stands at 80 to 100,
        // inside the fade. With 14 below it the row moves up to 66 to 86 and ends right where the
        // fade begins.
        flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
        const QImage image = qml.render(view.get());
        QQuickItem* derniere = find(view.get(), "rangee9");
        const QRectF place = inRoot(view.get(), derniere);
        bool toutBlanc = true;
        // Each pixel line of the row is tested, from the first whole one to the row's end, and
        // never beyond the image's 100 lines.
        for (int y = int(std::ceil(place.top())); y < int(place.bottom()) && y < 100; ++y)
            toutBlanc = toutBlanc && blanc(image, y);
        EXPECT_EQ(toutBlanc, clair) << "fondu " << fondu;
    }
    expectNoWarning();
}

TEST_F(ScrollingList, NoScrollBarEvenWhileFlickingAndNarrowRowsStayLeading)
{
    const auto view = liste(10, 14, 40);
    ASSERT_TRUE(view);
    QQuickItem* flick = defilement(view);
    // A negative vertical speed sends the content upwards, as a finger moving up would. Scroll
    // bars usually appear during movement, so this is the moment to look for them.
    QMetaObject::invokeMethod(flick, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -1500));
    EXPECT_TRUE(flick->property("flicking").toBool() || flick->property("contentY").toDouble() > 0);
    for (QObject* child : view->findChildren<QObject*>()) {
        // The class name comes from the meta-object, so a bar is recognised without this test
        // having to include or link its type.
        const QByteArray classe = child->metaObject()->className();
        EXPECT_FALSE(classe.contains("ScrollBar") || classe.contains("ScrollIndicator")) << classe.constData();
    }
    // Rows of 40 in a list of 200 must be neither centred nor stretched.
    EXPECT_DOUBLE_EQ(inRoot(view.get(), find(view.get(), "rangee0")).left(), 0);
    EXPECT_DOUBLE_EQ(find(view.get(), "rangee0")->width(), 40);
    expectNoWarning();
}

// ---- Animated image ----

// A GIF of solid square frames, each one palette colour, each shown `centiemes` hundredths of a second, looping.
// The LZW stream restarts its table every two pixels, so every code stays three bits wide.
QByteArray gif(const QList<QColor>& images, int cote, int centiemes, int coteDeclare = 0)
{
    // At most four images may be passed, because the palette has four entries and an image's index
    // is also its colour code. A declared side larger than the real one makes a small file that
    // promises a huge picture.
    QByteArray octets("GIF89a");
    // GIF stores 16-bit numbers low byte first: 40000 is 0x9C40 and goes out as 0x40, then 0x9C.
    auto mot = [&octets](int v) {
        octets.append(char(v & 0xFF));
        octets.append(char((v >> 8) & 0xFF));
    };
    const int declare = coteDeclare > 0 ? coteDeclare : cote;
    mot(declare);
    mot(declare);
    octets.append(char(0xF1));  // global palette of 4 colours
    octets.append(char(0));
    octets.append(char(0));
    // The palette must hold exactly the four entries announced, so missing colours are filled with
    // black.
    for (int i = 0; i < 4; ++i) {
        const QColor c = i < images.size() ? images[i] : QColor(Qt::black);
        octets.append(char(c.red()));
        octets.append(char(c.green()));
        octets.append(char(c.blue()));
    }
    // The length is given because the block contains zero bytes, at which a plain C string would
    // end. Its loop count of 0 means for ever.
    octets.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int i = 0; i < images.size(); ++i) {
        // Control block of the frame: four bytes of data follow, beginning with flags that leave
        // the frame in place and declare no transparency.
        octets.append("\x21\xF9\x04\x04", 4);
        mot(centiemes);
        octets.append("\x00\x00", 2);
        octets.append(char(0x2C));
        mot(0);
        mot(0);
        mot(declare);
        mot(declare);
        octets.append(char(0));
        octets.append(char(2));  // minimum code size
        QByteArray flux;
        quint32 tampon = 0;
        int bits = 0;
        // Packs three-bit codes from the low end of the buffer and writes each byte as soon as it
        // is full. Codes 4, 1, 1 give 4 + 8 + 64 = 76 as the first byte, with one bit left waiting
        // for the next code.
        auto code = [&](int c) {
            tampon |= quint32(c) << bits;
            bits += 3;
            while (bits >= 8) {
                flux.append(char(tampon & 0xFF));
                tampon >>= 8;
                bits -= 8;
            }
        };
        for (int p = 0; p < cote * cote; p += 2) {
            code(4);  // clear
            code(i);
            // An odd number of pixels leaves the last pair with a single one. A second code there
            // would be a pixel too many.
            if (p + 1 < cote * cote) code(i);
        }
        code(5);  // end
        // The last bits rarely fill a byte. The rest is zero and comes after the end code, so no
        // decoder reads it as a pixel.
        if (bits > 0) flux.append(char(tampon & 0xFF));
        // Data travels in blocks whose length is a single byte, hence 255 at most. A frame of 8 by
        // 8 needs 37 bytes and fits in one.
        for (int debut = 0; debut < flux.size(); debut += 255) {
            const QByteArray bloc = flux.mid(debut, 255);
            octets.append(char(bloc.size()));
            octets.append(bloc);
        }
        // A block of length zero closes the frame's data.
        octets.append(char(0));
    }
    octets.append(char(0x3B));
    return octets;
}

// Adds a temporary folder of its own to each test, so files with the same name in two tests never
// meet.
class AnimatedPicture : public NotchPieces {
protected:
    // The file is closed when the function returns, so its bytes are written out before anyone
    // opens the address.
    QUrl ecrire(const QString& nom, const QByteArray& octets)
    {
        QFile fichier(dossier.filePath(nom));
        EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
        return QUrl::fromLocalFile(fichier.fileName());
    }
    std::unique_ptr<QObject> image(const QUrl& url, int largeur = 80, int hauteur = 80)
    {
        QQmlComponent component(&qml.engine());
        component.setData("import QtQuick\nimport Orvanel\nV5ImageAnimee { width: " + QByteArray::number(largeur) +
                              "; height: " + QByteArray::number(hauteur) + " }",
                          QUrl(QStringLiteral("image.qml")));
        // The address is given as an initial property, so it is already set when the component
        // completes and the first load sees it.
        std::unique_ptr<QObject> view(component.createWithInitialProperties({{QStringLiteral("url"), url}}));
        EXPECT_TRUE(view) << component.errorString().toStdString();
        return view;
    }
    static QQuickItem* lecteur(const std::unique_ptr<QObject>& view) { return find(view.get(), "image"); }
    // The middle of the default size of 80 by 80. The frames are one solid colour, so this pixel
    // tells which frame is on screen.
    QColor centre(const std::unique_ptr<QObject>& view) { return qml.render(view.get()).pixelColor(40, 40); }

    QTemporaryDir dossier;
};

TEST_F(AnimatedPicture, ThreeFramesPlayAndARebuildWithTheSameAddressKeepsTheFrame)
{
    const QUrl url = ecrire(QStringLiteral("trois.gif"), gif({Qt::red, Qt::green, Qt::blue}, 8, 2));
    const auto view = image(url);
    ASSERT_TRUE(view);
    QQuickItem* player = lecteur(view);
    EXPECT_EQ(player->property("frameCount").toInt(), 3);
    EXPECT_EQ(centre(view), QColor(Qt::red));
    // It plays by itself: the next frame comes without being asked for.
    QSignalSpy suivante(player, SIGNAL(frameChanged()));
    // This waits in real time: a frame lasts 20 ms, and the five seconds are only a limit for a
    // slow machine.
    ASSERT_TRUE(suivante.wait(5000));

    // Paused before a frame is chosen, otherwise playback could move on between the choice and the
    // render.
    player->setProperty("paused", true);
    player->setProperty("currentFrame", 2);
    EXPECT_EQ(centre(view), QColor(Qt::blue));
    // The enclosing view is rebuilt and hands the same address again.
    view->setProperty("url", QUrl(url.toString()));
    // Setting an equal address may notify nobody, so the load is also called directly. It has to
    // recognise the address and leave the player on frame 2.
    QMetaObject::invokeMethod(view.get(), "charger");
    EXPECT_EQ(player->property("currentFrame").toInt(), 2);
    EXPECT_EQ(centre(view), QColor(Qt::blue));

    // Another file starts at its own first frame.
    const QUrl autre = ecrire(QStringLiteral("autre.gif"), gif({Qt::yellow, Qt::cyan, Qt::magenta}, 8, 2));
    view->setProperty("url", autre);
    EXPECT_EQ(player->property("currentFrame").toInt(), 0);
    // Stopped at once, so that the first frame is still there when the picture is rendered.
    player->setProperty("paused", true);
    EXPECT_EQ(centre(view), QColor(Qt::yellow));
    expectNoWarning();
}

TEST_F(AnimatedPicture, WhatCannotBeReadSafelyLeavesTheViewEmpty)
{
    // The giant is a few dozen bytes that declare 40000 by 40000, which is 1.6 billion pixels or
    // some 6.4 GB once decoded at four bytes each. It must be refused from its declared size,
    // before decoding.
    const std::tuple<const char*, QUrl> cases[] = {
        {"missing", QUrl::fromLocalFile(dossier.filePath(QStringLiteral("absent.gif")))},
        {"text_named_gif", ecrire(QStringLiteral("faux.gif"), "Ceci n’est pas une image.\n")},
        {"declares_40000_square", ecrire(QStringLiteral("geant.gif"), gif({Qt::red}, 2, 10, 40000))},
        {"remote", QUrl(QStringLiteral("https://example.invalid/chat.gif"))},
        {"empty", QUrl()},
    };
    for (const auto& [nom, url] : cases) {
        const auto view = image(url);
        ASSERT_TRUE(view) << nom;
        // The player's own source must be empty. A zero frame count alone would also be seen if
        // the file had been handed over and had failed to load.
        EXPECT_TRUE(lecteur(view)->property("source").toUrl().isEmpty()) << nom;
        EXPECT_EQ(lecteur(view)->property("frameCount").toInt(), 0) << nom;
        // The check answers with the address itself when the picture is accepted and with an empty
        // one when it is not.
        EXPECT_EQ(V5HudLooks::verifierImage(url), QUrl()) << nom;
    }
    expectNoWarning();
}

// What another user or a download can put where the picture is expected: a FIFO (no writer ever comes), a link to
// an endless device, a sparse giant, and a name that is not UTF-8 beside its lookalike. Each is turned away at once
// and the lookalike never stands in for it.
TEST_F(AnimatedPicture, AFifoADeviceAGiantOrANameThatIsNotUtf8LeavesTheViewEmpty)
{
    // Paths are kept as bytes from here on, since one of the names below cannot be expressed as a
    // QString without changing.
    const QByteArray base = QFile::encodeName(dossier.path());
    const QByteArray fifo = base + "/tube.gif";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QByteArray endless = base + "/zero.gif";
    ASSERT_EQ(::symlink("/dev/zero", endless.constData()), 0);
    const QUrl giant = ecrire(QStringLiteral("geant-creux.gif"), gif({Qt::red}, 2, 10));
    {
        QFile file(giant.toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The widening comes before the shift, because 6 shifted by 30 does not fit in an int. The
        // file still starts as a valid GIF, so its size of 6 GiB is the only thing wrong with it.
        ASSERT_TRUE(file.resize(qint64(6) << 30));
    }
    // A perfectly good picture, written under both names, so a refusal can only be due to the
    // name.
    const QByteArray picture = gif({Qt::red, Qt::blue}, 8, 2);
    ecrire(QStringLiteral("chat\uFFFD.gif"), picture);
    // The byte 0xFF occurs nowhere in UTF-8. Turned into text it becomes U+FFFD, which is exactly
    // the name of the lookalike written just above.
    const QByteArray inexact = base + "/chat\xFF.gif";
    // Created through the system call because QFile takes its name as text. O_EXCL makes it fail
    // if the name already exists, so the two files are known to be distinct.
    const int fd = ::open(inexact.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, picture.constData(), std::size_t(picture.size())), picture.size());
    ::close(fd);
    // Gone before the temporary folder: Qt's removal reads names as text and would ask for the lookalike instead.
    const std::unique_ptr<const QByteArray, void (*)(const QByteArray*)> removed(
        &inexact, [](const QByteArray* path) { ::unlink(path->constData()); });
    // Encodes the raw bytes, keeping the slashes, so 0xFF travels as %FF and the address still
    // names the exact file.
    const auto urlOf = [](const QByteArray& bytes) {
        return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"));
    };

    const std::tuple<const char*, QUrl> cases[] = {
        {"fifo", urlOf(fifo)},
        {"link_to_an_endless_device", urlOf(endless)},
        {"sparse_giant", giant},
        {"name_that_is_not_utf8", urlOf(inexact)},
    };
    for (const auto& [nom, url] : cases) {
        // Opening a FIFO for reading normally blocks until a writer comes, so the check runs under
        // the guard, which reports a wait instead of hanging the test. The address is copied into
        // the lambda under its own name because it is a structured binding.
        const auto guarded = readBesideFifo(fifo.toStdString(), [url = url] { return V5HudLooks::verifierImage(url); });
        EXPECT_FALSE(guarded.waitedOnTheFifo) << nom;
        EXPECT_EQ(guarded.result, QUrl()) << nom;
    }
    // The lookalike itself, named exactly, is a picture.
    const QUrl lookalike = QUrl::fromLocalFile(QStringLiteral("%1/chat\uFFFD.gif").arg(dossier.path()));
    // The control for the case above: the lookalike is accepted under its own name, so the other
    // one was not refused because of its contents.
    EXPECT_EQ(V5HudLooks::verifierImage(lookalike), lookalike);
}

TEST_F(AnimatedPicture, AStillPictureIsFittedWithItsAspect)
{
    // Twice as wide as high, to be fitted in a square of 100. The scale is one half, giving 100 by
    // 50 with empty bands of 25 above and below.
    QImage png(200, 100, QImage::Format_RGB32);
    png.fill(Qt::green);
    const QString chemin = dossier.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(png.save(chemin));
    const auto view = image(QUrl::fromLocalFile(chemin), 100, 100);
    ASSERT_TRUE(view);
    QQuickItem* player = lecteur(view);
    EXPECT_DOUBLE_EQ(player->property("paintedWidth").toDouble(), 100);
    EXPECT_DOUBLE_EQ(player->property("paintedHeight").toDouble(), 50);
    const QImage rendu = qml.render(view.get());
    EXPECT_EQ(rendu.pixelColor(50, 50), QColor(Qt::green));
    EXPECT_NE(rendu.pixelColor(50, 10), QColor(Qt::green));  // the band above stays empty
    expectNoWarning();
}

}  // namespace
