// The volume of a path and whether its drive can be taken away: a fixture mount table whose mounts share the
// temporary folder's device, and a fake UDisks2 on a private bus standing for the system bus.

#include "Volumes/VolumeTable.h"

#include "FakeUDisks.h"
#include "PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Every test gets its own folder, mount table and bus. Objects local to a test are destroyed
// before these members, so no client or fake service outlives the bus.
class Volumes : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the folder,
    // the bus and the table.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(bus.isRunning());
        struct stat status {};
        // The real device number is needed because the table must agree with what a stat of the
        // fixture's files reports.
        ASSERT_EQ(::stat(QFile::encodeName(dir.path()).constData(), &status), 0);
        device = std::uint64_t(status.st_dev);
        for (const char* mount : {"amovible", "fixe", "cle usb"}) {
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(mount) + QStringLiteral("/dossier")));
            QFile file(dir.filePath(QString::fromLatin1(mount) + QStringLiteral("/dossier/f.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Three mounts of one device (as bind mounts are), so only their places tell them apart; the root is
        // another device.
        const QString numbers = QStringLiteral("%1:%2").arg(major(device)).arg(minor(device));
        // The file is closed when this function returns, which puts the whole table on disk before
        // any test creates a VolumeTable that reads it.
        QFile table(dir.filePath(QStringLiteral("mountinfo")));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        // One arg() call fills the three placeholders together, so a percent sign in the folder's
        // path is not taken for another placeholder. The space in "cle usb" is written as \040, as
        // the format demands, and the last line must be skipped without losing the others.
        table.write(QStringLiteral("20 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                   "30 20 %1 / %2/amovible rw,nosuid shared:7 - vfat /dev/sdb1 rw\n"
                                   "31 20 %1 / %2/fixe rw - ext4 /dev/sda2 rw\n"
                                   "32 20 %1 / %3 rw - exfat /dev/sdc1 rw\n"
                                   "garbage line\n")
                        .arg(numbers, dir.path(),
                             QString(dir.path() + QStringLiteral("/cle usb")).replace(u' ', QStringLiteral("\\040")))
                        .toUtf8());
    }
    QString path(const char* mount) const
    {
        return dir.filePath(QString::fromLatin1(mount) + QStringLiteral("/dossier/f.txt"));
    }
    // The wait runs the event loop, which lets bus replies arrive, for up to five seconds. EXPECT
    // is used because a fatal assertion can only return from a function without a result.
    std::unique_ptr<VolumeTable> table(QDBusConnection connection)
    {
        auto made = std::make_unique<VolumeTable>(connection, dir.filePath(QStringLiteral("mountinfo")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return made->isReady(); }, 5000));
        return made;
    }

    QTemporaryDir dir;
    PrivateBus bus;
    std::uint64_t device = 0;
};

}  // namespace

// Octal escapes stand for bytes: \303\251 together form the UTF-8 é, so they must be unescaped
// before the text is decoded. The third line has a device that is not numeric and the fourth lacks
// the lone dash, so both are dropped.
TEST(MountInfo, ReadsDeviceMountPointAndSourceAndSkipsMalformedLines)
{
    const auto mounts =
        parseMountInfo("36 35 98:0 /mnt1 /mnt/cl\\303\\251\\040usb rw,noatime master:1 - ext3 /dev/root rw\n"
                       "37 35 0:41 / /run/user/1000 rw shared:2 - tmpfs tmpfs rw\n"
                       "38 35 x:y / /broken rw - ext4 /dev/x rw\n"
                       "39 35 8:3 / /no-dash rw ext4 /dev/x rw\n");
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(mounts.size(), 2u);
    EXPECT_EQ(mounts[0].device, makedev(98, 0));
    EXPECT_EQ(mounts[0].mountPoint, QStringLiteral("/mnt/clé usb"));
    EXPECT_EQ(mounts[0].source, QStringLiteral("/dev/root"));
    EXPECT_EQ(mounts[1].device, makedev(0, 41));
    EXPECT_EQ(mounts[1].source, QStringLiteral("tmpfs"));
}

// Ties the two sources together: the mount table leads from a path to a device such as /dev/sdb1,
// and UDisks2 tells whether its drive can be taken away. Being removable or being ejectable is
// enough by itself.
TEST_F(Volumes, EachFileGetsItsMountsDriveFlag)
{
    QDBusConnection service = bus.connect(QStringLiteral("udisks"));
    FakeUDisks udisks(service);
    udisks.add({QStringLiteral("sdb1"), QStringLiteral("Cle"), true, false, QStringLiteral("CLE")});
    udisks.add({QStringLiteral("sda2"), QStringLiteral("Disque"), false, false, QStringLiteral("data")});
    udisks.add({QStringLiteral("sdc1"), QStringLiteral("Lecteur"), false, true, QString()});
    // Started before the table is created, so the client finds the service, with its three
    // devices, from the outset.
    ASSERT_TRUE(udisks.start());
    const auto volumes = table(bus.connect(QStringLiteral("client")));
    ASSERT_TRUE(volumes->isServiceKnown());
    const VolumeTable::Snapshot snapshot = volumes->snapshot();

    struct Case {
        const char* mount;
        bool removable;
        const char* block;
    } const cases[] = {
        {"amovible", true, "sdb1"},  // Removable
        {"fixe", false, "sda2"},
        {"cle usb", true, "sdc1"},  // Ejectable only; its mount point was escaped in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mount);
        // The device number is the same for all three, so a lookup by device alone could not give
        // the different answers expected here.
        EXPECT_EQ(snapshot.isRemovable(path(c.mount), device), c.removable);
        const auto volume = volumes->volumeOf(path(c.mount));
        // Guards both levels of optional, as the lines below read the mount and the block.
        ASSERT_TRUE(volume && volume->block);
        EXPECT_EQ(volume->mount.mountPoint, dir.filePath(QString::fromLatin1(c.mount)));
        EXPECT_EQ(volume->block->objectPath, FakeUDisks::blockPath(QString::fromLatin1(c.block)));
        EXPECT_EQ(volume->removable, c.removable);
    }
    // A path of no fixture mount falls to the root, a device UDisks2 does not know.
    const auto root = snapshot.volumeOf(QStringLiteral("/usr/bin/env"), 12345);
    // The root matches by place although the device does not: its line says 8:1, which is 2049,
    // while 12345 was asked for.
    ASSERT_TRUE(root);
    EXPECT_EQ(root->mount.mountPoint, QStringLiteral("/"));
    EXPECT_FALSE(root->block);
    EXPECT_FALSE(snapshot.isRemovable(QStringLiteral("/usr/bin/env"), 12345));
    // A sibling whose name only begins like a mount point is not on it.
    EXPECT_FALSE(snapshot.isRemovable(dir.filePath(QStringLiteral("amovible2/x")), device));
}

// The mount is in the table from the start but its device is unknown to UDisks2, so the answer
// begins as not removable and must change without creating a new VolumeTable.
TEST_F(Volumes, ADriveAddedLaterIsSeen)
{
    QDBusConnection service = bus.connect(QStringLiteral("udisks"));
    FakeUDisks udisks(service);
    udisks.add({QStringLiteral("sda2"), QStringLiteral("Disque"), false, false, QString()});
    ASSERT_TRUE(udisks.start());
    const auto volumes = table(bus.connect(QStringLiteral("client")));
    EXPECT_FALSE(volumes->snapshot().isRemovable(path("amovible"), device));

    // Set up before the device is added, since a spy records only the signals sent after its
    // creation.
    QSignalSpy changed(volumes.get(), &VolumeTable::changed);
    udisks.add({QStringLiteral("sdb1"), QStringLiteral("Cle"), true, true, QString()}, true);
    // Takes a new snapshot at every attempt, because the change is looked for in the table's
    // current state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return volumes->snapshot().isRemovable(path("amovible"), device); }, 5000));
    // A lower bound, as one added drive may lead to more than one signal.
    EXPECT_GE(changed.size(), 1);
    EXPECT_FALSE(volumes->snapshot().isRemovable(path("fixe"), device));
}

// The mount table alone still gives the place and the source; only the knowledge about drives is
// lacking, and that must read as not removable.
TEST_F(Volumes, WithoutUDisksNothingIsRemovable)
{
    const auto volumes = table(bus.connect(QStringLiteral("client")));
    EXPECT_FALSE(volumes->isServiceKnown());
    const auto volume = volumes->volumeOf(path("amovible"));
    ASSERT_TRUE(volume);  // the mount is still known
    EXPECT_EQ(volume->mount.source, QStringLiteral("/dev/sdb1"));
    EXPECT_FALSE(volume->removable);
    // A path that does not exist has no volume here. The snapshot's own lookup differs: it is
    // handed the device number by the caller.
    EXPECT_FALSE(volumes->volumeOf(dir.filePath(QStringLiteral("absent"))));
    // Nor without any bus at all.
    VolumeTable disconnected(QDBusConnection(QStringLiteral("nothing")), dir.filePath(QStringLiteral("mountinfo")));
    // Ready at once, with no event loop run in between, so a caller without a bus has nothing to
    // wait for.
    EXPECT_TRUE(disconnected.isReady());
    EXPECT_FALSE(disconnected.snapshot().isRemovable(path("amovible"), device));
}
