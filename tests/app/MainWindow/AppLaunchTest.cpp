// The real program, headless on a throw-away home with no user manager: at launch it registers its agent as an
// autostart entry and starts it, and once the main content is on screen its client connects to that agent and the
// store warms up 5 seconds later, once. The program has one window and nothing that opens another, so "once" is
// checked over the whole run: one showing of the main content, one warm-up.

#include "Defaults/Defaults.h"
#include "StartedAgent.h"
#include "TempHome.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>

#include <filesystem>
#include <fstream>

namespace {
const QString kBin = QString::fromUtf8(ORVANEL_BIN_DIR);
// From the agent's listening socket to the window's open connection.
constexpr int kConnectBoundMs = 7000;
// From the program's start to its agent listening, on a loaded machine.
constexpr int kAgentBoundMs = 20000;
// The warm-up's delay after the main content shows, and how late a busy main thread may run it.
constexpr qint64 kWarmupDelayMs = 5000;
constexpr qint64 kWarmupLatenessMs = 3000;
// The launch's debug lines: when the main content shows, and each run of the store's warm-up.
const QByteArray kShownLine = "com.orvanel.app[launch]: contenu principal à l’écran";
const QByteArray kWarmupLine = "com.orvanel.app[store]: préchauffage en arrière-plan";

// Reads the program's merged output until `line` shows or the deadline passes.
bool waitForLine(QProcess& program, QByteArray& seen, const QByteArray& line, QDeadlineTimer deadline)
{
    while (!seen.contains(line)) {
        if (program.state() == QProcess::NotRunning || deadline.hasExpired()) return false;
        program.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        seen += program.readAll();
    }
    return true;
}

// The time stamp that opens the first output line holding `text`; invalid when there is none.
QDateTime stampOf(const QByteArray& seen, const QByteArray& text)
{
    const qsizetype at = seen.indexOf(text);
    if (at < 0) return {};
    const qsizetype start = seen.lastIndexOf('\n', at) + 1;
    const QByteArray stamp = seen.mid(start, seen.indexOf(' ', start) - start);
    return QDateTime::fromString(QString::fromLatin1(stamp), Qt::ISODateWithMs);
}

TEST(AppLaunch, TheWindowConnectsToTheAgentItStartedAndWarmsUpOnce)
{
    TempHome home;
    Defaults().setBool("orvanel.onboardingDone", true);  // straight to the main content
    // The assistant prepares its model as the window opens: its download stays on this machine.
    Defaults().setString("orvanel.modeles.depot", "http://127.0.0.1:9");
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();  // the throw-away home
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("com.orvanel.app.launch.debug=true;com.orvanel.app.store.debug=true"));
    environment.remove(QStringLiteral("JOURNAL_STREAM"));  // the lines keep their time stamps
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + QString::fromStdString((home.root() / "no-bus").string()));
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::MergedChannels);  // the agent inherits the program's output
    app.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    app.start(kBin + QStringLiteral("/Orvanel"), {});
    ASSERT_TRUE(app.waitForStarted(5000)) << app.errorString().toStdString();

    QByteArray seen;
    const bool agentListens =
        waitForLine(app, seen, "OrvanelAgent : écoute XPC ouverte", QDeadlineTimer(kAgentBoundMs));
    const bool connected = agentListens && waitForLine(app, seen, "connexion ouverte vers com.orvanel.agent.xpc",
                                                       QDeadlineTimer(kConnectBoundMs));
    const bool shown = waitForLine(app, seen, kShownLine, QDeadlineTimer(kAgentBoundMs));
    const bool warmedUp =
        shown && waitForLine(app, seen, kWarmupLine, QDeadlineTimer(kWarmupDelayMs + kWarmupLatenessMs + 2000));
    // The warm-up's statistics load reaches the agent and answers; whatever else it started has had time to run.
    const bool statisticsAnswered =
        warmedUp && waitForLine(app, seen, "[Orvanel][Statistics] fetchAggregate(", QDeadlineTimer(kAgentBoundMs));

    app.terminate();
    if (!app.waitForFinished(10'000)) app.kill();
    const bool agentStopped = StartedAgent::stop(home.runtimeDir());

    EXPECT_TRUE(agentListens) << seen.toStdString();
    EXPECT_TRUE(connected) << seen.toStdString();
    EXPECT_TRUE(agentStopped);
    ASSERT_TRUE(warmedUp) << seen.toStdString();
    EXPECT_TRUE(statisticsAnswered) << seen.toStdString();
    EXPECT_EQ(seen.count(kShownLine), 1) << seen.toStdString();
    EXPECT_EQ(seen.count(kWarmupLine), 1) << seen.toStdString();
    // Nothing of the warm-up ran before it: its applications load comes after its line.
    EXPECT_GT(seen.indexOf("[Orvanel][Applications] load() called"), seen.indexOf(kWarmupLine)) << seen.toStdString();
    const qint64 warmupAfterMs = stampOf(seen, kShownLine).msecsTo(stampOf(seen, kWarmupLine));
    EXPECT_GE(warmupAfterMs, kWarmupDelayMs - 100);  // stamps to the millisecond, on the wall clock
    EXPECT_LE(warmupAfterMs, kWarmupDelayMs + kWarmupLatenessMs);
    EXPECT_TRUE(seen.contains("[Orvanel] OrvanelAgent enregistré pour le démarrage de la session (status=1)"))
        << seen.toStdString();
    std::ifstream entry(home.configHome() / "autostart" / "OrvanelAgent.desktop");
    std::string text((std::istreambuf_iterator<char>(entry)), {});
    EXPECT_NE(text.find("Exec=" + (std::filesystem::path(kBin.toStdString()) / "OrvanelAgent").string()),
              std::string::npos)
        << text;
}

}  // namespace
