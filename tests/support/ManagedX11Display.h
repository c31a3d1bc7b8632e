#pragma once
// An X server and a window manager of the test's own: Xvfb on a free display, openbox managing its windows, and
// the windowed test client (x11-window-client, beside the test programs) that prints "ready <window>" once mapped
// and "closed" when its window is asked to close. Every process ends with the test. Tests skip when Xvfb or
// openbox is missing.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <optional>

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
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const bool accepted = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return accepted;
}

// The window manager has announced itself on the root window (it manages and activates new windows from then on).
inline bool windowManagerIsReady(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    bool ready = false;
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            ready = property && xcb_get_property_value_length(property) > 0;
            std::free(property);
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return ready;
}

// Asks the window manager to activate `window`, as a pager or task bar does.
inline void requestActivation(const QString& display, xcb_window_t window)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        message.data.data32[0] = 2;  // from a pager
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        std::free(atom);
    }
    xcb_disconnect(connection);
}

inline bool toolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty();
}

class ManagedDisplay {
public:
    ManagedDisplay() = default;
    ~ManagedDisplay()
    {
        stop(m_client);
        stop(m_manager);
        stop(m_server);
    }
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // Xvfb, then openbox once Xvfb takes clients; the reason it failed, else nothing.
    std::optional<QString> start()
    {
        endWithTheTest(m_server);
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-noreset"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000)) return QStringLiteral("Xvfb did not start");
        if (!QTest::qWaitFor([this] { return m_server.canReadLine(); }, 10000))
            return QStringLiteral("Xvfb named no display");
        m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
        if (!QTest::qWaitFor([this] { return acceptsClients(m_display); }, 10000))
            return QStringLiteral("Xvfb took no client");

        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"), m_display);
        endWithTheTest(m_manager);
        m_manager.setProcessEnvironment(m_environment);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_manager.waitForStarted(5000)) return QStringLiteral("openbox did not start");
        if (!QTest::qWaitFor([this] { return windowManagerIsReady(m_display); }, 10000))
            return QStringLiteral("openbox did not take the display ") + m_display + QStringLiteral(": ") +
                   QString::fromLocal8Bit(m_manager.readAll());
        return std::nullopt;
    }

    // Starts the windowed client; its window once the client says it is mapped, else nothing.
    std::optional<xcb_window_t> startClient()
    {
        endWithTheTest(m_client);
        m_client.setProcessEnvironment(m_environment);
        m_client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/x11-window-client"), {});
        if (!m_client.waitForStarted(5000)) return std::nullopt;
        if (!QTest::qWaitFor([this] { return m_client.canReadLine(); }, 10000)) return std::nullopt;
        const QList<QByteArray> ready = m_client.readLine().trimmed().split(' ');
        if (ready.size() != 2 || ready[0] != "ready") return std::nullopt;
        return static_cast<xcb_window_t>(ready[1].toUInt());
    }

    // Starts another windowed client, whose window has the class `wmClass`; its window once mapped, else nothing.
    // It ends with the test; the caller stops it.
    std::optional<xcb_window_t> startClassedClient(QProcess& client, const QString& wmClass) const
    {
        endWithTheTest(client);
        client.setProcessEnvironment(m_environment);
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/x11-window-client"), {wmClass});
        if (!client.waitForStarted(5000) || !QTest::qWaitFor([&] { return client.canReadLine(); }, 10000))
            return std::nullopt;
        const QList<QByteArray> ready = client.readLine().trimmed().split(' ');
        if (ready.size() != 2 || ready[0] != "ready") return std::nullopt;
        return static_cast<xcb_window_t>(ready[1].toUInt());
    }

    // Asks for the client's window to be active until `isActive` says it is; false after 10 s.
    bool activate(xcb_window_t window, const std::function<bool()>& isActive)
    {
        return QTest::qWaitFor(
            [&] {
                if (isActive()) return true;
                requestActivation(m_display, window);  // once openbox manages it, it follows
                return false;
            },
            10000);
    }

    const QString& display() const { return m_display; }
    const QProcessEnvironment& environment() const { return m_environment; }
    QProcess& client() { return m_client; }

private:
    QProcess m_server, m_manager, m_client;
    QString m_display;
    QProcessEnvironment m_environment;
};

}  // namespace managed_x11
