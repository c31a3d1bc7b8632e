#pragma once
// logind's inhibitor list, served on a private bus: the tests give that bus to the code as the system bus.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QList>
#include <QObject>
#include <QString>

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

// Answers ListInhibitors with `inhibitors`. Calls are blocking on the caller's side, so the service must live on
// another thread than the caller (moveToThread before registering).
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit FakeLogind(QList<FakeInhibitor> inhibitors) : m_inhibitors(std::move(inhibitors))
    {
        qDBusRegisterMetaType<FakeInhibitor>();
        qDBusRegisterMetaType<QList<FakeInhibitor>>();
    }

public slots:
    QList<FakeInhibitor> ListInhibitors() { return m_inhibitors; }

private:
    QList<FakeInhibitor> m_inhibitors;
};

inline bool registerLogind(QDBusConnection& bus, FakeLogind& logind)
{
    return bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &logind, QDBusConnection::ExportAllSlots) &&
           bus.registerService(QStringLiteral("org.freedesktop.login1"));
}
