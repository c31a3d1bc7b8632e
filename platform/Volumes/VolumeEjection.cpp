/*
 * Reduces paths to distinct volumes and takes those away one at a time over D-Bus. eject() packs
 * its arguments into a shared Run and hands it to next(), which starts one target and is called
 * again once that target has succeeded or failed. The chain needs no loop and keeps no per-run
 * state in the object: what a step needs travels in its callbacks.
 */
#include "VolumeEjection.h"

#include "FailureText.h"
#include "OrvanelLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Owned jointly by the pending callbacks. Each eject() makes its own, so two runs on one object do
// not disturb each other's position.
struct VolumeEjection::Run {
    std::vector<EjectTarget> targets;
    std::size_t at = 0;
    Failed failed;
    std::function<void()> done;
};

VolumeEjection::VolumeEjection(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus)) {}

std::vector<EjectTarget> VolumeEjection::targetsOf(const QStringList& paths, const VolumeTable::Snapshot& volumes)
{
    std::vector<EjectTarget> targets;
    QStringList seen;
    for (const QString& path : paths) {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0) continue;
        const auto volume = volumes.volumeOf(path, std::uint64_t(status.st_dev));
        // Two files on one stick give the same mount point, so the stick becomes one target and is
        // unmounted once.
        if (!volume || seen.contains(volume->mount.mountPoint)) continue;
        seen << volume->mount.mountPoint;
        // "/media/STICK" gives "STICK". For "/" the last component is empty, so the label is
        // tried, then "/" itself.
        QString name = QFileInfo(volume->mount.mountPoint).fileName();
        if (name.isEmpty() && volume->block) name = volume->block->label;
        if (name.isEmpty()) name = volume->mount.mountPoint;
        targets.push_back({name, volume->block && volume->block->hasFilesystem ? volume->block->objectPath : QString(),
                           volume->block ? volume->block->drivePath : QString()});
    }
    return targets;
}

// With no targets, or only targets without a filesystem path, the callbacks run before this
// returns, as no bus call is made.
void VolumeEjection::eject(std::vector<EjectTarget> targets, Failed failed, std::function<void()> done)
{
    auto run = std::make_shared<Run>();
    run->targets = std::move(targets);
    run->failed = std::move(failed);
    run->done = std::move(done);
    next(std::move(run));
}

void VolumeEjection::next(std::shared_ptr<Run> run)
{
    if (run->at >= run->targets.size()) {
        if (run->done) run->done();
        return;
    }
    // Copied because the callbacks outlive this call. The position moves on before anything can
    // fail, so fail() continues with the following target and never retries this one.
    const EjectTarget target = run->targets[run->at++];
    const auto fail = [this, run, name = target.name](const QString& message) {
        if (run->failed) run->failed(name, message);
        next(run);
    };
    if (target.filesystemPath.isEmpty()) {
        fail(u"ce volume n’est pas géré par le système."_s);
        return;
    }
    call(target.filesystemPath, u"org.freedesktop.UDisks2.Filesystem"_s, u"Unmount"_s,
         [this, run, target, fail](const QString& error) {
             if (!error.isEmpty()) return fail(error);
             // Unmounting alone completes a volume without a drive.
             if (target.drivePath.isEmpty() || target.drivePath == u"/"_s) return next(run);
             call(target.drivePath, u"org.freedesktop.UDisks2.Drive"_s, u"Eject"_s,
                  [this, run, fail](const QString& ejectError) {
                      if (!ejectError.isEmpty()) return fail(ejectError);
                      next(run);
                  });
         });
}

void VolumeEjection::call(const QString& path, const QString& interface, const QString& method,
                          std::function<void(const QString& error)> answered)
{
    QDBusMessage message = QDBusMessage::createMethodCall(u"org.freedesktop.UDisks2"_s, path, interface, method);
    // Both methods take one options dictionary; an empty one must still be sent to match their
    // signature.
    message << QVariantMap{};
    // Unmounting a busy or slow device may take long; UDisks2 answers in its own time.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, 120'000), this);
    // With this object as context, no answer is delivered after its destruction, and the run then
    // ends without `done`.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                const QDBusPendingReply<> reply(*pending);
                // An empty text stands for success in `answered`, so a failure has to bring a
                // non-empty one.
                if (!reply.isError()) return answered(QString());
                // The service's own words go to the log; the user reads a short French text.
                OrvanelLog::app("volumes").error(
                    (reply.error().name() + u": "_s + reply.error().message()).toStdString());
                answered(FailureText::ofDBusError(reply.error().name()));
            });
}
