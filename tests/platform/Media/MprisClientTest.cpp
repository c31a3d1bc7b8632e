// The players on a private bus: what a reading gives of each property, values of the wrong type, which player
// plays now, the change signals, players that leave or stop answering, and commands that never wait.

#include "Media/MprisClient.h"

#include "FakeMprisPlayer.h"
#include "PrivateBus.h"
#include "ProvidedEnvironment.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

namespace {

// One property with a value of the wrong type. `absent` is a function because the fields to look
// at differ in type from row to row.
struct WrongTypeCase {
    const char* label;
    QString property;
    QVariant value;
    std::function<bool(const MprisPlayer&)> absent;
};

TEST(MprisProperties, ValuesOfAnotherTypeReadAsAbsent)
{
    // QVariant would convert several of these on request, such as the integer 1 to 1.0 or the text
    // "true" to a boolean. The rows hold only if the stored type itself is checked before the
    // value is read.
    const std::vector<WrongTypeCase> cases{
        {"status as a number", QStringLiteral("PlaybackStatus"), 1,
         [](const MprisPlayer& p) { return !p.playbackStatus; }},
        {"rate as text", QStringLiteral("Rate"), QStringLiteral("1.0"), [](const MprisPlayer& p) { return !p.rate; }},
        {"rate as an integer", QStringLiteral("Rate"), 1, [](const MprisPlayer& p) { return !p.rate; }},
        {"position as a real", QStringLiteral("Position"), 42.5,
         [](const MprisPlayer& p) { return !p.positionMicroseconds; }},
        {"loop status as a boolean", QStringLiteral("LoopStatus"), true,
         [](const MprisPlayer& p) { return !p.loopStatus; }},
        {"shuffle as text", QStringLiteral("Shuffle"), QStringLiteral("true"),
         [](const MprisPlayer& p) { return !p.shuffle; }},
        {"can-seek as text", QStringLiteral("CanSeek"), QStringLiteral("true"),
         [](const MprisPlayer& p) { return !p.canSeek; }},
        {"metadata as text", QStringLiteral("Metadata"), QStringLiteral("x"),
         [](const MprisPlayer& p) { return p.metadata == MprisMetadata{}; }},
    };
    for (const WrongTypeCase& c : cases) {
        // Each reading holds a single property, so one bad value is judged without help or harm
        // from others.
        const MprisPlayer player =
            Mpris::fromProperties(QStringLiteral("org.mpris.MediaPlayer2.a"), {}, {{c.property, c.value}});
        EXPECT_TRUE(c.absent(player)) << c.label;
    }

    // Nothing is repaired here: a single artist is not wrapped into a list, and a length in digits
    // is not parsed. The track id is the exception and is accepted as text.
    const MprisMetadata metadata = Mpris::metadataFrom(QVariantMap{
        {QStringLiteral("xesam:title"), 12},
        {QStringLiteral("xesam:artist"), QStringLiteral("une seule chaîne")},
        {QStringLiteral("mpris:length"), QStringLiteral("215000000")},
        {QStringLiteral("mpris:trackid"), QStringLiteral("/piste/7")},  // some players send the id as text
        {QStringLiteral("mpris:artUrl"), QStringList{QStringLiteral("file:///a.png")}},
    });
    EXPECT_FALSE(metadata.title);
    EXPECT_FALSE(metadata.artists);
    EXPECT_FALSE(metadata.lengthMicroseconds);
    EXPECT_EQ(metadata.trackId, QStringLiteral("/piste/7"));
    EXPECT_FALSE(metadata.artUrl);
}

// The rules apply in order, and a later one counts only on a tie in the earlier ones. A stopped
// player or one without a status is no candidate at all, however recent its change.
TEST(MprisProperties, PlayingBeatsPausedThenTheLatestChangeThenTheName)
{
    // A null `status` leaves the field unset, which stands for a player that did not give one.
    const auto player = [](const char* name, const char* status, std::uint64_t change) {
        MprisPlayer p;
        p.busName = QString::fromLatin1(name);
        if (status) p.playbackStatus = QString::fromLatin1(status);
        p.lastChange = change;
        return p;
    };
    struct Case {
        const char* label;
        std::vector<MprisPlayer> players;
        std::optional<QString> expected;
    };
    // The rows set the rules against each other. A pause with change 9 loses to a playing one with
    // change 1, and change 2 beats change 1 although "a" would win by name. The last row lists "b"
    // first, so the answer "a" cannot come from the position in the list.
    const std::vector<Case> cases{
        {"none", {}, std::nullopt},
        {"stopped and without status", {player("a", "Stopped", 9), player("b", nullptr, 9)}, std::nullopt},
        {"playing beats a later paused", {player("a", "Paused", 9), player("b", "Playing", 1)}, QStringLiteral("b")},
        {"paused beats stopped", {player("a", "Stopped", 9), player("b", "Paused", 1)}, QStringLiteral("b")},
        {"the latest change", {player("a", "Playing", 1), player("b", "Playing", 2)}, QStringLiteral("b")},
        {"then the name", {player("b", "Playing", 3), player("a", "Playing", 3)}, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        const std::optional<MprisPlayer> now = Mpris::nowPlaying(c.players);
        // Both sides are reduced to an optional name, so "no player" and "the wrong player" are
        // caught by the same comparison.
        EXPECT_EQ(now ? std::optional<QString>(now->busName) : std::nullopt, c.expected) << c.label;
    }
}

class MprisClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The bus has to be running before the players are built, because they are given its
        // address. That is also why `players` is an optional filled here rather than a plain
        // member.
        REQUIRE_PROVIDED(bus.isRunning(), "dbus-daemon is needed");
        players.emplace(bus.address());
    }
    // The players go first, while the bus, a member of the fixture, is still there for them to
    // disconnect from.
    void TearDown() override { players.reset(); }

    PrivateBus bus;
    std::optional<FakeMprisPlayers> players;
};

// Title, artist, album, length, position and status are not set here: they are what the fake
// player starts with, so a change to its defaults shows up in this test.
TEST_F(MprisClientTest, AReadingGivesEveryPropertyOfEachPlayer)
{
    FakeMprisPlayer* player = players->add(QStringLiteral("lecteur"));
    ASSERT_NE(player, nullptr);
    player->setRootProperty(QStringLiteral("DesktopEntry"), QStringLiteral("org.exemple.Lecteur"));
    player->setMetadataEntry(QStringLiteral("mpris:artUrl"), QStringLiteral("file:///tmp/pochette.png"));
    player->setPlayerProperty(QStringLiteral("LoopStatus"), QStringLiteral("Track"));
    player->setPlayerProperty(QStringLiteral("Rate"), 1.5);
    // The client gets a connection of its own, so its calls travel over the bus as they would
    // between two programs.
    MprisClient client(bus.connect(QStringLiteral("client")));

    const std::optional<std::vector<MprisPlayer>> reading = client.readAll();
    ASSERT_TRUE(reading);
    ASSERT_EQ(reading->size(), 1u);
    const MprisPlayer& read = reading->front();
    EXPECT_EQ(read.busName, QStringLiteral("org.mpris.MediaPlayer2.lecteur"));
    // The owner is the unique name that the bus gives a connection, which starts with a colon,
    // unlike the well-known name in `busName`.
    EXPECT_TRUE(read.owner.startsWith(u':'));
    EXPECT_EQ(read.desktopEntry, QStringLiteral("org.exemple.Lecteur"));
    EXPECT_EQ(read.playbackStatus, QStringLiteral("Playing"));
    EXPECT_EQ(read.metadata.title, QStringLiteral("Titre de lecteur"));
    EXPECT_EQ(read.metadata.artists, QStringList{QStringLiteral("Artiste")});
    EXPECT_EQ(read.metadata.album, QStringLiteral("Album"));
    // MPRIS counts in microseconds: 215,000,000 is 3 min 35 s, and the position below is 42 s.
    EXPECT_EQ(read.metadata.lengthMicroseconds, 215'000'000);
    EXPECT_EQ(read.metadata.trackId, QStringLiteral("/track/1"));
    EXPECT_EQ(read.metadata.artUrl, QStringLiteral("file:///tmp/pochette.png"));
    EXPECT_EQ(read.positionMicroseconds, 42'000'000);
    EXPECT_EQ(read.rate, 1.5);
    EXPECT_EQ(read.loopStatus, QStringLiteral("Track"));
    EXPECT_EQ(read.shuffle, false);
    EXPECT_TRUE(read.canSeek);
    EXPECT_EQ(client.lastReading(), *reading);
}

TEST_F(MprisClientTest, ChangesAreSignalledAndTheLatestChangeBreaksATie)
{
    FakeMprisPlayer* first = players->add(QStringLiteral("a"));
    FakeMprisPlayer* second = players->add(QStringLiteral("b"));
    ASSERT_TRUE(first && second);
    MprisClient client(bus.connect(QStringLiteral("client")));
    // The spies are in place before the first reading, so the counts waited for below start from
    // zero and run on through the whole test.
    QSignalSpy changed(&client, &MprisClient::playerChanged);
    QSignalSpy appeared(&client, &MprisClient::playersChanged);
    ASSERT_TRUE(client.readAll());
    EXPECT_EQ(client.nowPlaying()->busName, QStringLiteral("org.mpris.MediaPlayer2.a"));  // by name

    // It is the change that moves "b" ahead, not the property: both players are still playing, and
    // the rate has no part in the ranking.
    second->setPlayerProperty(QStringLiteral("Rate"), 1.0);
    // Bus signals arrive only while the event loop runs, which qWaitFor sees to. The 5000 ms are
    // an upper limit, not a pause.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.size() == 1; }, 5000));
    EXPECT_EQ(client.nowPlaying()->busName, QStringLiteral("org.mpris.MediaPlayer2.b"));

    // A pause reaches the last reading at once, before the next one.
    second->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.size() == 2; }, 5000));
    // "b" has the more recent change but is now paused, so the status decides before the change is
    // looked at.
    EXPECT_EQ(client.nowPlaying()->busName, QStringLiteral("org.mpris.MediaPlayer2.a"));

    // MPRIS announces a jump in position with a signal of its own, Seeked, and not as a property
    // change. It has to end in the same playerChanged.
    first->seekTo(7'000'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.size() == 3; }, 5000));

    // A player that comes or goes raises playersChanged, a different signal from the one for a
    // change within a player.
    players->add(QStringLiteral("c"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appeared.size() == 1; }, 5000));
    first->leave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return appeared.size() == 2; }, 5000));
    // "c" joined after the one call of readAll(), so it is not part of the last reading. With "a"
    // gone, the paused "b" is what remains there.
    EXPECT_EQ(client.nowPlaying()->busName, QStringLiteral("org.mpris.MediaPlayer2.b"));
}

TEST_F(MprisClientTest, CallsAndWritesReachThePlayerAndFailWhenItIsGone)
{
    FakeMprisPlayer* player = players->add(QStringLiteral("lecteur"));
    ASSERT_NE(player, nullptr);
    // The name is kept so that the checks after leave() need not ask the player for it.
    const QString name = player->busName();
    MprisClient client(bus.connect(QStringLiteral("client")));

    EXPECT_TRUE(client.call(name, QStringLiteral("Next")));
    // SetPosition takes an object path and a 64-bit integer. D-Bus matches types strictly, so the
    // path goes in its own type rather than as text, and 5 is not left as an int.
    EXPECT_TRUE(client.call(name, QStringLiteral("SetPosition"),
                            {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/track/1"))), qlonglong(5)}));
    EXPECT_TRUE(client.setProperty(name, QStringLiteral("Shuffle"), true));
    EXPECT_EQ(player->playerProperty(QStringLiteral("Shuffle")), QVariant(true));
    // An empty QVariant takes the property away from the fake player, so the write is refused
    // there. The list of calls below still holds "Set LoopStatus Track": the write did arrive, and
    // false is the player's answer.
    player->setPlayerProperty(QStringLiteral("LoopStatus"), QVariant());
    EXPECT_FALSE(client.setProperty(name, QStringLiteral("LoopStatus"), QStringLiteral("Track")));

    // A vector rather than one flag, so that the number of answers can be checked as well as their
    // values.
    std::vector<bool> answers;
    client.send(name, QStringLiteral("PlayPause"), {}, [&](bool taken) { answers.push_back(taken); });
    EXPECT_TRUE(answers.empty());  // sent without waiting
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    EXPECT_TRUE(answers.front());
    // The calls are recorded in the order sent, and writes to properties are listed among them
    // with the prefix "Set".
    EXPECT_EQ(player->calls(), (QStringList{QStringLiteral("Next"), QStringLiteral("SetPosition /track/1 5"),
                                            QStringLiteral("Set Shuffle true"), QStringLiteral("Set LoopStatus Track"),
                                            QStringLiteral("PlayPause")}));

    player->leave();
    EXPECT_FALSE(client.call(name, QStringLiteral("Next")));
    EXPECT_FALSE(client.readPlayer(name));
    client.send(name, QStringLiteral("Next"), {}, [&](bool taken) { answers.push_back(taken); });
    // A send to a player that is gone still gets its answer, false, so a caller is not left
    // waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 5000));
    EXPECT_FALSE(answers.back());
}

TEST_F(MprisClientTest, APlayerThatStopsAnsweringIsLeftOutAfterTheTimeOut)
{
    FakeMprisPlayer* silent = players->add(QStringLiteral("muet"));
    ASSERT_TRUE(players->add(QStringLiteral("parlant")));
    ASSERT_NE(silent, nullptr);
    // The silent player keeps its name on the bus. It is therefore found like the other one, and
    // only the attempt to read it can show that nothing comes back.
    silent->stopAnsweringAfter(0);
    MprisClient client(bus.connect(QStringLiteral("client")));

    const std::optional<std::vector<MprisPlayer>> reading = client.readAll();
    ASSERT_TRUE(reading);
    // One silent player costs its own entry, not the reading: the result is a list with the other
    // player and not nullopt.
    ASSERT_EQ(reading->size(), 1u);
    EXPECT_EQ(reading->front().busName, QStringLiteral("org.mpris.MediaPlayer2.parlant"));
}

TEST(MprisClientWithoutBus, AnswersNothingAndNeverCallsBack)
{
    // No connection was registered under this name, so Qt gives an object that is not connected.
    // That needs no bus, hence a plain test without the fixture.
    MprisClient client(QDBusConnection(QStringLiteral("absent")));
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(client.readAll());
    EXPECT_FALSE(client.call(QStringLiteral("org.mpris.MediaPlayer2.a"), QStringLiteral("Next")));
    // Starts as true, so false at the check proves that the callback ran. No event loop turns in
    // between, so it ran inside send() itself.
    bool answer = true;
    client.send(QStringLiteral("org.mpris.MediaPlayer2.a"), QStringLiteral("Next"), {},
                [&](bool taken) { answer = taken; });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(client.nowPlaying());
}

}  // namespace

// Who the players are, as processes: the bus names each owner's pid, a player in a process of its own as well as
// one of this very process, paused or playing; a bus that does not answer is unknown, not "no player".
TEST_F(MprisClientTest, EveryPlayerNamesItsProcessPausedOrNot)
{
    // The players of the fixture live in this process and share its pid. A second program is
    // needed to see that pids are told apart.
    QProcess paused;
    paused.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvanel-fake-mpris-player"),
                 {bus.address(), QStringLiteral("enpause"), QStringLiteral("Paused")});
    ASSERT_TRUE(paused.waitForStarted(5000));
    // A started process is not yet a player on the bus. The line "ready" is awaited so that the
    // bus is not asked too early.
    ASSERT_TRUE(paused.waitForReadyRead(10000) && paused.readLine().trimmed() == "ready");
    ASSERT_NE(players->add(QStringLiteral("ici")), nullptr);
    const QDBusConnection connection = bus.connect(QStringLiteral("owners"));
    const std::optional<std::unordered_set<std::int32_t>> owners = Mpris::ownerPids(connection);
    ASSERT_TRUE(owners.has_value());
    EXPECT_EQ(*owners,
              (std::unordered_set<std::int32_t>{static_cast<std::int32_t>(paused.processId()),
                                                static_cast<std::int32_t>(QCoreApplication::applicationPid())}));
    // The same connection is asked again once the process has ended, and its pid must be gone
    // while the player of this process remains.
    paused.terminate();
    ASSERT_TRUE(paused.waitForFinished(5000));
    EXPECT_EQ(Mpris::ownerPids(connection),
              (std::unordered_set<std::int32_t>{static_cast<std::int32_t>(QCoreApplication::applicationPid())}));
    // connectToBus returns an object even when nothing can be reached, so the failure shows when
    // it is used. The connection name must be new, since Qt hands back an existing connection for
    // a name it already knows.
    EXPECT_FALSE(Mpris::ownerPids(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nobody"))));
}
