#pragma once
// logind's inhibitor list, served on a private bus: the tests give that bus to the code as the system bus.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

struct FakeInhibitor {
    QString what, who, why, mode;
    uint uid = 0;
    uint pid = 0;
};
Q_DECLARE_METATYPE(FakeInhibitor)

inline QDBusArgument& operator<<(QDBusArgument& argument, const FakeInhibitor& inhibitor)
{
    argument.beginStructure();
    argument << inhibitor.what << inhibitor.who << inhibitor.why << inhibitor.mode << inhibitor.uid << inhibitor.pid;
    argument.endStructure();
    return argument;
}
inline const QDBusArgument& operator>>(const QDBusArgument& argument, FakeInhibitor& inhibitor)
{
    argument.beginStructure();
    argument >> inhibitor.what >> inhibitor.who >> inhibitor.why >> inhibitor.mode >> inhibitor.uid >> inhibitor.pid;
    argument.endStructure();
    return argument;
}

// Answers ListInhibitors with `inhibitors`, and GetSessionByPID with one session path; sends PrepareForSleep and
// that session's Active changes when told. Blocking calls on the caller's side need the service on another thread
// than the caller (ServedOnItsThread, PrivateBus.h).
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit FakeLogind(QList<FakeInhibitor> inhibitors) : m_inhibitors(std::move(inhibitors))
    {
        qDBusRegisterMetaType<FakeInhibitor>();
        qDBusRegisterMetaType<QList<FakeInhibitor>>();
    }

    static constexpr const char* kSessionPath = "/org/freedesktop/login1/session/_31";

    // The connection the signals go out on: the one the service is registered on.
    void setBus(const QDBusConnection& bus) { m_bus = bus; }
    void sendPrepareForSleep(bool start) { emit PrepareForSleep(start); }
    void sendSessionActive(bool active)
    {
        QDBusMessage changed = QDBusMessage::createSignal(QString::fromLatin1(kSessionPath),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("PropertiesChanged"));
        changed << QStringLiteral("org.freedesktop.login1.Session") << QVariantMap{{QStringLiteral("Active"), active}}
                << QStringList();
        if (m_bus) m_bus->send(changed);
    }

signals:
    void PrepareForSleep(bool start);

public slots:
    QList<FakeInhibitor> ListInhibitors() { return m_inhibitors; }
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(QString::fromLatin1(kSessionPath)); }

private:
    std::optional<QDBusConnection> m_bus;
    QList<FakeInhibitor> m_inhibitors;
};

inline bool registerLogind(QDBusConnection& bus, FakeLogind& logind)
{
    logind.setBus(bus);
    return bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &logind,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           bus.registerService(QStringLiteral("org.freedesktop.login1"));
}
