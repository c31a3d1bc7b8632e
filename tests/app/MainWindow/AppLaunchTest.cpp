// The real program, headless on a throw-away home with no user manager: at launch it registers its agent as an
// autostart entry and starts it, and once the main content is on screen its client connects to that agent.

#include "Defaults/Defaults.h"
#include "StartedAgent.h"
#include "TempHome.h"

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

TEST(AppLaunch, TheWindowConnectsToTheAgentItStarted)
{
    TempHome home;
    Defaults().setBool("orvanel.onboardingDone", true);  // straight to the main content
    // The assistant prepares its model as the window opens: its download stays on this machine.
    Defaults().setString("orvanel.modeles.depot", "http://127.0.0.1:9");
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();  // the throw-away home
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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

    app.terminate();
    if (!app.waitForFinished(10'000)) app.kill();
    const bool agentStopped = StartedAgent::stop(home.runtimeDir());

    EXPECT_TRUE(agentListens) << seen.toStdString();
    EXPECT_TRUE(connected) << seen.toStdString();
    EXPECT_TRUE(agentStopped);
    EXPECT_TRUE(seen.contains("[Orvanel] OrvanelAgent enregistré via SMAppService (status=1)")) << seen.toStdString();
    std::ifstream entry(home.configHome() / "autostart" / "OrvanelAgent.desktop");
    std::string text((std::istreambuf_iterator<char>(entry)), {});
    EXPECT_NE(text.find("Exec=" + (std::filesystem::path(kBin.toStdString()) / "OrvanelAgent").string()),
              std::string::npos)
        << text;
}

}  // namespace
