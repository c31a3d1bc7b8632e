// The system volume on a real sound server: a private PulseAudio with two null outputs, started in the test's own
// runtime folder and driven with pactl.

#include "V5VolumeSysteme.h"

#include "TempHome.h"
#include "ProvidedEnvironment.h"

#include <QProcess>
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

class PrivateSoundServer {
public:
    explicit PrivateSoundServer(const std::filesystem::path& folder) : m_folder(folder) {}
    ~PrivateSoundServer() { stop(); }

    QByteArray address() const { return "unix:" + QByteArray::fromStdString((m_folder / "native").string()); }

    bool start()
    {
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"), QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1")
                            .arg(QString::fromStdString((m_folder / "native").string())),
                        QStringLiteral("-L"),
                        QStringLiteral("module-null-sink sink_name=alpha sink_properties=device.description=Alpha"),
                        QStringLiteral("-L"),
                        QStringLiteral("module-null-sink sink_name=beta sink_properties=device.description=Beta")});
        if (!m_server.waitForStarted(5000)) return false;
        // Ready once it answers.
        return QTest::qWaitFor([this] { return pactl({QStringLiteral("info")}).has_value(); }, 10'000);
    }

    void stop()
    {
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) m_server.kill();
        m_server.waitForFinished(5000);
    }

    // pactl's output, or none when it failed.
    std::optional<QString> pactl(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(address()));
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("pactl"), arguments);
        if (!tool.waitForFinished(5000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

private:
    std::filesystem::path m_folder;
    QProcess m_server;
};

// Restores PULSE_SERVER.
class ScopedPulseServer {
public:
    explicit ScopedPulseServer(const QByteArray& address) : m_saved(qgetenv("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", address);
    }
    ~ScopedPulseServer()
    {
        if (m_saved.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", m_saved);
    }

private:
    QByteArray m_saved;
};

}  // namespace

TEST(V5VolumeSystemeLive, FollowsAndSetsAPrivateSoundServer)
{
    REQUIRE_PROVIDED(!QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
                         !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty(),
                     "pulseaudio and pactl are not installed");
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
