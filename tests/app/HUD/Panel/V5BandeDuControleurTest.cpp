/*
 * Checks how the notch controller sizes, fills and refreshes its band, on a clock that the tests
 * move by hand and with a fake factory that supplies the screens and windows. A test feeds samples
 * through recevoirLeReleve or writes straight into the model, arms the heartbeat if it needs one,
 * then lets time pass with secondes. Results are read from the controller's getters and from the
 * trace file, where poses finds the origin of each placement, so the fixture turns the trace on
 * before a test body runs. The vitals tests at the end do not arm the heartbeat: they move the
 * clock between samples and read the list again.
 */
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5Format.h"
#include "FakeFabriqueDeLEncoche.h"
#include "Trace/V5Trace.h"
#include "ManualClock.h"
#include "NotchProgramHome.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <fstream>

namespace {

// Every surface the controller places names the shared profile: it lies in the program's home.
[[maybe_unused]] const ProgramHome* const kProgramHome = installNotchProgramHome();

// The second rectangle is 24 points shorter, the same height as the blocks from blocDeStatut. The
// middle of the screen is at x = 720, the figure that the top bar test subtracts.
const DesktopScreen kPortable{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};
constexpr double kGio = 1024.0 * 1024.0 * 1024.0;

// Sets neither a temperature nor a battery, so a test that needs one adds it to the returned copy.
// The battery's absence is what makes the vitals four instead of five.
SystemMetrics releve(double processeur = 12)
{
    SystemMetrics r;
    r.cpu.overallPercent = processeur;
    r.memory.totalBytes = static_cast<std::uint64_t>(32 * kGio);
    r.memory.usedBytes = static_cast<std::uint64_t>(8 * kGio);
    r.disk.totalBytes = 500'000'000'000;
    r.disk.usedBytes = 100'000'000'000;
    r.disk.freeBytes = 400'000'000'000;
    return r;
}

// A status block item in the top bar, `x` points from the screen's left edge.
ClientWindow blocDeStatut(double x)
{
    // The frame starts at y = 0 and is as high as the strip that kPortable leaves out of its
    // second rectangle, which places the block inside the top bar.
    ClientWindow w;
    w.frame = QRectF(x, 0, 100, 24);
    w.mapped = true;
    w.onCurrentDesktop = true;
    return w;
}

class BandeDuControleur : public ::testing::Test {
protected:
    BandeDuControleur()
    {
        // The body runs once every member is built, so the controller already exists when the
        // trace is switched on and the screen attached. The key is written before suivre is given
        // the settings; without a trace, poses would have nothing to read.
        m_reglages.setBool(V5Trace::kCle, true);
        V5Trace::suivre(m_reglages);
        m_fabrique.ecransFaux.attached = {kPortable};
        // The clock starts on a whole second: the first beat comes one second later.
        m_horloge.setWall(Date::fromUnix(1'700'000'000));
    }

    // Moves the clock a second at a time, each beat run before the next.
    void secondes(int n)
    {
        for (int i = 0; i < n; ++i) {
            // One jump of n seconds would not give each beat the chance to arm the next and be
            // handled in turn. The repeated passes also let events posted during one pass run
            // before the clock moves again.
            m_horloge.advance(std::chrono::seconds(1));
            for (int tour = 0; tour < 3; ++tour) QCoreApplication::processEvents();
        }
    }

    // The origins of the placements made so far.
    QStringList poses() const
    {
        // Pending events run first, so that a placement still waiting in the queue is in the file
        // before it is read.
        for (int tour = 0; tour < 3; ++tour) QCoreApplication::processEvents();
        // The file is read from its start on each call, so the counts that tests make are totals
        // since the start of the test, not since the previous call.
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        QStringList origines;
        std::string ligne;
        while (std::getline(in, ligne)) {
            const std::size_t debut = ligne.find("replacer par=");
            if (debut == std::string::npos) continue;
            // 13 is the length of "replacer par=". A line holding "replacer par=battreLaBande()@2
            // " gives "battreLaBande()@2"; with no space after the origin, find returns npos and
            // the rest of the line is kept.
            const std::string reste = ligne.substr(debut + 13);
            origines.append(QString::fromStdString(reste.substr(0, reste.find(' '))));
        }
        return origines;
    }

    // Members are built in this order and destroyed in reverse. The settings need the temporary
    // home's path, and the controller is handed the settings, the clock and the factory, so it
    // must stay last.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    V5HudPanelController m_controleur{m_reglages, m_horloge, m_fabrique};
};

// With the clock at .4 s, the next whole second is 600 ms away: after 500 ms there is no beat,
// after 100 ms more there is one. Beats thus follow the wall clock's seconds, not the moment of
// arming.
TEST_F(BandeDuControleur, ArmingTwiceKeepsOneTimerAndTheFirstBeatComesOnTheNextWholeSecond)
{
    m_horloge.setWall(Date::fromUnix(1'700'000'000.4));
    m_controleur.armerLeBattementDeLaBande();
    m_controleur.armerLeBattementDeLaBande();
    // The second call found the heartbeat armed and added no timer. Two timers would make the band
    // beat twice a second.
    EXPECT_EQ(m_horloge.pendingTimers(), 1u);
    m_horloge.advance(std::chrono::milliseconds(500));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_controleur.battementsDeLaBande(), 0);
    m_horloge.advance(std::chrono::milliseconds(100));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_controleur.battementsDeLaBande(), 1);
    EXPECT_EQ(m_horloge.pendingTimers(), 1u);  // the next beat, and only it

    // Disarming stops the beats but keeps their count, which is why 1 is still expected three
    // seconds later.
    m_controleur.desarmer();
    EXPECT_FALSE(m_controleur.battementArme());
    secondes(3);
    EXPECT_EQ(m_controleur.battementsDeLaBande(), 1);  // not reset, not beating
}

// The limit is strict: the beat at 10 s keeps the figures and the one at 11 s clears processor and
// memory together.
TEST_F(BandeDuControleur, ASilentAgentClearsBothMeasuresOnTheFirstBeatPastTenSeconds)
{
    m_controleur.recevoirLeReleve(releve());
    m_controleur.armerLeBattementDeLaBande();
    // Copied now, because the wait must later be dated from this last sample and not from the beat
    // that noticed the silence.
    const Date dernier = *m_controleur.dernierReleveA();
    secondes(10);  // the tenth beat is exactly 10 s after the sample: not more
    ASSERT_TRUE(m_controleur.modele().processeur().has_value());
    secondes(1);
    EXPECT_FALSE(m_controleur.modele().processeur().has_value());
    EXPECT_FALSE(m_controleur.modele().memoire().has_value());
    EXPECT_EQ(m_controleur.modele().attente(), V5HudAttente::aucuneReponse);
    EXPECT_EQ(m_controleur.modele().attenteDepuis(), dernier);
    // Clearing the figures changes what the band shows, so that beat also places it again, under
    // the origin ending in @1.
    EXPECT_TRUE(poses().contains("battreLaBande()@1"));
    const V5HudPresentation p = m_controleur.modele().presentation();
    // The word is "Sans réponse" at once, without a spell of "Mesure en cours": the wait is dated
    // from the last sample, 11 s ago, which is already past the 8 s after which the word changes.
    EXPECT_EQ(m_controleur.bandeCourante(p).contenu, V5BandeReduite::Contenu::attente(QStringLiteral("Sans réponse")));

    m_controleur.recevoirLeReleve(releve());
    EXPECT_TRUE(m_controleur.modele().processeur().has_value());
    EXPECT_TRUE(m_controleur.modele().memoire().has_value());
}

// The room is measured on the first beat and then every fifth one. It runs from the screen's
// middle to the nearest block, less 8 points: 1200 - 720 - 8 = 472, then 1100 - 720 - 8 = 372.
TEST_F(BandeDuControleur, TheTopBarsRoomIsMeasuredOnBeatsOneSixAndEleven)
{
    m_fabrique.fenetresFausses.fenetres = std::vector<ClientWindow>{blocDeStatut(1200)};
    m_controleur.armerLeBattementDeLaBande();
    // Arming alone measures nothing; the value stays empty until the first beat.
    EXPECT_EQ(m_controleur.demiLargeurDeLaBarre(), std::nullopt);
    secondes(1);
    EXPECT_EQ(m_controleur.demiLargeurDeLaBarre(), 1200 - 720 - 8);
    EXPECT_EQ(poses().count("battreLaBande()@2"), 1);

    m_fabrique.fenetresFausses.fenetres = std::vector<ClientWindow>{blocDeStatut(1100)};
    secondes(4);  // beats 2 to 5
    // The block has already moved to 1100, but beats 2 to 5 keep the room found on beat 1.
    EXPECT_EQ(m_controleur.demiLargeurDeLaBarre(), 1200 - 720 - 8);
    secondes(1);  // beat 6
    EXPECT_EQ(m_controleur.demiLargeurDeLaBarre(), 1100 - 720 - 8);

    m_fabrique.fenetresFausses.fenetres = std::vector<ClientWindow>{};
    secondes(4);
    // With no block left, the old room of 372 still holds through beats 7 to 10. Beat 11 then
    // empties the value, since there is nothing to measure against.
    EXPECT_TRUE(m_controleur.demiLargeurDeLaBarre().has_value());
    secondes(1);  // beat 11: the block went away
    EXPECT_EQ(m_controleur.demiLargeurDeLaBarre(), std::nullopt);
    // One placement for each change of room: none to 472, 472 to 372, and 372 back to none.
    EXPECT_EQ(poses().count("battreLaBande()@2"), 3);
}

// At rest, a beat compares the flank now wanted with the one in place, and places again under the
// origin ending in @3 if they differ.
TEST_F(BandeDuControleur, ABeatPlacesOnlyWhenTheWantedFlankChanges)
{
    m_controleur.recevoirLeReleve(releve());
    m_controleur.armerLeBattementDeLaBande();
    secondes(3);
    EXPECT_FALSE(poses().contains("battreLaBande()@3"));
    const double avant = m_controleur.flancDuRepos(m_controleur.modele().presentation());
    // 58 is the least flank at rest. Starting above it makes sure that a change of content can
    // show as a change of flank, instead of being hidden by that minimum.
    ASSERT_GT(avant, 58);

    // Two files on the shelf replace the figure: "2" and "fichiers posés" ask for other flanks.
    m_controleur.modele().setFichiersPoses(2);
    ASSERT_NE(m_controleur.flancDuRepos(m_controleur.modele().presentation()), avant);
    secondes(1);
    EXPECT_EQ(poses().count("battreLaBande()@3"), 1);
    // The new flank is now in place, so two more beats find no difference and the total stays at
    // 1.
    secondes(2);
    EXPECT_EQ(poses().count("battreLaBande()@3"), 1);

    // Away from rest the heartbeat leaves the flanks alone.
    m_controleur.modele().setGeste(V5HudGeste::ouvert);
    m_controleur.modele().setFichiersPoses(0);
    // Removing the files would call for another flank at rest, yet with the gesture set to ouvert
    // these two beats add no placement.
    secondes(2);
    EXPECT_EQ(poses().count("battreLaBande()@3"), 1);
}

// The flank at rest is the larger of what the content asks for and 58. The band's width is two
// flanks plus 22 points between them, so the smallest here is 58 * 2 + 22 = 138.
TEST_F(BandeDuControleur, RestFlanksFollowThePosterWithAtLeastFiftyEightPoints)
{
    // Without the module shell, waiting for a first figure asks 45 a side: the band keeps 58.
    m_reglages.setBool("orvanel.ui.v5.coquille", false);
    V5HudPresentation enAttente = m_controleur.modele().presentation();
    EXPECT_EQ(m_controleur.flancDemande(enAttente, true), 45);
    EXPECT_EQ(m_controleur.flancDuRepos(enAttente), 58);
    // Places at once: the width is read on the next lines without running any event. The setting
    // is also picked up on the fly, as the controller was built before it was changed.
    m_controleur.replacerMaintenant(QStringLiteral("test"));
    ASSERT_TRUE(m_controleur.bandeAuRepos().has_value());
    EXPECT_EQ(m_controleur.bandeAuRepos()->width(), 58 * 2 + 22);

    // With it, the measure poster's flanks.
    m_reglages.remove("orvanel.ui.v5.coquille");
    m_controleur.recevoirLeReleve(releve());
    const V5HudPresentation mesuree = m_controleur.modele().presentation();
    const V5BandeReduite::Affiche affiche = m_controleur.bandeCourante(mesuree);
    ASSERT_EQ(affiche.contenu.cas, V5BandeReduite::Contenu::Cas::mesure);
    const double flanc = m_controleur.flancDuRepos(mesuree);
    // Equality with the poster's own need means that this need is at least 58; a smaller one would
    // have been raised.
    EXPECT_EQ(flanc, V5HudPanelController::besoinDuFlanc(affiche, false));
    m_controleur.replacerMaintenant(QStringLiteral("test"));
    EXPECT_EQ(m_controleur.bandeAuRepos()->width(), flanc * 2 + 22);
    // This system's screens have no housing: the band is never cleared, nor tight before a measure of the bar.
    EXPECT_FALSE(m_controleur.effacerLaBande(mesuree));
    EXPECT_FALSE(affiche.serre);
    EXPECT_EQ(m_controleur.motMaximal(affiche), 180);
}

// An alert comes before a timer, and a timer before the measures. The poster depends on both the
// presentation passed in and the model: the alert is put in the local copy p, the timer in the
// model after p was taken, and both are seen.
TEST_F(BandeDuControleur, ThePosterReadsTheAlertTheTimerAndTheTemperature)
{
    const QString fine(QChar(0x202F));
    // Value and unit are joined by a narrow no-break space. An empty unit and a missing one both
    // give the bare value, with no space left at its end.
    EXPECT_EQ(V5HudPanelController::mesureEcriteBande({QStringLiteral("12"), QStringLiteral("%"), V5Status::ok}),
              "12" + fine + "%");
    EXPECT_EQ(V5HudPanelController::mesureEcriteBande({QStringLiteral("12"), QString(), V5Status::ok}), "12");
    EXPECT_EQ(V5HudPanelController::mesureEcriteBande({QStringLiteral("12"), std::nullopt, V5Status::ok}), "12");

    SystemMetrics chaud = releve(12);
    chaud.thermal.tempMaxC = 64.4;
    m_controleur.recevoirLeReleve(chaud);
    V5HudPresentation p = m_controleur.modele().presentation();
    EXPECT_EQ(
        m_controleur.bandeCourante(p).contenu,
        V5BandeReduite::Contenu::mesure("12" + fine + "%", "64" + fine + "°C", p.processeur->severite, V5Status::ok));

    // An alert without its freshness text is ignored; with it, it wins.
    V5HudAlerte alerte{QStringLiteral("Processeur"), QStringLiteral("97 %"), QString()};
    p.alerte = alerte;
    EXPECT_EQ(m_controleur.bandeCourante(p).contenu.cas, V5BandeReduite::Contenu::Cas::mesure);
    alerte.fraicheur = QStringLiteral("à l'instant");
    p.alerte = alerte;
    EXPECT_EQ(m_controleur.bandeCourante(p).contenu,
              V5BandeReduite::Contenu::alerte(QStringLiteral("97 %"), QStringLiteral("Processeur")));

    // A paused timer past its deadline stays on the band; a running one goes.
    p.alerte.reset();
    const Date maintenant = m_horloge.wallNow();
    // The third field is the time left at the moment of pausing, 42 s, shown as "0:42". When it is
    // set, the deadline 5 s in the past is not looked at.
    m_controleur.modele().setMinuteur(V5Minuteur{Date::fromUnix(maintenant.toUnix() - 5), 300, 42.0});
    EXPECT_EQ(m_controleur.bandeCourante(p).contenu, V5BandeReduite::Contenu::minuteur(QStringLiteral("0:42")));
    m_controleur.modele().setMinuteur(V5Minuteur{Date::fromUnix(maintenant.toUnix() - 5), 300, std::nullopt});
    EXPECT_EQ(m_controleur.bandeCourante(p).contenu.cas, V5BandeReduite::Contenu::Cas::mesure);
    // Running, with 65 s to go: one minute and 5 seconds, the seconds padded to two digits.
    m_controleur.modele().setMinuteur(V5Minuteur{Date::fromUnix(maintenant.toUnix() + 65), 300, std::nullopt});
    EXPECT_EQ(m_controleur.bandeCourante(p).contenu, V5BandeReduite::Contenu::minuteur(QStringLiteral("1:05")));
}

// The vitals' value, unit, gauge, level and icon.
struct Vu {
    QString valeur;
    QString unite;
    // Empty when the vital has no gauge, which differs from a gauge at 0.
    std::optional<double> fraction;
    V5Status severite;
    V5Icon icone;
};

// Copies the fields, so the result stays usable after the list it came from is gone. Tests rely on
// this when they pass a vital from a temporary list.
Vu vu(const V5HudVital& v) { return {v.valeur, v.unite, v.fraction, v.severite, v.icone}; }

// The pointer leads into the caller's list and is valid as long as that list is. With a temporary
// list, it must be used within the same expression. Gives nullptr when no title matches.
const V5HudVital* trouver(const QList<V5HudVital>& vitaux, const QString& titre)
{
    for (const V5HudVital& v : vitaux)
        if (v.titre == titre) return &v;
    return nullptr;
}

TEST_F(BandeDuControleur, VitalsArePlaceholdersWithoutASampleOrOnceTheAgentIsSilent)
{
    const QStringList titres = {"Processeur", "Mémoire", "Disque", "Température", "Batterie"};
    // Expects all five titles, battery included: without a fresh sample nothing tells whether the
    // machine has one, so its place is kept.
    const auto enAttente = [&](const QList<V5HudVital>& vitaux) {
        ASSERT_EQ(vitaux.size(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(vitaux[i].titre, titres[i]);
            EXPECT_EQ(vitaux[i].valeur, "—");
            EXPECT_EQ(vitaux[i].unite, "");
            EXPECT_FALSE(vitaux[i].fraction.has_value());
            EXPECT_EQ(vitaux[i].severite, V5Status::unknown);
        }
        EXPECT_EQ(vitaux[4].icone, V5Icon::measureBattery);
    };
    enAttente(m_controleur.vitaux());

    m_controleur.recevoirLeReleve(releve());  // no battery
    EXPECT_EQ(m_controleur.vitaux().size(), 4);
    // A sample aged exactly 10 s still counts. One millisecond more brings the placeholders back,
    // the same strict limit as on the heartbeat.
    m_horloge.advance(std::chrono::milliseconds(10'000));
    EXPECT_EQ(m_controleur.vitaux().size(), 4);
    m_horloge.advance(std::chrono::milliseconds(1));
    enAttente(m_controleur.vitaux());
}

// For the disk, the text gives the free space while the gauge gives the used share: 24 GB free is
// shown beside 476 / 500 = 0.952, which is critical. Memory shows and gauges what is used.
TEST_F(BandeDuControleur, MemoryAndDiskVitals)
{
    SystemMetrics r = releve(95);
    r.memory.usedBytes = static_cast<std::uint64_t>(15.6 * kGio);
    r.disk.totalBytes = 500'000'000'000;
    r.disk.freeBytes = 24'000'000'000;
    r.disk.usedBytes = 476'000'000'000;
    m_controleur.recevoirLeReleve(r);
    QList<V5HudVital> vitaux = m_controleur.vitaux();
    const Vu processeur = vu(*trouver(vitaux, "Processeur"));
    EXPECT_EQ(processeur.valeur, "95");
    EXPECT_EQ(processeur.unite, "%");
    EXPECT_DOUBLE_EQ(*processeur.fraction, 0.95);
    EXPECT_EQ(processeur.severite, V5Status::critical);

    const Vu memoire = vu(*trouver(vitaux, "Mémoire"));
    // 15.6 is rounded to a whole number, whereas 7.44 further down keeps one decimal, written with
    // a comma.
    EXPECT_EQ(memoire.valeur, "16");
    EXPECT_EQ(memoire.unite, "Go");
    EXPECT_NEAR(*memoire.fraction, 15.6 / 32, 1e-9);
    EXPECT_EQ(memoire.severite, V5Status::ok);

    const Vu disque = vu(*trouver(vitaux, "Disque"));
    const V5Format::SizeText libre = V5Format::size(24'000'000'000);
    EXPECT_EQ(disque.valeur, libre.value);
    EXPECT_EQ(disque.unite, libre.unit);
    EXPECT_NEAR(*disque.fraction, 0.952, 1e-9);
    EXPECT_EQ(disque.severite, V5Status::critical);
    EXPECT_EQ(disque.icone, V5Icon::measureDisk);

    // A held level wins over the thresholds.
    m_controleur.severitesTenues()[QStringLiteral("disque")] = V5Status::warning;
    EXPECT_EQ(trouver(m_controleur.vitaux(), "Disque")->severite, V5Status::warning);

    r.memory.usedBytes = static_cast<std::uint64_t>(7.44 * kGio);
    r.disk.totalBytes = 0;  // totals of 0 bytes: no disk gauge, no memory share
    m_controleur.recevoirLeReleve(r);
    // Erased after the sample is received and before the vitals are read, so that the level comes
    // from the new figures and not from the one held above.
    m_controleur.severitesTenues().erase(QStringLiteral("disque"));
    vitaux = m_controleur.vitaux();
    EXPECT_EQ(trouver(vitaux, "Mémoire")->valeur, "7,4");

    r.memory.totalBytes = 0;
    m_controleur.recevoirLeReleve(r);
    m_controleur.severitesTenues().erase(QStringLiteral("memoire"));
    m_controleur.severitesTenues().erase(QStringLiteral("disque"));
    vitaux = m_controleur.vitaux();
    // A total of 0 must not become a divisor. Memory then gives a gauge at 0, while the disk gives
    // no gauge; both levels are ok.
    EXPECT_EQ(trouver(vitaux, "Mémoire")->fraction, 0.0);
    EXPECT_EQ(trouver(vitaux, "Mémoire")->severite, V5Status::ok);
    EXPECT_FALSE(trouver(vitaux, "Disque")->fraction.has_value());
    EXPECT_EQ(trouver(vitaux, "Disque")->severite, V5Status::ok);
}

// The gauge takes 100 °C as full, so 83.4 gives 0.834, and the text is rounded to "83".
TEST_F(BandeDuControleur, TemperatureVitalKeepsTheLastReadingTenSeconds)
{
    SystemMetrics r = releve();
    r.thermal.tempMaxC = 83.4;
    m_controleur.recevoirLeReleve(r);
    Vu t = vu(*trouver(m_controleur.vitaux(), "Température"));
    EXPECT_EQ(t.valeur, "83");
    EXPECT_EQ(t.unite, "°C");
    EXPECT_NEAR(*t.fraction, 0.834, 1e-9);
    EXPECT_EQ(t.severite, V5Status::warning);
    EXPECT_EQ(t.icone, V5Icon::measureTemperature);

    // 0 stands for no reading. Six seconds after the last real one, 83.4 is still shown, and
    // temperatureMontree gives it unrounded.
    r.thermal.tempMaxC = 0;
    m_horloge.advance(std::chrono::seconds(6));
    m_controleur.recevoirLeReleve(r);
    EXPECT_EQ(trouver(m_controleur.vitaux(), "Température")->valeur, "83");
    EXPECT_EQ(m_controleur.temperatureMontree(r), 83.4);
    // Now 10 s after the real reading, which is enough to drop it, unlike the silence of the
    // agent, where exactly 10 s is still accepted. The sample at 6 s did not extend the delay.
    m_horloge.advance(std::chrono::seconds(4));
    m_controleur.recevoirLeReleve(r);
    t = vu(*trouver(m_controleur.vitaux(), "Température"));
    EXPECT_EQ(t.valeur, "—");
    EXPECT_EQ(t.unite, "");
    EXPECT_FALSE(t.fraction.has_value());
    EXPECT_EQ(m_controleur.temperatureMontree(r), 0);
    // A negative reading is treated as none and comes back as 0.
    r.thermal.tempMaxC = -3;
    EXPECT_EQ(m_controleur.temperatureMontree(r), 0);
}

TEST_F(BandeDuControleur, BatteryLevelFollowsMainsAndItsIconFollowsCharging)
{
    struct Cas {
        double pourcent;
        bool secteur;
        bool charge;
        V5Status severite;
        V5Icon icone;
    };
    // The row at 10 % that charges off mains separates the two rules: its level is critical
    // because mains is absent, its icon shows energy because it charges. On mains, even 15 % is
    // ok; off mains, 21 % is ok, 15 % a warning and 10 % critical.
    const Cas cas[] = {
        {15, true, false, V5Status::ok, V5Icon::measureBattery},
        {15, false, false, V5Status::warning, V5Icon::measureBattery},
        {10, false, false, V5Status::critical, V5Icon::measureBattery},
        {21, false, false, V5Status::ok, V5Icon::measureBattery},
        {10, false, true, V5Status::critical, V5Icon::measureEnergy},
        {50, true, true, V5Status::ok, V5Icon::measureEnergy},
    };
    for (const Cas& c : cas) {
        SystemMetrics r = releve();
        r.battery.isPresent = true;
        r.battery.chargePercent = c.pourcent;
        r.battery.isPluggedIn = c.secteur;
        r.battery.isCharging = c.charge;
        m_controleur.recevoirLeReleve(r);
        const QList<V5HudVital> vitaux = m_controleur.vitaux();
        ASSERT_EQ(vitaux.size(), 5);
        // The battery comes last in the list when present, so back() reaches it; the title check
        // on the next line confirms it.
        const Vu b = vu(vitaux.back());
        EXPECT_EQ(vitaux.back().titre, "Batterie");
        EXPECT_EQ(b.valeur, QString::number(c.pourcent));
        EXPECT_EQ(b.unite, "%");
        EXPECT_DOUBLE_EQ(*b.fraction, c.pourcent / 100);
        EXPECT_EQ(b.severite, c.severite) << c.pourcent << c.secteur;
        EXPECT_EQ(b.icone, c.icone) << c.charge;
    }
}

}  // namespace
