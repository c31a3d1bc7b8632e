/*
 * Checks the rules that turn a state and a date into the band's poster, without a controller or a
 * running clock. Each state is built from small helpers and given to afficher, which picks one
 * content and says whether it is tight or widened; textes, ornements and gabarits then derive from
 * that poster what is drawn on each side. The date is passed in, so rotation, waiting and recent
 * track changes can be tested at exact seconds. Further tests cover the stored pin and a focus
 * session written into the state.
 */
#include "HUD/Panel/V5BandeReduite.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace V5BandeReduite;
using CasReduit = Contenu::Cas;

const Date kMaintenant = Date::fromUnix(1'700'000'005);  // 5 s into a 10-second turn
const QString kFine(QChar(0x202F));

// Leaves out the temperature, so a poster built from this state expects no second figure and an
// unknown second level.
Etat avecUneMesure()
{
    Etat e;
    e.mesureValeur = QStringLiteral("12") + kFine + QStringLiteral("%");
    e.mesureSeverite = V5Status::ok;
    return e;
}

// The activities take turns in a fixed order: event at index 0, timer at 1, media at 2. The
// measure from avecUneMesure is not one of them and does not count in the rotation.
Etat avecTroisActivites()
{
    Etat e = avecUneMesure();
    e.evenementTitre = QStringLiteral("Point d'équipe");
    e.evenementQuand = QStringLiteral("dans 5 min");
    e.minuteurRestant = QStringLiteral("4:12");
    e.mediaTitre = QStringLiteral("Clair de lune");
    e.mediaArtiste = QStringLiteral("Debussy");
    return e;
}

// The three values of an expected poster are its content, whether it is tight and whether it is
// widened. The name is printed when a case fails.
struct CasDAffiche {
    const char* nom;
    Etat etat;
    Affiche attendue;
};

// Takes the state by value and returns the changed copy, so a case can adjust a helper's result
// inside an initialiser.
Etat avec(Etat e, const std::function<void(Etat&)>& changer)
{
    changer(e);
    return e;
}

class ChoixDeLAffiche : public ::testing::TestWithParam<CasDAffiche> {};

TEST_P(ChoixDeLAffiche, FirstRuleThatApplies)
{
    const CasDAffiche& c = GetParam();
    EXPECT_EQ(afficher(c.etat, kMaintenant), c.attendue) << c.nom;
}

const Contenu kMediaSeul = Contenu::media(QStringLiteral("Clair de lune"), QStringLiteral("Debussy"));

// At kMaintenant the turn of three activities falls on index 2, the media. That is why media is
// still expected, but not widened, once a track change is 2.5 s old or dated in the future. The
// frozen case uses 1'700'000'025: floor(170'000'002.5) mod 3 = 1, the timer, whatever the date
// passed to afficher.
INSTANTIATE_TEST_SUITE_P(
    Bande, ChoixDeLAffiche,
    ::testing::Values(
        CasDAffiche{"an alert missing its culprit is ignored",
                    avec(avecUneMesure(), [](Etat& e) { e.alerteMesure = QStringLiteral("97 %"); }),
                    {Contenu::mesure(QStringLiteral("12") + kFine + QStringLiteral("%"), std::nullopt, V5Status::ok,
                                     V5Status::unknown),
                     false, false}},
        CasDAffiche{"a complete alert wins over everything, widened",
                    avec(avecTroisActivites(),
                         [](Etat& e) {
                             e.alerteMesure = QStringLiteral("97 %");
                             e.alerteCoupable = QStringLiteral("Processeur");
                             // A track change dated now would by itself widen the media, so the
                             // alert is shown to win over that as well as over the rotation.
                             e.mediaChangeA = kMaintenant;
                         }),
                    {Contenu::alerte(QStringLiteral("97 %"), QStringLiteral("Processeur")), false, true}},
        CasDAffiche{
            "a track changed 1 s ago is widened over a timer and an event",
            avec(avecTroisActivites(), [](Etat& e) { e.mediaChangeA = Date::fromUnix(kMaintenant.toUnix() - 1); }),
            {kMediaSeul, false, true}},
        CasDAffiche{
            "at 2.5 s the rotation takes over: its turn shows the media, not widened",
            avec(avecTroisActivites(), [](Etat& e) { e.mediaChangeA = Date::fromUnix(kMaintenant.toUnix() - 2.5); }),
            {kMediaSeul, false, false}},
        CasDAffiche{
            "a change date in the future does not widen",
            avec(avecTroisActivites(), [](Etat& e) { e.mediaChangeA = Date::fromUnix(kMaintenant.toUnix() + 1); }),
            {kMediaSeul, false, false}},
        CasDAffiche{"an event without a when text has an empty one",
                    avec(Etat{}, [](Etat& e) { e.evenementTitre = QStringLiteral("Dentiste"); }),
                    {Contenu::evenement(QStringLiteral("Dentiste"), QString()), false, false}},
        CasDAffiche{"one activity is shown alone",
                    avec(avecUneMesure(), [](Etat& e) { e.fichiersPoses = 2; }),
                    {Contenu::etagere(2), false, false}},
        CasDAffiche{"pinning media with no track falls back to the rotation",
                    avec(avecUneMesure(),
                         [](Etat& e) {
                             // Event and shelf make a list of two. 170'000'000 mod 2 = 0 selects
                             // the first, the event; the pin on media has no effect because media
                             // is not in the list.
                             e.evenementTitre = QStringLiteral("Dentiste");
                             e.fichiersPoses = 1;
                             e.rotation.epinglee = Activite::media;
                         }),
                    {Contenu::evenement(QStringLiteral("Dentiste"), QString()), false, false}},
        CasDAffiche{"a pinned activity in the list is shown",
                    avec(avecTroisActivites(), [](Etat& e) { e.rotation.epinglee = Activite::media; }),
                    {Contenu::media(QStringLiteral("Clair de lune"), QStringLiteral("Debussy")), false, false}},
        CasDAffiche{"a frozen rotation turns from its frozen date",
                    avec(avecTroisActivites(), [](Etat& e) { e.rotation.figeeA = Date::fromUnix(1'700'000'025); }),
                    {Contenu::minuteur(QStringLiteral("4:12")), false, false}},
        CasDAffiche{"a running focus session alone shows its time left under its phase",
                    avec(avecUneMesure(),
                         [](Etat& e) {
                             // A session uses the same content as a countdown, with its phase in
                             // place of the word "minuteur".
                             e.seanceRestante = QStringLiteral("24:59");
                             e.seanceMot = QStringLiteral("concentration");
                         }),
                    {Contenu::minuteur(QStringLiteral("24:59"), QStringLiteral("concentration")), false, false}},
        CasDAffiche{"a countdown takes the place before a focus session",
                    avec(avecUneMesure(),
                         [](Etat& e) {
                             // With both set, the countdown's time is shown, and neither the
                             // session's time nor its phase reaches the poster.
                             e.minuteurRestant = QStringLiteral("4:12");
                             e.seanceRestante = QStringLiteral("24:59");
                             e.seanceMot = QStringLiteral("concentration");
                         }),
                    {Contenu::minuteur(QStringLiteral("4:12")), false, false}},
        CasDAffiche{"no activity nor figure waits",
                    Etat{},
                    {Contenu::attente(QStringLiteral("Mesure en cours")), false, false}}),
    [](const ::testing::TestParamInfo<CasDAffiche>& info) { return "cas" + std::to_string(info.index); });

TEST(BandeReduite, ThreeActivitiesTurnEveryTenSecondsAndDecalageHoldsThemBack)
{
    const Etat etat = avecTroisActivites();
    Etat enRetard = etat;
    // The offset is taken away from the date before the turn is computed. Ten seconds is one full
    // turn, so the delayed state shows at t what the other showed at t - 10.
    enRetard.rotation.decalage = 10;
    // floor(1'700'000'000 / 10) mod 3 = 2: the media's turn, then the event's, then the timer's.
    struct Tour {
        int t;
        int indice;
        CasReduit montre;
        CasReduit enRetard;
    };
    // Seconds 0 and 9 belong to the same turn, 10 opens the next. After index 2 the order starts
    // again at 0, and second 30 is back to the turn of second 0.
    const Tour tours[] = {
        {0, 2, CasReduit::media, CasReduit::minuteur},      {9, 2, CasReduit::media, CasReduit::minuteur},
        {10, 0, CasReduit::evenement, CasReduit::media},    {19, 0, CasReduit::evenement, CasReduit::media},
        {20, 1, CasReduit::minuteur, CasReduit::evenement}, {30, 2, CasReduit::media, CasReduit::minuteur},
    };
    for (const Tour& tour : tours) {
        const Date a = Date::fromUnix(1'700'000'000 + tour.t);
        // indexDuTour knows nothing of the offset: it gets the plain date, and afficher is the one
        // that applies it.
        EXPECT_EQ(indexDuTour(a, 3), tour.indice) << tour.t;
        EXPECT_EQ(afficher(etat, a).contenu.cas, tour.montre) << tour.t;
        EXPECT_EQ(afficher(enRetard, a).contenu.cas, tour.enRetard) << tour.t;
    }
    // An empty list gives 0 instead of a remainder by zero.
    EXPECT_EQ(indexDuTour(kMaintenant, 0), 0);
    EXPECT_EQ(indexDuTour(Date::fromUnix(-25), 3), 0);  // floor(-2.5) = -3, a non-negative remainder
    // floor(-1.5) = -2, and -2 mod 3 must give 1. The % operator of C++ would give -2, which is no
    // valid index.
    EXPECT_EQ(indexDuTour(Date::fromUnix(-15), 3), 1);
}

// The word changes when three things hold together: the wait is of the aucuneReponse kind, its
// start is known, and at least 8 s have passed, 8 included. While the first measure is awaited,
// even 60 s leave "Mesure en cours".
TEST(BandeReduite, WaitingWordTurnsToNoAnswerAfterEightSeconds)
{
    const Date debut = Date::fromUnix(1'700'000'000);
    const auto a = [&](double s) { return Date::fromUnix(debut.toUnix() + s); };
    EXPECT_EQ(motDAttente(V5HudAttente::aucuneReponse, debut, a(7.9)), "Mesure en cours");
    EXPECT_EQ(motDAttente(V5HudAttente::aucuneReponse, debut, a(8)), "Sans réponse");
    EXPECT_EQ(motDAttente(V5HudAttente::premiereMesure, debut, a(60)), "Mesure en cours");
    EXPECT_EQ(motDAttente(V5HudAttente::aucuneReponse, std::nullopt, a(60)), "Mesure en cours");

    Etat etat;
    etat.attente = V5HudAttente::aucuneReponse;
    // The same rule reached through afficher: with no activity and no figure, the state's wait and
    // its start decide the word.
    etat.attendDepuis = debut;
    EXPECT_EQ(afficher(etat, a(8)).contenu, Contenu::attente(QStringLiteral("Sans réponse")));
}

// Each row gives a poster and the pairs expected from it, first side then second. A template
// replaces the digits by wide ones, so that "97 %" and "12 %" share "888 %" and a changing figure
// does not change the room asked for.
TEST(BandeReduite, TextsOrnamentsAndTemplatesOfEachContent)
{
    struct Ligne {
        Affiche affiche;
        std::pair<QString, QString> textes;
        std::pair<Ornement, Ornement> ornements;
        std::pair<QString, QString> gabarits;
    };
    const QString pourCent = QStringLiteral("12") + kFine + QStringLiteral("%");
    const QString degres = QStringLiteral("64") + kFine + QStringLiteral("°C");
    // The longest form of a delay, used for an event whatever its text says: "dans 5 min" and
    // "encore 1 h 20" both get it after their first word.
    const QString heures = QStringLiteral("88") + kFine + QStringLiteral("h") + kFine + QStringLiteral("88");
    const Ornement cpu = Ornement::organe(V5Icon::measureCPU, V5Status::warning);
    const Ornement chaud = Ornement::organe(V5Icon::measureTemperature, V5Status::critical);
    // Tight and widened act differently by content. A tight alert loses its culprit, but a tight
    // measure keeps both figures. Media shows the artist when widened, in place of the visualiser,
    // and loses both ornaments when tight. A timer's template has room for hours even at "4:12",
    // while the shelf's count is left as it is.
    const Ligne lignes[] = {
        {{Contenu::attente(QStringLiteral("Mesure en cours"))}, {"Mesure en cours", ""}, {}, {"Mesure en cours", ""}},
        {{Contenu::alerte(QStringLiteral("Reste 7,5 Go sur 256"), QStringLiteral("Disque")), false, true},
         {"Reste 7,5 Go sur 256", "Disque"},
         {},
         {"Reste 888 Go sur 888", "Disque"}},
        {{Contenu::alerte(QStringLiteral("97 %"), QStringLiteral("Processeur")), true, true},
         {"97 %", ""},
         {},
         {"888 %", ""}},
        {{Contenu::evenement(QStringLiteral("Revue"), QStringLiteral("dans 5 min"))},
         {"Revue", "dans 5 min"},
         {},
         {"Revue", "dans " + heures}},
        {{Contenu::evenement(QStringLiteral("Revue"), QStringLiteral("encore 1 h 20"))},
         {"Revue", "encore 1 h 20"},
         {},
         {"Revue", "encore " + heures}},
        {{Contenu::evenement(QStringLiteral("Revue"), QStringLiteral("12:45"))},
         {"Revue", "12:45"},
         {},
         {"Revue", "88:88"}},
        {{Contenu::minuteur(QStringLiteral("4:12"))}, {"4:12", "minuteur"}, {}, {"8:88:88", "minuteur"}},
        {{Contenu::media(QStringLiteral("Clair de lune"), QStringLiteral("Debussy"))},
         {"Clair de lune", ""},
         {Ornement::pochette(), Ornement::visualiseur()},
         {"Clair de lune", ""}},
        {{Contenu::media(QStringLiteral("Clair de lune"), QStringLiteral("Debussy")), false, true},
         {"Clair de lune", "Debussy"},
         {Ornement::pochette(), Ornement::aucun()},
         {"Clair de lune", "Debussy"}},
        {{Contenu::media(QStringLiteral("Clair de lune"), QStringLiteral("Debussy")), true, false},
         {"Clair de lune", ""},
         {},
         {"Clair de lune", ""}},
        {{Contenu::etagere(1)}, {"1", "fichier posé"}, {}, {"1", "fichier posé"}},
        {{Contenu::etagere(2)}, {"2", "fichiers posés"}, {}, {"2", "fichiers posés"}},
        {{Contenu::mesure(pourCent, degres, V5Status::warning, V5Status::critical), true, false},
         {pourCent, degres},
         {cpu, chaud},
         {"888" + kFine + "%", "888" + kFine + "°C"}},
        {{Contenu::mesure(QStringLiteral("7,4") + kFine + QStringLiteral("Go"), std::nullopt, V5Status::warning,
                          V5Status::unknown)},
         {"7,4" + kFine + "Go", ""},
         {cpu, Ornement::aucun()},
         {"888" + kFine + "Go", ""}},
        {{Contenu::rien()}, {"", ""}, {}, {"", ""}},
    };
    for (const Ligne& l : lignes) {
        // The first text serves as a label to find the failing row; for the empty content it is
        // blank.
        const QString nom = textes(l.affiche).first;
        EXPECT_EQ(textes(l.affiche), l.textes) << nom.toStdString();
        EXPECT_EQ(ornements(l.affiche), l.ornements) << nom.toStdString();
        EXPECT_EQ(gabarits(l.affiche), l.gabarits) << nom.toStdString();
    }
}

TEST(BandeReduite, TemplatesWidenEveryDigit)
{
    const QString fine(QChar(0x202F));
    // Each run of digits becomes as many 8s, with a minimum of two: "7" gives "88", "123" gives
    // "888", and "1:05:09" gives "88:88:88". Text without digits is returned unchanged.
    const std::pair<QString, QString> decomptes[] = {
        {"7", "88"}, {"12:45", "88:88"}, {"1:05:09", "88:88:88"},        {"123 s", "888 s"},
        {"", ""},    {"min", "min"},     {QString::fromUtf8("٣"), "88"},  // another script's digit is numeric too
    };
    for (const auto& [texte, gabarit] : decomptes) EXPECT_EQ(gabaritDeDecompte(texte), gabarit) << texte.toStdString();

    // A measure gets three digits whatever its number: "12", "7,4" with its comma, and "100" all
    // become "888". When there is no number, as with the dash, "888" is put in front and the text
    // kept.
    EXPECT_EQ(gabaritDeMesure("12 %"), "888 %");
    EXPECT_EQ(gabaritDeMesure("7,4" + fine + "Go"), "888" + fine + "Go");
    EXPECT_EQ(gabaritDeMesure("100"), "888");
    EXPECT_EQ(gabaritDeMesure("—"), "888—");
    // After the prefix "dans " the rest is not analysed: any text becomes the longest delay.
    // Without a known prefix, the rule for runs of digits applies, so "Dans 5 min" only has its 5
    // widened.
    EXPECT_EQ(gabaritDuQuand("dans n'importe quoi"), "dans 88" + fine + "h" + fine + "88");
    EXPECT_EQ(gabaritDuQuand("Dans 5 min"), "Dans 88 min");  // the prefix is case-sensitive
    EXPECT_EQ(gabaritDuQuand("à 9:30"), "à 88:88");
}

// Writing an empty choice removes the key instead of storing a blank value, so the test looks at
// the raw setting and not just at what lireLEpingle returns.
TEST(BandeReduite, UnpinningRemovesTheStoredActivity)
{
    TempHome home;
    Defaults reglages(Defaults::kStandardSuite, home.configHome());
    Rotation::ecrireLEpingle(Activite::media, reglages);
    EXPECT_EQ(Rotation::lireLEpingle(reglages), Activite::media);
    Rotation::ecrireLEpingle(std::nullopt, reglages);
    EXPECT_FALSE(reglages.stringValue(Rotation::kCleEpinglee).has_value());
}

}  // namespace

TEST(BandeReduite, AFocusSessionIsWrittenWithItsPhasesTimeLeftAndWord)
{
    Etat e;
    // Without a session the state is left with no time left, so no activity is added to the
    // rotation.
    avecLaSeance(e, std::nullopt, kMaintenant);
    EXPECT_FALSE(e.seanceRestante);
    const std::optional<V5Pomodoro> seance = V5Pomodoro::demarrer(V5PomodoroReglage{}, kMaintenant);
    // One second into a phase of 25 minutes by default: 1500 - 1 = 1499 s, written "24:59".
    avecLaSeance(e, seance, Date::fromUnix(kMaintenant.toUnix() + 1));
    EXPECT_EQ(e.seanceRestante, std::optional<QString>(QStringLiteral("24:59")));
    EXPECT_EQ(e.seanceMot, QStringLiteral("concentration"));
    // The time was already written as text by avecLaSeance, so passing the earlier kMaintenant
    // here does not bring it back to 25 minutes. With no other activity in the state, the session
    // is shown alone.
    EXPECT_EQ(textes(afficher(e, kMaintenant)), (std::pair(QStringLiteral("24:59"), QStringLiteral("concentration"))));
}
