// The now-playing source over a scripted service and scripted players with a hand-moved clock: which route owns
// the shown record, the poll's cadence, one player reading at a time, stopping and starting, commands, the artwork
// attempts and a late application identifier.

#include "V5MediaRemote.h"

#include "ManualClock.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <mutex>
#include <semaphore>

namespace {

using Commande = V5MediaRemote::Commande;

// Puts V5MediaRemote between a scripted service, whose answers are held until the test gives them,
// and scripted players read away from the test's thread. Building the source already asks the
// service and starts a player reading, so the script has to be set beforehand. The manual clock
// then drives the poll and the delayed refreshes, and the fixture's helpers wait for the work and
// deliver its results. The tests compare the shown record with the number of readings, commands
// and artwork requests each step caused.
class ServiceEcrit : public V5ServiceDeLecture {
public:
    void info(QObject* contexte, std::function<void(V5InfoDeLecture)> recevoir) override
    {
        // The guarded pointer turns null when the context is destroyed, so a late answer to an
        // object that is gone is dropped.
        m_infos.push_back({QPointer<QObject>(contexte), std::move(recevoir)});
    }
    bool commande(Commande commande) override
    {
        commandes.push_back(commande);
        return accepte;
    }
    void paquet(QObject* contexte, std::function<void(std::optional<QString>)> recevoir) override
    {
        m_paquets.push_back({QPointer<QObject>(contexte), std::move(recevoir)});
    }
    void observer(QObject*, std::function<void()> changement) override { m_changement = std::move(changement); }
    void cesser(QObject*) override { m_changement = nullptr; }

    // Answers every reading asked so far with `info`.
    void repondre(const V5InfoDeLecture& info)
    {
        // The list is emptied before the callbacks run, so a callback that asks again adds to the
        // new list and not to the one being walked.
        auto attentes = std::exchange(m_infos, {});
        for (auto& [contexte, recevoir] : attentes)
            if (contexte) recevoir(info);
    }
    // Answers the oldest identifier question.
    void repondrePaquet(std::optional<QString> paquet)
    {
        ASSERT_FALSE(m_paquets.empty());
        // Copied and removed before the call, so a question asked from within the callback joins
        // the end of the queue.
        auto [contexte, recevoir] = m_paquets.front();
        m_paquets.erase(m_paquets.begin());
        if (contexte) recevoir(std::move(paquet));
    }
    bool observe() const { return static_cast<bool>(m_changement); }
    // Counts the questions still waiting, not all those ever asked: repondre() brings it back to
    // 0.
    std::size_t lecturesDemandees() const { return m_infos.size(); }

    std::vector<Commande> commandes;
    bool accepte = true;

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void(V5InfoDeLecture)>>> m_infos;
    std::vector<std::pair<QPointer<QObject>, std::function<void(std::optional<QString>)>>> m_paquets;
    std::function<void()> m_changement;
};

// The readings run on another thread than the test, so the methods take the mutex around the
// shared fields. With `retenir` set, a player reading blocks until the test calls relacher(),
// which makes it possible to act while a reading is in flight.
class RouteEcrite : public V5RouteDesLecteurs {
public:
    std::optional<V5Media> lireLesLecteurs() override
    {
        // Waits before taking the mutex, otherwise a held reading would block the other methods
        // too. The count rises after the gate, so a held reading is not yet in `lectures`.
        if (retenir) m_porte.acquire();
        std::lock_guard verrou(m_verrou);
        ++lectures;
        return lecteur;
    }
    std::optional<V5Media> lireLeNavigateur() override
    {
        std::lock_guard verrou(m_verrou);
        return navigateur;
    }
    std::optional<QImage> pochetteDuLecteur() override
    {
        std::lock_guard verrou(m_verrou);
        ++pochettesDemandees;
        return pochette;
    }
    std::optional<V5MediaScript::Lecteur> lecteurActif() override
    {
        std::lock_guard verrou(m_verrou);
        return actif;
    }
    bool commander(V5MediaGeste geste, const V5MediaScript::Lecteur&) override
    {
        std::lock_guard verrou(m_verrou);
        gestes.push_back(geste);
        return true;
    }
    bool positionner(double secondes, const V5MediaScript::Lecteur&) override
    {
        std::lock_guard verrou(m_verrou);
        positions.push_back(secondes);
        return true;
    }
    // Lets one held reading through; another one held later needs its own release.
    void relacher() { m_porte.release(); }

    // Set by the test between readings only.
    std::optional<V5Media> lecteur, navigateur;
    std::optional<QImage> pochette;
    std::optional<V5MediaScript::Lecteur> actif;
    bool retenir = false;
    int lectures = 0;
    int pochettesDemandees = 0;
    std::vector<V5MediaGeste> gestes;
    std::vector<double> positions;

private:
    std::mutex m_verrou;
    // Starts at 0, so the first held reading waits.
    std::binary_semaphore m_porte{0};
};

// A speed of 0 stands for a paused player. The default source has no artwork route, so such a
// record causes no artwork request.
V5Media piste(const char* titre, double vitesse, const char* source = "org.exemple.Lecteur")
{
    V5Media media;
    media.titre = QString::fromUtf8(titre);
    media.vitesse = vitesse;
    media.source = QString::fromUtf8(source);
    return media;
}

// A null pointer leaves the title unset while "" sets an empty one; the source has to treat both
// as no title.
V5InfoDeLecture info(const char* titre)
{
    V5InfoDeLecture lue;
    if (titre) lue.titre = QString::fromUtf8(titre);
    lue.vitesse = 1;
    return lue;
}

QImage remoteImage()
{
    QImage pochette(8, 8, QImage::Format_RGB32);
    pochette.fill(QColor::fromHsvF(0, 1, 0.8));  // saturated and not too bright: it has a tint
    return pochette;
}

class V5MediaRemoteTest : public testing::Test {
protected:
    // The constructor starts a reading, and finir() lets it land, so the route's script must be
    // set before this call and the record can be checked right after it.
    void creer()
    {
        source = std::make_unique<V5MediaRemote>(service, route, horloge);
        finir();
    }
    // Lets the work in flight end and its result reach the main thread. A command's end asks the main thread for a
    // refresh, which starts a reading: the second round lets that reading land too.
    void finir()
    {
        for (int tour = 0; tour < 2; ++tour) {
            // The order matters: the finished work posts its result to this thread, so delivering
            // events first would leave that result in the queue.
            source->attendreLesTravaux();
            QCoreApplication::sendPostedEvents();
        }
    }
    void avancer(double secondes)
    {
        horloge.advance(std::chrono::duration<double>(secondes));
        // Delivers what the new time made due, such as a poll, before finir() waits for the
        // reading it started.
        QCoreApplication::sendPostedEvents();
        finir();
    }

    ManualClock horloge;
    std::shared_ptr<ServiceEcrit> service = std::make_shared<ServiceEcrit>();
    std::shared_ptr<RouteEcrite> route = std::make_shared<RouteEcrite>();
    std::unique_ptr<V5MediaRemote> source;
};

// A record belongs to the route that supplied it. The service's answer without a title leaves the
// player's record alone, and the same kind of answer later clears the record that came from the
// service.
TEST_F(V5MediaRemoteTest, AnAnswerWithoutTitleClearsOnlyWhatTheServiceShowed)
{
    route->lecteur = piste("Du lecteur", 1);
    creer();
    ASSERT_TRUE(source->media());
    EXPECT_EQ(source->media()->titre, QStringLiteral("Du lecteur"));
    service->repondre(info(nullptr));
    EXPECT_EQ(source->media()->titre, QStringLiteral("Du lecteur"));

    // With no player left, the reading finds nothing, and that must not erase the service's record
    // either.
    route->lecteur.reset();
    source->rafraichir();
    service->repondre(info("Du service"));
    finir();
    EXPECT_EQ(source->media()->titre, QStringLiteral("Du service"));
    source->rafraichir();
    service->repondre(info(""));  // empty counts as missing
    finir();
    EXPECT_FALSE(source->media());
}

TEST_F(V5MediaRemoteTest, APausedPlayerGivesWayToASoundingTabAndOtherwiseSlowsThePoll)
{
    route->lecteur = piste("En pause", 0);
    route->navigateur = piste("Un onglet", 1, "google-chrome");
    creer();
    EXPECT_EQ(source->media()->titre, QStringLiteral("Un onglet"));
    // The period is 2 s while the shown record plays and 6 s once it is paused.
    EXPECT_EQ(source->periodeCourante(), 2);

    route->navigateur.reset();
    source->rafraichir();
    finir();
    EXPECT_EQ(source->media()->titre, QStringLiteral("En pause"));
    EXPECT_EQ(source->periodeCourante(), 6);
    const int lectures = route->lectures;
    // Stops just short of the 6 s period; the next 0.1 s completes it and brings exactly one
    // reading.
    avancer(5.9);
    EXPECT_EQ(route->lectures, lectures);
    avancer(0.1);
    EXPECT_EQ(route->lectures, lectures + 1);

    route->lecteur.reset();
    avancer(6);
    EXPECT_FALSE(source->media());  // the player route owned it
}

TEST_F(V5MediaRemoteTest, ARefreshDuringAPlayerReadingStartsNone)
{
    route->retenir = true;
    source = std::make_unique<V5MediaRemote>(service, route, horloge);
    EXPECT_TRUE(source->releveEnCours());
    source->rafraichir();
    source->rafraichir();
    // One request from the construction and one for each refresh, none answered yet.
    EXPECT_EQ(service->lecturesDemandees(), 3u);  // the service is asked every time
    route->relacher();
    finir();
    // The two refreshes neither started a second player reading nor queued one for later.
    EXPECT_EQ(route->lectures, 1);
    EXPECT_FALSE(source->releveEnCours());
    // Cleared before the next refresh, since the single release has been used and another held
    // reading would never end.
    route->retenir = false;
    source->rafraichir();
    finir();
    EXPECT_EQ(route->lectures, 2);
}

TEST_F(V5MediaRemoteTest, ALateReadingAfterStoppingPublishesWithoutATimer)
{
    route->retenir = true;
    route->lecteur = piste("Tardive", 1);
    source = std::make_unique<V5MediaRemote>(service, route, horloge);
    EXPECT_TRUE(service->observe());
    // Stopping ends the observation and the timer but does not cancel the reading in flight, whose
    // result is still published below.
    source->arreter();
    EXPECT_FALSE(service->observe());
    EXPECT_FALSE(source->enMarche());
    route->relacher();
    finir();
    EXPECT_EQ(source->media()->titre, QStringLiteral("Tardive"));
    EXPECT_FALSE(source->enMarche());
    route->retenir = false;
    // 30 s is longer than either period, so a timer restarted by the late result would have caused
    // another reading.
    avancer(30);
    EXPECT_EQ(route->lectures, 1);

    // Starting again reads at once, without waiting for a period: the count goes from 1 to 2.
    source->demarrer();
    EXPECT_TRUE(service->observe());
    EXPECT_TRUE(source->enMarche());
    finir();
    EXPECT_EQ(route->lectures, 2);
}

TEST_F(V5MediaRemoteTest, CommandsGoByTheRouteThatOwnsTheRecord)
{
    route->lecteur = piste("Du lecteur", 1);
    creer();
    // The player route's record, with no player active any more: true, and only a refresh.
    EXPECT_TRUE(source->envoyer(Commande::pisteSuivante, V5MediaGeste::suivant));
    finir();
    finir();
    EXPECT_TRUE(route->gestes.empty());
    // The reading at construction and the refresh after the command.
    EXPECT_EQ(route->lectures, 2);
    EXPECT_TRUE(service->commandes.empty());

    route->actif = V5MediaScript::Lecteur{QStringLiteral("org.mpris.MediaPlayer2.a")};
    EXPECT_TRUE(source->envoyer(Commande::basculerLecture, V5MediaGeste::bascule));
    finir();
    EXPECT_EQ(route->gestes, std::vector<V5MediaGeste>{V5MediaGeste::bascule});

    // The service's record: the service's command, its answer returned, a refresh 0.35 s later.
    route->lecteur.reset();
    route->actif.reset();
    // Answers the requests that have piled up so far and makes the service the owner of the
    // record, so the next command goes to it.
    service->repondre(info("Du service"));
    service->accepte = false;
    finir();
    // Taken after the answers, as the base for seeing the one refresh the command causes.
    const std::size_t demandees = service->lecturesDemandees();
    EXPECT_FALSE(source->envoyer(Commande::pistePrecedente, V5MediaGeste::precedent));
    EXPECT_EQ(service->commandes, std::vector<Commande>{Commande::pistePrecedente});
    // The refresh is due 0.35 s after the command: nothing is asked at 0.34, and the last 0.01
    // triggers it. Both are well under the 2 s poll, which therefore cannot be the cause.
    avancer(0.34);
    EXPECT_EQ(service->lecturesDemandees(), demandees);
    avancer(0.01);
    EXPECT_EQ(service->lecturesDemandees(), demandees + 1);

    source->positionner(12.5);  // no active player: nothing
    route->actif = V5MediaScript::Lecteur{QStringLiteral("org.mpris.MediaPlayer2.a")};
    source->positionner(42);
    finir();
    EXPECT_EQ(route->positions, std::vector<double>{42});
}

TEST_F(V5MediaRemoteTest, WithoutServiceCommandsFailAndThePollStillRuns)
{
    source = std::make_unique<V5MediaRemote>(nullptr, route, horloge);
    finir();
    EXPECT_FALSE(source->envoyer(Commande::basculerLecture, V5MediaGeste::bascule));
    // With no record to show, the poll runs at the slow period.
    EXPECT_EQ(source->periodeCourante(), 6);
    avancer(6);
    EXPECT_EQ(route->lectures, 2);
}

TEST_F(V5MediaRemoteTest, ArtworkIsTriedFiveTimesATitleAndNeverAfterASuccess)
{
    route->lecteur = piste("Sans pochette", 1, V5MediaRemote::kPaquetAvecPochette);
    creer();
    // One reading at construction and six polls make 7 readings of the same title, of which the
    // first 5 ask for the artwork.
    for (int i = 0; i < 6; ++i) avancer(2);
    EXPECT_EQ(route->lectures, 7);
    EXPECT_EQ(route->pochettesDemandees, 5);

    route->pochette = remoteImage();
    route->lecteur = piste("Avec pochette", 1, V5MediaRemote::kPaquetAvecPochette);
    avancer(2);
    // The new title has its own allowance, so the exhausted one before it does not prevent this
    // sixth request.
    EXPECT_EQ(route->pochettesDemandees, 6);
    ASSERT_TRUE(source->media()->pochette);
    EXPECT_TRUE(source->media()->teinte);
    route->lecteur = piste("Autre", 1, "org.exemple.Lecteur");  // no artwork route: no attempt
    avancer(2);
    // Back to the title that succeeded: it is not asked for again, and since the picture went away
    // with the earlier record, this one has none.
    route->lecteur = piste("Avec pochette", 1, V5MediaRemote::kPaquetAvecPochette);
    avancer(2);
    EXPECT_EQ(route->pochettesDemandees, 6);
    EXPECT_FALSE(source->media()->pochette);
}

TEST_F(V5MediaRemoteTest, TheAttemptTableIsCutBackAtTwentyFiveTitles)
{
    route->lecteur = piste("Épuisé", 1, V5MediaRemote::kPaquetAvecPochette);
    creer();
    for (int i = 0; i < 4; ++i) avancer(2);
    // The reading at construction and four polls use up this title's five attempts.
    EXPECT_EQ(route->pochettesDemandees, 5);
    // Together with the exhausted title, these 24 make the 25 at which the table is cut. Each is
    // read once and so adds one attempt: 5 + 24 = 29.
    for (int i = 0; i < 24; ++i) {
        route->lecteur =
            piste(QStringLiteral("Titre %1").arg(i).toUtf8().constData(), 1, V5MediaRemote::kPaquetAvecPochette);
        avancer(2);
    }
    EXPECT_EQ(route->pochettesDemandees, 29);
    // The 25th title cut the table back to itself: the exhausted title is tried again.
    route->lecteur = piste("Épuisé", 1, V5MediaRemote::kPaquetAvecPochette);
    avancer(2);
    EXPECT_EQ(route->pochettesDemandees, 30);
}

TEST_F(V5MediaRemoteTest, ALateApplicationIdentifierSetsTheNewerRecordsSource)
{
    creer();
    // Attached after the construction has settled, so the assignments counted below come from the
    // service's answers alone.
    QSignalSpy assignations(source.get(), &V5MediaRemote::mediaAssigne);
    service->repondre(info("Premier"));
    source->rafraichir();
    V5InfoDeLecture second = info("Second");
    second.album = QStringLiteral("Album");
    service->repondre(second);
    // Each answer assigned its record without waiting for the application identifier, which was
    // asked for separately and is still open twice.
    EXPECT_EQ(assignations.size(), 2);
    // Answers the question asked for the first record. By now the second one is shown, and that is
    // the record which receives the source.
    service->repondrePaquet(QStringLiteral("org.exemple.Premier"));
    EXPECT_EQ(source->media()->titre, QStringLiteral("Second"));
    EXPECT_EQ(source->media()->source, QStringLiteral("org.exemple.Premier"));
    service->repondrePaquet(QStringLiteral("org.exemple.Premier"));
    // Two records and two identifiers: the second identifier equals the source already set, yet it
    // still counts as an assignment.
    EXPECT_EQ(assignations.size(), 4);  // assigned even when equal

    // The next reading keeps the source it had.
    source->rafraichir();
    service->repondre(second);
    EXPECT_EQ(source->media()->source, QStringLiteral("org.exemple.Premier"));
}

}  // namespace
