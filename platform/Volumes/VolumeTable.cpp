/*
 * Keeps a copy of UDisks2's blocks and drives and joins it with the kernel's mount table to tell
 * which device a path lies on. A full reading (fetch) and the later signals both feed m_objects
 * through apply(); rebuild() then turns that raw state into the lookup tables of m_udisks and
 * announces the change. snapshot() copies those tables and adds a fresh reading of the mounts, so
 * lookups work on a fixed state. Code that alters m_objects must call rebuild() afterwards, or
 * readers keep seeing the old tables.
 */
#include "VolumeTable.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");

// "\040" and the like, as the kernel escapes blanks and backslashes in mount points.
QString unescapeOctal(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A full escape takes four bytes, the backslash and three octal digits. "\040" is 32, a
        // blank; "\777" would be 511, which fits no byte, so its characters are kept as they
        // stand.
        if (field[i] == '\\' && field.size() - i >= 4) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && value < 256) {
                out.append(char(value));
                // Skips the three digits; the loop's own increment passes the backslash.
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

// A byte-string property ("ay" with its trailing NUL) as text.
QString bytesText(const QVariant& value)
{
    QByteArray bytes = value.toByteArray();
    // Cuts at the first NUL, which would otherwise stay in the text and make a name like
    // "/dev/sdb1" differ from the mount table's source.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

QStringList byteStrings(const QVariant& value)
{
    QStringList out;
    QList<QByteArray> list;
    // A nested array may arrive still marshalled as a QDBusArgument, which has to be cast; an
    // already converted value is read directly.
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        list = qdbus_cast<QList<QByteArray>>(value);
    else
        list = value.value<QList<QByteArray>>();
    for (const QByteArray& bytes : list) out << bytesText(bytes);
    return out;
}

QString objectPath(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
    return value.toString();
}

// Compares whole components: "/mnt/usb" holds "/mnt/usb/a" and itself but not "/mnt/usb2/a", where
// the character after the prefix is "2". The root is handled apart because its own slash is
// already the separator.
bool holds(const QString& mountPoint, const QString& path)
{
    if (mountPoint == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
    return path.startsWith(mountPoint) &&
           (path.size() == mountPoint.size() || path.at(mountPoint.size()) == QLatin1Char('/'));
}

}  // namespace

std::vector<MountEntry> parseMountInfo(const QByteArray& text)
{
    std::vector<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields before the lone "-" varies, so the source is found
        // relative to it. With no optional fields the dash is at index 6 and the source at 8; one
        // such field moves them to 7 and 9.
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 10 || dash < 6 || dash + 2 >= fields.size()) continue;
        const QList<QByteArray> numbers = fields[2].split(':');
        if (numbers.size() != 2) continue;
        bool majorOk = false;
        bool minorOk = false;
        const unsigned major = numbers[0].toUInt(&majorOk);
        const unsigned minor = numbers[1].toUInt(&minorOk);
        if (!majorOk || !minorOk) continue;
        // makedev packs the pair the way st_dev does, so "8:17" can be compared directly with what
        // stat() gives.
        mounts.push_back(
            {std::uint64_t(makedev(major, minor)), unescapeOctal(fields[4]), unescapeOctal(fields[dash + 2])});
    }
    return mounts;
}

std::optional<VolumeOfPath> VolumeTable::Snapshot::volumeOf(const QString& absolutePath, std::uint64_t device) const
{
    const MountEntry* best = nullptr;
    const MountEntry* bestOfDevice = nullptr;
    for (const MountEntry& mount : m_mounts) {
        if (!holds(mount.mountPoint, absolutePath)) continue;
        // On equal length the later line wins, so of two mounts stacked on one mount point the one
        // listed last is taken.
        if (!best || mount.mountPoint.size() >= best->mountPoint.size()) best = &mount;
        if (mount.device == device && (!bestOfDevice || mount.mountPoint.size() >= bestOfDevice->mountPoint.size()))
            bestOfDevice = &mount;
    }
    // The device number decides first, since a mount point's text alone cannot tell which of
    // several stacked mounts the file is on. The deepest holder is the fallback when no mount
    // carries that number, as with filesystems whose files report another st_dev than the mount
    // table.
    const MountEntry* chosen = bestOfDevice ? bestOfDevice : best;
    if (!chosen) return std::nullopt;
    VolumeOfPath volume{*chosen, std::nullopt, false};
    // The source name is tried first, and it may be a symlink, since those are indexed too. The
    // device number helps when the source is a name UDisks2 did not list.
    if (auto it = m_blocksByName.constFind(chosen->source); it != m_blocksByName.cend())
        volume.block = *it;
    else if (auto byNumber = m_blocksByNumber.constFind(chosen->device); byNumber != m_blocksByNumber.cend())
        volume.block = *byNumber;
    // A drive path of "/" or an unknown drive is not in the table and counts as not removable.
    if (volume.block) volume.removable = m_driveRemovable.value(volume.block->drivePath, false);
    return volume;
}

bool VolumeTable::Snapshot::isRemovable(const QString& absolutePath, std::uint64_t device) const
{
    const auto volume = volumeOf(absolutePath, device);
    return volume && volume->removable;
}

VolumeTable::VolumeTable(QDBusConnection bus, QString mountInfoPath, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_mountInfoPath(std::move(mountInfoPath))
{
    // Without a bus no answer will ever come, so the table is ready at once and stays empty.
    if (!m_bus.isConnected()) {
        m_ready = true;
        return;
    }
    // The empty path subscribes to all objects of the service. The signals are connected before
    // the first reading is requested, so that no change falls between the two.
    m_bus.connect(kService, QString(), kObjectManager, QStringLiteral("InterfacesAdded"), this,
                  SLOT(onInterfacesAdded(QDBusMessage)));
    m_bus.connect(kService, QString(), kObjectManager, QStringLiteral("InterfacesRemoved"), this,
                  SLOT(onInterfacesRemoved(QDBusMessage)));
    m_bus.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    auto* watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &VolumeTable::onServiceOwnerChanged);
    fetch();
}

VolumeTable::~VolumeTable() = default;

VolumeTable& VolumeTable::system()
{
    // Held by pointer and never deleted, so no destructor touches the bus while the process exits.
    static VolumeTable* table = new VolumeTable(QDBusConnection::systemBus());
    return *table;
}

void VolumeTable::fetch()
{
    // Numbers the request. If a second fetch starts while the first is pending, the first answer
    // carries 1 against a current 2 and is dropped, so it cannot overwrite newer data.
    const int generation = ++m_generation;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kRoot, kObjectManager, QStringLiteral("GetManagedObjects"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (generation != m_generation) return;  // a newer reading is on its way
        const QDBusMessage reply = call->reply();
        // The answer is the complete list, so objects that have gone must not survive from before.
        // A failed call leaves the table empty too.
        m_objects.clear();
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1) {
            m_serviceKnown = true;
            // Being const, the argument uses QDBusArgument's reading overloads. Each begin call
            // needs its matching end for the following entry to be read correctly.
            const QDBusArgument argument = reply.arguments().at(0).value<QDBusArgument>();
            argument.beginMap();
            while (!argument.atEnd()) {
                QDBusObjectPath path;
                QMap<QString, QVariantMap> interfaces;
                argument.beginMapEntry();
                argument >> path >> interfaces;
                argument.endMapEntry();
                applyInterfaces(path.path(), interfaces);
            }
            argument.endMap();
        } else {
            m_serviceKnown = false;
        }
        m_ready = true;
        rebuild();
    });
}

void VolumeTable::applyInterfaces(const QString& path, const QMap<QString, QVariantMap>& interfaces)
{
    for (auto it = interfaces.cbegin(); it != interfaces.cend(); ++it) apply(path, it.key(), it.value());
}

// Merges properties into the object's state: a property that is absent keeps its earlier value.
// This lets a full listing and a PropertiesChanged signal with a single property share the same
// path.
void VolumeTable::apply(const QString& path, const QString& interface, const QVariantMap& properties)
{
    ObjectState& state = m_objects[path];
    if (interface == kBlock) {
        if (!state.block) state.block = VolumeBlock{path, QStringLiteral("/"), {}, 0, false, {}};
        VolumeBlock& block = *state.block;
        if (properties.contains(QStringLiteral("Drive")))
            block.drivePath = objectPath(properties[QStringLiteral("Drive")]);
        // The first entry of `names` is the device, the rest its links. When only Symlinks arrive,
        // entry 0 is carried over; when only Device arrives, the entries from 1 on are. With no
        // device known yet, entry 0 is an empty text that holds the place, and rebuild() skips it.
        if (properties.contains(QStringLiteral("Device")) || properties.contains(QStringLiteral("Symlinks"))) {
            const QString device = properties.contains(QStringLiteral("Device"))
                                       ? bytesText(properties[QStringLiteral("Device")])
                                       : block.names.value(0);
            const QStringList links = properties.contains(QStringLiteral("Symlinks"))
                                          ? byteStrings(properties[QStringLiteral("Symlinks")])
                                          : block.names.mid(1);
            block.names = QStringList{device} + links;
        }
        if (properties.contains(QStringLiteral("DeviceNumber")))
            block.deviceNumber = properties[QStringLiteral("DeviceNumber")].toULongLong();
        if (properties.contains(QStringLiteral("IdLabel")))
            block.label = properties[QStringLiteral("IdLabel")].toString();
        if (properties.contains(QStringLiteral("CryptoBackingDevice")))
            state.cryptoBackingDevice = objectPath(properties[QStringLiteral("CryptoBackingDevice")]);
    } else if (interface == kDrive) {
        if (!state.drive) state.drive = Drive{};
        if (properties.contains(QStringLiteral("Removable")))
            state.drive->removable = properties[QStringLiteral("Removable")].toBool();
        if (properties.contains(QStringLiteral("Ejectable")))
            state.drive->ejectable = properties[QStringLiteral("Ejectable")].toBool();
    } else if (interface == kFilesystem) {
        // The interfaces of an object come in map order or in separate signals, so the filesystem
        // may be seen before its block. The block made here is filled in later.
        if (!state.block) state.block = VolumeBlock{path, QStringLiteral("/"), {}, 0, false, {}};
        state.block->hasFilesystem = true;
    }
}

void VolumeTable::rebuild()
{
    Snapshot next;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        // Either flag is enough: a drive with a fixed medium that can be ejected counts as
        // removable.
        if (it->drive) next.m_driveRemovable.insert(it.key(), it->drive->removable || it->drive->ejectable);
        if (!it->block) continue;
        VolumeBlock block = *it->block;
        // An unlocked encrypted volume has no drive of its own: its backing device's drive is the one to eject.
        if (block.drivePath == QLatin1String("/") && !it->cryptoBackingDevice.isEmpty()) {
            // If the unlocked volume has drive "/" and its backing partition has drive D, the
            // volume is indexed with D. The change is made on the copy, so m_objects keeps what
            // UDisks2 reported and a later change of the backing device is picked up.
            const auto backing = m_objects.constFind(it->cryptoBackingDevice);
            if (backing != m_objects.cend() && backing->block) block.drivePath = backing->block->drivePath;
        }
        for (const QString& name : block.names)
            if (!name.isEmpty()) next.m_blocksByName.insert(name, block);
        // Zero means that no number was reported; indexing it would let unrelated blocks replace
        // one another.
        if (block.deviceNumber != 0) next.m_blocksByNumber.insert(block.deviceNumber, block);
    }
    // Replaced before the signal, so a listener that takes a snapshot in its slot gets the new
    // tables.
    m_udisks = std::move(next);
    emit changed();
}

VolumeTable::Snapshot VolumeTable::snapshot() const
{
    Snapshot snapshot = m_udisks;
    QFile file(m_mountInfoPath);
    // If the mount table cannot be opened, the snapshot has no mounts and each lookup in it finds
    // nothing.
    if (file.open(QIODevice::ReadOnly)) snapshot.m_mounts = parseMountInfo(file.readAll());
    return snapshot;
}

std::optional<VolumeOfPath> VolumeTable::volumeOf(const QString& absolutePath) const
{
    struct stat status {};
    if (::stat(QFile::encodeName(absolutePath).constData(), &status) != 0) return std::nullopt;
    // Reads the whole mount table for one path; callers with many paths should take one snapshot
    // and ask that.
    return snapshot().volumeOf(absolutePath, std::uint64_t(status.st_dev));
}

void VolumeTable::onInterfacesAdded(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 2) return;
    const QString path = arguments[0].value<QDBusObjectPath>().path();
    applyInterfaces(path, qdbus_cast<QMap<QString, QVariantMap>>(arguments[1]));
    rebuild();
}

void VolumeTable::onInterfacesRemoved(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 2) return;
    const QString path = arguments[0].value<QDBusObjectPath>().path();
    const auto it = m_objects.find(path);
    // An object that was never recorded changes nothing, so no signal is emitted.
    if (it == m_objects.end()) return;
    for (const QString& interface : arguments[1].toStringList()) {
        if (interface == kBlock)
            it->block.reset();
        else if (interface == kDrive)
            it->drive.reset();
    }
    // One object can lose some interfaces and keep others; the entry goes only when neither a
    // block nor a drive is left.
    if (!it->block && !it->drive) m_objects.erase(it);
    rebuild();
}

void VolumeTable::onPropertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) return;
    const QString interface = arguments[0].toString();
    // Stops other interfaces here, because apply() would create an entry for the path and a
    // needless rebuild would follow. Of a filesystem only its presence is used, not its
    // properties.
    if (interface != kBlock && interface != kDrive) return;
    apply(message.path(), interface, qdbus_cast<QVariantMap>(arguments[1]));
    rebuild();
}

void VolumeTable::onServiceOwnerChanged(const QString&, const QString&, const QString& newOwner)
{
    // An empty owner means the service has left the bus. Raising the generation makes an answer
    // still under way stale, so it cannot bring back the cleared objects. A new owner leads to a
    // full reading instead, as its objects may differ.
    if (newOwner.isEmpty()) {
        ++m_generation;
        m_serviceKnown = false;
        m_objects.clear();
        rebuild();
        return;
    }
    fetch();
}
