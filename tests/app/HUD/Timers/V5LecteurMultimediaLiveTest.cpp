// An end-of-timer sound played for real: the media back end sends it to the private sound server's default output,
// a null output, and the server lists the stream there while it plays. A program of its own, so the media back end
// meets the private server from its first use on.

#include "V5LecteurMultimedia.h"

#include "PrivateSoundServer.h"
#include "ProvidedEnvironment.h"
#include "TempHome.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

TEST(V5LecteurMultimediaLive, TheEndOfTimerSoundReachesTheDefaultOutput)
{
    REQUIRE_PROVIDED(privateSoundServerAvailable(), "pulseaudio and pactl are not installed");
    TempHome home;
    PrivateSoundServer server(home.runtimeDir());
    const ScopedPulseServer scoped(server.address());
    ASSERT_TRUE(server.start());
    ASSERT_EQ(server.streamsOn(QStringLiteral("alpha")), 0);

    QFile recording(QStringLiteral(":/Sounds/bol.mp3"));
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
    V5LecteurMultimedia lecteur;
    std::unique_ptr<V5Son> son = lecteur.charger(recording.readAll());
    ASSERT_NE(son, nullptr);
    ASSERT_TRUE(son->jouer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.streamsOn(QStringLiteral("alpha")) == 1; }, 15'000));
    EXPECT_EQ(server.streamsOn(QStringLiteral("beta")), 0);
    EXPECT_FALSE(son->enErreur());
    // A sound that is let go leaves the output: nothing of it keeps the server busy.
    son->arreter();
    son.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.streamsOn(QStringLiteral("alpha")) == 0; }, 15'000));
}
