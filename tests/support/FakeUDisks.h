#pragma once
// UDisks2's object manager with block devices and drives, served on a private bus that a test gives to the code as
// the system bus. It lives on the test's thread: the code under test calls it asynchronously.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <sys/sysmacros.h>

using FakeUDisksInterfaces = QMap<QString, QVariantMap>;
using FakeUDisksObjects = QMap<QDBusObjectPath, FakeUDisksInterfaces>;

struct FakeUDisksVolume {
    QString blockName;  // "sdb1": the object /org/freedesktop/UDisks2/block_devices/sdb1, device "/dev/sdb1"
    QString driveName;  // the drive object under /org/freedesktop/UDisks2/drives
    bool removable = false;
    bool ejectable = false;
    QString label;
};

class FakeUDisks : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.ObjectManager")
public:
    explicit FakeUDisks(QDBusConnection bus) : m_bus(std::move(bus))
    {
        qDBusRegisterMetaType<FakeUDisksInterfaces>();
        qDBusRegisterMetaType<FakeUDisksObjects>();
    }
    static QString blockPath(const QString& name)
    {
        return QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + name;
    }
    static QString drivePath(const QString& name) { return QStringLiteral("/org/freedesktop/UDisks2/drives/") + name; }

    bool start()
    {
        return m_bus.registerObject(QStringLiteral("/org/freedesktop/UDisks2"), this,
                                    QDBusConnection::ExportAllSlots) &&
               m_bus.registerService(QStringLiteral("org.freedesktop.UDisks2"));
    }
    // Adds a block device with a filesystem on its drive; announced with InterfacesAdded once the service runs.
    void add(const FakeUDisksVolume& volume, bool announce = false)
    {
        const FakeUDisksInterfaces drive{
            {QStringLiteral("org.freedesktop.UDisks2.Drive"),
             {{QStringLiteral("Removable"), volume.removable}, {QStringLiteral("Ejectable"), volume.ejectable}}}};
        QByteArray device = "/dev/" + volume.blockName.toUtf8();
        device.append('\0');
        const FakeUDisksInterfaces block{
            {QStringLiteral("org.freedesktop.UDisks2.Block"),
             {{QStringLiteral("Device"), device},
              // A number no real file of the test lies on, so the mount table's source decides.
              {QStringLiteral("DeviceNumber"), QVariant::fromValue<quint64>(makedev(259, 100 + m_objects.size()))},
              {QStringLiteral("Drive"), QVariant::fromValue(QDBusObjectPath(drivePath(volume.driveName)))},
              {QStringLiteral("IdLabel"), volume.label}}},
            {QStringLiteral("org.freedesktop.UDisks2.Filesystem"), {}}};
        insert(drivePath(volume.driveName), drive, announce);
        insert(blockPath(volume.blockName), block, announce);
    }

public slots:
    FakeUDisksObjects GetManagedObjects() { return m_objects; }

private:
    void insert(const QString& path, const FakeUDisksInterfaces& interfaces, bool announce)
    {
        m_objects.insert(QDBusObjectPath(path), interfaces);
        if (!announce) return;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/UDisks2"),
                                                         QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                         QStringLiteral("InterfacesAdded"));
        signal << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(interfaces);
        m_bus.send(signal);
    }

    QDBusConnection m_bus;
    FakeUDisksObjects m_objects;
};
