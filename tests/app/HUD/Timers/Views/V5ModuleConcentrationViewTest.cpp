// The focus start module and its typed-duration field on the offscreen window, light and dark: what they draw,
// and the callbacks that taps, keys and focus changes send, recorded in order.

#include "V5ControlViewsSupport.h"
#include "V5ModuleScenes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>

#include <filesystem>

using namespace V5ControlTest;
using namespace Qt::StringLiterals;

namespace {

// The module in a window of the notch's black; each callback appends one line to `journal`.
class FocusScene {
public:
    // Defaults give the common case, a dark scene with pomodoro stored and the sound on, so a test
    // names only what it changes.
    explicit FocusScene(bool sombre = true, const QString& methode = u"pomodoro"_s, bool son = true,
                        double largeur = 900)
    {
        QQmlComponent component(&qml.engine());
        component.setData(R"(
import QtQuick
import Orvanel
Window {
    id: root
    required property bool sombre
    required property string methode
    required property bool son
    property var journal: []
    function noter(ligne) { root.journal = root.journal.concat([ligne]); }
    color: "black"
    height: 210
    Item {
        anchors.fill: parent
        V5Env.v5IsDark: root.sombre
        // Somewhere else to put the focus.
        Item {
            objectName: "ailleurs"
            width: 1
            height: 1
        }
        V5ModuleConcentration {
            objectName: "module"
            anchors.fill: parent
            anchors.margins: 12
            methode: root.methode
            dureesDuMinuteur: [300, 600, 1500]
            sonActif: root.son
            reglagePerso: ({})
            surMethode: m => root.noter("methode " + m)
            surDepart: c => root.noter("depart " + c.sorte + " " + (c.sorte === "seance" ? c.methode : c.duree))
            surSon: actif => root.noter("son " + actif)
            surMinuteur: s => root.noter("lancer " + s)
            surSaisie: actif => root.noter("saisie " + actif)
        }
    }
}
)",
                          QUrl(u"focus.qml"_s));
        // The QML marks sombre, methode and son as required, so they have to be supplied at
        // creation; setting them afterwards would be too late. The width goes along so that the
        // first layout already has its final size.
        quick = montrerLaFenetre(
            component, {{u"sombre"_s, sombre}, {u"methode"_s, methode}, {u"son"_s, son}, {u"width"_s, largeur}},
            window);
        // A null window means the scene failed to load. The constructor does not abort, which is
        // why tests assert quick before touching anything.
        if (quick) settle();
    }
    void settle()
    {
        // Handling one event can post others, such as a layout pass after a binding changes.
        // Several rounds let those follow-ups run before a test reads the scene.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    }
    QQuickItem* at(const QString& name) const { return item(window.get(), name); }
    QQuickItem* carte(const char* methode) const { return at(u"carte-"_s + QLatin1String(methode)); }
    QQuickItem* pastille(int secondes) const { return at(u"pastille-"_s + QString::number(secondes)); }
    QQuickItem* champ() const { return at(u"champ"_s); }
    QQuickItem* lancer() const { return at(u"lancer"_s); }
    // Sends a real click to the window at the item's centre, so hit testing and focus changes take
    // part, unlike calling a handler directly.
    void clic(QQuickItem* cible)
    {
        QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(cible));
        settle();
    }
    // One key per character, each carrying its text, as a keyboard layout would send it.
    void taper(const QString& texte)
    {
        // Goes by code points, not UTF-16 units, so an emoji arrives as one key press carrying
        // both halves of its surrogate pair.
        for (const char32_t c : texte.toUcs4()) {
            const QString un = QString::fromUcs4(&c, 1);
            // Qt's key codes for ASCII match the upper-case character: '5' gives Key_5 and 'a'
            // gives Key_A. Other characters have no such mapping and rely on the text sent with
            // the event.
            const Qt::Key code = c < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, quick, code, un, Qt::NoModifier);
        }
        settle();
    }
    void touche(Qt::Key key)
    {
        QTest::keyClick(quick, key);
        settle();
    }
    // Lines come back in the order the callbacks ran, so comparing the whole list checks order,
    // count and the absence of extra calls at once.
    QStringList journal() const { return window->property("journal").toStringList(); }
    void oublier() { window->setProperty("journal", QVariantList{}); }
    // The highlight is read from the fill of the piece's "fond" child; white means chosen.
    static QColor fond(QQuickItem* piece) { return item(piece, u"fond"_s)->property("fill").value<QColor>(); }
    QString depart() const { return at(u"texteDuDepart"_s)->property("text").toString(); }

    // Members are destroyed in reverse order, so the window goes before the engine that its QML
    // objects depend on. Keep the harness declared first.
    QmlHarness qml;
    std::unique_ptr<QObject> window;
    // Borrowed pointer to the shown window; the unique_ptr above holds the ownership.
    QQuickWindow* quick = nullptr;
};

// The names serve both as the stored method values and as the suffixes of the cards' object names.
constexpr const char* kMethodes[] = {"pomodoro", "cinquanteDeuxDixSept", "quatreVingtDixVingt", "vingtVingtVingt",
                                     "perso"};
const QColor kBlanc(Qt::white);

}  // namespace

TEST(FocusStartModuleView, StoredMethodIsChosenAndTheButtonStartsIt)
{
    FocusScene scene;
    ASSERT_TRUE(scene.quick);
    for (const char* methode : kMethodes) {
        SCOPED_TRACE(methode);
        // Comparing two booleans checks both directions: the stored card has to be white and the
        // other four must not be.
        EXPECT_EQ(FocusScene::fond(scene.carte(methode)) == kBlanc, std::string(methode) == "pomodoro");
    }
    EXPECT_EQ(scene.depart(), u"Démarrer 25 / 5"_s);
    scene.clic(scene.at(u"boutonDeDepart"_s));
    EXPECT_EQ(scene.journal(), QStringList{u"depart seance pomodoro"_s});
    expectNoWarnings(scene.qml);
}

TEST(FocusStartModuleView, ChipTakesTheHighlightAndOnlyTheButtonStartsIt)
{
    FocusScene scene(true, u"cinquanteDeuxDixSept"_s);
    ASSERT_TRUE(scene.quick);
    // Picking a chip moves the highlight away from the cards and changes what the start button
    // offers, but sends no callback.
    scene.clic(scene.pastille(600));
    EXPECT_TRUE(scene.journal().isEmpty()) << "a chip only picks";
    EXPECT_EQ(FocusScene::fond(scene.pastille(600)), kBlanc);
    for (const char* methode : kMethodes) {
        SCOPED_TRACE(methode);
        EXPECT_NE(FocusScene::fond(scene.carte(methode)), kBlanc);
    }
    EXPECT_EQ(scene.depart(), u"Démarrer 10 min"_s);
    // The controller hands the module the same values again: the picked chip stays.
    scene.window->setProperty("son", false);
    scene.settle();
    EXPECT_EQ(FocusScene::fond(scene.pastille(600)), kBlanc);
    scene.clic(scene.at(u"boutonDeDepart"_s));
    // The single line also shows that changing son from outside was not echoed as a tap on the
    // switch. The chip's 600 s reach the callback unchanged, while the button's label shows them
    // as 10 min.
    EXPECT_EQ(scene.journal(), QStringList{u"depart minuteur 600"_s});
}

TEST(FocusStartModuleView, CardStoresItsMethodAtOnce)
{
    FocusScene scene;
    ASSERT_TRUE(scene.quick);
    // Unlike a chip, a card reports its choice straight away, and the highlight moves before the
    // owner has answered.
    scene.clic(scene.carte("quatreVingtDixVingt"));
    EXPECT_EQ(scene.journal(), QStringList{u"methode quatreVingtDixVingt"_s});
    EXPECT_EQ(FocusScene::fond(scene.carte("quatreVingtDixVingt")), kBlanc);
    EXPECT_NE(FocusScene::fond(scene.carte("pomodoro")), kBlanc);
    // The controller stores it and hands it back: the card stays chosen and is not stored a second time.
    scene.window->setProperty("methode", u"quatreVingtDixVingt"_s);
    scene.settle();
    EXPECT_EQ(FocusScene::fond(scene.carte("quatreVingtDixVingt")), kBlanc);
    // Still one line: receiving the value back must not call surMethode again, or storing and
    // handing back could feed each other.
    EXPECT_EQ(scene.journal(), QStringList{u"methode quatreVingtDixVingt"_s});
}

TEST(FocusStartModuleView, ChimeSwitchBothWays)
{
    const struct {
        bool son;
        const char* mot;
        const char* appel;
    } cas[] = {{true, "Couper le son", "son false"}, {false, "Rétablir le son", "son true"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        // A new scene per case starts with an empty journal and the sound state under test.
        FocusScene scene(true, u"pomodoro"_s, c.son);
        ASSERT_TRUE(scene.quick);
        QQuickItem* interrupteur = scene.at(u"interrupteurDuSon"_s);
        // The wording names what a tap will do, not the current state. With the sound on it offers
        // to cut it, and the callback then carries false.
        EXPECT_EQ(interrupteur->property("mot").toString(), QString::fromUtf8(c.mot));
        scene.clic(interrupteur);
        EXPECT_EQ(scene.journal(), QStringList{QString::fromUtf8(c.appel)});
    }
}

TEST(FocusStartModuleView, FiveCardsShareTheRowAndStandEquallyTall)
{
    FocusScene scene;
    ASSERT_TRUE(scene.quick);
    QQuickItem* premiere = scene.carte(kMethodes[0]);
    for (const char* methode : kMethodes) {
        SCOPED_TRACE(methode);
        QQuickItem* carte = scene.carte(methode);
        // Widths may differ by up to a point when the row does not divide evenly, but heights have
        // to match exactly.
        EXPECT_NEAR(carte->width(), premiere->width(), 1.0);
        EXPECT_EQ(carte->height(), premiere->height());
        EXPECT_GT(carte->width(), 60);
    }
    // Twenty seconds of 1220: on a bar narrower than 183 points the break part is 3 points.
    QQuickItem* barre = item(scene.carte("vingtVingtVingt"), u"barreDeRythme"_s);
    // The break's share is 20 / 1220 of the bar, which reaches 3 points only at a width of 183. At
    // 122 it would be 2, so the exact 3 below shows the minimum at work; on a wider bar the check
    // would prove nothing about it.
    ASSERT_LT(barre->width(), 183);
    EXPECT_EQ(item(barre, u"pause"_s)->width(), 3);
    EXPECT_EQ(item(scene.at(u"champDeDuree"_s), u"invite"_s)->property("text").toString(), u"Autre…"_s);
}

// Return has to report the end of typing first and launch second, so the owner has left its typing
// state by the time the countdown starts. The 5 is read as minutes and sent as 5 * 60 = 300 s.
TEST(TypedDurationFieldView, DigitThenReturnReportsTheEndOfTypingBeforeTheLaunch)
{
    FocusScene scene;
    ASSERT_TRUE(scene.quick);
    scene.clic(scene.champ());
    ASSERT_TRUE(scene.champ()->hasActiveFocus());
    EXPECT_EQ(scene.journal(), QStringList{u"saisie true"_s});
    scene.taper(u"5"_s);
    EXPECT_TRUE(scene.lancer()->isVisible());
    EXPECT_EQ(scene.qml.evaluate(scene.lancer(), u"Accessible.name"_s).toString(), u"Lancer 5 minutes"_s);
    scene.touche(Qt::Key_Return);
    EXPECT_EQ(scene.journal(), (QStringList{u"saisie true"_s, u"saisie false"_s, u"lancer 300"_s}));
    // A launch empties the field and gives up the focus, which brings the prompt back and hides
    // the button.
    EXPECT_EQ(scene.champ()->property("text").toString(), QString());
    EXPECT_FALSE(scene.champ()->hasActiveFocus());
    EXPECT_TRUE(item(scene.champ(), u"invite"_s)->isVisible());
    EXPECT_FALSE(scene.lancer()->isVisible());
    // The expected colour is evaluated in the field's own QML context, so the test follows the
    // theme value instead of repeating it.
    const QColor doux = scene.qml.evaluate(scene.champ(), u"V5HudLooks.releveDoux"_s).value<QColor>();
    EXPECT_EQ(item(scene.at(u"champDeDuree"_s), u"capsule"_s)->property("fill").value<QColor>(), doux);
    expectNoWarnings(scene.qml);
}

TEST(TypedDurationFieldView, EditsKeepTheFirstThreeNumerals)
{
    // Keeping and reading are separate steps. The filter drops signs, letters and spaces and stops
    // at three characters, yet keeps numerals such as "٣" and "²". The button appears only for a
    // positive number that can be read: "007" counts as 7, while "000" and "²" stay in the field
    // without a button.
    const struct {
        const char* tape;
        const char* garde;
        bool bouton;
    } cas[] = {
        {"1234", "123", true}, {"-5", "5", true}, {"abc", "", false},    {"1 2", "12", true},  {"٣", "٣", false},
        {"²", "²", false},     {"0", "0", false}, {"000", "000", false}, {"007", "007", true}, {"9😀", "9", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        FocusScene scene;
        ASSERT_TRUE(scene.quick);
        scene.clic(scene.champ());
        scene.taper(QString::fromUtf8(c.tape));
        EXPECT_EQ(scene.champ()->property("text").toString(), QString::fromUtf8(c.garde));
        EXPECT_EQ(scene.lancer()->isVisible(), c.bouton);
        // The prompt depends on the text alone, so it stays hidden behind kept characters even
        // when they cannot be launched.
        EXPECT_EQ(item(scene.champ(), u"invite"_s)->isVisible(), std::string(c.garde).empty());
        if (!c.bouton) {
            // Return leaves what cannot be read where it is, the focus too.
            scene.touche(Qt::Key_Return);
            EXPECT_EQ(scene.champ()->property("text").toString(), QString::fromUtf8(c.garde));
            EXPECT_TRUE(scene.champ()->hasActiveFocus());
            // Neither an end of typing nor a launch is sent, so the user can correct the entry in
            // place.
            EXPECT_EQ(scene.journal(), QStringList{u"saisie true"_s});
        }
    }
}

TEST(TypedDurationFieldView, PasteKeepsOnlyTheNumerals)
{
    FocusScene scene;
    ASSERT_TRUE(scene.quick);
    scene.clic(scene.champ());
    QGuiApplication::clipboard()->setText(u"12a5"_s);
    // Some platforms do not hand back what was just stored; the test is then skipped, since a
    // failure would say nothing about the field.
    if (QGuiApplication::clipboard()->text() != u"12a5"_s) GTEST_SKIP() << "no clipboard on this platform";
    // Goes through the keyboard shortcut, so the text arrives in one edit and the filter has to
    // clean a whole string, not single keys.
    QTest::keyClick(scene.quick, Qt::Key_V, Qt::ControlModifier);
    scene.settle();
    EXPECT_EQ(scene.champ()->property("text").toString(), u"125"_s);
}

TEST(TypedDurationFieldView, EscapeClearsAndLaunchesNothing)
{
    FocusScene scene;
    ASSERT_TRUE(scene.quick);
    scene.clic(scene.champ());
    scene.taper(u"12"_s);
    // Escape reports the end of typing as Return does, but discards the 12 instead of launching
    // it.
    scene.touche(Qt::Key_Escape);
    EXPECT_EQ(scene.journal(), (QStringList{u"saisie true"_s, u"saisie false"_s}));
    EXPECT_EQ(scene.champ()->property("text").toString(), QString());
    EXPECT_FALSE(scene.champ()->hasActiveFocus());
}

TEST(TypedDurationFieldView, ButtonAfterTheFocusLeftStillEndsTheTypingFirst)
{
    FocusScene scene;
    ASSERT_TRUE(scene.quick);
    scene.clic(scene.champ());
    scene.taper(u"721"_s);
    // Moves the focus without Return or Escape; the text survives, so the launch button stays
    // available.
    scene.at(u"ailleurs"_s)->forceActiveFocus();
    scene.settle();
    ASSERT_FALSE(scene.champ()->hasActiveFocus());
    EXPECT_EQ(scene.champ()->property("text").toString(), u"721"_s) << "losing the focus keeps the text";
    // Clears the earlier lines so the comparison below covers only what the click sends.
    scene.oublier();
    scene.clic(scene.lancer());
    // The launch is capped at 12 hours: 721 minutes would be 43260 s, but 43200 is sent. The end
    // of typing comes first even though the field no longer had the focus.
    EXPECT_EQ(scene.journal(), (QStringList{u"saisie false"_s, u"lancer 43200"_s}));
}

TEST(FocusStartModuleView, Renders)
{
    // With the variable unset no picture is written, but the pixel checks below still run.
    const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre ? "dark" : "light");
        FocusScene scene(sombre);
        ASSERT_TRUE(scene.quick);
        const auto photo = [&](const char* etat) {
            QImage image = grab(scene.quick);
            if (!dossier.isEmpty())
                QmlHarness::writePng(image, std::filesystem::path(dossier.toStdString()) /
                                                (std::string("focus-start-") + etat + (sombre ? "-dark" : "-light") +
                                                 "@" + std::to_string(int(scene.quick->devicePixelRatio())) + ".png"));
            return image;
        };
        QImage image = photo("idle");
        // A chosen card is drawn white, a plain one on the faint pane.
        const auto dans = [](QQuickItem* piece) { return piece->mapToScene(QPointF(piece->width() - 4, 4)); };
        // The mask removes the alpha byte, so only red, green and blue are compared. The sample
        // lies 4 points in from the card's top right corner, away from its centre.
        EXPECT_EQ(pixelAt(image, dans(scene.carte("pomodoro"))).rgb() & 0xFFFFFF, 0xFFFFFFu);
        // The window is black in both themes, so an unchosen card has to stay dark in the light
        // run too.
        EXPECT_LT(pixelAt(image, dans(scene.carte("perso"))).lightness(), 60);
        // Samples 5 points in from the chip's left end at mid-height, on its background rather
        // than in the middle where a label would be.
        const auto bord = [](QQuickItem* pastille) { return pastille->mapToScene(QPointF(5, pastille->height() / 2)); };
        EXPECT_LT(pixelAt(image, bord(scene.pastille(300))).lightness(), 60);

        scene.clic(scene.pastille(1500));
        scene.clic(scene.champ());
        scene.taper(u"45"_s);
        image = photo("typing");
        // Typing in the field does not take the highlight from the picked chip.
        EXPECT_EQ(pixelAt(image, bord(scene.pastille(1500))).rgb() & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_TRUE(scene.lancer()->isVisible());

        scene.at(u"ailleurs"_s)->forceActiveFocus();
        scene.settle();
        // Only the optional picture matters here; the returned image is not used.
        photo("with-button");
        // The button depends on the readable 45 still in the field, not on the focus, so it
        // remains after the focus has moved.
        EXPECT_TRUE(scene.lancer()->isVisible());
        expectNoWarnings(scene.qml);
    }
}
