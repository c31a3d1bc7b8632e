#pragma once
// A private PulseAudio server with two null outputs, "alpha" (Alpha, the default) and "beta" (Beta), listening in
// a folder of the test's own, driven with pactl; and PULSE_SERVER pointed at it for a scope.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>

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

    // How many streams play to the output named `sink` now (pactl's short listings: index, then name or sink).
    int streamsOn(const QString& sink) const
    {
        QString index;
        for (const QString& line : pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                                       .value_or(QString())
                                       .split(u'\n', Qt::SkipEmptyParts))
            if (line.section(u'\t', 1, 1) == sink) index = line.section(u'\t', 0, 0);
        int count = 0;
        for (const QString& line :
             pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                 .value_or(QString())
                 .split(u'\n', Qt::SkipEmptyParts))
            if (!index.isEmpty() && line.section(u'\t', 1, 1) == index) ++count;
        return count;
    }

    // A stream of silence played to `sink` by pacat, for the life of the returned process.
    std::unique_ptr<QProcess> play(const QString& sink) const
    {
        auto player = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(address()));
        player->setProcessEnvironment(environment);
        player->start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("--raw"),
                                                QStringLiteral("--device=") + sink, QStringLiteral("/dev/zero")});
        return player;
    }

private:
    std::filesystem::path m_folder;
    QProcess m_server;
};

// Points PULSE_SERVER at `address` for the life of the object, then restores it.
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

// Whether the server and its tool are installed.
inline bool privateSoundServerAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
}
