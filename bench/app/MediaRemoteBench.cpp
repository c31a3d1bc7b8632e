// One refresh of the now-playing service among 10 media players on a private bus, beside
// `playerctl --all-players metadata` asking the same players on the same bus. Both start from a bus that already
// holds the players; the refresh is the service's reading (every player's properties, the playing one's record)
// until its answer reaches the main thread. Target: at most 0.5 times playerctl's time.
//
// MediaRemoteBench [--players N] [--runs R]

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Media/MprisClient.h"
#include "V5ServiceMpris.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace std::chrono_literals;

// Starts a bus daemon and the fake players as child processes, then times the in-process service
// and the external tool in turn against them. A missing tool or a child that fails to start ends
// the run with status 1; a missed ratio does not.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int players = 10;
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // The value is consumed with its flag. Text that is not a number reads as 0 and is raised
        // to 1; a flag given last without a value is ignored.
        if (argument == "--players" && i + 1 < argc) players = std::max(1, std::atoi(argv[++i]));
        if (argument == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    }
    std::optional<std::filesystem::path> playerctl;
    if (std::filesystem::exists("/usr/bin/playerctl")) playerctl = "/usr/bin/playerctl";
    if (!playerctl) playerctl = ProcessCommandRunner::locateTool("playerctl");
    if (!playerctl) {
        std::fprintf(stderr, "playerctl is needed (apt-get install playerctl)\n");
        return 1;
    }

    QProcess daemon;
    // Without forking, the daemon stays this process's direct child, so terminate() reaches it. It
    // prints its address on standard output, which is why the wait for readable data comes before
    // the line is read.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000)) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        return 1;
    }
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    // Destroying a QProcess kills a child that is still running, so the early returns below leave
    // no player behind.
    std::vector<std::unique_ptr<QProcess>> fakes;
    for (int i = 0; i < players; ++i) {
        auto fake = std::make_unique<QProcess>();
        // One plays, the others are paused, as on a desk with several players open.
        fake->start(QStringLiteral(ORVANEL_FAKE_PLAYER),
                    {address, QStringLiteral("lecteur%1").arg(i),
                     i == players / 2 ? QStringLiteral("Playing") : QStringLiteral("Paused")});
        // A player counts as ready at its first output. Waiting for each one in turn means all are
        // up before the service or the tool asks. Exactly one is playing for any count: number 5
        // of 10, or number 0 when there is a single player.
        if (!fake->waitForStarted(5000) || !fake->waitForReadyRead(5000)) {
            std::fprintf(stderr, "a fake player did not start\n");
            return 1;
        }
        fakes.push_back(std::move(fake));
    }

    MprisClient client(QDBusConnection::connectToBus(address, QStringLiteral("bench")));
    V5ServiceMpris service(client);
    QObject contexte;
    std::optional<V5InfoDeLecture> derniere;
    // Clears the last answer first, so the loop can end only on the one this call asked for. The
    // wait sleeps between events instead of spinning, and the callback runs from inside
    // processEvents().
    const auto refresh = [&] {
        derniere.reset();
        service.info(&contexte, [&](V5InfoDeLecture info) { derniere = std::move(info); });
        while (!derniere) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    ProcessCommandRunner runner;
    const std::vector<std::string> argvTool = {playerctl->string(), "--all-players", "metadata"};
    // Points only the tool at the private bus; this process reaches it through the explicit
    // address given to connectToBus().
    const EnvironmentAdditions environment = {{"DBUS_SESSION_BUS_ADDRESS", address.toStdString()}};
    std::string out;
    // The tool's time includes starting its process and collecting its output, whereas the service
    // is already connected.
    const auto tool = [&] { out = runner.run(argvTool, 10s, OutputStreams::separate, environment).out; };

    std::printf("%d fake players on a private bus; tool %s\n", players, playerctl->c_str());
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    // One untimed call of each, so first-use costs stay out of both series.
    refresh();
    tool();
    Series ours, theirs;
    // Alternating the two spreads a change in machine load over both series.
    for (int run = 0; run < runs; ++run) {
        ours.runs.push_back(timed(refresh));
        theirs.runs.push_back(timed(tool));
    }
    // Counts the lines of the last run's output, printed so a reader can see that the tool really
    // found players.
    const std::size_t lines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    std::printf("refresh:   %8.5f s / %8.5f s  title \"%s\"\n", ours.best(), ours.median(),
                qPrintable(derniere && derniere->titre ? *derniere->titre : QStringLiteral("(none)")));
    std::printf("playerctl: %8.5f s / %8.5f s  %zu lines\n", theirs.best(), theirs.median(), lines);
    // The second figure divides one median by the other; it is not the median of per-run ratios.
    // Best times of 0.002 s and 0.010 s would print 0.200x.
    std::printf("ratio ours / playerctl: %.3fx best, %.3fx median (target <= 0.5x)\n", ours.best() / theirs.best(),
                ours.median() / theirs.median());
    std::printf("load average after: %s\n", loadAverage().c_str());
    // The players go before the daemon, so none loses its bus while still running. Each wait is
    // bounded at five seconds.
    for (const std::unique_ptr<QProcess>& fake : fakes) {
        fake->terminate();
        fake->waitForFinished(5000);
    }
    daemon.terminate();
    daemon.waitForFinished(5000);
    return 0;
}
