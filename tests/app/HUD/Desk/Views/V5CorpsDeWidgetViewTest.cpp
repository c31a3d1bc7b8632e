// The desk widgets' bodies and header controls on the offscreen window: the fourteen kinds with and without their
// data, light and dark, the gauge under a figure, the controls' gestures, and the date in a French locale on a
// stepped clock. Pictures go to ORVANEL_SHOTS_DIR when it is set.

#include "V5ModeleDuBureau.h"

#include "Design/OrvanelControls.h"
#include "ManualClock.h"
#include "V5ModuleScenes.h"

#include <QLocale>
#include <QQuickItem>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using W = V5WidgetDeBureau;

namespace {

// Lays out one tile per index from 0 to 13 and hands that index to both components as their
// widget, so tile n shows the kind whose enum value is n. Tiles are 112 wide on a step of 120,
// which leaves 8 between neighbours; the last starts at 8 + 13 * 120 = 1568. The gesture handler
// assigns a new array from concat, so appels keeps the gestures in the order they came.
const QByteArray kCorpsScene = R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property V5ModeleDuBureau bureau
    required property var horloge
    property bool sombre: true
    property var appels: []
    width: 14 * 120 + 16; height: 130; color: fenetre.sombre ? "black" : "white"
    Item {
        objectName: "module"
        anchors.fill: parent
        Repeater {
            model: 14
            Item {
                required property int index
                objectName: "tuile_" + index
                x: 8 + index * 120; y: 8; width: 112; height: 114
                V5CommandesDeWidget {
                    objectName: "commandes"
                    anchors.right: parent.right
                    bureau: fenetre.bureau
                    widget: parent.index
                    onGeste: (g) => fenetre.appels = fenetre.appels.concat([g])
                }
                V5CorpsDeWidget {
                    objectName: "corps"
                    y: 28; width: parent.width
                    bureau: fenetre.bureau
                    widget: parent.index
                    sombre: fenetre.sombre
                    horloge: fenetre.horloge
                }
            }
        }
    }
}
)";

// Gives the readings that the filled-in expectations quote, so a changed value here must be
// changed in the tests too. Some are picked for an edge: 0.625 lies exactly halfway between 62 and
// 63 percent, and 0.25 makes the gauge's fill a quarter of its width.
V5DonneesDuBureau pleines()
{
    V5DonneesDuBureau d;
    // The tags must come out on the tile as typed: the expected text still contains them, so a
    // title rendered as rich text would fail.
    d.mediaTitre = u"Un titre <b>long</b>"_s;
    d.mediaArtiste = u"Artiste"_s;
    d.mediaSource = u"Lecteur"_s;
    // A new QImage has uninitialised pixels, hence the fill before it is handed over as the cover.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    d.mediaPochette = image;
    d.mediaEnLecture = true;
    d.minuteurRestant = u"4:00"_s;
    d.minuteurAvancement = 0.25;
    d.fichiersPoses = 2;
    d.processeur = u"42 %"_s;
    d.memoire = u"6 Go"_s;
    d.severiteMoniteur = V5Status::warning;
    d.sonCoupe = false;
    d.volume = 0.625;
    d.sortieAudio = u"Casque"_s;
    d.tempsDEcranResume = u"4 h 10"_s;
    d.tempsDEcranSecondes = 15'000;
    d.tempsDEcranPremier = u"aujourd’hui · Éditeur"_s;
    d.concentrationTexte = u"24:59"_s;
    d.concentrationPhase = u"Travail"_s;
    d.pausesTexte = u"19:00"_s;
    d.pausesPhase = u"avant la pause"_s;
    d.prochainEvenement = u"Réunion"_s;
    d.prochainEvenementQuand = u"dans 20 min"_s;
    d.tachesRestantes = 3;
    d.tachesRetard = 2;
    d.meteoDegres = u"18°"_s;
    d.meteoValeur = 17.6;
    d.meteoCiel = V5CielWMO::pluie;
    d.meteoPhrase = u"Pluie · Lyon"_s;
    d.batteriePourcent = 61;
    d.batterieEtat = u"sur batterie"_s;
    return d;
}

class DeskWidgets : public V5SceneDeModule {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(u"fr_FR"_s)); }
    // The default locale belongs to the whole process, so it goes back to C for whatever test runs
    // next, and only after the base class has finished its own teardown.
    void TearDown() override
    {
        V5SceneDeModule::TearDown();
        QLocale::setDefault(QLocale::c());
    }
    // Puts the data in the model before the scene opens, so the first render already shows them.
    // The scene receives pointers to modele and poignee: a later setDonnees on the same model
    // reaches the open window without another call to this method.
    void creer(V5DonneesDuBureau d, bool sombre = true)
    {
        modele.setDonnees(std::move(d));
        ouvrirLaScene(kCorpsScene, u"scene.qml"_s,
                      {{u"bureau"_s, QVariant::fromValue(&modele)},
                       {u"horloge"_s, QVariant::fromValue(&poignee)},
                       {u"sombre"_s, sombre}});
        qml.render(fenetre.get());
    }
    // Finds a tile by the enum's integer value, which matches because the scene names its tiles
    // after the index it passes as the widget.
    QQuickItem* tuile(W w) { return trouverDansLaScene(module, u"tuile_%1"_s.arg(int(w))); }
    QStringList textes(W w) { return textesVisibles(trouverDansLaScene(tuile(w), u"corps"_s)); }
    QStringList appels() { return fenetre->property("appels").toStringList(); }

    // 10:00 in the system's zone on a Wednesday.
    ManualClock horloge{Date::fromUnix(QDateTime(QDate(2026, 6, 10), QTime(10, 0, 20)).toSecsSinceEpoch())};
    // Must stay declared after horloge, which its initialiser uses: members are built in
    // declaration order.
    OrvanelClockHandle poignee{horloge};
    V5ModeleDuBureau modele;
};

}  // namespace

// Opens the scene four times: in each appearance, once with default data for the fallback
// sentences and once with full readings.
TEST_F(DeskWidgets, EveryKindWithAndWithoutItsData)
{
    for (const bool sombre : {true, false}) {
        SCOPED_TRACE(sombre ? "dark" : "light");
        creer(V5DonneesDuBureau{}, sombre);
        EXPECT_EQ(textes(W::lectureEnCours), QStringList{u"Rien ne joue"_s});
        // The third entry is a text that is visible but empty. It counts in the list here, while a
        // sound level that was read gives two entries.
        EXPECT_EQ(textes(W::son), (QStringList{u"?"_s, u"Niveau non lu"_s, QString()}));
        EXPECT_EQ(textes(W::batterie), QStringList{u"Pas de batterie"_s});
        EXPECT_EQ(textes(W::meteo), QStringList{u"Météo éteinte"_s});
        EXPECT_EQ(textes(W::moniteur), (QStringList{u"—"_s, QString()}));
        EXPECT_EQ(textes(W::chouette), (QStringList{u"Résumer ou traduire"_s, u"déposez ou collez"_s}));
        // The lookup also returns hidden items, as the gauge test shows, so a null result means
        // that the button was not created at all, for any kind, when there is no data.
        for (const W w : V5WidgetsDeBureau::tous())
            EXPECT_FALSE(trouverDansLaScene(trouverDansLaScene(tuile(w), u"commandes"_s), u"commande_bascule"_s));
        photo(std::string("bureau-vide-") + (sombre ? "dark" : "light"));

        creer(pleines(), sombre);
        EXPECT_EQ(textes(W::lectureEnCours), (QStringList{u"Un titre <b>long</b>"_s, u"Artiste · Lecteur"_s}));
        EXPECT_TRUE(trouverDansLaScene(tuile(W::lectureEnCours), u"pochette"_s)->property("aUneImage").toBool());
        // 0.625 * 100 is 62.5 and must read 63: cutting the decimals, or rounding halves to the
        // even number, would give 62.
        EXPECT_EQ(textes(W::son), (QStringList{u"63 %"_s, u"Casque"_s}));
        EXPECT_EQ(textes(W::taches), (QStringList{u"3"_s, u"dont 2 en retard"_s}));
        // The weather tile's first text is skipped by mid(1) and not checked; the two after it
        // must be the degrees and the phrase.
        EXPECT_EQ(textes(W::meteo).mid(1), (QStringList{u"18°"_s, u"Pluie · Lyon"_s}));
        EXPECT_EQ(textes(W::batterie), (QStringList{u"61 %"_s, u"sur batterie"_s}));
        // The expected colour comes from the same status table, so this checks that the figure
        // follows the warning status, not which colour that is. Comparing rgba() values keeps
        // QColor's internal format out of the result.
        const QColor alerte = V5ModuleBureau::teinteDe(V5Status::warning).resolved(sombre);
        EXPECT_EQ(trouverDansLaScene(tuile(W::moniteur), u"valeur"_s)->property("color").value<QColor>().rgba(),
                  alerte.rgba());
        photo(std::string("bureau-plein-") + (sombre ? "dark" : "light"));
    }
    sansAvertissement();
}

TEST_F(DeskWidgets, TheGaugeHangsUnderTheFigureAsWideAsItsText)
{
    creer(pleines());
    QQuickItem* valeur = trouverDansLaScene(tuile(W::minuteur), u"valeur"_s);
    QQuickItem* jauge = trouverDansLaScene(valeur, u"jauge"_s);
    // Stops here on null, since the following lines dereference the gauge.
    ASSERT_TRUE(jauge);
    EXPECT_TRUE(jauge->isVisible());
    EXPECT_EQ(jauge->height(), 3);
    // The width follows contentWidth, the width of the laid-out text, which can differ from the
    // width of the item around it.
    EXPECT_NEAR(jauge->width(), valeur->property("contentWidth").toDouble(), 0.01);
    // With a gauge 3 high, a bottom edge 3 below the figure puts its top right on the figure's
    // bottom: for a figure 40 high, y is 40 and the bottom is 43.
    EXPECT_NEAR(jauge->y() + jauge->height(), valeur->height() + 3, 0.01);
    EXPECT_NEAR(trouverDansLaScene(jauge, u"remplissage"_s)->width(), jauge->width() * 0.25, 0.01);
    // No advancement: no gauge at all.
    V5DonneesDuBureau d = pleines();
    // Empties the optional, which is not the same as an advancement of 0. The gauge then still
    // exists in the scene but must be hidden.
    d.minuteurAvancement.reset();
    modele.setDonnees(d);
    qml.render(fenetre.get());
    EXPECT_FALSE(trouverDansLaScene(trouverDansLaScene(tuile(W::minuteur), u"valeur"_s), u"jauge"_s)->isVisible());
    sansAvertissement();
}

TEST_F(DeskWidgets, HeaderControlsSendTheirGestures)
{
    creer(pleines());
    // A button's object name is "commande_" followed by the word it sends, so the names clicked
    // here reappear as the gestures expected below.
    for (const char* geste : {"precedent", "bascule", "suivant"})
        cliquer(trouverDansLaScene(tuile(W::lectureEnCours), u"commande_"_s + QString::fromLatin1(geste)));
    cliquer(trouverDansLaScene(tuile(W::minuteur), u"commande_pauseMinuteur"_s));
    cliquer(trouverDansLaScene(tuile(W::minuteur), u"commande_arretMinuteur"_s));
    cliquer(trouverDansLaScene(tuile(W::son), u"commande_couperLeSon"_s));
    // Comparing the whole list checks the order as well, and that six clicks sent six gestures
    // with none doubled.
    EXPECT_EQ(appels(), (QStringList{u"precedent"_s, u"bascule"_s, u"suivant"_s, u"pauseMinuteur"_s, u"arretMinuteur"_s,
                                     u"couperLeSon"_s}));
    sansAvertissement();
}

TEST_F(DeskWidgets, TheDateReadsTheClockInTwentyFourHoursAndFollowsANewMinute)
{
    creer(V5DonneesDuBureau{});
    QQuickItem* corps = trouverDansLaScene(tuile(W::date), u"corps"_s);
    // The period is in milliseconds. The test checks it but does not wait for it: it calls
    // relire() by hand after moving the clock.
    EXPECT_EQ(corps->property("cadence").toInt(), 30000);
    const auto heure = [&] { return trouverDansLaScene(corps, u"heure"_s)->property("text").toString(); };
    const auto jour = [&] { return trouverDansLaScene(corps, u"jour"_s)->property("text").toString(); };
    EXPECT_EQ(heure(), u"10:00"_s);
    // The French abbreviation and word order depend on the default locale chosen in SetUp.
    EXPECT_EQ(jour(), u"mer. 10 juin"_s);
    // The clock starts at 10:00:20, so 40 seconds land exactly on 10:01:00, the first instant of
    // the new minute.
    horloge.advance(std::chrono::seconds(40));
    qml.evaluate(corps, u"relire()"_s);  // what the 30-second tick does
    EXPECT_EQ(heure(), u"10:01"_s);
    horloge.advance(std::chrono::hours(5));
    qml.evaluate(corps, u"relire()"_s);
    EXPECT_EQ(heure(), u"15:01"_s);  // 24-hour
    sansAvertissement();
}
