#pragma once
// A dbus-daemon of our own, so the test needs no session and leaves nothing behind. It stands for whichever bus the
// code under test is given: the session bus of a notification service, or the system bus of a fake hostname1 or
// logind.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

class PrivateBus {
public:
    // `configuration`: the daemon's own; the session bus's when empty.
    explicit PrivateBus(const QString& configuration = {})
    {
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {configuration.isEmpty() ? QStringLiteral("--session") : QStringLiteral("--config-file=") + configuration,
             QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString& name : m_connections) QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }
    QDBusConnection connect(const QString& name)
    {
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};
