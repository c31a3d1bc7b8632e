// The now-playing source over fake players on a private bus: every field of a playing track, pause, a second
// player taking over, change signals, a player leaving, the gestures, and artwork only from a local file.

#include "V5ServiceMpris.h"

#include "ManualClock.h"
#include "MprisBusFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Commande = V5MediaRemote::Commande;

// Each test adds its players first, then calls demarrer(), then waits with attendre() before it
// reads the record: what the players say reaches the source over the bus, not within the call.
class V5ServiceMprisTest : public MprisBusFixture {
protected:
    void TearDown() override
    {
        // The source was built on the fixture's `client`, so it goes before the fixture's own
        // teardown.
        source.reset();
        MprisBusFixture::TearDown();
    }
    void demarrer()
    {
        source = V5MediaRemote::surLeBus(*client, horloge);
        spy.emplace(source.get(), &V5MediaRemote::mediaAssigne);
    }
    // Runs the main thread until the shown record satisfies `condition`.
    bool attendre(const std::function<bool(const std::optional<V5Media>&)>& condition)
    {
        // qWaitFor runs the event loop between two checks, which lets bus replies and signals be
        // handled. It gives up after 5000 ms and returns false, so callers wrap it in ASSERT_TRUE.
        return QTest::qWaitFor([&] { return condition(source->media()); }, 5000);
    }

    ManualClock horloge;
    std::unique_ptr<V5MediaRemote> source;
    std::optional<QSignalSpy> spy;
};

TEST_F(V5ServiceMprisTest, APlayingTrackShowsEveryFieldAndAPauseStopsItsRate)
{
    FakeMprisPlayer* player = players->add(QStringLiteral("lecteur"));
    ASSERT_NE(player, nullptr);
    // The artist is a list in MPRIS metadata; the two names are expected back as one text, joined
    // by a comma and a space.
    player->setMetadataEntry(QStringLiteral("xesam:artist"),
                             QStringList{QStringLiteral("Une"), QStringLiteral("Deux")});
    player->setRootProperty(QStringLiteral("DesktopEntry"), QStringLiteral("org.exemple.Lecteur"));
    demarrer();

    // Waits for `source` as well as the record: it comes from DesktopEntry, a property of the root
    // interface and not of the player one.
    ASSERT_TRUE(attendre([](const auto& media) { return media && media->source; }));
    const V5Media& media = *source->media();
    EXPECT_EQ(media.titre, QStringLiteral("Titre de lecteur"));
    EXPECT_EQ(media.artiste, QStringLiteral("Une, Deux"));
    EXPECT_EQ(media.album, QStringLiteral("Album"));
    EXPECT_EQ(media.duree, 215.0);
    EXPECT_EQ(media.positionRelevee, 42.0);
    // An exact comparison holds because the reading is stamped from this same manual clock.
    EXPECT_EQ(media.releveA, horloge.wallNow());
    EXPECT_EQ(media.vitesse, 1.0);
    EXPECT_FALSE(media.pochette);
    EXPECT_EQ(media.source, QStringLiteral("org.exemple.Lecteur"));

    // A property change refreshes at once, before any tick of the poll.
    player->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
    ASSERT_TRUE(attendre([](const auto& media) { return media && media->vitesse == 0; }));
    // The player still announces a rate of 1.0 while paused, so the 0 above has to come from
    // PlaybackStatus, not from Rate.
    EXPECT_EQ(player->playerProperty(QStringLiteral("Rate")), QVariant(1.0));
    // MPRIS counts in microseconds and the record in seconds: 100,000,000 is read back as 100.0.
    player->seekTo(100'000'000);
    ASSERT_TRUE(attendre([](const auto& media) { return media && media->positionRelevee == 100.0; }));
}

TEST_F(V5ServiceMprisTest, ASecondPlayerThatStartsPlayingTakesOverAndLeavingClears)
{
    FakeMprisPlayer* first = players->add(QStringLiteral("a"));
    FakeMprisPlayer* second = players->add(QStringLiteral("b"));
    ASSERT_TRUE(first && second);
    // Paused before the source starts, so that `a` is the only one playing and the first title
    // expected is settled.
    second->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
    demarrer();
    ASSERT_TRUE(attendre([](const auto& media) { return media && media->titre == QStringLiteral("Titre de a"); }));

    // Both play from here on, `a` never having paused: the one that started last must win.
    second->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing"));
    ASSERT_TRUE(attendre([](const auto& media) { return media && media->titre == QStringLiteral("Titre de b"); }));

    // `a` is still playing, so the record must fall back to it; the record empties only when `a`
    // leaves too.
    second->leave();
    ASSERT_TRUE(attendre([](const auto& media) { return media && media->titre == QStringLiteral("Titre de a"); }));
    first->leave();
    ASSERT_TRUE(attendre([](const auto& media) { return !media; }));
}

TEST_F(V5ServiceMprisTest, EachGestureReachesThePlayer)
{
    FakeMprisPlayer* player = players->add(QStringLiteral("lecteur"));
    ASSERT_NE(player, nullptr);
    demarrer();
    // A command needs a player to go to, as the refusal at the end of this test shows, so the
    // first record is awaited before any gesture.
    ASSERT_TRUE(attendre([](const auto& media) { return media.has_value(); }));
    EXPECT_TRUE(source->envoyer(Commande::basculerLecture, V5MediaGeste::bascule));
    EXPECT_TRUE(source->envoyer(Commande::pisteSuivante, V5MediaGeste::suivant));
    EXPECT_TRUE(source->envoyer(Commande::pistePrecedente, V5MediaGeste::precedent));
    // Seconds become microseconds on the bus: 12.25 × 1,000,000 = 12250000, sent along with the
    // track's identifier.
    source->positionner(12.25);
    // Three commands and one seek make four calls. Waiting for the total avoids assuming which
    // arrives last.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->calls().size() == 4; }, 5000));
    // A copy, so that the seek can be taken out wherever it landed; the three commands left must
    // still be in the order they were sent.
    QStringList calls = player->calls();
    // The seek goes out on its own worker: it may overtake the commands.
    EXPECT_TRUE(calls.removeOne(QStringLiteral("SetPosition /track/1 12250000")));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("PlayPause"), QStringLiteral("Next"), QStringLiteral("Previous")}));

    player->leave();
    ASSERT_TRUE(attendre([](const auto& media) { return !media; }));
    EXPECT_FALSE(source->envoyer(Commande::pisteSuivante, V5MediaGeste::suivant));
}

TEST_F(V5ServiceMprisTest, ALocalArtworkIsShownAndTinted)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QImage image(32, 32, QImage::Format_RGB32);
    // One saturated colour all over. The test asks only that a tint be found, not which one.
    image.fill(QColor::fromHsvF(0.6, 1, 0.8));
    const QString chemin = dossier.filePath(QStringLiteral("pochette.png"));
    ASSERT_TRUE(image.save(chemin));
    FakeMprisPlayer* player = players->add(QStringLiteral("lecteur"));
    ASSERT_NE(player, nullptr);
    // The metadata holds an address, not a path, hence fromLocalFile; the same file given as a
    // bare path is refused in the next test.
    player->setMetadataEntry(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(chemin).toString());
    demarrer();
    ASSERT_TRUE(attendre([](const auto& media) { return media && media->pochette; }));
    EXPECT_EQ(source->media()->pochette->size(), QSize(32, 32));
    EXPECT_TRUE(source->media()->teinte);
}

TEST(V5ServiceMprisArtwork, OnlyARegularLocalFileWithinTheLimitIsRead)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto fichier = [&](const char* nom, const QByteArray& contenu) {
        QFile f(dossier.filePath(QString::fromLatin1(nom)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return QUrl::fromLocalFile(f.fileName()).toString();
    };
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(dossier.filePath(QStringLiteral("bonne.png")));
    const QString bonne = QUrl::fromLocalFile(dossier.filePath(QStringLiteral("bonne.png"))).toString();
    const QString fifo = dossier.filePath(QStringLiteral("fifo"));
    // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here: a
    // reader that opened it without looking at its type first would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile grand(dossier.filePath(QStringLiteral("grand.png")));
    ASSERT_TRUE(grand.open(QIODevice::WriteOnly));
    // resize sets the length without writing any content; the file is a single byte over the
    // limit.
    ASSERT_TRUE(grand.resize(V5ServiceMpris::kPochetteMaximale + 1));
    grand.close();

    // A server of our own: any connection attempt to it would be pending.
    QTcpServer serveur;
    // No port is given, so the system picks a free one; serverPort() has a value to give only once
    // the server listens.
    ASSERT_TRUE(serveur.listen(QHostAddress::LocalHost));
    const QString reseau = QStringLiteral("http://127.0.0.1:%1/pochette.png").arg(serveur.serverPort());

    // The accepted case gives the refusals below their meaning: a reader that refused everything
    // would fail here.
    EXPECT_TRUE(V5ServiceMpris::pochetteDeLAdresse(bonne));
    // The first text of each pair names the case in a failure message. The last entry is the very
    // file accepted above, so only the form of its address can get it refused.
    const std::vector<std::pair<const char*, QString>> refusees{
        {"a FIFO", QUrl::fromLocalFile(fifo).toString()},
        {"a device", QStringLiteral("file:///dev/zero")},
        {"a folder", QUrl::fromLocalFile(dossier.path()).toString()},
        {"a missing file", QUrl::fromLocalFile(dossier.filePath(QStringLiteral("absente.png"))).toString()},
        {"an oversized file", QUrl::fromLocalFile(grand.fileName()).toString()},
        {"an undecodable file", fichier("texte.png", "pas une image")},
        {"an empty file", fichier("vide.png", {})},
        {"a network address", reseau},
        {"a secure network address", QStringLiteral("https://127.0.0.1:%1/a.png").arg(serveur.serverPort())},
        {"a remote file address", QStringLiteral("file://127.0.0.1/etc/hostname")},
        {"a bare path", dossier.filePath(QStringLiteral("bonne.png"))},
    };
    for (const auto& [cas, adresse] : refusees) EXPECT_FALSE(V5ServiceMpris::pochetteDeLAdresse(adresse)) << cas;
    // QTcpServer takes in a connection when the event loop runs; without this call the check below
    // would pass even after an attempt.
    QCoreApplication::processEvents();
    EXPECT_FALSE(serveur.hasPendingConnections());
}

}  // namespace
