// The system volume on a real sound server: a private PulseAudio with two null outputs, started in the test's own
// runtime folder and driven with pactl.

#include "V5VolumeSysteme.h"

#include "PrivateSoundServer.h"
#include "TempHome.h"
#include "ProvidedEnvironment.h"

#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

// Off the main thread, where the readings wait for the server as a background task's would.
template <typename F> auto offMainThread(F f)
{
    decltype(f()) result{};
    std::thread worker([&] { result = f(); });
    worker.join();
    return result;
}

}  // namespace

TEST(V5VolumeSystemeLive, FollowsAndSetsAPrivateSoundServer)
{
    REQUIRE_PROVIDED(privateSoundServerAvailable(), "pulseaudio and pactl are not installed");
    TempHome home;
    PrivateSoundServer server(home.runtimeDir());
    const ScopedPulseServer scoped(server.address());
    ASSERT_TRUE(server.start());

    const std::unique_ptr<AudioDevices> devices = makePulseAudioDevices();
    V5VeilleDuVolume watcher(*devices);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.valeur().has_value(); }, 10'000));
    EXPECT_EQ(watcher.valeur(), 1.0);
    EXPECT_FALSE(watcher.muet());

    ASSERT_TRUE(server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("alpha"), QStringLiteral("40%")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.valeur() && std::abs(*watcher.valeur() - 0.4) < 0.001; }, 5000));
    ASSERT_TRUE(server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("alpha"), QStringLiteral("1")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.muet(); }, 5000));

    const auto alpha = watcher.ecoute();
    ASSERT_TRUE(server.pactl({QStringLiteral("set-default-sink"), QStringLiteral("beta")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.ecoute() && watcher.ecoute() != alpha; }, 5000));
    EXPECT_EQ(devices->listenedDevices(AudioDeviceProperty::volume), std::vector<std::uint32_t>{*watcher.ecoute()});
    EXPECT_FALSE(watcher.muet());  // beta is not muted
    const std::uint32_t beta = *watcher.ecoute();

    EXPECT_TRUE(offMainThread([&] { return V5VolumeSysteme::reglerVolume(0.25, *devices); }));
    EXPECT_TRUE(server.pactl({QStringLiteral("get-sink-volume"), QStringLiteral("beta")})
                    .value_or(QString())
                    .contains(QStringLiteral("25%")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.valeur() && std::abs(*watcher.valeur() - 0.25) < 0.001; }, 5000));
    EXPECT_TRUE(V5VolumeSysteme::reglerVolume(0.5, *devices));  // the main thread only sends it
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.valeur() && std::abs(*watcher.valeur() - 0.5) < 0.001; }, 5000));

    const auto outputs = offMainThread([&] { return V5SortiesAudio::disponibles(*devices); });
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0], (V5SortieAudio{*alpha, "Alpha", false, V5SorteDeSortie::autre}));
    EXPECT_EQ(outputs[1], (V5SortieAudio{beta, "Beta", true, V5SorteDeSortie::autre}));

    server.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.valeur().has_value(); }, 5000));
    EXPECT_FALSE(watcher.muet());
    EXPECT_EQ(offMainThread([&] { return V5VolumeSysteme::volume(*devices); }), std::nullopt);
    EXPECT_TRUE(offMainThread([&] { return V5SortiesAudio::disponibles(*devices); }).empty());
    EXPECT_FALSE(offMainThread([&] { return V5VolumeSysteme::reglerVolume(0.3, *devices); }));

    // A new server in the same place: the client finds it again.
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.valeur().has_value(); }, 15'000));
    EXPECT_EQ(offMainThread([&] { return V5SortiesAudio::disponibles(*devices); }).size(), 2u);
}

TEST(V5VolumeSystemeLive, TheChooserSendsThePlayingStreamToTheChosenOutput)
{
    REQUIRE_PROVIDED(privateSoundServerAvailable(), "pulseaudio and pactl are not installed");
    TempHome home;
    PrivateSoundServer server(home.runtimeDir());
    const ScopedPulseServer scoped(server.address());
    ASSERT_TRUE(server.start());
    const std::unique_ptr<AudioDevices> devices = makePulseAudioDevices();
    V5ChoixDeSortie choix(*devices);
    ASSERT_TRUE(QTest::qWaitFor([&] { return choix.appareils().size() == 2; }, 10'000));
    EXPECT_EQ(choix.sortieEnService(), QVariant(QStringLiteral("Alpha")));
    const QVariantMap alpha = choix.appareils()[0].toMap(), beta = choix.appareils()[1].toMap();
    EXPECT_EQ(alpha, (QVariantMap{{QStringLiteral("nom"), QStringLiteral("Alpha")},
                                  {QStringLiteral("sorte"), QStringLiteral("autre")},
                                  {QStringLiteral("choisi"), true},
                                  {QStringLiteral("disponible"), true}}));
    EXPECT_FALSE(beta.value(QStringLiteral("choisi")).toBool());

    // A stream plays to Alpha; choosing Beta moves it there and makes Beta the default.
    const std::unique_ptr<QProcess> player = server.play(QStringLiteral("alpha"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamsOn(QStringLiteral("alpha")) == 1; }, 10'000));
    EXPECT_TRUE(choix.choisir(beta));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.streamsOn(QStringLiteral("beta")) == 1; }, 10'000));
    EXPECT_EQ(server.streamsOn(QStringLiteral("alpha")), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return choix.sortieEnService() == QVariant(QStringLiteral("Beta")); }, 5000));
    EXPECT_TRUE(server.pactl({QStringLiteral("get-default-sink")}).value_or(QString()).startsWith(u"beta"));
    // The output in service stays; a name the server does not list chooses nothing.
    EXPECT_FALSE(choix.choisir(choix.appareils()[1].toMap()));
    EXPECT_FALSE(choix.choisir({{QStringLiteral("nom"), QStringLiteral("Gamma")}}));
    player->kill();
    player->waitForFinished(5000);

    // An output reached over the network (a tunnel to a server, standing for a network speaker) is listed as a
    // speaker once the menu reads the outputs again.
    ASSERT_TRUE(server.pactl({QStringLiteral("load-module"), QStringLiteral("module-tunnel-sink"),
                              QStringLiteral("server=") + QString::fromUtf8(server.address()),
                              QStringLiteral("sink=alpha"), QStringLiteral("sink_name=salon")}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            choix.relire();
            return choix.appareils().size() == 3;
        },
        10'000));
    ASSERT_EQ(choix.appareils().size(), 3);
    // The tunnel names itself after the remote output as it connects: only its kind is checked.
    EXPECT_EQ(choix.appareils()[2].toMap().value(QStringLiteral("sorte")).toString().toStdString(), "speaker");
    EXPECT_EQ(choix.sorties()[2].sorte, V5SorteDeSortie::airplay);

    // A server that lists no output leaves the chooser empty: its own words then show.
    server.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return choix.appareils().isEmpty(); }, 10'000));
    EXPECT_EQ(choix.sortieEnService(), QVariant());
}
