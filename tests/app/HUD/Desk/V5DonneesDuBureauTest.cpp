// The desk's data built from the notch's state at one instant: countdown, measures, sound, screen time, next event,
// reminders, weather and battery, the absent fields, and value equality (artwork by picture).

#include "V5DonneesDuBureau.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
namespace R = V5DonneesDuBureauRegles;

namespace {
// The narrow no-break space that joins a figure to its unit in the data's texts.
const QString kFine = QString(QChar(0x202F));
// A Wednesday, 10:00 in Paris.
const Date kMaintenant = V5Calendrier::depuis(QDateTime(QDate(2026, 6, 10), QTime(10, 0), QTimeZone("Europe/Paris")));

// Zone and locale are fixed so that expected texts such as 11:00 do not depend on the machine
// running the tests.
V5Calendrier paris()
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

// An instant relative to the frozen present; a negative count lies in the past.
Date dans(double secondes) { return Date::fromUnix(kMaintenant.toUnix() + secondes); }

// GoogleTest builds a new fixture for each test, so the inputs start empty every time. Within one
// test they persist: a loop that replaces one field leaves the others as the previous row set
// them.
class DeskData : public testing::Test {
protected:
    V5DonneesDuBureau construire() { return R::construire(entrees, horloge, paris()); }
    ManualClock horloge{kMaintenant};
    V5EntreesDuBureau entrees;
};
}  // namespace

TEST_F(DeskData, NothingGivenLeavesEveryOptionalFieldAbsent)
{
    const V5DonneesDuBureau d = construire();
    // The chain tests presence, not value: a volume of 0 would count as given and fail here.
    EXPECT_FALSE(d.mediaTitre || d.minuteurRestant || d.processeur || d.temperature || d.disque || d.sonCoupe ||
                 d.volume || d.sortieAudio || d.tempsDEcranResume || d.concentrationTexte || d.pausesTexte ||
                 d.prochainEvenement || d.tachesRestantes || d.meteoDegres || d.meteoCiel || d.batteriePourcent);
    EXPECT_EQ(d.severiteMoniteur, V5Status::unknown);
    EXPECT_FALSE(d.mediaEnLecture);
    EXPECT_EQ(d.fichiersPoses, 0);
    EXPECT_EQ(d.tachesRetard, 0);
    EXPECT_EQ(d.tempsDEcranPremier, u"aujourd’hui"_s);  // still there with no screen time
    // The manual clock stands still between the two builds, so equal inputs must give equal data.
    EXPECT_EQ(d, construire());
}

TEST_F(DeskData, CountdownFields)
{
    struct Cas {
        const char* nom;
        // In order: the end, the full length in seconds, and the seconds left when paused. A
        // paused remainder takes precedence over the end, so 150 of 300 shows 2:30 even though the
        // end is 100 seconds past. A running countdown at or beyond its end gives no fields, while
        // one paused at 0 still shows 0:00.
        V5Minuteur minuteur;
        std::optional<QString> texte;
        std::optional<double> avancement;
    } const cas[] = {
        {"running, ends now", {kMaintenant, 300, std::nullopt}, std::nullopt, std::nullopt},
        {"running, ended", {dans(-5), 300, std::nullopt}, std::nullopt, std::nullopt},
        {"running, a quarter left", {dans(75), 300, std::nullopt}, u"1:15"_s, 0.75},
        {"paused at 0", {dans(-100), 300, 0.0}, u"0:00"_s, 1.0},
        {"paused halfway", {dans(-100), 300, 150.0}, u"2:30"_s, 0.5},
        {"paused, no length", {dans(-100), 0, 20.0}, u"0:20"_s, 1.0},
        {"running, no length", {dans(20), 0, std::nullopt}, u"0:20"_s, 1.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        entrees.minuteur = c.minuteur;
        const V5DonneesDuBureau d = construire();
        EXPECT_EQ(d.minuteurRestant, c.texte);
        // Progress is the elapsed share: with 75 of 300 seconds left it is 1 - 75/300 = 0.75. A
        // length of 0 cannot be divided by and counts as complete. These fractions are exact in
        // binary, so plain equality is enough.
        EXPECT_EQ(d.minuteurAvancement, c.avancement);
    }
}

TEST_F(DeskData, MeasuresAndTheThermalVital)
{
    entrees.processeur = V5HudMesure{u"42 %"_s, QString(), V5Status::warning};
    entrees.memoire = V5HudMesure{u"6,1"_s, u"Go"_s, V5Status::ok};
    entrees.vitaux = {V5HudVital{u"Température"_s, u"61"_s, QString(), 0.5, V5Status::ok, V5Icon::measureTemperature}};
    V5DonneesDuBureau d = construire();
    EXPECT_EQ(d.processeur, u"42 %"_s);  // no trailing space for an empty unit
    EXPECT_EQ(d.memoire, u"6,1"_s + kFine + u"Go"_s);
    EXPECT_EQ(d.temperature, u"61"_s + kFine);  // the space even without a unit
    // The severity is the processor's alone. Memory and temperature are both ok here, and once the
    // processor is removed below it turns unknown although memory still has a reading.
    EXPECT_EQ(d.severiteMoniteur, V5Status::warning);
    EXPECT_FALSE(d.disque);

    entrees.processeur.reset();
    d = construire();
    EXPECT_FALSE(d.processeur);
    EXPECT_EQ(d.severiteMoniteur, V5Status::unknown);
    EXPECT_TRUE(d.memoire);
}

TEST_F(DeskData, SoundVolumeAndOutput)
{
    // The volume is a fraction of 1. Up to and including 0.001 it counts as muted; 0.005 does not,
    // and its 0.5 % rounds up to 1 %. With no chosen output the percentage takes the place of the
    // output's name. Of two chosen outputs the first in the list wins, and its name is kept as
    // given, markup characters included.
    struct Cas {
        const char* nom;
        std::optional<double> volume;
        std::vector<V5SortieAudio> sorties;
        std::optional<bool> coupe;
        std::optional<QString> sortie;
    } const cas[] = {
        {"almost silent", 0.0004, {}, true, u"0 %"_s},
        {"at the mute line", 0.001, {}, true, u"0 %"_s},
        {"low", 0.005, {}, false, u"1 %"_s},
        {"unknown, no output", std::nullopt, {}, std::nullopt, std::nullopt},
        {"not a number", std::nan(""), {}, std::nullopt, std::nullopt},
        {"first chosen names it",
         0.5,
         {{1, "Haut-parleurs", false, {}}, {2, "Casque <b>USB</b>", true, {}}, {3, "HDMI", true, {}}},
         false,
         u"Casque <b>USB</b>"_s},
        {"chosen output, unknown volume", std::nullopt, {{2, "Casque", true, {}}}, std::nullopt, u"Casque"_s},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        entrees.volume = c.volume;
        entrees.sorties = c.sorties;
        const V5DonneesDuBureau d = construire();
        EXPECT_EQ(d.sonCoupe, c.coupe);
        EXPECT_EQ(d.sortieAudio, c.sortie);
        // The volume and the mute state come and go together, so a volume that is not a number
        // leaves both absent even when an output is named.
        EXPECT_EQ(d.volume.has_value(), c.coupe.has_value());
    }
}

TEST_F(DeskData, ScreenTime)
{
    // Seconds are cut down to whole minutes, so 59 gives 0 min, not 1. A total of zero or less
    // means no reading at all, which differs from the text 0 min.
    const std::pair<double, std::optional<QString>> cas[] = {
        {59, u"0 min"_s}, {3600, u"1 h 00"_s}, {0, std::nullopt}, {-3, std::nullopt}};
    for (const auto& [total, texte] : cas) {
        entrees.journee = {{}, total, 0};
        const V5DonneesDuBureau d = construire();
        EXPECT_EQ(d.tempsDEcranResume, texte) << total;
        EXPECT_EQ(d.tempsDEcranSecondes.has_value(), texte.has_value()) << total;
        EXPECT_EQ(d.tempsDEcranPremier, u"aujourd’hui"_s) << total;
    }
    // With an application in the list, its display name follows the day's label after a middle
    // dot.
    entrees.journee = {{{"org.example.editeur", "Éditeur", 120, 1}}, 120, 1};
    EXPECT_EQ(construire().tempsDEcranPremier, u"aujourd’hui · Éditeur"_s);
}

TEST_F(DeskData, NextEventWithinTheHourOrAtItsHour)
{
    // One second short of an hour is still told as a delay. At exactly 3600 seconds the text
    // switches to the clock time, 10:00 plus one hour in the Paris zone.
    entrees.calendrier.evenements = {{u"1"_s, u"Réunion"_s, dans(3599), dans(7200), false, {}, {}}};
    V5DonneesDuBureau d = construire();
    EXPECT_EQ(d.prochainEvenement, u"Réunion"_s);
    EXPECT_TRUE(d.prochainEvenementQuand->startsWith(u"dans "_s)) << d.prochainEvenementQuand->toStdString();

    entrees.calendrier.evenements = {{u"1"_s, u"Réunion"_s, dans(3600), dans(7200), false, {}, {}}};
    d = construire();
    EXPECT_EQ(d.prochainEvenementQuand, u"11:00"_s);

    // An event that has both started and ended is passed over, leaving no next event.
    entrees.calendrier.evenements = {{u"1"_s, u"Passé"_s, dans(-7200), dans(-3600), false, {}, {}}};
    EXPECT_FALSE(construire().prochainEvenement);
}

TEST_F(DeskData, RemindersCountedOnlyWithAccessButOverdueAlways)
{
    // Of the three, a is overdue, b is due later and c is done. Two therefore remain and one is
    // late: c's past date does not count because it is finished.
    entrees.taches.taches = {{u"a"_s, u"En retard"_s, dans(-3600), false, {}},
                             {u"b"_s, u"Plus tard"_s, dans(3600), false, {}},
                             {u"c"_s, u"Faite"_s, dans(-7200), true, {}}};
    entrees.taches.acces = V5AccesAgenda::refuse;
    V5DonneesDuBureau d = construire();
    EXPECT_FALSE(d.tachesRestantes);
    EXPECT_EQ(d.tachesRetard, 1);
    entrees.taches.acces = V5AccesAgenda::accorde;
    d = construire();
    EXPECT_EQ(d.tachesRestantes, 2);
    EXPECT_EQ(d.tachesRetard, 1);
}

TEST_F(DeskData, WeatherFromTheShownReading)
{
    V5ReleveMeteo r;
    r.ville = u"Lyon"_s;
    r.temperature = -3.6;
    r.codeCiel = 61;
    // A reading kept while offline must fill the same fields as a current one. The shown figure is
    // rounded, -3.6 to −4, and uses the true minus sign, while meteoValeur keeps the unrounded
    // number.
    for (const V5EtatMeteo& etat : {V5EtatMeteo::avecReleve(r), V5EtatMeteo::horsLigne(r)}) {
        entrees.meteo = etat;
        const V5DonneesDuBureau d = construire();
        EXPECT_EQ(d.meteoDegres, u"−4°"_s);
        EXPECT_EQ(d.meteoValeur, -3.6);
        EXPECT_EQ(d.meteoCiel, V5CielWMO::pluie);
        EXPECT_EQ(d.meteoPhrase, u"Pluie · Lyon"_s);
    }
    // What these states share is having no reading to show, whatever the reason.
    for (const V5EtatMeteo& etat : {V5EtatMeteo::horsLigne(std::nullopt), V5EtatMeteo::eteinte(),
                                    V5EtatMeteo::sansVille(), V5EtatMeteo::enAttente()}) {
        entrees.meteo = etat;
        const V5DonneesDuBureau d = construire();
        EXPECT_FALSE(d.meteoDegres || d.meteoValeur || d.meteoCiel || d.meteoPhrase);
    }
    // A temperature that is not a number removes the figure and its value only; the sky from the
    // same reading stays.
    r.temperature = std::nan("");
    entrees.meteo = V5EtatMeteo::avecReleve(r);
    const V5DonneesDuBureau d = construire();
    EXPECT_FALSE(d.meteoDegres || d.meteoValeur);
    EXPECT_EQ(d.meteoCiel, V5CielWMO::pluie);
}

TEST_F(DeskData, BatterySentence)
{
    // The battery's fields are the percentage, charging, on mains, and the minutes left. Charging
    // comes before mains, and either one hides the minutes. On battery, 125 minutes split into 2 h
    // 5 with no padding zero, and 0 or unknown minutes fall back to the plain sentence. The
    // percentage rounds to the nearest whole, 99.5 to 100; when it is not a number the sentence
    // goes too.
    struct Cas {
        const char* nom;
        V5HudBatterie batterie;
        std::optional<std::int64_t> pourcent;
        std::optional<QString> etat;
    } const cas[] = {
        {"charging on mains", {80.4, true, true, 30}, 80, u"en charge"_s},
        {"on mains", {99.5, false, true, std::nullopt}, 100, u"sur secteur"_s},
        {"59 min", {40, false, false, 59}, 40, u"59 min restantes"_s},
        {"60 min", {40, false, false, 60}, 40, u"1 h 0 restantes"_s},
        {"125 min", {40, false, false, 125}, 40, u"2 h 5 restantes"_s},
        {"0 min", {40, false, false, 0}, 40, u"sur batterie"_s},
        {"unknown time", {40, false, false, std::nullopt}, 40, u"sur batterie"_s},
        {"not a number", {std::nan(""), false, false, 60}, std::nullopt, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        entrees.batterie = c.batterie;
        const V5DonneesDuBureau d = construire();
        EXPECT_EQ(d.batteriePourcent, c.pourcent);
        EXPECT_EQ(d.batterieEtat, c.etat);
    }
}

TEST_F(DeskData, MediaAndArtworkEquality)
{
    V5Media m;
    m.titre = u"Titre"_s;
    m.vitesse = 1;
    QImage pochette(8, 8, QImage::Format_ARGB32);
    pochette.fill(Qt::blue);
    m.pochette = pochette;
    entrees.media = m;
    // Assigning a QImage shares its pixel data, so the copies made on the way into the data still
    // count as one picture.
    const V5DonneesDuBureau a = construire();
    EXPECT_EQ(a.mediaTitre, u"Titre"_s);
    EXPECT_TRUE(a.mediaEnLecture);
    EXPECT_FALSE(a.mediaArtiste);
    EXPECT_EQ(a, construire());  // the same picture
    QImage copie = pochette.copy();
    m.pochette = copie;
    entrees.media = m;
    // QImage's own == compares pixels and would call these two equal, so this holds only while the
    // data's equality goes by the picture's identity.
    EXPECT_NE(a, construire());  // equal pixels, another picture
    // A speed of 0 means paused; the title and artwork are still given.
    m.vitesse = 0;
    entrees.media = m;
    EXPECT_FALSE(construire().mediaEnLecture);
}
