// The weather module on the offscreen window: every state against the top-leading corner, the consent sentences
// wrapping in a narrow panel, the reading's tiles and offline look, and what the buttons, the search field and the
// city rows send. Pictures go to ORVANEL_SHOTS_DIR when it is set.

#include "HUD/Panel/Views/Pieces/V5HudLooks.h"
#include "V5ModeleDeMeteo.h"

#include "ManualClock.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5ModuleScenes.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The window leaves 16 at each side and 10 above and below the module: 236 + 20 gives its height
// of 256. Each signal of the module is logged as a short string in appels, which the tests read
// back in order. noter assigns a new array through concat, since pushing into the old one would
// not notify a property change.
const QByteArray kScene = R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property V5ModeleDeMeteo meteo
    property int largeur: 760
    property var appels: []
    function noter(quoi) { fenetre.appels = fenetre.appels.concat([quoi]) }
    width: fenetre.largeur + 32; height: 256; color: "black"
    V5ModuleMeteo {
        objectName: "module"
        x: 16; y: 10; width: fenetre.largeur; height: 236
        meteo: fenetre.meteo
        onSurActiver: fenetre.noter("activer")
        onSurEteindre: fenetre.noter("eteindre")
        onSurChercher: (nom) => fenetre.noter("chercher " + nom)
        onSurChoisir: (ville) => fenetre.noter("choisir " + ville.nom + (ville.region ? " / " + ville.region : ""))
        onSurChangerDeVille: fenetre.noter("changerDeVille")
        onSurReessayer: fenetre.noter("reessayer")
        onSurSaisie: (active) => fenetre.noter("saisie " + active)
    }
}
)";

const Date kMaintenant = Date::fromUnix(1'750'000'000);

// The date lies 420 s back, which the legend shows as 7 min. The complete form leaves the sunset
// out and so yields five tiles, an odd number that tests the half-filled last row. The city name
// carries tags to prove it is shown as plain text.
V5ReleveMeteo releve(bool complet)
{
    V5ReleveMeteo r;
    r.ville = u"Saint-Étienne <i>ville</i>"_s;
    r.temperature = 17.6;
    r.codeCiel = 61;
    r.quand = Date::fromUnix(kMaintenant.toUnix() - 420);
    if (complet) {
        r.ressenti = 15.9;
        r.humidite = 71;
        r.vent = 18.4;
        r.maximum = 21;
        r.minimum = 9.5;
        r.uv = 3;
        r.lever = u"06:40"_s;
    }
    return r;
}

// Each test gets a fresh model and clock. creer opens a scene on a state; later changes go through
// the model while the scene is live, which checks that the bindings follow and not only that they
// start right.
class WeatherModule : public V5SceneDeModule {
protected:
    void SetUp() override { modele.setHorloge(horloge); }
    // The state is set before the scene opens, so the first bindings already see it. meteo is a
    // required property of the window and must be among the initial values, or the window would
    // not be created. The scene gets a pointer to the fixture's own model.
    void creer(V5EtatMeteo etat, int largeur = 760)
    {
        modele.setEtat(std::move(etat));
        ouvrirLaScene(kScene, u"scene.qml"_s, {{u"meteo"_s, QVariant::fromValue(&modele)}, {u"largeur"_s, largeur}});
        qml.render(fenetre.get());
    }
    // Sends one key click per character, which suits plain ASCII only: an accented letter in UTF-8
    // would arrive as two separate bytes.
    void taper(const char* texte)
    {
        for (const char* c = texte; *c; ++c) QTest::keyClick(quick, *c);
    }
    QStringList appels() { return fenetre->property("appels").toStringList(); }
    // Empties the log between steps, so that the next exact comparison sees only the signals that
    // came after it.
    void oublier() { fenetre->setProperty("appels", QVariantList{}); }
    QQuickItem* item(const QString& nom) { return trouverDansLaScene(module, nom); }
    // Positions are taken relative to the module, so the 16 and 10 offsets of the window drop out
    // of every expected number.
    QPointF coin(QQuickItem* i) { return i->mapToItem(module, QPointF(0, 0)); }
    // Shapes expose their colour as "fill" rather than "color", hence the second parameter.
    QColor couleur(QQuickItem* i, const char* propriete = "color") { return i->property(propriete).value<QColor>(); }

    // Members are destroyed in reverse order, so the clock, declared first, outlives the model
    // that was given it in SetUp. Keep this order.
    ManualClock horloge{kMaintenant};
    V5ModeleDeMeteo modele;
};

QColor encre(const V5DynColor& e) { return V5EncreCoquille::dansLEncoche(e); }

}  // namespace

TEST_F(WeatherModule, EveryStateFillsTheAreaFromTheTopLeadingCorner)
{
    modele.setService(u"open-meteo.com"_s);
    // For a reading, the container measured is the hero and not the whole "releve" item, so its
    // parent has to be visible as well; the loop below allows for that.
    struct Cas {
        const char* nom;
        V5EtatMeteo etat;
        const char* conteneur;
        const char* texte;
    } const cas[] = {
        {"reading", V5EtatMeteo::avecReleve(releve(true)), "heros", "Pluie"},
        {"offline", V5EtatMeteo::horsLigne(releve(true)), "heros", "Pluie"},
        {"failure", V5EtatMeteo::horsLigne(std::nullopt), "vide", "Le relevé n’a pas abouti."},
        {"off", V5EtatMeteo::eteinte(), "amorce", "Le temps qu’il fait"},
        {"no-city", V5EtatMeteo::sansVille(), "choixDeLaVille", "Rechercher une ville…"},
        {"waiting", V5EtatMeteo::enAttente(), "vide", "Relevé en cours…"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Every state opens its own scene, so nothing left over from the previous state can make
        // the next one pass.
        creer(c.etat);
        QQuickItem* conteneur = item(QString::fromLatin1(c.conteneur));
        ASSERT_TRUE(conteneur);
        EXPECT_TRUE(conteneur->isVisible());
        EXPECT_EQ(coin(conteneur), QPointF(0, 0));
        EXPECT_EQ(conteneur->height(), module->height());
        EXPECT_TRUE(QmlHarness::showsText(module, QString::fromUtf8(c.texte)));
        for (const char* autre : {"amorce", "choixDeLaVille", "releve", "vide"}) {
            QQuickItem* i = item(QString::fromLatin1(autre));
            // An item may be missing altogether or merely hidden; both are accepted. The container
            // and the item directly around it are left out, since those must be visible.
            if (i && i != conteneur && i != conteneur->parentItem()) { EXPECT_FALSE(i->isVisible()) << autre; }
        }
        photo(std::string("meteo-") + c.nom);
    }
    sansAvertissement();
}

TEST_F(WeatherModule, WaitingAndFailureOfferTheirGestures)
{
    V5VilleMeteo lyon{u"Lyon"_s, std::nullopt, 45.7, 4.8};
    // The city goes into the model before the scene opens. The sentence then joins it with the
    // service name, which the model supplies without being told here.
    modele.setVille(lyon);
    creer(V5EtatMeteo::enAttente());
    EXPECT_TRUE(QmlHarness::showsText(module, u"Lyon — la réponse d’open-meteo.com arrive."_s));
    EXPECT_TRUE(item(u"enCours"_s)->isVisible());
    cliquer(item(u"geste_eteindre"_s));
    EXPECT_EQ(appels(), QStringList{u"eteindre"_s});

    // The state changes in the open scene. The retry button has to appear and the progress sign to
    // go without the module being built again.
    modele.setEtat(V5EtatMeteo::horsLigne(std::nullopt));
    oublier();
    cliquer(item(u"geste_reessayer"_s));
    cliquer(item(u"geste_eteindre"_s));
    EXPECT_EQ(appels(), (QStringList{u"reessayer"_s, u"eteindre"_s}));
    EXPECT_FALSE(item(u"enCours"_s)->isVisible());
    sansAvertissement();
}

TEST_F(WeatherModule, ActivateCallsOnlyItsCallback)
{
    creer(V5EtatMeteo::eteinte());
    QQuickItem* activer = item(u"activer"_s);
    // 30 is the height of the large capsule in allureDuBouton; the ordinary one is 24.
    EXPECT_EQ(activer->height(), 30);
    EXPECT_EQ(item(u"pastilleDAmorce"_s)->width(), 108);
    EXPECT_EQ(item(u"pastilleDAmorce"_s)->height(), 108);
    cliquer(activer);
    // Comparing the whole list, not just looking for the entry, shows that the click raised no
    // other signal.
    EXPECT_EQ(appels(), QStringList{u"activer"_s});
    sansAvertissement();
}

TEST_F(WeatherModule, ConsentSentencesWrapInANarrowPanelAndAreNeverCut)
{
    // 420 is narrow enough to force both sentences onto a second line.
    creer(V5EtatMeteo::eteinte(), 420);
    for (const QString& nom : {u"phrase"_s, u"note"_s}) {
        QQuickItem* texte = item(nom);
        // The four checks go together: more than one line proves the wrapping, truncated rules out
        // an ellipsis, the height rules out lines cut off below, and the right edge must stay
        // inside the module.
        EXPECT_GT(texte->property("lineCount").toInt(), 1) << nom.toStdString();
        EXPECT_FALSE(texte->property("truncated").toBool()) << nom.toStdString();
        EXPECT_GE(texte->height(), texte->implicitHeight()) << nom.toStdString();
        EXPECT_LE(coin(texte).x() + texte->width(), module->width());
    }
    photo("meteo-off-narrow");

    // The window keeps its 420 width, so the search hint is tested under the same squeeze.
    modele.setEtat(V5EtatMeteo::sansVille());
    qml.render(fenetre.get());
    QQuickItem* indice = item(u"indice"_s);
    EXPECT_GT(indice->property("lineCount").toInt(), 1);
    EXPECT_FALSE(indice->property("truncated").toBool());
    photo("meteo-no-city-narrow");
    sansAvertissement();
}

TEST_F(WeatherModule, ReadingTilesAndTheirLayout)
{
    creer(V5EtatMeteo::avecReleve(releve(true)));
    EXPECT_EQ(item(u"heros"_s)->width(), 248);
    EXPECT_EQ(item(u"pastille"_s)->width(), 108);
    // The felt 15.9 is 1.7 away from 17.6, so the line shows, rounded to 16.
    EXPECT_EQ(item(u"ressenti"_s)->property("text").toString(), u"Ressenti 16°"_s);
    // Accessible.name is an attached property and cannot be read through property(); it is
    // evaluated as an expression in the item's own context.
    EXPECT_EQ(qml.evaluate(item(u"blocDuHeros"_s), u"Accessible.name"_s).toString(),
              u"Saint-Étienne <i>ville</i>, 18°, Pluie"_s);
    EXPECT_EQ(item(u"texteDeLegende"_s)->property("text").toString(), u"Saint-Étienne <i>ville</i> · il y a 7 min"_s);
    // Without PlainText, Qt would take the tags in the city name for markup and hide them.
    EXPECT_EQ(item(u"texteDeLegende"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    // Five measures: two per row, the fifth alone on the left of the third row.
    QQuickItem* c0 = item(u"case_0"_s);
    QQuickItem* c1 = item(u"case_1"_s);
    QQuickItem* c4 = item(u"case_4"_s);
    ASSERT_TRUE(c0 && c1 && c4);
    EXPECT_FALSE(item(u"case_5"_s));
    EXPECT_EQ(coin(c4).x(), coin(c0).x());
    // A tile is (236 − 2 × 8) / 3 = 73.33 high, so one row down is 81.33 and the third row starts
    // at 162.67. Its bottom then lands on 236, flush with the module.
    EXPECT_NEAR(coin(c4).y() - coin(c0).y(), 2 * (220.0 / 3 + 8), 0.01);
    EXPECT_NEAR(coin(c4).y() + c4->height(), 236, 0.01);
    EXPECT_NEAR(c0->height(), 220.0 / 3, 0.01);
    // The tiles start after the hero's 248 and a gap of 16, at 264.
    EXPECT_EQ(coin(c0).x(), 248 + 16);
    EXPECT_NEAR(coin(c1).x(), coin(c0).x() + c0->width() + 8, 0.5);
    EXPECT_EQ(qml.evaluate(item(u"case_3"_s), u"Accessible.name"_s).toString(), u"UV : 3 · modéré"_s);
    EXPECT_EQ(qml.evaluate(c4, u"Accessible.name"_s).toString(), u"Lever : 06:40"_s);
    // The minimum of 9.5 is read out as 10°, halves rounding up here.
    EXPECT_EQ(qml.evaluate(c0, u"Accessible.name"_s).toString(), u"Max / min : 21° / 10°"_s);
    cliquer(item(u"geste_changerDeVille"_s));
    cliquer(item(u"geste_eteindre"_s));
    EXPECT_EQ(appels(), (QStringList{u"changerDeVille"_s, u"eteindre"_s}));
    photo("meteo-reading-five");

    // Without any measure: the hero alone, its width kept, no felt line.
    modele.setEtat(V5EtatMeteo::avecReleve(releve(false)));
    qml.render(fenetre.get());
    EXPECT_EQ(item(u"heros"_s)->width(), 248);
    EXPECT_FALSE(item(u"mesures"_s)->isVisible());
    EXPECT_FALSE(item(u"ressenti"_s)->isVisible());
    // With no measure left the tiles are gone from the scene, not just invisible, while the
    // container "mesures" stays and is hidden.
    EXPECT_FALSE(item(u"case_0"_s));
    photo("meteo-reading-bare");
    sansAvertissement();
}

TEST_F(WeatherModule, OfflineLookTurnsGreyAndRetriesFirst)
{
    creer(V5EtatMeteo::horsLigne(releve(true)));
    const QColor gris = encre(V5EncreCoquille::faible);
    EXPECT_EQ(couleur(item(u"ciel"_s)).rgba(), gris.rgba());
    // The symbol is looked up inside the badge, so another item of the same name elsewhere in the
    // module cannot be picked by mistake.
    EXPECT_EQ(couleur(trouverDansLaScene(item(u"pastille"_s), u"symbole"_s)).rgba(), gris.rgba());
    EXPECT_EQ(couleur(item(u"temperature"_s)).rgba(), encre(V5EncreCoquille::moyenne).rgba());
    EXPECT_EQ(couleur(item(u"symboleDeLegende"_s)).rgb(), QColor(0xF3A627).rgb());
    EXPECT_EQ(item(u"texteDeLegende"_s)->property("text").toString(),
              u"Saint-Étienne <i>ville</i> · hors ligne, relevé il y a 7 min"_s);
    QQuickItem* premier = item(u"geste_reessayer"_s);
    ASSERT_TRUE(premier);
    // Retry must come first from the left, and the city change must not exist at all offline.
    EXPECT_LT(coin(premier).x(), coin(item(u"geste_eteindre"_s)).x());
    EXPECT_FALSE(item(u"geste_changerDeVille"_s));
    EXPECT_EQ(couleur(trouverDansLaScene(premier, u"capsule"_s), "fill").rgba(), QColor(Qt::white).rgba());
    // The retry is primary but not large: a white capsule at the ordinary height of 24.
    EXPECT_EQ(premier->height(), 24);
    cliquer(premier);
    EXPECT_EQ(appels(), QStringList{u"reessayer"_s});
    sansAvertissement();
}

TEST_F(WeatherModule, SearchFieldSendsOnlyOnSubmissionAndEscapeClearsIt)
{
    creer(V5EtatMeteo::sansVille());
    QQuickItem* champ = item(u"champ"_s);
    // Clicking takes the focus, and that alone reports "saisie true"; the log is emptied
    // afterwards so the typing test starts from nothing.
    cliquer(champ);
    ASSERT_TRUE(champ->hasActiveFocus());
    EXPECT_EQ(appels(), QStringList{u"saisie true"_s});
    EXPECT_TRUE(module->property("saisieActive").toBool());
    oublier();

    taper("  Le Puy en Velay  ");
    EXPECT_TRUE(appels().isEmpty());  // typing sends nothing
    // The module keeps the text as typed, spaces included. Trimming happens only on submission, so
    // the two values differ on purpose.
    EXPECT_EQ(module->property("saisie").toString(), u"  Le Puy en Velay  "_s);

    QTest::keyClick(quick, Qt::Key_Return);
    EXPECT_EQ(appels(), QStringList{u"chercher Le Puy en Velay"_s});
    // Submitting leaves the field untouched, which lets the user correct a name and lets the
    // button send it again below.
    EXPECT_EQ(champ->property("text").toString(), u"  Le Puy en Velay  "_s);
    oublier();
    cliquer(item(u"chercher"_s));
    EXPECT_EQ(appels(), QStringList{u"chercher Le Puy en Velay"_s});
    EXPECT_EQ(champ->property("text").toString(), u"  Le Puy en Velay  "_s);
    EXPECT_EQ(item(u"chercher"_s)->height(), 24);

    // The click on the button may have moved the focus, and Escape reaches only the focused item.
    // The log is emptied after the focus returns, so that change is not counted.
    champ->forceActiveFocus();
    oublier();
    QTest::keyClick(quick, Qt::Key_Escape);
    // Escape clears the text and gives up the focus, and the one signal it raises is the end of
    // typing: no search and no switch-off.
    EXPECT_EQ(appels(), QStringList{u"saisie false"_s});
    EXPECT_FALSE(champ->hasActiveFocus());
    EXPECT_FALSE(module->property("saisieActive").toBool());
    EXPECT_EQ(champ->property("text").toString(), QString());

    // Blanks alone send nothing, by Return or by the button.
    champ->forceActiveFocus();
    taper("   ");
    oublier();
    QTest::keyClick(quick, Qt::Key_Return);
    cliquer(item(u"chercher"_s));
    EXPECT_FALSE(appels().contains(u"chercher"_s));
    // Each entry is tested by its beginning because a search is logged together with its name; an
    // exact match on "chercher" would miss one sent with text after it.
    for (const QString& a : appels()) EXPECT_FALSE(a.startsWith(u"chercher"_s)) << a.toStdString();

    oublier();
    cliquer(item(u"eteindreLaRecherche"_s));
    // Membership is enough here, as the click can also move the focus and log the end of typing
    // beside the gesture.
    EXPECT_TRUE(appels().contains(u"eteindre"_s));
    sansAvertissement();
}

TEST_F(WeatherModule, FoundCitiesListFourRowsAndTheHintComesBackWhenNoneAre)
{
    creer(V5EtatMeteo::sansVille());
    EXPECT_EQ(item(u"indice"_s)->property("text").toString(),
              u"Tapez le nom de votre ville. Rien ne part avant que vous en choisissiez une."_s);
    // The running flag alone replaces the hint's sentence and shows the progress sign; no
    // candidate is needed for it.
    modele.setCherche(true);
    qml.render(fenetre.get());
    EXPECT_EQ(item(u"indice"_s)->property("text").toString(), u"Recherche…"_s);
    EXPECT_TRUE(item(u"recherche"_s)->isVisible());

    std::vector<V5VilleMeteo> villes;
    // Only the second city has a region, so rows 0 and 1 show both label forms. The tags in the
    // names check that rows draw plain text.
    for (int i = 1; i <= 6; ++i)
        villes.push_back({u"Ville <b>%1</b>"_s.arg(i), i == 2 ? std::optional<QString>(u"Bretagne"_s) : std::nullopt,
                          48.0 + i, -2.0});
    modele.setCandidates(villes);
    modele.setCherche(false);
    qml.render(fenetre.get());
    EXPECT_FALSE(item(u"indice"_s)->isVisible());
    EXPECT_FALSE(item(u"recherche"_s)->isVisible());
    // Rows are numbered from 0, so six candidates give ville_0 to ville_3 and no ville_4.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(item(u"ville_%1"_s.arg(i))) << i;
    EXPECT_FALSE(item(u"ville_4"_s));
    QQuickItem* deuxieme = item(u"ville_1"_s);
    EXPECT_EQ(trouverDansLaScene(deuxieme, u"etiquette"_s)->property("text").toString(), u"Ville <b>2</b>, Bretagne"_s);
    EXPECT_EQ(qml.evaluate(deuxieme, u"Accessible.name"_s).toString(), u"Choisir Ville <b>2</b>, Bretagne"_s);
    EXPECT_EQ(qml.evaluate(item(u"ville_0"_s), u"Accessible.name"_s).toString(), u"Choisir Ville <b>1</b>"_s);
    EXPECT_GT(coin(item(u"ville_1"_s)).y(), coin(item(u"ville_0"_s)).y());
    photo("meteo-cities");
    cliquer(deuxieme);
    // The signal hands over the city itself, and the scene logs its name and region. The slash
    // comes from the scene and not from the row, whose label uses a comma.
    EXPECT_EQ(appels(), QStringList{u"choisir Ville <b>2</b> / Bretagne"_s});

    // A search that found nothing brings the hint back.
    modele.setCandidates({});
    qml.render(fenetre.get());
    EXPECT_TRUE(item(u"indice"_s)->isVisible());
    EXPECT_EQ(item(u"indice"_s)->property("text").toString(),
              u"Tapez le nom de votre ville. Rien ne part avant que vous en choisissiez une."_s);
    EXPECT_FALSE(item(u"reessayerLaRecherche"_s)->isVisible());

    // One the service did not answer says so, and its retry sends the same name again.
    oublier();
    // The failure keeps the name that was searched. The field was never typed in during this test,
    // so the retry can only take "Saint-Malo" from the model.
    modele.setRechercheEchouee(u"Saint-Malo"_s);
    qml.render(fenetre.get());
    EXPECT_EQ(item(u"indice"_s)->property("text").toString(),
              u"La recherche n’a pas abouti : le service météo ne répond pas. Vérifiez la connexion."_s);
    photo("meteo-search-failed");
    cliquer(item(u"reessayerLaRecherche"_s));
    EXPECT_EQ(appels(), QStringList{u"chercher Saint-Malo"_s});
    // While it runs again, the search shows, not the failure.
    modele.setCherche(true);
    qml.render(fenetre.get());
    EXPECT_EQ(item(u"indice"_s)->property("text").toString(), u"Recherche…"_s);
    EXPECT_FALSE(item(u"reessayerLaRecherche"_s)->isVisible());
    sansAvertissement();
}
