// The drop executor's two system gestures for real: ejecting volumes through a fake UDisks2 on a private bus that
// stands for the system bus (over a fixture mount table), and the Trash of a temporary home.

#include "V5ExecuteurDeDepot.h"

#include "FakeUDisks.h"
#include "ManualClock.h"
#include "OrvanelLog.h"
#include "PrivateBus.h"
#include "TempHome.h"
#include "Trash/FreedesktopTrash.h"
#include "Volumes/VolumeEjection.h"
#include "Volumes/VolumeTable.h"

#include <QDBusContext>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Qt::StringLiterals;

namespace {

// One device's Filesystem.Unmount and its drive's Drive.Eject, writing each call to a shared log; a busy device
// answers Unmount with UDisks2's error.
class FakeFilesystem : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Filesystem")
public:
    // The log is kept by reference, so the list passed in must outlive the object. The ejection
    // test declares its list before the fakes for that reason, and all four write to it, which
    // gives one order across devices and drives.
    FakeFilesystem(QString name, QStringList& log, bool busy) : m_name(std::move(name)), m_log(log), m_busy(busy) {}
public slots:
    void Unmount(const QVariantMap&)
    {
        // Logged before the busy check, so a refused unmount still leaves its line in the log.
        m_log << u"unmount "_s + m_name;
        // When the device is not busy the slot just returns and Qt sends the empty success reply.
        // sendErrorReply replaces that reply, and it needs the message of a call in progress, so
        // this slot has to be reached over the bus.
        if (m_busy)
            sendErrorReply(u"org.freedesktop.UDisks2.Error.DeviceBusy"_s,
                           u"Error unmounting /dev/"_s + m_name + u": target is busy"_s);
    }

private:
    QString m_name;
    QStringList& m_log;
    bool m_busy;
};

class FakeDrive : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Drive")
public:
    FakeDrive(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
public slots:
    void Eject(const QVariantMap&) { m_log << u"eject "_s + m_name; }

private:
    QString m_name;
    QStringList& m_log;
};

class DropEject : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(bus.isRunning());
        // The two volume lines of the table carry the real major:minor numbers of the file system
        // that holds the temporary folder, so a stat of cle/a.txt gives the same numbers as the
        // mount line written for it.
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.path()).constData(), &status), 0);
        const QString numbers = u"%1:%2"_s.arg(major(status.st_dev)).arg(minor(status.st_dev));
        for (const char* file : {"cle/a.txt", "cle/b.txt", "disque/c.txt"}) {
            QDir().mkpath(QFileInfo(dir.filePath(QString::fromLatin1(file))).path());
            QFile made(dir.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        QFile table(dir.filePath(u"mountinfo"_s));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        // The two-argument arg() fills both markers in one pass, so a percent sign in the folder's
        // path is not taken for a marker. The suffix _s applies to the three joined literals as
        // one string.
        table.write(u"20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                    "30 20 %1 / %2/cle rw - vfat /dev/sdb1 rw\n"
                    "31 20 %1 / %2/disque rw - exfat /dev/sdc1 rw\n"_s.arg(numbers, dir.path())
                        .toUtf8());
    }
    // Builds a path without looking at the disk, which lets the test name disparu/d.txt, a file
    // that SetUp never makes.
    QString at(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    PrivateBus bus;
};

}  // namespace

// gtest finds this overload by argument-dependent lookup, so a failed comparison of targets prints
// their three fields.
void PrintTo(const EjectTarget& target, std::ostream* out)
{
    *out << target.name.toStdString() << " " << target.filesystemPath.toStdString() << " "
         << target.drivePath.toStdString();
}

TEST_F(DropEject, EachVolumeIsEjectedOnceAndABusyOneIsOneAlertWithoutStoppingTheOthers)
{
    QDBusConnection service = bus.connect(u"udisks"_s);
    FakeUDisks udisks(service);
    udisks.add({u"sdb1"_s, u"Cle"_s, true, true, u"CLE"_s});
    udisks.add({u"sdc1"_s, u"Disque"_s, true, true, u"DISQUE"_s});
    QStringList calls;
    FakeFilesystem cle(u"sdb1"_s, calls, false), disque(u"sdc1"_s, calls, true);
    FakeDrive cleDrive(u"Cle"_s, calls), disqueDrive(u"Disque"_s, calls);
    // The fakes sit at the very paths that targetsOf is expected to return below. ExportAllSlots
    // is needed because their slots are not marked scriptable.
    ASSERT_TRUE(service.registerObject(FakeUDisks::blockPath(u"sdb1"_s), &cle, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerObject(FakeUDisks::blockPath(u"sdc1"_s), &disque, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerObject(FakeUDisks::drivePath(u"Cle"_s), &cleDrive, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(
        service.registerObject(FakeUDisks::drivePath(u"Disque"_s), &disqueDrive, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(udisks.start());

    QDBusConnection client = bus.connect(u"client"_s);
    VolumeTable volumes(client, dir.filePath(u"mountinfo"_s));
    // The service and the client share this thread, so the wait has to run the event loop for the
    // fake to answer. The snapshot is read only after the table is ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return volumes.isReady(); }, 5000));
    VolumeEjection ejection(client);
    QStringList alerts;
    V5PortsDuDepot ports;
    ports.volumes = &volumes;
    ports.ejection = &ejection;
    ports.alerter = [&](const QString&, const QString& texte) { alerts << texte; };
    V5ExecuteurDeDepot executor(ports);

    // The busy volume comes first; an item whose volume cannot be read is skipped; two items of one volume make
    // one volume to eject.
    const QStringList dropped{at("disque/c.txt"), at("cle/a.txt"), at("disparu/d.txt"), at("cle/b.txt")};
    // Targets come in the order in which their volumes first appear among the items. Their name is
    // the last part of the mount point, "disque", and neither the drive "Disque" nor the label
    // "DISQUE" given to the fake.
    EXPECT_EQ(
        VolumeEjection::targetsOf(dropped, volumes.snapshot()),
        (std::vector<EjectTarget>{{u"disque"_s, FakeUDisks::blockPath(u"sdc1"_s), FakeUDisks::drivePath(u"Disque"_s)},
                                  {u"cle"_s, FakeUDisks::blockPath(u"sdb1"_s), FakeUDisks::drivePath(u"Cle"_s)}}));
    QList<QUrl> urls;
    for (const QString& path : dropped) urls << QUrl::fromLocalFile(path);
    // Made before the drop, so that the line logged for the refused unmount falls inside the
    // capture.
    LogCapture capture;
    executor.executer(V5ActionDeDepot::ejecter, urls, nullptr, {}, {});
    // The fake answers on this very thread: the calls complete only because the executor never waits for them.
    EXPECT_TRUE(calls.isEmpty());
    // Three calls are expected from two volumes: two unmounts, and one eject for the volume that
    // was let go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 3; }, 5000)) << calls.join(u", "_s).toStdString();
    // Disque has no eject line because its unmount was refused, and the failure of the first
    // volume does not keep the second from being unmounted and ejected.
    EXPECT_EQ(calls, (QStringList{u"unmount sdc1"_s, u"unmount sdb1"_s, u"eject Cle"_s}));
    // The user reads why in French; the service's own words went to the log.
    EXPECT_EQ(alerts, QStringList{u"« disque » n’a pas pu être éjecté : En cours d’utilisation"_s});
    const std::vector<LogEntry> lines = capture.entries();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogEntry& line) {
        return line.text == "org.freedesktop.UDisks2.Error.DeviceBusy: Error unmounting /dev/sdc1: target is busy";
    }));
}

TEST(DropTrash, TheBatchReachesTheTrashAndAFileGoneMeanwhileIsOneAlert)
{
    TempHome home;
    const QString folder = QString::fromStdString((home.home() / "Bureau").string());
    QStringList items;
    for (const char* name : {"a.txt", "b c.txt", "dossier"}) items << folder + u'/' + QString::fromLatin1(name);
    home.write("home/Bureau/a.txt", "a");
    home.write("home/Bureau/b c.txt", "b");
    home.write("home/Bureau/dossier/d.txt", "d");
    // home.write takes paths from above the home folder, while items start from home.home(). This
    // checks that both ways of naming lead to the same file before anything is thrown away.
    ASSERT_TRUE(QFile::exists(items[2] + u"/d.txt"_s)) << home.home();

    ManualClock clock;
    QThreadPool pool;
    QStringList alerts;
    V5PortsDuDepot ports;
    ports.jeter = V5ExecuteurDeDepot::jeterALaCorbeille;
    ports.pool = &pool;
    ports.alerter = [&](const QString&, const QString& texte) { alerts << texte; };
    V5ExecuteurDeDepot executor(ports);
    // Runs one batch to its end. The pool is emptied first, then the events posted to this thread
    // are delivered; in the other order, an alert posted by a worker could still be queued when
    // the test reads the list.
    const auto drop = [&](const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        executor.executer(V5ActionDeDepot::corbeille, urls, nullptr, {}, {});
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    };

    drop(items);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u" / "_s).toStdString();
    const std::filesystem::path trash = home.dataHome() / "Trash";
    for (const char* name : {"a.txt", "b c.txt", "dossier"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::exists(trash / "files" / name));
        const auto info = FreedesktopTrash::readTrashInfo(trash / "info" / (std::string(name) + ".trashinfo"));
        ASSERT_TRUE(info);
        // The path read back from the info file must equal the original one, with the space of "b
        // c.txt" restored.
        EXPECT_EQ(info->originalPath, home.home() / "Bureau" / name);
    }
    EXPECT_FALSE(QFile::exists(items[0]));

    home.write("home/Bureau/e.txt", "e");
    // The missing files stand on both sides of e.txt: the first failure must not stop the batch,
    // and two failures must still make one alert.
    drop({folder + u"/parti.txt"_s, folder + u"/e.txt"_s, folder + u"/parti aussi.txt"_s});
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(u"La mise à la corbeille a échoué : "_s)) << alerts[0].toStdString();
    // Strictly longer than the opening words, so some reason has to follow them; its wording is
    // left free.
    EXPECT_GT(alerts[0].size(), QStringLiteral("La mise à la corbeille a échoué : ").size());
    EXPECT_TRUE(std::filesystem::exists(trash / "files" / "e.txt"));
}

#include "V5EjectionEtCorbeilleDeDepotTest.moc"
