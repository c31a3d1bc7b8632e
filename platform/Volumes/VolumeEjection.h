#pragma once
// Taking volumes away: each is unmounted (UDisks2's Filesystem.Unmount) and then its drive ejected (Drive.Eject),
// one volume after the other. Every call to UDisks2 is asynchronous, so the main thread never waits on the bus.

#include "VolumeTable.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct EjectTarget {
    QString name;            // what the user calls it: the last component of its mount point
    QString filesystemPath;  // UDisks2's block object with the filesystem; empty when UDisks2 does not know it
    QString drivePath;       // its drive; empty or "/" when it has none to eject (only unmounted then)
    friend bool operator==(const EjectTarget&, const EjectTarget&) = default;
};

class VolumeEjection : public QObject {
    Q_OBJECT
public:
    // `bus` is the system bus in the program.
    explicit VolumeEjection(QDBusConnection bus, QObject* parent = nullptr);

    // The distinct volumes `paths` lie on, in first-seen order; a path whose volume cannot be read is left out.
    static std::vector<EjectTarget> targetsOf(const QStringList& paths, const VolumeTable::Snapshot& volumes);

    using Failed = std::function<void(const QString& name, const QString& message)>;
    // Unmounts then ejects each target in turn. `failed` runs for each target that fails, with a short French text of
    // its failure (UDisks2's own message goes to the log), and the next target is still tried; `done` runs once after
    // the last answer. Returns at once; main thread.
    void eject(std::vector<EjectTarget> targets, Failed failed, std::function<void()> done = {});

private:
    struct Run;
    void next(std::shared_ptr<Run> run);
    void call(const QString& path, const QString& interface, const QString& method,
              std::function<void(const QString& error)> answered);

    QDBusConnection m_bus;
};
