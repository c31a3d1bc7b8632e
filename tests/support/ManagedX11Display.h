#pragma once
// An X server and a window manager of the test's own: Xvfb on a free display, openbox managing its windows, and
// the windowed test client (x11-window-client, beside the test programs) that prints "ready <window>" once mapped
// and "closed" when its window is asked to close. Every process ends with the test. A test starts only once
// openbox really manages: its check window is up and a probe window of the harness was listed among its clients.
// Without Xvfb or openbox a test skips, except in CI, where the set-up script provides both.

#include "Desktop/X11Connect.h"
#include "ProvidedEnvironment.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/prctl.h>

namespace managed_x11 {

inline void endWithTheTest(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

inline void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

inline bool acceptsClients(const QString& display)
{
    xcb_connection_t* connection = x11Connect(display.toLatin1().constData(), nullptr);
    const bool accepted = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return accepted;
}

inline xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name, bool onlyIfExists = false)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, onlyIfExists, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The values of a 32-bit list property (windows, cardinals); empty when unset.
inline std::vector<std::uint32_t> listProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                               xcb_atom_t type)
{
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* begin = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(begin, begin + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The window manager has announced itself on the root window: the check window it names names itself back, so the
// property is not left over from a manager that is gone.
inline bool windowManagerIsReady(const QString& display)
{
    xcb_connection_t* connection = x11Connect(display.toLatin1().constData(), nullptr);
    bool ready = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_atom_t check = atomNamed(connection, "_NET_SUPPORTING_WM_CHECK", true);
        if (check != XCB_ATOM_NONE) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            const std::vector<std::uint32_t> named = listProperty(connection, root, check, XCB_ATOM_WINDOW);
            ready = !named.empty() && listProperty(connection, named.front(), check, XCB_ATOM_WINDOW) == named;
        }
    }
    xcb_disconnect(connection);
    return ready;
}

// The clients the window manager lists on the root window (_NET_CLIENT_LIST).
inline std::vector<std::uint32_t> listedClients(const QString& display)
{
    xcb_connection_t* connection = x11Connect(display.toLatin1().constData(), nullptr);
    std::vector<std::uint32_t> clients;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        clients = listProperty(connection, root, atomNamed(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    }
    xcb_disconnect(connection);
    return clients;
}

inline bool isListed(const QString& display, xcb_window_t window)
{
    const std::vector<std::uint32_t> clients = listedClients(display);
    return std::find(clients.begin(), clients.end(), window) != clients.end();
}

// Waits until the server has answered `connection`, so it has read every request sent before. Needed before a
// connection that sent requests closes: the server drops what a closed client sent and it had not read yet, and on
// a busy machine it often gets to read only after the close.
inline void roundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Asks the window manager to activate `window`, as a pager or task bar does.
inline void requestActivation(const QString& display, xcb_window_t window)
{
    xcb_connection_t* connection = x11Connect(display.toLatin1().constData(), nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atomNamed(connection, "_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2;  // from a pager
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        roundTrip(connection);
    }
    xcb_disconnect(connection);
}

inline bool toolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty();
}

inline bool serverAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

// Xvfb alone on a free display; -noreset keeps it from resetting, and dropping clients, when its last client leaves.
class VirtualServer {
public:
    explicit VirtualServer(QString screen = QStringLiteral("800x600x24"), QStringList extra = {})
        : m_screen(std::move(screen)), m_extra(std::move(extra))
    {}
    ~VirtualServer() { stop(m_server); }
    VirtualServer(const VirtualServer&) = delete;
    VirtualServer& operator=(const VirtualServer&) = delete;

    // The reason the server did not come up, else nothing.
    std::optional<QString> start()
    {
        endWithTheTest(m_server);
        m_server.start(QStringLiteral("Xvfb"),
                       QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                   QStringLiteral("0"), m_screen, QStringLiteral("-noreset"),
                                   QStringLiteral("-nolisten"), QStringLiteral("tcp")} +
                           m_extra);
        if (!m_server.waitForStarted(5000)) return QStringLiteral("Xvfb did not start");
        if (!QTest::qWaitFor([this] { return m_server.canReadLine() || m_server.state() != QProcess::Running; },
                             30000) ||
            !m_server.canReadLine())
            return QStringLiteral("Xvfb named no display");
        const QString display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
        if (!QTest::qWaitFor([&] { return acceptsClients(display); }, 30000))
            return QStringLiteral("Xvfb took no client");
        m_display = display;
        return std::nullopt;
    }

    const QString& display() const { return m_display; }  // ":N", empty until started

private:
    QString m_screen;
    QStringList m_extra;
    QProcess m_server;
    QString m_display;
};

// A bare top-level window of the harness's own, kept on its own connection.
class ProbeWindow {
public:
    explicit ProbeWindow(const QString& display) : m_connection(x11Connect(display.toLatin1().constData(), nullptr))
    {
        if (xcb_connection_has_error(m_connection)) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 16, 16, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const char names[] = "probe\0Probe";
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            sizeof names, names);
        map();
    }
    ~ProbeWindow() { xcb_disconnect(m_connection); }
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    // Asks for the window to be shown again, as a client whose first request went unseen would.
    void map()
    {
        if (!m_window) return;
        xcb_unmap_window(m_connection, m_window);
        xcb_map_window(m_connection, m_window);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    void destroy()
    {
        if (!m_window) return;
        xcb_destroy_window(m_connection, m_window);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    xcb_window_t window() const { return m_window; }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

class ManagedDisplay {
public:
    ManagedDisplay() = default;
    ~ManagedDisplay()
    {
        stop(m_client);
        stop(m_manager);
    }
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // Xvfb, then openbox once Xvfb takes clients, then a probe window until openbox lists it among its clients,
    // gone again before the test begins; the reason it failed, else nothing.
    std::optional<QString> start()
    {
        if (const std::optional<QString> failure = startServer()) return failure;
        return startManager();
    }

    // The two halves of start(), for a test that looks at the display before a window manager takes it.
    std::optional<QString> startServer()
    {
        if (const std::optional<QString> failure = m_server.start()) return failure;
        m_display = m_server.display();
        return std::nullopt;
    }
    std::optional<QString> startManager()
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"), m_display);
        // The clients are stopped, not asked to end: what they make in the temporary folder goes with this one.
        if (m_temporary.isValid()) m_environment.insert(QStringLiteral("TMPDIR"), m_temporary.path());
        endWithTheTest(m_manager);
        m_manager.setProcessEnvironment(m_environment);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        m_manager.start(QStringLiteral("openbox"), QStringList{QStringLiteral("--sm-disable")} + m_managerArguments);
        if (!m_manager.waitForStarted(5000)) return QStringLiteral("openbox did not start");
        const auto managerSaid = [this] { return QString::fromLocal8Bit(m_manager.readAll()); };
        if (!QTest::qWaitFor(
                [this] { return windowManagerIsReady(m_display) || m_manager.state() != QProcess::Running; }, 30000) ||
            m_manager.state() != QProcess::Running)
            return QStringLiteral("openbox did not take the display ") + m_display + QStringLiteral(": ") +
                   managerSaid();

        ProbeWindow probe(m_display);
        if (!probe.window()) return QStringLiteral("no probe window on ") + m_display;
        // Mapped again each second until listed: a map request that came before the manager watched is lost.
        int polls = 0;
        if (!QTest::qWaitFor(
                [&] {
                    if (isListed(m_display, probe.window())) return true;
                    if (++polls % 100 == 0) probe.map();
                    return false;
                },
                30000))
            return QStringLiteral("openbox listed no client on ") + m_display + QStringLiteral(": ") + managerSaid();
        probe.destroy();
        if (!QTest::qWaitFor([&] { return !isListed(m_display, probe.window()); }, 30000))
            return QStringLiteral("openbox kept a closed probe window listed");
        return std::nullopt;
    }

    // Starts the windowed client; its window once openbox lists it, else nothing.
    std::optional<xcb_window_t> startClient() { return startClassedClient(m_client, {}); }

    // Starts another windowed client, whose window has the class `wmClass` (none when empty) and, unless told,
    // _NET_WM_PID; its window once openbox lists it among its clients, else nothing. It ends with the test; the
    // caller stops it.
    std::optional<xcb_window_t> startClassedClient(QProcess& client, const QString& wmClass,
                                                   bool namesItsPid = true) const
    {
        endWithTheTest(client);
        client.setProcessEnvironment(m_environment);
        QStringList arguments;
        if (!wmClass.isEmpty() || !namesItsPid) arguments << wmClass;
        if (!namesItsPid) arguments << QStringLiteral("--no-pid");
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/x11-window-client"), arguments);
        if (!client.waitForStarted(5000) ||
            !QTest::qWaitFor([&] { return client.canReadLine() || client.state() != QProcess::Running; }, 30000) ||
            !client.canReadLine())
            return std::nullopt;
        const QList<QByteArray> ready = client.readLine().trimmed().split(' ');
        if (ready.size() != 2 || ready[0] != "ready") return std::nullopt;
        const auto window = static_cast<xcb_window_t>(ready[1].toUInt());
        // Mapped is not yet managed: what a test asks of the window manager next needs the window in its list.
        if (!QTest::qWaitFor([&] { return isListed(m_display, window); }, 30000)) return std::nullopt;
        return window;
    }

    // Asks for the client's window to be active until `isActive` says it is; false after 30 s.
    bool activate(xcb_window_t window, const std::function<bool()>& isActive)
    {
        return QTest::qWaitFor(
            [&] {
                if (isActive()) return true;
                requestActivation(m_display, window);  // once openbox manages it, it follows
                return false;
            },
            30000);
    }

    // More arguments for openbox ("--config-file" and its file), before start().
    void setManagerArguments(QStringList arguments) { m_managerArguments = std::move(arguments); }

    const QString& display() const { return m_display; }
    const QProcessEnvironment& environment() const { return m_environment; }
    // The environment for a Qt program on this display: the X platform, whatever the test's own, and Qt Quick's
    // renderer of its choice.
    QProcessEnvironment qtEnvironment() const
    {
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
        return environment;
    }
    QProcess& client() { return m_client; }

private:
    QTemporaryDir m_temporary;  // first made, last removed
    VirtualServer m_server;
    QProcess m_manager, m_client;
    QString m_display;
    QProcessEnvironment m_environment;
    QStringList m_managerArguments;
};

}  // namespace managed_x11

// Skips a test without Xvfb and openbox, fails it in CI.
#define REQUIRE_MANAGED_X11() REQUIRE_PROVIDED(managed_x11::toolsAvailable(), "Xvfb and openbox are needed")
