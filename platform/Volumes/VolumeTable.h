#pragma once
// Which volume a file lies on, and whether that volume can be taken away. A path's volume is the mount it lies on
// (the kernel's mount table); "removable or ejectable" is UDisks2's Drive.Removable or Drive.Ejectable of the
// drive behind the mount's block device. The table follows UDisks2's object manager and its signals on the main
// thread, so a reading never waits on the bus; without UDisks2 nothing is removable.

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One line of the mount table.
struct MountEntry {
    std::uint64_t device = 0;  // the st_dev of the files on it
    QString mountPoint;
    QString source;  // "/dev/sdb1", "tmpfs", ...
};

// Parses /proc/self/mountinfo text; malformed lines are skipped. Escaped blanks ("\040") are decoded.
std::vector<MountEntry> parseMountInfo(const QByteArray& text);

// What UDisks2 says of one block device.
struct VolumeBlock {
    QString objectPath;  // org.freedesktop.UDisks2.Block object
    QString drivePath;   // its drive, or "/" (a backing device's drive is followed for encrypted volumes)
    QStringList names;   // Device, then its Symlinks
    std::uint64_t deviceNumber = 0;
    bool hasFilesystem = false;
    QString label;  // IdLabel
};

// The volume of a path, as of one reading of the mount table.
struct VolumeOfPath {
    MountEntry mount;
    std::optional<VolumeBlock> block;  // none when UDisks2 does not know the device
    bool removable = false;
};

class VolumeTable : public QObject {
    Q_OBJECT
public:
    // `bus` is the system bus in the program; `mountInfoPath` the kernel's mount table unless a test gives another.
    explicit VolumeTable(QDBusConnection bus, QString mountInfoPath = QStringLiteral("/proc/self/mountinfo"),
                         QObject* parent = nullptr);
    ~VolumeTable() override;

    // The table on the program's system bus, made on first use (main thread).
    static VolumeTable& system();

    // One reading of the mount table, to resolve many paths against.
    class Snapshot {
    public:
        // `device` is the file's st_dev; the deepest mount of that device holding the path wins, else the deepest
        // mount holding the path.
        std::optional<VolumeOfPath> volumeOf(const QString& absolutePath, std::uint64_t device) const;
        bool isRemovable(const QString& absolutePath, std::uint64_t device) const;

    private:
        friend class VolumeTable;
        std::vector<MountEntry> m_mounts;
        QHash<QString, VolumeBlock> m_blocksByName;
        QHash<std::uint64_t, VolumeBlock> m_blocksByNumber;
        QHash<QString, bool> m_driveRemovable;
    };
    Snapshot snapshot() const;
    // Reads the path's st_dev itself; none when the path cannot be read.
    std::optional<VolumeOfPath> volumeOf(const QString& absolutePath) const;

    // Whether the last answer of UDisks2 has come (true also once it is known to be absent).
    bool isReady() const { return m_ready; }
    bool isServiceKnown() const { return m_serviceKnown; }

signals:
    void changed();

private:
    struct Drive {
        bool removable = false;
        bool ejectable = false;
    };
    struct ObjectState {
        std::optional<VolumeBlock> block;
        QString cryptoBackingDevice;
        std::optional<Drive> drive;
    };
    void fetch();
    void applyInterfaces(const QString& path, const QMap<QString, QVariantMap>& interfaces);
    void apply(const QString& path, const QString& interface, const QVariantMap& properties);
    void rebuild();

private slots:
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);
    void onServiceOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    QDBusConnection m_bus;
    QString m_mountInfoPath;
    QHash<QString, ObjectState> m_objects;
    Snapshot m_udisks;  // the blocks and drives; the mount table is read per snapshot
    bool m_ready = false;
    bool m_serviceKnown = false;
    int m_generation = 0;
};
