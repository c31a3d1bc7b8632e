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
    QDBusObjectPath unitPath{QStringLiteral("/")};  // an empty path cannot cross the bus
    quint32 jobId = 0;
    QString jobType;
    QDBusObjectPath jobPath{QStringLiteral("/")};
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
    // What became of a gesture.
    struct Outcome {
        enum class Kind {
            done,
            refused,   // the manager answered no
            noAnswer,  // nobody answered in time
        };
        Kind kind = Kind::done;
        QString reason;  // why not, when not done
        bool done() const { return kind == Kind::done; }
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    virtual ~SystemdManager() = default;

    // The unit files whose state is one of `states` (all when empty) and whose name matches one of `patterns`.
    virtual std::optional<std::vector<UnitFileRow>> listUnitFiles(const QStringList& states,
                                                                  const QStringList& patterns) = 0;
    virtual std::optional<QString> unitFileState(const QString& unit) = 0;
    // The units the manager has loaded, with their active state.
    virtual std::optional<std::vector<UnitRow>> listUnits() = 0;

    // A unit whose [Install] says nothing cannot be enabled: that is a failure too.
    virtual Outcome enableUnitFiles(const QStringList& units) = 0;
    virtual Outcome disableUnitFiles(const QStringList& units) = 0;
    virtual Outcome startUnit(const QString& unit) = 0;
    virtual Outcome stopUnit(const QString& unit) = 0;
    virtual Outcome reload() = 0;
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
    Outcome enableUnitFiles(const QStringList& units) override;
    Outcome disableUnitFiles(const QStringList& units) override;
    Outcome startUnit(const QString& unit) override;
    Outcome stopUnit(const QString& unit) override;
    Outcome reload() override;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};
