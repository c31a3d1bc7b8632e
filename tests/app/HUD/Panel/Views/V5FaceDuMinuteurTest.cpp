// The countdown face's look at a date, its dial, lines and chips, and which cards the history column holds.

#include "HUD/Panel/Views/Cards/V5FaceDuMinuteur.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using V5FaceDuMinuteur::Etat;

namespace {

// Stands in for the clock. Every deadline below is an offset from this instant, so no result
// depends on when the tests run.
const Date kMaintenant(800'000'000);

// Builds a countdown that is not paused: the deadline is now plus reste, duree is the length asked
// for, and the empty last field means no frozen time. A negative reste puts the deadline in the
// past, so enCours(-5, 300) ended five seconds ago.
V5Minuteur enCours(double reste, double duree)
{
    return {Date(kMaintenant.secondsSinceReference() + reste), duree, std::nullopt};
}

}  // namespace

TEST(TimerFace, TheLookAtADate)
{
    using V5FaceDuMinuteur::etat;
    EXPECT_EQ(etat(std::nullopt, kMaintenant), Etat::repos);
    EXPECT_EQ(etat(enCours(0, 300), kMaintenant), Etat::termine);  // the deadline now: finished, no 0:00
    EXPECT_EQ(etat(enCours(-5, 300), kMaintenant), Etat::termine);
    // A hundredth of a second before the deadline still counts as running, which places the switch
    // to finished exactly at zero left.
    EXPECT_EQ(etat(enCours(0.01, 300), kMaintenant), Etat::enCours);
    // Paused past its deadline: still the running face, paused.
    V5Minuteur enPause = enCours(-600, 300);
    // Holds the seconds left when the countdown was paused. Once set, it replaces the deadline in
    // the reckoning: 120 reads 2:00 although the deadline is 600 s behind.
    enPause.enPause = 120;
    EXPECT_EQ(etat(enPause, kMaintenant), Etat::enPause);
    const V5FaceDuMinuteur::Face f = V5FaceDuMinuteur::face(enPause, kMaintenant);
    EXPECT_TRUE(f.estompe);
    EXPECT_EQ(f.ligneDEtat, u"En pause"_s);
    EXPECT_EQ(f.iconeDEtat, V5Icon::actionPause);
    EXPECT_EQ(f.restant, u"2:00"_s);
    EXPECT_EQ(f.pause.texte, u"Reprendre"_s);
    EXPECT_EQ(f.pause.libelle, u"Reprendre le minuteur"_s);
}

TEST(TimerFace, TheRemainingTimeRoundsUpToTheSecond)
{
    // Rounding comes before the choice of format: 3599.2 becomes 3600 and so needs the hour form,
    // while a whole 3599 stays 59:59. Likewise 59.01 becomes 60 and reads 1:00, and 3725 splits
    // into 3600 + 120 + 5.
    const struct {
        double reste;
        const char* texte;
    } cas[] = {{3599.2, "1:00:00"}, {3599, "59:59"}, {59.01, "1:00"}, {3725, "1:02:05"}};
    for (const auto& c : cas)
        EXPECT_EQ(V5FaceDuMinuteur::face(enCours(c.reste, 4000), kMaintenant).restant, QString::fromUtf8(c.texte))
            << c.reste;
    // A paused time left below zero or not a number counts 0.
    for (const double reste : {-30.0, std::nan("")}) {
        V5Minuteur m = enCours(100, 300);
        // The deadline is still 100 s ahead, so both results can only come from the paused value.
        // With nothing left, the whole length has elapsed and the dial is full.
        m.enPause = reste;
        EXPECT_EQ(V5FaceDuMinuteur::face(m, kMaintenant).restant, u"0:00"_s);
        EXPECT_EQ(V5FaceDuMinuteur::progres(m, kMaintenant), 1);
    }
}

TEST(TimerFace, TheDialShowsTheElapsedShare)
{
    // The share is 1 - reste / duree: 375 left of 1500 gives 0.75. A zero or negative length gives
    // a full dial instead of a division. The floor is 0.001, reached with nothing elapsed and also
    // when more time is left than was asked for, where 1 - 3000 / 1500 would be -1.
    const struct {
        double reste;
        double duree;
        double progres;
    } cas[] = {{375, 1500, 0.75}, {100, 0, 1}, {100, -5, 1}, {1500, 1500, 0.001}, {3000, 1500, 0.001}};
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(V5FaceDuMinuteur::progres(enCours(c.reste, c.duree), kMaintenant), c.progres)
            << c.reste << " / " << c.duree;
}

TEST(TimerFace, TheRunningLinesAndChips)
{
    // Twenty seconds still reads as one minute, never zero. From an hour up the minutes follow the
    // hours, 5400 s being 1 h 30, and are dropped when they are zero.
    const struct {
        double duree;
        const char* demande;
    } cas[] = {{20, "Demandé : 1 min"}, {5400, "Demandé : 1 h 30"}, {3600, "Demandé : 1 h"}};
    for (const auto& c : cas)
        EXPECT_EQ(V5FaceDuMinuteur::face(enCours(10, c.duree), kMaintenant).demande, QString::fromUtf8(c.demande));

    const V5FaceDuMinuteur::Face f = V5FaceDuMinuteur::face(enCours(600, 1500), kMaintenant);
    EXPECT_FALSE(f.estompe);
    EXPECT_EQ(f.iconeDEtat, V5Icon::contentClock);
    EXPECT_TRUE(f.ligneDEtat.startsWith(u"Se termine à "_s)) << f.ligneDEtat.toStdString();
    // "Se termine à " is 13 characters long, so what follows is the end time alone, 600 s after
    // now.
    EXPECT_EQ(f.ligneDEtat.mid(13), V5FaceDuMinuteur::heure(Date(kMaintenant.secondsSinceReference() + 600)));
    // Leaves the digits and the separator open, requiring just two digits, one non-digit and two
    // digits.
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d\\D\\d\\d$"_s).match(f.ligneDEtat.mid(13)).hasMatch())
        << f.ligneDEtat.toStdString();
    EXPECT_EQ(f.pause.texte, u"Pause"_s);
    EXPECT_EQ(f.pause.libelle, u"Mettre le minuteur en pause"_s);
    EXPECT_EQ(f.arret.texte, u"Arrêter"_s);
    EXPECT_EQ(f.arret.libelle, u"Arrêter le minuteur"_s);
    EXPECT_EQ(f.arret.secondes, std::nullopt);
    // Each chip carries the seconds it adds, its minutes times 60, whereas the stop chip above
    // carries none. The list comparison covers order as well as content.
    const QList<V5FaceDuMinuteur::Pastille> rallonges{{u"+1 min"_s, u"Ajouter 1 minutes"_s, 60},
                                                      {u"+5 min"_s, u"Ajouter 5 minutes"_s, 300},
                                                      {u"+10 min"_s, u"Ajouter 10 minutes"_s, 600}};
    EXPECT_EQ(f.rallonges, rallonges);
}

TEST(TimerFace, PresetsTitleAndAcknowledge)
{
    // Lengths are in seconds and come out as chips in the same order, 1500 / 60 giving the 25 min
    // shown in both texts.
    const double valeurs[] = {300, 600, 1500};
    const QList<V5FaceDuMinuteur::Pastille> attendues{{u"5 min"_s, u"Lancer un minuteur de 5 min"_s, 300},
                                                      {u"10 min"_s, u"Lancer un minuteur de 10 min"_s, 600},
                                                      {u"25 min"_s, u"Lancer un minuteur de 25 min"_s, 1500}};
    EXPECT_EQ(V5FaceDuMinuteur::preselections(V5MinuteurDurees(valeurs)), attendues);
    EXPECT_EQ(V5FaceDuMinuteur::titre(true), std::nullopt);
    EXPECT_EQ(V5FaceDuMinuteur::titre(false), u"MINUTEUR"_s);
    EXPECT_EQ(V5FaceDuMinuteur::daccord().texte, u"D’accord"_s);
    EXPECT_EQ(V5FaceDuMinuteur::daccord().secondes, std::nullopt);
}

TEST(HistoryColumn, WhichCardsShowAndHowHigh)
{
    // One view is changed step by step through this test, so each block inherits what the earlier
    // ones set. Moving a block changes what it checks.
    V5HudSurfaceView v;
    v.presentation.geste = V5HudGeste::ouvert;
    V5ColonneDeCartes::Colonne c = V5ColonneDeCartes::colonne(v);
    EXPECT_FALSE(c.alerteSeule);
    EXPECT_FALSE(c.carteMedia);
    EXPECT_EQ(c.fichiers, 70);
    EXPECT_TRUE(c.bandeDuMinuteur);

    // One file laid down raises the files card from 70 to 96. An empty value, further down, means
    // there is no such card at all.
    v.presentation.fichiersPoses = 1;
    // A default V5Media is enough to bring the media card: its presence counts, not its content.
    v.media = V5Media{};
    c = V5ColonneDeCartes::colonne(v);
    EXPECT_EQ(c.fichiers, 96);
    EXPECT_TRUE(c.carteMedia);

    // Removed modules drop their cards, the countdown band even while a countdown runs.
    v.minuteur = enCours(100, 300);
    // The set names the modules to leave out, not those to keep. The media module is not in it, so
    // its card stays.
    v.presentation.modules = V5ChoixDesModules({V5ModuleDeLEncoche::minuteur, V5ModuleDeLEncoche::etagere});
    c = V5ColonneDeCartes::colonne(v);
    EXPECT_EQ(c.fichiers, std::nullopt);
    EXPECT_FALSE(c.bandeDuMinuteur);
    EXPECT_TRUE(c.carteMedia);

    // A shown alert replaces the column; a held-back one does not.
    V5HudAlerte a;
    a.cause = u"x"_s;
    v.presentation.alerte = a;
    // Comparing whole values shows that the media card, present a moment ago, is dropped too.
    EXPECT_EQ(V5ColonneDeCartes::colonne(v), V5ColonneDeCartes::Colonne{.alerteSeule = true});
    // This flag holds the alert back here because the gesture is still open.
    v.presentation.alerteDiscrete = true;
    EXPECT_FALSE(V5ColonneDeCartes::colonne(v).alerteSeule);
}
