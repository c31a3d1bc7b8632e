#pragma once
// A dbus-daemon of our own, so the test needs no session and leaves nothing behind. It stands for whichever bus the
// code under test is given: the session bus of a notification service, or the system bus of a fake hostname1 or
// logind.

#include <QDBusConnection>
#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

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

// Serves `object` from a thread of its own for the life of this, so that the code under test may block on it from
// the test's thread. The object is registered from that thread: for an object that exports signals or sub-paths Qt
// makes a relay as its child in the registering thread, which from another thread would be left without a parent.
// It is moved back before the thread ends, so that it is destroyed in the thread it belongs to.
class ServedOnItsThread {
public:
    ServedOnItsThread(QObject& object, const std::function<bool()>& registration) : m_object(object)
    {
        m_object.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_object, [&] { m_registered = registration(); }, Qt::BlockingQueuedConnection);
    }
    ~ServedOnItsThread()
    {
        QThread* const home = QThread::currentThread();
        QMetaObject::invokeMethod(
            &m_object, [&] { m_object.moveToThread(home); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ServedOnItsThread(const ServedOnItsThread&) = delete;
    ServedOnItsThread& operator=(const ServedOnItsThread&) = delete;

    bool registered() const { return m_registered; }

private:
    QObject& m_object;
    QThread m_thread;
    bool m_registered = false;
};
