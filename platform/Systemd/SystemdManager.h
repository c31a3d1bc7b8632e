#pragma once
// A systemd manager over D-Bus (org.freedesktop.systemd1.Manager): the user's on the session bus, the machine's on
// the system bus. The reads the startup pages need, and the gestures that switch a unit on and off with the
// caller's rights. A manager that does not answer within the time-out counts as absent: every read then answers
// nothing and every gesture fails, saying so. Blocking calls: worker threads only; thread-safe.

#include "Systemd/SystemdUnitFolders.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// One loaded unit as ListUnits gives it (a(ssssssouso)).
struct UnitRow {
    QString name;
    QString description;
    QString loadState;
    QString activeState;
    QString subState;
    QString following;
    QDBusObjectPath unitPath;
    quint32 jobId = 0;
    QString jobType;
    QDBusObjectPath jobPath;
};

// One change a manager made to the unit folders (a(sss)): "symlink" or "unlink", the file, where the link points.
struct UnitChangeRow {
    QString type;
    QString file;
    QString destination;
};

QDBusArgument& operator<<(QDBusArgument& argument, const UnitFileRow& row);
const QDBusArgument& operator>>(const QDBusArgument& argument, UnitFileRow& row);
QDBusArgument& operator<<(QDBusArgument& argument, const UnitRow& row);
const QDBusArgument& operator>>(const QDBusArgument& argument, UnitRow& row);
QDBusArgument& operator<<(QDBusArgument& argument, const UnitChangeRow& row);
const QDBusArgument& operator>>(const QDBusArgument& argument, UnitChangeRow& row);

Q_DECLARE_METATYPE(UnitFileRow)
Q_DECLARE_METATYPE(UnitRow)
Q_DECLARE_METATYPE(UnitChangeRow)

class SystemdManager {
public:
    // A gesture's outcome: nothing when the manager did it, else why not.
    using Failure = std::optional<QString>;

    virtual ~SystemdManager() = default;

    // The unit files whose state is one of `states` (all when empty) and whose name matches one of `patterns`.
    virtual std::optional<std::vector<UnitFileRow>> listUnitFiles(const QStringList& states,
                                                                  const QStringList& patterns) = 0;
    virtual std::optional<QString> unitFileState(const QString& unit) = 0;
    // The units the manager has loaded, with their active state.
    virtual std::optional<std::vector<UnitRow>> listUnits() = 0;

    // A unit whose [Install] says nothing cannot be enabled: that is a failure too.
    virtual Failure enableUnitFiles(const QStringList& units) = 0;
    virtual Failure disableUnitFiles(const QStringList& units) = 0;
    virtual Failure startUnit(const QString& unit) = 0;
    virtual Failure stopUnit(const QString& unit) = 0;
    virtual Failure reload() = 0;
};

class DBusSystemdManager final : public SystemdManager {
public:
    static constexpr std::chrono::milliseconds kTimeout{2'000};

    explicit DBusSystemdManager(QDBusConnection bus, std::chrono::milliseconds timeout = kTimeout);

    // This session's user manager, and the machine's.
    static std::shared_ptr<SystemdManager> user();
    static std::shared_ptr<SystemdManager> machine();

    std::optional<std::vector<UnitFileRow>> listUnitFiles(const QStringList& states,
                                                          const QStringList& patterns) override;
    std::optional<QString> unitFileState(const QString& unit) override;
    std::optional<std::vector<UnitRow>> listUnits() override;
    Failure enableUnitFiles(const QStringList& units) override;
    Failure disableUnitFiles(const QStringList& units) override;
    Failure startUnit(const QString& unit) override;
    Failure stopUnit(const QString& unit) override;
    Failure reload() override;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};
