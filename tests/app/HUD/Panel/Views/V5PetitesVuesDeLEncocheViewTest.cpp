// The notch panel's small shared views on the offscreen window: waiting dots and level bars on a clock the test
// moves, the small command and its enlarged target, the row actions' dimming, the detail sheet and the empty
// state in both layouts.

#include "HUD/Panel/Views/Pieces/V5HudLooks.h"
#include "V5MotionValues.h"

#include "Design/OrvanelControls.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5Icon.h"
#include "V5InlineQml.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tries the QObject tree first, then the visual tree, since an item can have a visual parent
// without being its QObject child. The root's own name is not tested. Null when nothing matches.
QQuickItem* trouver(QObject* root, const QString& name)
{
    if (auto* found = root->findChild<QQuickItem*>(name)) return found;
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            // The child's name is checked before going down, because the recursive call tests only
            // what lies below the item it receives.
            if (child->objectName() == name) return child;
            if (QQuickItem* found = trouver(child, name)) return found;
        }
    }
    return nullptr;
}

// Items of the given QML type below root, in tree order.
void collecter(QQuickItem* root, const char* type, QList<QQuickItem*>& out)
{
    for (QQuickItem* child : root->childItems()) {
        // Compared by prefix: the engine can add a suffix to the class name of a type extended in
        // QML, for example when an instance declares properties of its own.
        if (QByteArray(child->metaObject()->className()).startsWith(type)) out << child;
        collecter(child, type, out);
    }
}

// Each test builds a small scene from QML text, reads its items by object name and ends by
// checking that the engine gave no warning. A view is held by the test itself, so it is destroyed
// before the engine and the clock of the fixture.
class SmallViews : public testing::Test {
protected:
    // The properties are set during creation, so the first bindings already use them. This is also
    // how values that cannot be written as QML text, such as the clock handle, reach a view.
    std::unique_ptr<QObject> make(const QByteArray& source, const QVariantMap& proprietes = {})
    {
        QQmlComponent component(&qml.engine());
        component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Orvanel\n" + source,
                          QUrl(QStringLiteral("scene.qml")));
        std::unique_ptr<QObject> view(component.createWithInitialProperties(proprietes));
        EXPECT_TRUE(view) << component.errorString().toStdString();
        // One rendering runs the layouts, so that positions and sizes can be read afterwards. On a
        // failed creation the error is reported and null returned, which callers assert on.
        if (view) qml.render(view.get());
        return view;
    }
    // Shows the scene in a window of its size, for clicks.
    QQuickWindow* montrer(QObject* scene)
    {
        auto* item = qobject_cast<QQuickItem*>(scene);
        m_window = std::make_unique<QQuickWindow>();
        // The window takes the scene's size, so a scene to be clicked has to state its width and
        // height.
        m_window->resize(int(item->width()), int(item->height()));
        // Only the visual parent changes: the test's pointer still owns the scene. The window
        // returned belongs to the fixture and is replaced by the next call.
        item->setParentItem(m_window->contentItem());
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return m_window.get();
    }
    // Called last, so that it also covers warnings raised while the test was changing or
    // evaluating the views.
    void expectNoWarning() { EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString(); }

    QmlHarness qml;
    // Starts on a fraction of a second. The expected values are computed from this same clock, so
    // they follow it wherever it stands.
    ManualClock clock{Date(800'000'000.25)};
    OrvanelClockHandle handle{clock};
    std::unique_ptr<QQuickWindow> m_window;
};

double opacite(QQuickItem* item) { return item->property("opacity").toDouble(); }

// Animated or still, the drawing is a function of the clock's time alone. The test moves the
// clock, fires the tick by hand and compares each dot and bar with the formula for that instant.
TEST_F(SmallViews, DotsAndBarsFollowTheClockAndStillOnesRunNoTimer)
{
    for (const bool anime : {true, false}) {
        const auto loader =
            make("V5HudAttenteLoader { }", {{"anime", anime}, {"horloge", QVariant::fromValue(&handle)}});
        const auto barres = make("V5MediaVisualiseur { hauteurs: [1, 0.5, 0.25] }",
                                 {{"anime", anime}, {"horloge", QVariant::fromValue(&handle)}});
        ASSERT_TRUE(loader && barres);
        // Looked up with findChild because the timer is not a visual item, and the helper above
        // returns items only.
        QObject* cadenceDesPoints = loader->findChild<QObject*>(QStringLiteral("cadence"));
        QObject* cadenceDesBarres = barres->findChild<QObject*>(QStringLiteral("cadence"));
        EXPECT_EQ(cadenceDesPoints->property("running").toBool(), anime);
        EXPECT_EQ(cadenceDesBarres->property("running").toBool(), anime);
        // A tick each 83 ms makes about 12 frames a second.
        EXPECT_EQ(cadenceDesPoints->property("interval").toInt(), 83);

        // A frame later on the clock.
        clock.advance(std::chrono::milliseconds(700));
        // The tick is emitted directly, so no real time has to pass. The still views get none: the
        // clock has moved for them too, and their drawing must not follow it.
        if (anime) {
            QMetaObject::invokeMethod(cadenceDesPoints, "triggered");
            QMetaObject::invokeMethod(cadenceDesBarres, "triggered");
        }
        const double t = clock.wallNow().secondsSinceReference();
        QList<QQuickItem*> points;
        collecter(qobject_cast<QQuickItem*>(loader.get()), "QQuickRectangle", points);
        // The waiting view must contain three plain rectangles and no other one, or the indices
        // below would no longer be those of the dots.
        ASSERT_EQ(points.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The negative half of the sine is cut to 0, so an animated dot goes from 0.18 to
            // 0.68, each one 0.35 radian behind the one before. A still dot stays at 0.28.
            const double attendue = anime ? std::max(std::sin(2.2 * t - 0.35 * i), 0.0) * 0.5 + 0.18 : 0.28;
            EXPECT_NEAR(opacite(points[i]), attendue, 1e-6) << anime << " dot " << i;
        }
        const double h[] = {1, 0.5, 0.25};
        for (int i = 0; i < 3; ++i) {
            QQuickItem* barre = trouver(barres.get(), QStringLiteral("barre%1").arg(i));
            // The factor runs from 0.35 to 1, and a bar is 3 high plus up to 13 for its level, so
            // a full one reaches 16. Still bars use 0.5: levels 1, 0.5 and 0.25 give 9.5, 6.25 and
            // 4.625.
            const double f = anime ? std::abs(std::sin(0.9 * i + 3.1 * t)) * 0.65 + 0.35 : 0.5;
            EXPECT_NEAR(barre->height(), 3 + 13 * h[i] * f, 1e-6) << anime << " bar " << i;
            EXPECT_NEAR(barre->y() + barre->height(), 16, 1e-9);  // on the bottom edge
        }
        // The bars are decoration, so a screen reader passes over them.
        EXPECT_TRUE(qml.evaluate(barres.get(), "Accessible.ignored").toBool());
    }
    // No level at all, and no clock given either: the view keeps its height of 16, so the row
    // around it does not shrink, and no warning is raised.
    const auto vide = make("V5MediaVisualiseur { hauteurs: [] }");
    ASSERT_TRUE(vide);
    EXPECT_DOUBLE_EQ(qobject_cast<QQuickItem*>(vide.get())->height(), 16);
    expectNoWarning();
}

TEST_F(SmallViews, ASmallCommandDrawsItsSymbolAndReadsItsWord)
{
    // The command keeps the same size, symbol and name with or without its background; only the
    // disc changes.
    for (const bool avecFond : {false, true}) {
        const auto commande =
            make("V5PetiteCommande { symbole: \"xmark\"; mot: \"Fermer\" }", {{"avecFond", avecFond}});
        ASSERT_TRUE(commande);
        auto* item = qobject_cast<QQuickItem*>(commande.get());
        EXPECT_DOUBLE_EQ(item->width(), 20);
        EXPECT_DOUBLE_EQ(item->height(), 20);
        const QColor disque = trouver(commande.get(), QStringLiteral("disque"))->property("color").value<QColor>();
        // Without a background the disc is still in the tree, but fully transparent.
        EXPECT_EQ(disque.alpha() > 0, avecFond);
        if (avecFond) { EXPECT_EQ(disque, V5HudLooks().releveDoux()); }
        EXPECT_EQ(trouver(commande.get(), QStringLiteral("symbole"))->property("text").toString(),
                  V5Symbols::text(u"xmark"));
        EXPECT_EQ(trouver(commande.get(), QStringLiteral("aide"))->property("texte").toString(),
                  QStringLiteral("Fermer"));
        EXPECT_EQ(qml.evaluate(commande.get(), "Accessible.name").toString(), QStringLiteral("Fermer"));
        // The screen reader reads the word, never the symbol.
        EXPECT_TRUE(qml.evaluate(trouver(commande.get(), QStringLiteral("symbole")), "Accessible.ignored").toBool());
    }
    // A symbol that is not known yields an empty text, without a warning and without showing the
    // raw name in its place.
    const auto inconnue = make("V5PetiteCommande { symbole: \"pas.un.symbole\"; mot: \"Rien\" }");
    ASSERT_TRUE(inconnue);
    EXPECT_TRUE(trouver(inconnue.get(), QStringLiteral("symbole"))->property("text").toString().isEmpty());
    expectNoWarning();
}

// The command takes 20 in the layout and answers over 24, which is 2 more on each side. The
// enlarged target must not push its neighbours, so position and size are checked before the
// clicks.
TEST_F(SmallViews, ASmallCommandTakes20PointsButAnswersClicksOver24)
{
    const auto scene = make(R"(
Item {
    width: 120; height: 40
    property int appuis: 0
    RowLayout {
        y: 10; spacing: 0
        Rectangle { objectName: "avant"; implicitWidth: 30; implicitHeight: 20; color: "grey" }
        V5PetiteCommande { objectName: "commande"; symbole: "trash"; mot: "Supprimer"; onAction: appuis += 1 }
        Rectangle { implicitWidth: 30; implicitHeight: 20; color: "grey" }
    }
})");
    ASSERT_TRUE(scene);
    QQuickWindow* fenetre = montrer(scene.get());
    QQuickItem* commande = trouver(scene.get(), QStringLiteral("commande"));
    // Right after the first rectangle, 30 wide with no spacing: the larger target adds nothing to
    // the layout.
    EXPECT_DOUBLE_EQ(commande->x(), 30);
    EXPECT_DOUBLE_EQ(commande->width(), 20);
    EXPECT_DOUBLE_EQ(commande->height(), 20);
    const QPointF origine = commande->mapToScene(QPointF(0, 0));
    // Up to 2 points outside the drawing, on each side: inside the target.
    const QPointF dedans[] = {{-2, 10}, {21, 10}, {10, -2}, {10, 21}};
    // The command starts at (30, 10) in the scene, so the first click lands at (28, 20), over the
    // grey neighbour, and still counts. One click per side makes the four expected.
    for (const QPointF& p : dedans) QTest::mouseClick(fenetre, Qt::LeftButton, {}, (origine + p).toPoint());
    EXPECT_EQ(scene->property("appuis").toInt(), 4);
    // Three points outside: not.
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, (origine + QPointF(-3, 10)).toPoint());
    // At x = 27 the click is beyond the target and the count stays at 4, which shows the target is
    // not larger than intended.
    EXPECT_EQ(scene->property("appuis").toInt(), 4);
    expectNoWarning();
}

TEST_F(SmallViews, ATapChoosesAndTheWrapperIsOneButton)
{
    const auto scene = make(R"(
Item {
    width: 100; height: 40
    property int choix: 0
    V5ChoisirLeSon {
        objectName: "son"; mot: "Cloche"; onChoisir: choix += 1
        Rectangle { width: 80; height: 30; color: "grey"; Text { text: "Cloche" } }
    }
})");
    ASSERT_TRUE(scene);
    QQuickWindow* fenetre = montrer(scene.get());
    // On the wrapped content, in the middle of the 80 × 30 rectangle: the child lets the click
    // through to the wrapper.
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(scene->property("choix").toInt(), 1);
    QQuickItem* son = trouver(scene.get(), QStringLiteral("son"));
    EXPECT_EQ(qml.evaluate(son, "Accessible.name").toString(), QStringLiteral("Cloche"));
    // The wrapper itself carries the role and the name, so a screen reader meets one button and
    // not a loose text.
    EXPECT_EQ(qml.evaluate(son, "Accessible.role").toInt(), int(QAccessible::Button));
    expectNoWarning();
}

TEST_F(SmallViews, RowActionsAreDimmedUntilHoveredAndDestructiveOnesAreRed)
{
    // Created before the view, so that the change of opacity below runs on stepped time.
    SteppedAnimations animations;
    const QByteArray source = R"(
V5ActionsDeLigne {
    actions: [{id: "lire", symbole: "checkmark", aide: "Marquer comme lue", destructeur: false},
              {id: "effacer", symbole: "trash", aide: "Effacer", destructeur: true}]
})";
    const auto ligne = make(source);
    ASSERT_TRUE(ligne);
    // Each action's item is named after the id in the list, with a prefix.
    QQuickItem* effacer = trouver(ligne.get(), QStringLiteral("action_effacer"));
    QQuickItem* lire = trouver(ligne.get(), QStringLiteral("action_lire"));
    ASSERT_TRUE(effacer && lire);
    EXPECT_EQ(effacer->property("teinte").value<QColor>(), QColor(0xFF, 0x6C, 0x61));
    EXPECT_EQ(lire->property("teinte").value<QColor>(), V5HudLooks().moyenne());
    EXPECT_TRUE(effacer->property("avecFond").toBool());
    // The dimming applies to the whole row and not to each action: 0.7 until the pointer is on it.
    EXPECT_DOUBLE_EQ(opacite(qobject_cast<QQuickItem*>(ligne.get())), 0.7);

    ligne->setProperty("survolee", true);
    // Part of the way through: a value strictly between 0.7 and 1 proves that the change is
    // animated.
    animations.step(75);
    const double enRoute = opacite(qobject_cast<QQuickItem*>(ligne.get()));
    EXPECT_GT(enRoute, 0.7);
    EXPECT_LT(enRoute, 1.0);
    // 175 ms in all, after which the opacity is exactly 1.
    animations.step(100);
    EXPECT_DOUBLE_EQ(opacite(qobject_cast<QQuickItem*>(ligne.get())), 1.0);

    // With Reduce Motion the new opacity is read straight after the change, without a step. The
    // setting is shared, so it is put back before the test goes on.
    V5MotionValues::instance()->setReduce(true);
    ligne->setProperty("survolee", false);
    EXPECT_DOUBLE_EQ(opacite(qobject_cast<QQuickItem*>(ligne.get())), 0.7);  // at once
    V5MotionValues::instance()->setReduce(false);

    // With no actions the row takes no width, so it leaves no gap where it is placed.
    const auto vide = make("V5ActionsDeLigne { actions: [] }");
    ASSERT_TRUE(vide);
    EXPECT_DOUBLE_EQ(qobject_cast<QQuickItem*>(vide.get())->width(), 0);
    expectNoWarning();
}

TEST_F(SmallViews, DetailSheetColumnsAndFields)
{
    // Columns asked for, then columns obtained. The number is held between 1 and 3: −2 and 0 give
    // 1, 5 gives 3, and 2 is kept.
    const std::pair<int, int> colonnes[] = {{-2, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 3}};
    for (const auto& [demandees, attendues] : colonnes) {
        const auto fiche = make("V5FicheDeDetail { width: 400; height: 200 }", {{"colonnes", demandees}});
        ASSERT_TRUE(fiche);
        EXPECT_EQ(trouver(fiche.get(), QStringLiteral("grille"))->property("columns").toInt(), attendues) << demandees;
    }
    // The two fields differ on purpose: one has a precision and leaves the tint out, the other has
    // an empty precision and a null tint. The glyphs are pasted in as numbers, since the text
    // cannot name the C++ values.
    const auto fiche = make(QByteArray(R"(
V5FicheDeDetail {
    width: 400; height: 200; colonnes: 2
    texteLong: "Une note assez longue pour passer sur plusieurs lignes, puis encore une, puis une autre, puis une de trop, et encore, et encore, et encore, jusqu’au bout, et même un peu plus loin que le bout, car une note ne s’arrête jamais où on l’attend."
    champs: [{id: "quand", etiquette: "Quand", valeur: "14:30", precision: "jusqu’à 15:30", glyphe: )") +
                            QByteArray::number(int(V5Icon::contentCalendar)) + R"(},
             {id: "lieu", etiquette: "Lieu", valeur: "<i>Salle 2</i>", precision: "", teinte: null, glyphe: )" +
                            QByteArray::number(int(V5Icon::statusLocal)) + R"(}]
})");
    ASSERT_TRUE(fiche);
    QQuickItem* quand = trouver(fiche.get(), QStringLiteral("champ_quand"));
    QQuickItem* lieu = trouver(fiche.get(), QStringLiteral("champ_lieu"));
    ASSERT_TRUE(quand && lieu);
    // Label, value and precision are read as one sentence. Without a precision the comma goes as
    // well, as the next line shows.
    EXPECT_EQ(qml.evaluate(quand, "Accessible.name").toString(), QStringLiteral("Quand : 14:30, jusqu’à 15:30"));
    EXPECT_EQ(qml.evaluate(lieu, "Accessible.name").toString(), QStringLiteral("Lieu : <i>Salle 2</i>"));
    EXPECT_TRUE(trouver(quand, QStringLiteral("precision"))->isVisible());
    EXPECT_FALSE(trouver(lieu, QStringLiteral("precision"))->isVisible());
    EXPECT_LT(lieu->implicitHeight(), quand->implicitHeight());  // two lines, not three
    // The value is shown as typed, tags included: text from outside is never taken as markup.
    EXPECT_TRUE(qml.showsText(fiche.get(), QStringLiteral("<i>Salle 2</i>")));
    QQuickItem* texteLong = trouver(fiche.get(), QStringLiteral("texteLong"));
    // A long note stops at three lines, and the truncated flag tells that the rest was cut and not
    // simply short enough to fit.
    EXPECT_EQ(texteLong->property("lineCount").toInt(), 3);
    EXPECT_TRUE(texteLong->property("truncated").toBool());
    // Two columns of equal width, 14 apart.
    EXPECT_NEAR(lieu->x() - quand->x(), quand->width() + 14, 1.0);
    expectNoWarning();
}

// Adds the building of an empty state in either layout. A view made compact still holds items of
// the large layout, hidden, so lookups for one layout start from that layout's own root.
class EmptyState : public SmallViews {
protected:
    // The fields are pasted into the QML after the glyph, separated by semicolons. The layout is
    // chosen by an initial property, so the view never starts in the other one.
    std::unique_ptr<QObject> etat(bool compact, const QByteArray& champs)
    {
        return make(QByteArray("V5EtatVide { width: 460; height: 200; glyphe: ") +
                        QByteArray::number(int(V5Icon::contentCalendar)) + "; " + champs + " }",
                    {{"compact", compact}});
    }
    static QList<QQuickItem*> gestes(QObject* vue, bool compact)
    {
        QList<QQuickItem*> out;
        QQuickItem* racine = trouver(vue, compact ? QStringLiteral("bande") : QStringLiteral("ample"));
        // Looks for three ids and leaves out the ones not found, so the size of the list is the
        // number of gestures really created, in the order a, b, c.
        for (const char* id : {"geste_a", "geste_b", "geste_c"})
            if (QQuickItem* g = trouver(racine, QString::fromLatin1(id))) out << g;
        return out;
    }
};

TEST_F(EmptyState, AtMostTwoGesturesInListOrderInBothLayouts)
{
    for (const bool compact : {false, true}) {
        const auto vue = etat(compact, R"(mot: "Aucun événement"; gestes: [
            {id: "a", titre: "Ouvrir l’agenda"}, {id: "b", titre: "Actualiser", secondaire: true},
            {id: "c", titre: "Troisième"}])");
        ASSERT_TRUE(vue);
        const QList<QQuickItem*> montres = gestes(vue.get(), compact);
        // Three gestures are given and the third is dropped, in both layouts.
        ASSERT_EQ(montres.size(), 2) << compact;
        EXPECT_EQ(montres[0]->objectName(), QStringLiteral("geste_a"));
        EXPECT_EQ(montres[1]->objectName(), QStringLiteral("geste_b"));
        // The list's order is also the order from left to right; the second being marked secondary
        // does not move it.
        EXPECT_LT(montres[0]->x(), montres[1]->x());
    }
    expectNoWarning();
}

TEST_F(EmptyState, AnEmptyPrecisionAddsNoLine)
{
    for (const bool compact : {false, true}) {
        const auto sans = etat(compact, R"(mot: "Aucun appareil"; precision: "")");
        const auto avec = etat(compact, R"(mot: "Aucun appareil"; precision: "Rien n’est relié.")");
        ASSERT_TRUE(sans && avec);
        // Each layout has its own precision item under its own name.
        const QString nom = compact ? QStringLiteral("precisionCompacte") : QStringLiteral("precisionAmple");
        EXPECT_FALSE(trouver(sans.get(), nom)->isVisible()) << compact;
        EXPECT_TRUE(trouver(avec.get(), nom)->isVisible()) << compact;
        // In the compact layout, hiding is not enough: the column holding the headline has to be
        // lower as well, or an empty line would remain.
        if (compact) {
            EXPECT_LT(trouver(sans.get(), QStringLiteral("motCompact"))->parentItem()->implicitHeight(),
                      trouver(avec.get(), QStringLiteral("motCompact"))->parentItem()->implicitHeight());
        }
        // The name read aloud is the headline alone, with no trailing separator for the missing
        // precision.
        EXPECT_EQ(qml.evaluate(sans.get(), "Accessible.name").toString(), QStringLiteral("Aucun appareil"));
    }
    // In the large layout the gestures come right under the headline: no empty line, no extra gap.
    const auto sans = etat(false, R"(mot: "Aucun appareil"; gestes: [{id: "a", titre: "Chercher"}])");
    ASSERT_TRUE(sans);
    QQuickItem* mot = trouver(sans.get(), QStringLiteral("motAmple"));
    QQuickItem* geste = trouver(trouver(sans.get(), QStringLiteral("ample")), QStringLiteral("geste_a"));
    // Both edges are mapped to the scene because the headline and the gestures have different
    // parents, whose coordinates cannot be compared directly.
    const double basDuMot = mot->mapToScene(QPointF(0, mot->height())).y();
    const double hautDesGestes = geste->parentItem()->mapToScene(QPointF(0, 0)).y();
    // 10 in all between the headline and the row of gestures, give or take one for rounding. A
    // hidden precision that still took its spacing would exceed it.
    EXPECT_NEAR(hautDesGestes - basDuMot, 6 + 4, 1.0);
    expectNoWarning();
}

TEST_F(EmptyState, CapsuleFillAndInk)
{
    const auto vue = etat(false, R"(mot: "Rien ne joue"; gestes: [
        {id: "a", titre: "Ouvrir"}, {id: "b", titre: "Relancer", teinte: "#2a6fdb"}])");
    // The secondary gesture is given a tint too, in order to show that it is ignored.
    const auto secondaire = etat(false, R"(mot: "Rien ne joue"; gestes: [
        {id: "a", titre: "Plus tard", secondaire: true, teinte: "#2a6fdb"}])");
    ASSERT_TRUE(vue && secondaire);
    V5HudLooks looks;
    struct Cas {
        QObject* vue;
        const char* id;
        QColor fond, encre;
    };
    // A plain gesture has the strong fill with black ink, a tinted one its tint with white ink,
    // and a secondary one the soft fill with medium ink whatever its tint.
    const Cas cas[] = {
        {vue.get(), "geste_a", looks.forte(), QColor(Qt::black)},
        {vue.get(), "geste_b", QColor(0x2a6fdb), QColor(Qt::white)},
        {secondaire.get(), "geste_a", looks.releveDoux(), looks.moyenne()},
    };
    for (const Cas& c : cas) {
        QQuickItem* geste = trouver(trouver(c.vue, QStringLiteral("ample")), QString::fromLatin1(c.id));
        ASSERT_TRUE(geste) << c.id;
        // Compared as 8-bit RGBA values, because two QColor objects can differ in their internal
        // precision while drawing the same colour.
        EXPECT_EQ(trouver(geste, QStringLiteral("capsule"))->property("fill").value<QColor>().rgba(), c.fond.rgba())
            << c.id;
        EXPECT_EQ(trouver(geste, QStringLiteral("titreDuGeste"))->property("color").value<QColor>().rgba(),
                  c.encre.rgba())
            << c.id;
        EXPECT_DOUBLE_EQ(geste->height(), 22) << c.id;
    }
    expectNoWarning();
}

TEST_F(EmptyState, ALongHeadlineWrapsLargeAndIsCutCompact)
{
    // The same fields, with the spinner asked for, go to both layouts, so that the layout alone
    // explains the differences.
    const QByteArray champs =
        R"(mot: "Le calendrier n’a pas encore reçu l’autorisation de lire vos événements sur cet ordinateur"; enCours: true)";
    const auto ample = etat(false, champs);
    const auto bande = etat(true, champs);
    ASSERT_TRUE(ample && bande);
    // The large layout lets the headline run over several lines; the compact one keeps a single
    // line and cuts it.
    EXPECT_GT(trouver(ample.get(), QStringLiteral("motAmple"))->property("lineCount").toInt(), 1);
    QQuickItem* coupe = trouver(bande.get(), QStringLiteral("motCompact"));
    EXPECT_EQ(coupe->property("lineCount").toInt(), 1);
    EXPECT_TRUE(coupe->property("truncated").toBool());
    // The spinner belongs to the large layout only.
    EXPECT_TRUE(trouver(ample.get(), QStringLiteral("enCours"))->isVisible());
    EXPECT_FALSE(trouver(bande.get(), QStringLiteral("enCours"))->isVisible());
    // Hidden and also stopped: an invisible spinner left running would keep asking for frames.
    EXPECT_FALSE(trouver(bande.get(), QStringLiteral("enCours"))->property("running").toBool());
    expectNoWarning();
}

// The capsule is drawn 22 high and answers over 24, so one more above and one below. The compact
// layout is used here.
TEST_F(EmptyState, ACapsule22HighAnswersClicksOver24)
{
    const auto vue = make(QByteArray(R"(
Item {
    width: 460; height: 120
    property string choisi
    V5EtatVide {
        anchors.fill: parent; compact: true; mot: "Hors ligne"; glyphe: )") +
                          QByteArray::number(int(V5Icon::contentMeteo)) + R"(
        gestes: [{id: "a", titre: "Réessayer"}]
        onGeste: (id) => choisi = id
    }
})");
    ASSERT_TRUE(vue);
    // The scene is shown in a real window, as the click has to go through the window's own
    // delivery to reach the enlarged target.
    QQuickWindow* fenetre = montrer(vue.get());
    QQuickItem* geste = trouver(trouver(vue.get(), QStringLiteral("bande")), QStringLiteral("geste_a"));
    ASSERT_TRUE(geste);
    EXPECT_DOUBLE_EQ(geste->height(), 22);
    // Just above the drawn capsule. The click takes whole coordinates: for a capsule whose top is
    // at a whole y, −0.6 rounds to one above it, inside the extra margin but off the drawing.
    const QPointF haut = geste->mapToScene(QPointF(geste->width() / 2, -0.6));
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, haut.toPoint());
    // The signal carries the id of the gesture, not its title or its place in the list.
    EXPECT_EQ(vue->property("choisi").toString(), QStringLiteral("a"));
    expectNoWarning();
}

}  // namespace
