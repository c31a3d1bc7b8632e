// The module content without its views: the desk's data gathered from the surface's value at one instant, each
// module's view, inputs and callbacks with what every callback reaches, the desk edits written to the settings, the
// mute toggle, the calendar's detail, and the focus module's face through a countdown's end.

#include "HUD/Panel/Views/Modules/V5ContenuDuModule.h"

#include "Defaults/Defaults.h"
#include "Desktop/ApplicationLauncher.h"
#include "HUD/Agenda/V5Calendrier.h"
#include "HUD/Monitor/V5ModuleApercu.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace C = V5ContenuDuModule;

namespace {

// The narrow no-break space expected between a figure and its unit, spelled by code so that it
// cannot be mistaken for a plain space in the expected strings.
const QString kFine = QString(QChar(0x202F));
// A Wednesday, 10:00 in Paris.
const Date kMaintenant = V5Calendrier::depuis(QDateTime(QDate(2026, 6, 10), QTime(10, 0), QTimeZone("Europe/Paris")));

// Zone and locale are fixed instead of taken from the machine, so that words such as "demain"
// depend on the test's dates alone.
V5Calendrier paris()
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

// A time relative to the fixed instant, in seconds; a negative offset lies in the past, so
// dans(-600) is ten minutes earlier.
Date dans(double secondes) { return Date::fromUnix(kMaintenant.toUnix() + secondes); }

// Stands in for the desktop's launcher: nothing is started, and the identifiers asked for are kept
// in order for the tests to compare.
class LanceurEnregistre final : public ApplicationLauncher {
public:
    QStringList demandes;
    // Reports success whatever is asked and drops the arguments; the tests look at the identifier
    // alone.
    bool openWith(const QString& identifier, const QStringList&) override
    {
        demandes.append(identifier);
        return true;
    }
    // The desktop's entry standing for an identifier; an installed music player by default.
    std::optional<ApplicationChoice> entree = ApplicationChoice{u"mpv.desktop"_s, u"Lecteur multimédia mpv"_s};
    // Gives the same entry for every identifier. Resetting `entree` therefore plays a desktop with
    // no matching application.
    std::optional<ApplicationChoice> entryFor(const QString&) override { return entree; }
    std::vector<ApplicationChoice> applicationsFor(const QString&) override { return {}; }
    bool launch(const QString&, const QStringList&) override { return false; }
};

// Holds what the wiring depends on: the surface's value, the view state, the settings, the
// launcher and the bundle of callbacks. Each recording callback adds one line to `appels`, its
// name and often its argument, so a test can compare the whole list and catch a missing, doubled
// or wrong call. State changes that ask for a refresh are counted apart, in `changements`.
class ModuleContent : public testing::Test {
protected:
    ModuleContent()
    {
        surface.actions = &actions;
        // Copied into the callbacks below, where it keeps `this`; the bundle belongs to the same
        // fixture, so the pointer stays good for as long as they can run.
        const auto note = [this](const QString& quoi) { appels.append(quoi); };
        // The dash stands for an absent duration, which is how stopping the countdown reaches the
        // bundle; a number is a countdown to start.
        actions.surMinuteur = [note](std::optional<double> s) {
            note(s ? u"surMinuteur:%1"_s.arg(*s) : u"surMinuteur:-"_s);
        };
        actions.surDepartDeConcentration = [note](const V5DepartDeConcentration&) { note(u"surDepart"_s); };
        actions.surPause = [note] { note(u"surPause"_s); };
        actions.surSaisie = [note](bool a) { note(u"surSaisie:%1"_s.arg(a)); };
        actions.surModule = [note](V5ModuleDeLEncoche m) { note(u"surModule:"_s + V5ModulesDeLEncoche::rawValue(m)); };
        actions.surProcessus = [note] { note(u"surProcessus"_s); };
        actions.surAction = [note](const QString& e) { note(u"surAction:"_s + e); };
        // Enum arguments are noted by number, so reordering the enum changes the strings expected
        // further down.
        actions.surMedia = [note](V5MediaGeste g) { note(u"surMedia:%1"_s.arg(int(g))); };
        actions.surPomodoro = [note](V5PomodoroGeste g) { note(u"surPomodoro:%1"_s.arg(int(g))); };
        actions.surMethodeDeConcentration = [note](V5MethodeDeConcentration m) {
            note(u"surMethode:%1"_s.arg(int(m)));
        };
        actions.surReglagePersoDeConcentration = [note](const V5PomodoroReglage& r) {
            note(u"surReglagePerso:%1"_s.arg(r.travail));
        };
        actions.surSuiteDeConcentration = [note] { note(u"surSuite"_s); };
        actions.surSonDeConcentration = [note](bool a) { note(u"surSon:%1"_s.arg(a)); };
        actions.surBienEtre = [note](V5BienEtreGeste g) { note(u"surBienEtre:%1"_s.arg(int(g))); };
        actions.surAutoriserAgenda = [note] { note(u"surAutoriserAgenda"_s); };
        actions.surAgendaReglages = [note](V5DomaineDAgenda d) { note(u"surAgendaReglages:%1"_s.arg(int(d))); };
        // The one task the bundle knows. The view ticks a task by its id alone, while the callback
        // below takes a whole task, so the id "t1" has to be found in this list for the tick to
        // get through.
        actions.tachesConnues = [] { return std::vector<V5TacheDAgenda>{{u"t1"_s, u"Pain"_s, {}, false, {}}}; };
        actions.surCocherTache = [note](const V5TacheDAgenda& t) { note(u"surCocherTache:"_s + t.id); };
        actions.surChouette = [note](V5GesteDeLaChouette g) { note(u"surChouette:%1"_s.arg(int(g))); };
        // Answers instead of noting: this callback, like the application's name, the icon and the
        // shelf's weight, is checked by its returned value and leaves `appels` untouched.
        actions.lirePressePapiers = [] { return std::optional<QString>(u"collé"_s); };
        actions.surMeteoActiver = [note] { note(u"surMeteoActiver"_s); };
        actions.surMeteoEteindre = [note] { note(u"surMeteoEteindre"_s); };
        actions.surMeteoChercher = [note](const QString& t) { note(u"surMeteoChercher:"_s + t); };
        actions.surMeteoChoisir = [note](const V5VilleMeteo& v) { note(u"surMeteoChoisir:"_s + v.nom); };
        actions.surMeteoChangerDeVille = [note] { note(u"surMeteoChangerDeVille"_s); };
        actions.surMeteoReessayer = [note] { note(u"surMeteoReessayer"_s); };
        actions.nomDeLApplication = [](const QString& id) { return u"Nom de "_s + id; };
        actions.surOuvrirConfidentialite = [note] { note(u"surOuvrirConfidentialite"_s); };
        actions.surAccrocher = [note](V5ZoneDAccrochage z) {
            note(u"surAccrocher:"_s + V5ZonesDAccrochage::rawValue(z));
        };
        actions.surDemanderAccessibilite = [note] { note(u"surDemanderAccessibilite"_s); };
        actions.surAccrocherApplication = [note](V5ZoneDAccrochage z, std::int32_t pid) {
            note(u"surAccrocherApplication:%1:%2"_s.arg(V5ZonesDAccrochage::rawValue(z)).arg(pid));
        };
        actions.surFichier = [note](const V5FichierPose& f, V5FichierGeste g) {
            note(u"surFichier:%1:%2"_s.arg(f.chemin).arg(int(g)));
        };
        // The image takes its side from the request, so its size shows that the number passed by
        // the view came through.
        actions.icone = [](const V5FichierPose&, double cote) {
            return QImage(int(cote), int(cote), QImage::Format_ARGB32);
        };
        // 1000 per file makes the total tell how many files were handed over: two give 2000.
        actions.poidsDeLEtagere = [](const QList<V5FichierPose>& f) { return std::int64_t(1000 * f.size()); };
        actions.surVolume = [note](double v) { note(u"surVolume:%1"_s.arg(v)); };
        actions.surSource = [note] { note(u"surSource"_s); };
        actions.surPosition = [note](double s) { note(u"surPosition:%1"_s.arg(s)); };
        actions.surRallongeDuMinuteur = [note](double s) { note(u"surRallonge:%1"_s.arg(s)); };
        actions.surRepetition = [note] { note(u"surRepetition"_s); };
        actions.surAleatoire = [note] { note(u"surAleatoire"_s); };
        actions.surAppareil = [note](const V5AppareilAirPlay& a) { note(u"surAppareil:"_s + a.nom); };
    }

    // The time comes from the manual clock, which stays at kMaintenant unless a test moves it, so
    // remaining times are exact.
    V5DonneesDuBureau donnees() const { return C::donneesDuBureau(surface, horloge, paris()); }
    // The last entry is the change callback: it runs when a callback alters the view state, and
    // the tests read its count to tell an edit from a refused one.
    C::Contexte contexte()
    {
        return {surface, etat, reglages, lanceur, {}, kMaintenant, [this] { ++changements; }};
    }
    // Rebuilt from the present state on each call, so a test that changed something asks again to
    // see the new members. The context is a temporary that ends with this call, while the returned
    // callbacks run later; they must not keep its address.
    V5CablageDuModule cablage(V5ModuleDeLEncoche m) { return C::cablage(m, contexte()); }

    ManualClock horloge{kMaintenant};
    QTemporaryDir dossier;
    // The settings live in a folder of their own, so what a test writes does not reach another
    // one. `etat` is built from them and has to stay declared after them.
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    V5EtatDeLaSurface etat{reglages};
    V5ActionsDeLEncoche actions;
    LanceurEnregistre lanceur;
    V5HudSurfaceView surface;
    QStringList appels;
    int changements = 0;
};

}  // namespace

TEST_F(ModuleContent, DeskCountdownPastItsEndCountsAsNoneAndAPausedOneKeepsItsProgress)
{
    // The fields are the end, the full length and, when paused, the seconds left. This one ended a
    // second ago and is not paused, so the desk shows neither time nor progress.
    surface.minuteur = V5Minuteur{dans(-1), 600, std::nullopt};
    V5DonneesDuBureau d = donnees();
    EXPECT_FALSE(d.minuteurRestant);
    EXPECT_FALSE(d.minuteurAvancement);

    // Paused, the seconds left decide and the end, long past, is ignored: 150 s reads 2:30, and
    // the progress is 1 − 150 / 600 = 0.75.
    surface.minuteur = V5Minuteur{dans(-1000), 600, 150.0};
    d = donnees();
    EXPECT_EQ(d.minuteurRestant, u"2:30"_s);
    ASSERT_TRUE(d.minuteurAvancement);
    EXPECT_DOUBLE_EQ(*d.minuteurAvancement, 1 - 150.0 / 600);
}

TEST_F(ModuleContent, DeskRemindersRefusedAndEmptyAgenda)
{
    surface.agendaTaches.acces = V5AccesAgenda::refuse;
    surface.agendaCalendrier.acces = V5AccesAgenda::accorde;
    const V5DonneesDuBureau d = donnees();
    // Refused access leaves the count absent, not zero: the desk cannot claim that nothing is left
    // to do. The overdue count has no absent state and reads 0.
    EXPECT_FALSE(d.tachesRestantes);
    EXPECT_EQ(d.tachesRetard, 0);
    EXPECT_FALSE(d.prochainEvenement);
    EXPECT_FALSE(d.prochainEvenementQuand);

    surface.agendaTaches.acces = V5AccesAgenda::accorde;
    // Once access is granted, the empty list is a real zero. An empty optional does not equal 0,
    // so this comparison also proves that a value is there.
    EXPECT_EQ(donnees().tachesRestantes, 0);
}

TEST_F(ModuleContent, DeskNothingPlayingWithAKnownVolume)
{
    surface.volume = 0.4;
    surface.sorties = {{1, "Haut-parleurs", false, {}}};
    const V5DonneesDuBureau d = donnees();
    EXPECT_FALSE(d.mediaTitre || d.mediaArtiste || d.mediaSource || d.mediaPochette);
    EXPECT_FALSE(d.mediaEnLecture);
    // The text is the volume, 0.4 as 40 %, and not the output's name, although an output is
    // listed.
    EXPECT_EQ(d.sortieAudio, u"40 %"_s);
    // `sonCoupe` is compared with false instead of merely tested, since an absent value would also
    // pass a plain EXPECT_FALSE.
    EXPECT_EQ(d.sonCoupe, false);
    EXPECT_EQ(d.volume, 0.4);
}

TEST_F(ModuleContent, DeskWeatherKeptOfflineOrAbsent)
{
    V5ReleveMeteo r;
    r.ville = u"Brest"_s;
    r.temperature = 12.5;
    r.codeCiel = 3;
    // Offline with a reading: the last one known is still shown, with its temperature and town.
    surface.meteoEtat = V5EtatMeteo::horsLigne(r);
    V5DonneesDuBureau d = donnees();
    EXPECT_EQ(d.meteoValeur, 12.5);
    EXPECT_TRUE(d.meteoDegres);
    ASSERT_TRUE(d.meteoPhrase);
    // The end alone is compared, which leaves the words for the sky free to change.
    EXPECT_TRUE(d.meteoPhrase->endsWith(u" · Brest"_s)) << d.meteoPhrase->toStdString();

    // Offline with nothing kept: the four weather fields go together, so the view is not left with
    // a phrase that has no figure.
    surface.meteoEtat = V5EtatMeteo::horsLigne(std::nullopt);
    d = donnees();
    EXPECT_FALSE(d.meteoDegres || d.meteoValeur || d.meteoCiel || d.meteoPhrase);
}

TEST_F(ModuleContent, DeskPicksTheSurfacesMeasuresAndTheGaugedTemperature)
{
    // The monitor's severity is expected to follow this warning, although the memory is ok and a
    // vital below is critical.
    surface.presentation.processeur = V5HudMesure{u"42"_s, u"%"_s, V5Status::warning};
    surface.presentation.memoire = V5HudMesure{u"6,1"_s, u"Go"_s, V5Status::ok};
    // An earlier temperature without a gauge is not the thermal vital.
    surface.vitaux = {
        V5HudVital{u"Température"_s, u"99"_s, u"°C"_s, std::nullopt, V5Status::critical, V5Icon::measureTemperature},
        V5HudVital{u"Température"_s, u"61"_s, u"°C"_s, 0.5, V5Status::ok, V5Icon::measureTemperature}};
    surface.fichiers = {{u"/tmp/a"_s, kMaintenant}, {u"/tmp/b"_s, kMaintenant}};
    surface.tempsDEcran = {{{"org.example.editeur", "Éditeur", 120, 1}}, 120, 1};
    // The first temperature, 99, has no fraction and is passed over; the second has 0.5 and gives
    // 61 °C. No vital measures a disk, so that field stays empty.
    const V5DonneesDuBureau d = donnees();
    EXPECT_EQ(d.processeur, u"42"_s + kFine + u"%"_s);
    EXPECT_EQ(d.memoire, u"6,1"_s + kFine + u"Go"_s);
    EXPECT_EQ(d.severiteMoniteur, V5Status::warning);
    EXPECT_EQ(d.temperature, u"61"_s + kFine + u"°C"_s);
    EXPECT_EQ(d.fichiersPoses, 2);
    EXPECT_EQ(d.tempsDEcranPremier, u"aujourd’hui · Éditeur"_s);
    EXPECT_FALSE(d.disque);
}

TEST_F(ModuleContent, DeskNextEventTomorrowSoonAndUnderWay)
{
    // Midnight in Paris, built from a calendar date. Adding a day to it, and not 86400 seconds,
    // keeps the end on midnight even across a clock change.
    const QDateTime demain(QDate(2026, 6, 11), QTime(0, 0), QTimeZone("Europe/Paris"));
    struct Cas {
        const char* nom;
        V5EvenementDAgenda evenement;
        QString quand;
    } const cas[] = {
        {"all day tomorrow",
         {u"1"_s, u"Congé"_s, V5Calendrier::depuis(demain), V5Calendrier::depuis(demain.addDays(1)), true, {}, {}},
         u"demain"_s},
        {"in 30 minutes", {u"2"_s, u"<b>Point</b>"_s, dans(1800), dans(3600), false, {}, {}}, u"dans 30 min"_s},
        {"under way", {u"3"_s, u"Réunion"_s, dans(-600), dans(1800), false, {}, {}}, u"encore 30 min"_s},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Replaces the list, so each case is alone and cannot lose its place to an earlier event.
        surface.agendaCalendrier.evenements = {c.evenement};
        const V5DonneesDuBureau d = donnees();
        EXPECT_EQ(d.prochainEvenement, c.evenement.titre);  // as given, markup included
        EXPECT_EQ(d.prochainEvenementQuand, c.quand);
    }
}

// A table of the contract between the wiring and the views: for each module the view's name, the
// exact set of members, the exact set of callbacks, and what running each callback sends to the
// bundle. A new member or callback makes its row fail until it is added.
TEST_F(ModuleContent, EachModuleGetsItsViewInputsAndCallbacks)
{
    surface.fichiers = {{u"/tmp/a.txt"_s, kMaintenant}};
    // An audible volume, so that the mute callback in the first row is expected to send 0.
    surface.volume = 0.5;
    struct Appel {
        QString rappel;
        QVariantList arguments;
        QString attendu;  // what reaches the bundle; empty for nothing
    };
    // `membres` has to be written in ascending order, because the map it is compared with returns
    // its keys sorted. The callbacks may come in any order; they are sorted before the comparison.
    struct Cas {
        V5ModuleDeLEncoche module;
        QString vue;
        QStringList membres;
        QList<Appel> appels;
    };
    using M = V5ModuleDeLEncoche;
    // A shelf file in the form a view passes it: a plain map with the path and the time in Unix
    // seconds.
    const QVariantMap fichier{{u"chemin"_s, u"/tmp/a.txt"_s}, {u"poseLe"_s, kMaintenant.toUnix()}};
    // An empty expectation means that the bundle is not reached, not that nothing happens: the
    // desk edits and the opened event change the view state, the music gesture goes to the
    // launcher, and the name, icon and clipboard callbacks return an answer. The rows share one
    // fixture and run in order, so those changes carry over to the later ones.
    const QList<Cas> cas = {
        {M::tableauDeBord,
         u"V5ModuleBureau"_s,
         {u"donnees"_s, u"emplacements"_s, u"enComposition"_s},
         {{u"surOuvrir"_s, {int(M::meteo)}, u"surModule:meteo"_s},
          {u"surMedia"_s, {u"suivant"_s}, u"surMedia:1"_s},
          {u"surPauseMinuteur"_s, {}, u"surPause"_s},
          {u"surArretMinuteur"_s, {}, u"surMinuteur:-"_s},
          {u"surCouperLeSon"_s, {}, u"surVolume:0"_s},
          {u"surChouette"_s, {u"traduire"_s}, u"surChouette:1"_s},
          {u"surPoser"_s, {int(V5WidgetDeBureau::meteo), 7}, {}},
          {u"surRetirer"_s, {7}, {}},
          {u"surDeplacer"_s, {0, 1}, {}},
          {u"surComposer"_s, {}, {}}}},
        {M::moniteur,
         u"V5ModuleApercu"_s,
         {u"avis"_s, u"pourquoiRien"_s, u"sante"_s, u"severite"_s, u"vitaux"_s},
         {{u"surOuvrir"_s, {}, u"surAction:Voir l’Aperçu"_s}, {u"surProcessus"_s, {}, u"surProcessus"_s}}},
        {M::medias,
         u"V5EtatVide"_s,
         {u"compact"_s, u"enCours"_s, u"gestes"_s, u"glyphe"_s, u"mot"_s, u"precision"_s},
         {{u"geste"_s, {u"musique"_s}, {}}}},
        {M::calendrier,
         u"V5ModuleCalendrier"_s,
         {u"autreDomaineAAccorder"_s, u"etat"_s, u"jourChoisi"_s, u"maintenant"_s, u"ouvert"_s},
         {{u"surAutoriser"_s, {}, u"surAutoriserAgenda"_s},
          {u"surOuvrirLesReglages"_s, {}, u"surAgendaReglages:0"_s},
          {u"surOuvrir"_s, {u"e1"_s}, {}}}},
        {M::taches,
         u"V5ModuleTaches"_s,
         {u"autreDomaineAAccorder"_s, u"collection"_s, u"etat"_s, u"maintenant"_s},
         {{u"surAutoriser"_s, {}, u"surAutoriserAgenda"_s},
          {u"surOuvrirLesReglages"_s, {}, u"surAgendaReglages:1"_s},
          {u"surCocher"_s, {u"t1"_s}, u"surCocherTache:t1"_s}}},
        {M::concentration,
         u"V5ModuleConcentration"_s,
         {u"departChoisi"_s, u"dureesDuMinuteur"_s, u"horloge"_s, u"methode"_s, u"reglagePersoDeConcentration"_s,
          u"seance"_s, u"sonActif"_s},
         {{u"surDemarrer"_s, {}, u"surPomodoro:0"_s},
          {u"surPause"_s, {}, u"surPomodoro:1"_s},
          {u"surArreter"_s, {}, u"surPomodoro:2"_s},
          {u"surMethode"_s, {u"perso"_s}, u"surMethode:4"_s},
          {u"surReglagePerso"_s, {QVariantMap{{u"travail"_s, 1200}}}, u"surReglagePerso:1200"_s},
          {u"surSuite"_s, {}, u"surSuite"_s},
          {u"surSon"_s, {true}, u"surSon:1"_s},
          {u"surDepart"_s, {QVariantMap{{u"sorte"_s, u"minuteur"_s}, {u"duree"_s, 600}}}, u"surDepart"_s},
          {u"surMinuteur"_s, {900}, u"surMinuteur:900"_s},
          {u"surSaisie"_s, {true}, u"surSaisie:1"_s},
          {u"surRallonge"_s, {60}, u"surRallonge:60"_s},
          {u"surPauseMinuteur"_s, {}, u"surPause"_s}}},
        {M::notifications,
         u"V5ModuleNotifications"_s,
         {u"deploye"_s, u"etat"_s, u"survolee"_s},
         {{u"surOuvrirLApplication"_s, {u"org.exemple.Courrier"_s}, {}},
          {u"nomDeLApplication"_s, {u"x"_s}, {}},
          {u"iconeDeLApplication"_s, {u"x"_s}, {}},
          {u"surOuvrirConfidentialite"_s, {}, u"surOuvrirConfidentialite"_s}}},
        {M::meteo,
         u"V5ModuleMeteo"_s,
         {u"etat"_s, u"saisie"_s, u"saisieActive"_s},
         {{u"surActiver"_s, {}, u"surMeteoActiver"_s},
          {u"surEteindre"_s, {}, u"surMeteoEteindre"_s},
          {u"surChercher"_s, {u"Lyon"_s}, u"surMeteoChercher:Lyon"_s},
          {u"surChoisir"_s,
           {QVariantMap{{u"nom"_s, u"Lyon"_s}, {u"region"_s, u""_s}, {u"latitude"_s, 45.7}, {u"longitude"_s, 4.8}}},
           u"surMeteoChoisir:Lyon"_s},
          {u"surChangerDeVille"_s, {}, u"surMeteoChangerDeVille"_s},
          {u"surReessayer"_s, {}, u"surMeteoReessayer"_s},
          {u"surSaisie"_s, {false}, u"surSaisie:0"_s}}},
        {M::etagere,
         u"V5ModuleEtagere"_s,
         {u"depotEnCours"_s, u"fichiers"_s, u"poidsTotal"_s, u"revelable"_s},
         {{u"icone"_s, {fichier, 32}, {}}, {u"surFichier"_s, {fichier, u"reveler"_s}, u"surFichier:/tmp/a.txt:1"_s}}},
        {M::minuteur,
         u"V5FaceDuMinuteur"_s,
         {},
         {{u"surMinuteur"_s, {300}, u"surMinuteur:300"_s},
          {u"surRallonge"_s, {300}, u"surRallonge:300"_s},
          {u"surPause"_s, {}, u"surPause"_s}}},
        {M::tempsDEcran,
         u"V5ModuleTempsDEcran"_s,
         {u"journee"_s, u"totalDHier"_s},
         {{u"surOuvrir"_s, {}, {}}, {u"iconeDeLApplication"_s, {u"x"_s}, {}}}},
        {M::bienEtre,
         u"V5ModuleBienEtre"_s,
         {u"bienEtre"_s, u"horloge"_s},
         {{u"surDemarrer"_s, {}, u"surBienEtre:0"_s},
          {u"surPauseMaintenant"_s, {}, u"surBienEtre:1"_s},
          {u"surRepartir"_s, {}, u"surBienEtre:2"_s},
          {u"surArreter"_s, {}, u"surBienEtre:3"_s}}},
        {M::appareils, u"V5ModuleAppareils"_s, {u"appareils"_s}, {}},
        {M::chouette,
         u"V5ModuleChouette"_s,
         {u"atelier"_s, u"module"_s, u"surLaCible"_s},
         {{u"lirePressePapiers"_s, {}, {}}}},
        {M::accrochage,
         u"V5ModuleAccrochage"_s,
         {u"etat"_s, u"visee"_s},
         {{u"surAccrocher"_s, {1}, u"surAccrocher:droite"_s},
          {u"surDemander"_s, {}, u"surDemanderAccessibilite"_s},
          {u"surAccrocherApplication"_s, {0, 4242}, u"surAccrocherApplication:gauche:4242"_s}}},
    };
    // Fifteen modules, numbered 0 to 14, with one row for each; the desk edits test relies on 15
    // being the first number that names none.
    ASSERT_EQ(cas.size(), 15);
    for (const Cas& c : cas) {
        SCOPED_TRACE(V5ModulesDeLEncoche::rawValue(c.module).toStdString());
        const V5CablageDuModule w = cablage(c.module);
        EXPECT_EQ(w.vue, c.vue);
        EXPECT_EQ(w.membres.keys(), c.membres);
        QStringList noms;
        for (const Appel& a : c.appels) noms.append(a.rappel);
        std::sort(noms.begin(), noms.end());
        EXPECT_EQ(w.rappels.keys(), noms);
        for (const Appel& a : c.appels) {
            SCOPED_TRACE(a.rappel.toStdString());
            // Emptied before each callback so that the comparison sees its effect alone.
            appels.clear();
            w.rappeler(a.rappel, a.arguments);
            EXPECT_EQ(appels, a.attendu.isEmpty() ? QStringList() : QStringList{a.attendu});
        }
        // A name the module does not offer is ignored and gives an invalid QVariant, so a view
        // asking for one does no harm.
        EXPECT_FALSE(w.rappeler(u"inconnu"_s).isValid());
    }
}

// The monitor is handed the window's verdict the surface holds, whole: through a load that ends it shows the score,
// the status and the words the window shows, whatever the processor vital reads meanwhile.
TEST_F(ModuleContent, MonitorShowsTheWindowsVerdictThroughALoadThatEnds)
{
    // The fraction follows the text: "62" gives 0.62 and "100" gives a full gauge.
    const auto processeur = [](const QString& valeur, V5Status severite) {
        return V5HudVital{u"Processeur"_s, valeur, u"%"_s, 0.01 * valeur.toDouble(), severite, V5Icon::measureCPU};
    };
    // One moment of the load: the verdict held by the surface, the processor vital shown beside
    // it, and whether the notice is expected to lead to the processes.
    struct Etape {
        const char* nom;
        V5VerdictDuScore verdict;
        V5HudVital vital;
        bool versProcessus;
    };
    // Verdict and vital disagree on purpose in the first two steps: a critical 100 % under a calm
    // verdict, then an ok 62 % under a warning. A card that worked out its own status from the
    // vital would fail both.
    const QList<Etape> etapes = {
        {"during the load, the band held",
         {HealthScore(86, 100, 100, 100, 100, 100, kMaintenant), V5OverviewState::calm, V5Status::ok,
          u"Rien à signaler"_s, u"Aucune mesure hors de sa plage"_s, std::nullopt},
         processeur(u"100"_s, V5Status::critical),
         false},
        {"a processor score that drags",
         {HealthScore(70, 40, 100, 100, 100, 100, dans(60)), V5OverviewState::review, V5Status::warning,
          u"Processeur très sollicité"_s, u"100 % en ce moment"_s, V5Destination::processes},
         processeur(u"62"_s, V5Status::ok),
         true},
        {"after the load",
         {HealthScore(100, 100, 100, 100, 100, 100, dans(240)), V5OverviewState::calm, V5Status::ok,
          u"Rien à signaler"_s, u"Aucune mesure hors de sa plage"_s, std::nullopt},
         processeur(u"3"_s, V5Status::ok),
         false},
    };
    for (const Etape& etape : etapes) {
        SCOPED_TRACE(etape.nom);
        surface.verdict = etape.verdict;
        surface.vitaux = {etape.vital};
        const V5CablageDuModule w = cablage(V5ModuleDeLEncoche::moniteur);
        // The member is a QVariant for the view; the module's own reader turns it back into a
        // score, so the pair is checked together with nothing lost on the way.
        EXPECT_EQ(V5ModuleApercu::santeDeLaCarte(w.membres.value(u"sante"_s)), etape.verdict.score);
        EXPECT_EQ(w.membres.value(u"severite"_s).toInt(), int(etape.verdict.statut));
        // The third field is expected to be true only for the step whose verdict has the processes
        // as its destination.
        EXPECT_EQ(V5ModuleApercu::avisDeLaCarte(w.membres.value(u"avis"_s)),
                  (V5ModuleApercu::Avis{etape.verdict.titre, etape.verdict.detail, etape.versProcessus}));
        EXPECT_EQ(w.membres.value(u"vitaux"_s).toList().size(), 1);
    }
    // A default verdict has no score, and the card then gets an invalid value instead of a zero it
    // would have to draw.
    surface.verdict = {};
    EXPECT_FALSE(cablage(V5ModuleDeLEncoche::moniteur).membres.value(u"sante"_s).isValid());
}

TEST_F(ModuleContent, CallbacksWithAnAnswerGiveTheBundlesAnswer)
{
    surface.fichiers = {{u"/tmp/a.txt"_s, kMaintenant}, {u"/tmp/b.txt"_s, kMaintenant}};
    const V5CablageDuModule etagere = cablage(V5ModuleDeLEncoche::etagere);
    // Two files at 1000 each from the fixture's bundle.
    EXPECT_EQ(etagere.membres.value(u"poidsTotal"_s).toLongLong(), 2000);  // the bundle's weight of these files
    // Whether the shelf offers the file manager is the bundle's answer for this desktop.
    for (const bool revelable : {false, true}) {
        // `surface` holds the bundle's address, so replacing the callback is enough; the wiring is
        // built again to ask for the new answer.
        actions.revelable = [revelable] { return revelable; };
        EXPECT_EQ(cablage(V5ModuleDeLEncoche::etagere).membres.value(u"revelable"_s).toBool(), revelable);
    }
    const QVariant icone = etagere.rappeler(
        u"icone"_s, {QVariantMap{{u"chemin"_s, u"/tmp/a.txt"_s}, {u"poseLe"_s, kMaintenant.toUnix()}}, 32});
    EXPECT_EQ(icone.value<QImage>().size(), QSize(32, 32));
    EXPECT_EQ(cablage(V5ModuleDeLEncoche::chouette).rappeler(u"lirePressePapiers"_s).toString(), u"collé"_s);
    EXPECT_EQ(cablage(V5ModuleDeLEncoche::notifications).rappeler(u"nomDeLApplication"_s, {u"mail"_s}).toString(),
              u"Nom de mail"_s);

    // Without a bundle nothing is reached and nothing breaks.
    surface.actions = nullptr;
    // With no bundle the answer is an invalid QVariant, which the view can tell from an empty
    // clipboard text.
    EXPECT_FALSE(cablage(V5ModuleDeLEncoche::chouette).rappeler(u"lirePressePapiers"_s).isValid());
    // Run for its own sake: getting past this line is the check. The list is still empty after it,
    // since the callbacks run earlier in this test answer without noting.
    cablage(V5ModuleDeLEncoche::moniteur).rappeler(u"surProcessus"_s);
    EXPECT_TRUE(appels.isEmpty());
}

// Follows one composition through placing, moving and removing. After the edits the settings have
// to agree with the view state, and the slot numbers are chosen so that the last step lands back
// on the default.
TEST_F(ModuleContent, DeskEditsChangeTheViewStateAndWriteTheSettings)
{
    const V5CompositionDuBureau depart = V5CompositionDuBureau::parDefaut();
    // Slot 7 has to be free in the default, or placing a widget there would replace one and
    // removing it would not lead back to the default.
    ASSERT_FALSE(depart.emplacements[7]);
    cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surPoser"_s, {int(V5WidgetDeBureau::batterie), 7});
    EXPECT_EQ(etat.bureau.emplacements[7], V5WidgetDeBureau::batterie);
    // Read back from the settings and compared whole, so that the saved form and the one in memory
    // cannot drift apart.
    EXPECT_EQ(V5CompositionDuBureau::lire(reglages), etat.bureau);
    EXPECT_TRUE(reglages.contains(V5CompositionDuBureau::kClef));
    EXPECT_EQ(changements, 1);
    // The view gets the kinds by number, -1 for an empty slot.
    const QVariantList emplacements =
        cablage(V5ModuleDeLEncoche::tableauDeBord).membres.value(u"emplacements"_s).toList();
    ASSERT_EQ(emplacements.size(), 8);
    EXPECT_EQ(emplacements[0].toInt(), int(V5WidgetDeBureau::lectureEnCours));
    EXPECT_EQ(emplacements[6].toInt(), -1);
    EXPECT_EQ(emplacements[7].toInt(), int(V5WidgetDeBureau::batterie));

    // Each edit reads the composition as it stands now.
    cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surDeplacer"_s, {0, 7});
    EXPECT_EQ(etat.bureau.emplacements[0], V5WidgetDeBureau::batterie);
    EXPECT_EQ(V5CompositionDuBureau::lire(reglages), etat.bureau);
    // The same move again undoes the swap. The battery is back in slot 7, which is why removing 7
    // next restores the default.
    cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surDeplacer"_s, {0, 7});
    // Back to the default composition: the key goes.
    cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surRetirer"_s, {7});
    EXPECT_EQ(etat.bureau, depart);
    // The default is not stored: an absent key already means it, and reading the settings would
    // give the same composition.
    EXPECT_FALSE(reglages.contains(V5CompositionDuBureau::kClef));

    // A number that names no kind, or a text, changes nothing.
    changements = 0;
    // The text "12" matters most: QVariant would convert it to a number without complaint, so the
    // wiring has to look at the type and not just at the conversion. Slot 6 is empty in the
    // default, so a kind placed by mistake would show in the comparison.
    for (const QVariant& inconnu : {QVariant(-1), QVariant(14), QVariant(u"batterie"_s), QVariant(u"12"_s), QVariant()})
        cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surPoser"_s, {inconnu, 6});
    EXPECT_EQ(etat.bureau, depart);
    EXPECT_EQ(changements, 0);

    // Composing only switches the edit mode; opening a module goes back to the list first.
    cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surComposer"_s);
    EXPECT_TRUE(etat.enComposition);
    EXPECT_FALSE(reglages.contains(V5CompositionDuBureau::kClef));
    // Starts from an opened detail so that the return to the list can be seen. The refused numbers
    // must leave this detail alone; the valid one must clear it and then reach the bundle.
    etat.navigation = V5PileDeNavigation{V5EtapeDeNavigation::detail(u"e1"_s)};
    for (const QVariant& inconnu : {QVariant(-1), QVariant(15), QVariant(u"calendrier"_s)})
        cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surOuvrir"_s, {inconnu});
    EXPECT_EQ(etat.navigation.etape, V5EtapeDeNavigation::detail(u"e1"_s));
    EXPECT_TRUE(appels.isEmpty());
    cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surOuvrir"_s, {int(V5ModuleDeLEncoche::calendrier)});
    EXPECT_EQ(etat.navigation.etape, V5EtapeDeNavigation::liste());
    EXPECT_EQ(appels, QStringList{u"surModule:calendrier"_s});
}

TEST_F(ModuleContent, MuteTurnsTheSoundBackOnOnlyWhenSilentOrUnknown)
{
    // Silence includes 0.001: that volume comes back at 0.4, while 0.0011 counts as audible and is
    // cut to 0. An unknown volume is treated as silent, so the button turns the sound on.
    const std::pair<std::optional<double>, double> cas[] = {
        {0.5, 0}, {std::nullopt, 0.4}, {0.001, 0.4}, {0.0, 0.4}, {0.0011, 0}};
    for (const auto& [volume, attendu] : cas) {
        // The rule is checked alone first, then through the desk's callback, which has to send the
        // same number. In a failure message −1 marks the unknown volume.
        EXPECT_EQ(C::volumeApresSourdine(volume), attendu) << volume.value_or(-1);
        surface.volume = volume;
        appels.clear();
        cablage(V5ModuleDeLEncoche::tableauDeBord).rappeler(u"surCouperLeSon"_s);
        EXPECT_EQ(appels, QStringList{u"surVolume:%1"_s.arg(attendu)});
    }
}

TEST_F(ModuleContent, AnOpenedEventBecomesTheDetailAndTheCalendarsOpenOne)
{
    EXPECT_FALSE(cablage(V5ModuleDeLEncoche::calendrier).membres.value(u"ouvert"_s).isValid());
    // The id is opaque: markup in it has to reach the state and come back to the calendar
    // unchanged, or the event could not be found again.
    cablage(V5ModuleDeLEncoche::calendrier).rappeler(u"surOuvrir"_s, {u"<i>e1</i>"_s});
    EXPECT_EQ(etat.navigation.etape, V5EtapeDeNavigation::detail(u"<i>e1</i>"_s));
    EXPECT_EQ(changements, 1);
    // The wiring is built again to see the opened event; the one used above was made before the
    // change.
    EXPECT_EQ(cablage(V5ModuleDeLEncoche::calendrier).membres.value(u"ouvert"_s).toString(), u"<i>e1</i>"_s);

    // Each side asks about the other one's access.
    surface.agendaTaches.acces = V5AccesAgenda::aDemander;
    surface.agendaCalendrier.acces = V5AccesAgenda::refuse;
    EXPECT_TRUE(cablage(V5ModuleDeLEncoche::calendrier).membres.value(u"autreDomaineAAccorder"_s).toBool());
    EXPECT_FALSE(cablage(V5ModuleDeLEncoche::taches).membres.value(u"autreDomaineAAccorder"_s).toBool());
}

TEST_F(ModuleContent, TheMediaEmptyStateOpensTheMusicPlayerAndThePlayerReplacesIt)
{
    const V5CablageDuModule vide = cablage(V5ModuleDeLEncoche::medias);
    ASSERT_EQ(vide.vue, u"V5EtatVide"_s);
    EXPECT_EQ(vide.membres.value(u"mot"_s).toString(), u"Rien ne joue."_s);
    const QVariantList gestes = vide.membres.value(u"gestes"_s).toList();
    ASSERT_EQ(gestes.size(), 1);
    EXPECT_EQ(gestes.first().toMap().value(u"titre"_s).toString(), u"Musique"_s);
    // An id that no gesture carries must not start a program.
    vide.rappeler(u"geste"_s, {u"autre"_s});
    EXPECT_TRUE(lanceur.demandes.isEmpty());
    // The id is taken from the offered gesture, as the view does, instead of being written out a
    // second time.
    vide.rappeler(u"geste"_s, {gestes.first().toMap().value(u"id"_s)});
    // The launcher is asked for the identifier and not for the entry found on the desktop; that
    // entry decides whether the gesture is offered.
    EXPECT_EQ(lanceur.demandes, QStringList{u"com.apple.Music"_s});

    // Without a music player on this desktop the empty state offers nothing.
    lanceur.entree.reset();
    const V5CablageDuModule sansLecteur = cablage(V5ModuleDeLEncoche::medias);
    EXPECT_EQ(sansLecteur.membres.value(u"mot"_s).toString(), u"Rien ne joue."_s);
    EXPECT_TRUE(sansLecteur.membres.value(u"gestes"_s).toList().isEmpty());
    // The callback goes together with the gesture, so nothing can ask for a player that this
    // desktop does not have.
    EXPECT_FALSE(sansLecteur.rappels.contains(u"geste"_s));

    // A media value is enough to change the view; the launcher, still without a player, plays no
    // part in it.
    surface.media = V5Media{};
    surface.media->titre = u"Titre"_s;
    const V5CablageDuModule lecteur = cablage(V5ModuleDeLEncoche::medias);
    EXPECT_EQ(lecteur.vue, u"V5ModuleMedias"_s);
    EXPECT_EQ(lecteur.membres.value(u"cote"_s).toDouble(), 148);
    EXPECT_EQ(lecteur.membres.value(u"pave"_s).toString(), u"croix"_s);
    for (const char* nom :
         {"surGeste", "surRepetition", "surAleatoire", "surPosition", "surVolume", "surAppareil", "surSource"})
        EXPECT_TRUE(lecteur.rappels.contains(QString::fromLatin1(nom))) << nom;
    lecteur.rappeler(u"surVolume"_s, {0.25});
    // The device arrives as a map with its kind in words, the form the view passes it in.
    lecteur.rappeler(
        u"surAppareil"_s,
        {QVariantMap{
            {u"nom"_s, u"Salon"_s}, {u"sorte"_s, u"hautParleur"_s}, {u"choisi"_s, false}, {u"disponible"_s, true}}});
    // The first note can be the volume because the empty state's gesture went to the launcher and
    // wrote nothing to this list.
    EXPECT_EQ(appels.first(), u"surVolume:0.25"_s);
}

TEST_F(ModuleContent, TheFocusFaceFollowsTheSessionAndTheCountdownsEnd)
{
    using F = C::FaceDeConcentration;
    EXPECT_EQ(C::faceDeConcentration(surface, kMaintenant), F::depart);
    // Ends 60 s after the fixed instant. The face depends on the time passed in, so the same value
    // is asked at several moments without moving a clock.
    surface.minuteur = V5Minuteur{dans(60), 60, std::nullopt};
    EXPECT_EQ(C::faceDeConcentration(surface, kMaintenant), F::enCours);
    EXPECT_EQ(C::faceDeConcentration(surface, dans(59.5)), F::enCours);
    // The end itself already counts as finished; half a second before, it is still running.
    EXPECT_EQ(C::faceDeConcentration(surface, dans(60)), F::termine);
    surface.minuteur->enPause = 20.0;  // a paused countdown never finishes
    EXPECT_EQ(C::faceDeConcentration(surface, dans(3600)), F::enCours);
    // The paused countdown is still set, so this also shows that a session takes precedence over
    // it.
    surface.pomodoro = V5Pomodoro{};
    EXPECT_EQ(C::faceDeConcentration(surface, dans(3600)), F::seance);
}
