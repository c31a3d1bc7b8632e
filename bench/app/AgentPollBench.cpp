// Main-thread time of one poll of the agent client against the real agent (target <= 2 ms): the processor time
// of the main thread over many polls, divided by their number. Socket work and reply decoding run on the
// client's I/O thread and are not counted.

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <time.h>

namespace {
// This clock advances only while the calling thread runs, so sleeping and other threads add
// nothing. 2 s and 500,000 ns give 2000.5 ms.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
}  // namespace

int main(int argc, char** argv)
{
    // The environment must be set before the agent starts, because the child process inherits it;
    // both sides then work in the temporary home.
    QTemporaryDir home;
    const QString run = home.path() + "/run";
    QDir().mkpath(run);
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", run.toUtf8());
    QCoreApplication application(argc, argv);

    QProcess agent;
    agent.start(QCoreApplication::applicationDirPath() + "/OrvanelAgent", {});
    agent.waitForStarted();
    const std::filesystem::path socket = run.toStdString() + "/com.orvanel.agent.xpc";
    // Waits at most 5 s (100 times 50 ms) for the socket, then goes on; the 60 s timer below ends
    // a run without answers.
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    Defaults defaults;
    AgentConnection::Options options;
    options.socketPath = socket;
    options.pollInterval = std::chrono::milliseconds(50);
    AgentConnection client(defaults, systemClock(), options);

    constexpr int kWarmUp = 20, kMeasured = 200;
    int polls = 0;
    double startMs = 0;
    // With the application as context, the handler runs on the main thread, the one whose clock is
    // read. The start is taken at poll 20 and the end at poll 220, so exactly 200 polls lie
    // between. At 50 ms apart they need about 11 s in all.
    QObject::connect(&client, &AgentConnection::refreshFinished, &application, [&] {
        ++polls;
        if (polls == kWarmUp) startMs = threadCpuMs();
        if (polls == kWarmUp + kMeasured) {
            const double perPoll = (threadCpuMs() - startMs) / kMeasured;
            std::printf("main-thread time per poll: %.3f ms over %d polls (target <= 2 ms); live: %s\n", perPoll,
                        kMeasured, client.isConnected() ? "yes" : "no");
            QCoreApplication::quit();
        }
    });
    QTimer::singleShot(60000, &application, [] {
        std::printf("the agent did not answer enough polls within 60 s\n");
        QCoreApplication::exit(1);
    });
    // Connected only after the handler is in place, so no finished poll goes uncounted.
    client.connect();
    const int status = application.exec();
    agent.terminate();
    agent.waitForFinished();
    return status;
}
