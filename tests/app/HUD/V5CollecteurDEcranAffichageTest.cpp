// The screen-time collector fed by the real active-window watch: an X server and openbox of the test's own, two
// windowed clients whose classes match two desktop entries, activated in turn. Skipped without Xvfb or openbox.

#include "V5CollecteurDEcran.h"

#include "Desktop/ActiveApplicationWatch.h"
#include "FakeScreenTimeSources.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include <signal.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace {

// Must be called before start(): the modifier runs in the child between fork and exec. The death
// signal survives the exec, so the kernel sends SIGTERM to the child if the test dies without
// running its destructors, and no X server is left behind.
void endWithTheTest(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Gives the process five seconds to obey SIGTERM before killing it. One that never started or has
// already ended returns at once.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
}

// Blocks for one round trip to the server. The 0 asks for the atom to be created when the name is
// still unknown, and a lost connection, which gives a null reply, yields XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // xcb replies are allocated with malloc and belong to the caller; free accepts the null one.
    std::free(reply);
    return value;
}

// xcb_connect never returns null. A refused connection is an object in an error state, which still
// has to be disconnected to be released.
bool acceptsClients(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const bool accepted = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return accepted;
}

// A window manager that follows EWMH sets this property on the root window once it runs, so an
// empty or absent value means that nobody would handle an activation request yet.
bool windowManagerIsReady(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    bool ready = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        ready = property && xcb_get_property_value_length(property) > 0;
        std::free(property);
    }
    xcb_disconnect(connection);
    return ready;
}

// Each request uses a short connection of its own, independent of the watch's. The message goes to
// the root window, with the client's window named inside it, as EWMH asks.
void requestActivation(const QString& display, xcb_window_t window)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Zero-filled, so the timestamp and the requestor's active window, the two fields after
        // the source, are sent as 0.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom(connection, "_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2;  // from a pager
        // The redirect mask is the one a window manager holds on the root, which is how the event
        // reaches it.
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        // Sending only queues the event; without the flush it could be dropped with the
        // connection.
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
}

}  // namespace

TEST(V5CollecteurDEcranSurUnAffichage, TwoApplicationsActivatedInTurnReachTheDayFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "Xvfb and openbox are needed";
    QProcess server, manager, premier, second;
    for (QProcess* p : {&server, &manager, &premier, &second}) endWithTheTest(*p);
    // With -displayfd the server picks a free display and writes its number to descriptor 1, the
    // pipe read below, so parallel runs don't collide. -noreset matters because the probes connect
    // and leave: the server would otherwise reset when its last client goes.
    server.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-screen", "0", "800x600x24", "-noreset", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(5000));
    // qWaitFor keeps the event loop turning, which lets QProcess collect the output. A line "7"
    // then becomes the display ":7".
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine(); }, 10000));
    const QString display = u':' + QString::fromLatin1(server.readLine().trimmed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return acceptsClients(display); }, 10000));
    // DISPLAY is set for the children only; the watch receives the display as an argument.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    manager.setProcessEnvironment(environment);
    manager.start(QStringLiteral("openbox"), {"--sm-disable"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowManagerIsReady(display); }, 10000));

    TempHome home;
    QTemporaryDir applications;
    const std::filesystem::path folder = applications.path().toStdString();
    // The temporary stream closes at the end of the statement, so the entry is on disk before the
    // watch is given the folder. This one is matched by StartupWMClass; the next has none and is
    // matched by its file name, "essai-second".
    std::ofstream(folder / "org.example.Premier.desktop")
        << "[Desktop Entry]\nType=Application\nName=First\nName[fr]=Premier\nExec=premier\nStartupWMClass=Premier\n";
    std::ofstream(folder / "essai-second.desktop") << "[Desktop Entry]\nType=Application\nName=Second\nExec=second\n";
    X11ActiveApplicationWatch watch(DesktopEntries({folder}), display.toStdString());
    FakeSessionPresence session;
    ManualClock clock;
    V5CollecteurDEcran collecteur(watch, session, clock);
    collecteur.demarrer();

    // Waits for the client's first line and takes its second word as a decimal window id. A
    // missing or unreadable word converts to 0, which is XCB_WINDOW_NONE, so every failure ends in
    // the ASSERT_NE checks below.
    const auto startClient = [&](QProcess& client, const QString& wmClass) {
        client.setProcessEnvironment(environment);
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/x11-window-client"), {wmClass});
        if (!client.waitForStarted(5000) || !QTest::qWaitFor([&] { return client.canReadLine(); }, 10000))
            return xcb_window_t{XCB_WINDOW_NONE};
        return static_cast<xcb_window_t>(client.readLine().trimmed().split(' ').value(1).toUInt());
    };
    const xcb_window_t fenetrePremier = startClient(premier, QStringLiteral("Premier"));
    const xcb_window_t fenetreSecond = startClient(second, QStringLiteral("essai-second"));
    ASSERT_NE(fenetrePremier, xcb_window_t{XCB_WINDOW_NONE});
    ASSERT_NE(fenetreSecond, xcb_window_t{XCB_WINDOW_NONE});

    // An empty string stands for no activation yet and equals neither expected identifier.
    const auto dernier = [&] {
        return collecteur.activations().empty() ? std::string() : collecteur.activations().back().identifiant;
    };
    // The request is repeated at each poll until the collector's last activation is the wanted
    // one, since a single message may go unanswered. If it already is, nothing is sent.
    const auto activer = [&](xcb_window_t window, const std::string& id) {
        return QTest::qWaitFor(
            [&] {
                if (dernier() == id) return true;
                requestActivation(display, window);
                return false;
            },
            10000);
    };
    EXPECT_TRUE(activer(fenetrePremier, "org.example.Premier.desktop"));
    // Time moves only here, which puts a minute between activations without waiting for it.
    clock.advance(std::chrono::seconds(60));
    EXPECT_TRUE(activer(fenetreSecond, "essai-second.desktop"));
    clock.advance(std::chrono::seconds(60));
    EXPECT_TRUE(activer(fenetrePremier, "org.example.Premier.desktop"));

    // Reads the day's file back from disk, so the writing is checked as well as the list in
    // memory.
    const auto releve = V5CollecteurDEcran::lire(V5CollecteurDEcran::dossier() / (collecteur.jour() + ".json"));
    ASSERT_TRUE(releve);
    std::vector<std::pair<std::string, std::string>> lignes;
    for (const auto& a : releve->activations) lignes.emplace_back(a.identifiant, a.nom);
    // The window manager may have activated a window on its own before the first request: look at the tail.
    ASSERT_GE(lignes.size(), 3u);
    // The size check above keeps end() - 3 within the vector. With four rows, the first is dropped
    // and rows 1 to 3 are compared. "Premier" is the Name[fr] value, not the default "First".
    const std::vector<std::pair<std::string, std::string>> fin(lignes.end() - 3, lignes.end());
    EXPECT_EQ(fin, (std::vector<std::pair<std::string, std::string>>{{"org.example.Premier.desktop", "Premier"},
                                                                     {"essai-second.desktop", "Second"},
                                                                     {"org.example.Premier.desktop", "Premier"}}));
    // Clients go first and the server last, so none loses its display while still running.
    for (QProcess* p : {&second, &premier, &manager, &server}) stop(*p);
}
