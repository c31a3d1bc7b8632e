/*
 * Asks the session bus to show files selected and falls back to opening their folders. The reveal
 * overload for lists prepares both the URIs and the folders before the call, because the fallback
 * may run much later, from the reply's handler, when the caller's arguments are gone. The
 * availability checks try the same two ways in the same order.
 */
#include "FileReveal.h"

#include "ApplicationLauncher.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

FileReveal::FileReveal(QDBusConnection bus, FolderOpener openFolder, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_openFolder(std::move(openFolder))
{
    // Not the generic URL opener: it starts a helper whose failure ("no method available") never comes back.
    if (!m_openFolder)
        m_openFolder = [](const QUrl& folder) {
            return GioApplicationLauncher::system().openWith(u"mime:inode/directory"_s, {folder.toLocalFile()});
        };
}

QUrl FileReveal::parentFolder(const QString& path)
{
    // Cleaning drops a trailing slash: "/srv/docs/" becomes "/srv/docs", whose parent is "/srv".
    // Uncleaned, the folder itself would come back.
    return QUrl::fromLocalFile(QFileInfo(QDir::cleanPath(path)).absolutePath());
}

bool FileReveal::available(const QDBusConnection& bus, const std::function<bool()>& opensFolders)
{
    if (bus.isConnected()) {
        const QString name = u"org.freedesktop.FileManager1"_s;
        if (bus.interface()->isServiceRegistered(name).value()) return true;
        // A file manager that is not running still counts if the bus can start it, as the
        // ShowItems call would then do.
        const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
        if (activatable.isValid() && activatable.value().contains(name)) return true;
    }
    return opensFolders && opensFolders();
}

bool FileReveal::availableHere()
{
    // Asked once: the answer waits on the bus.
    static const bool here = available(QDBusConnection::sessionBus(), [] {
        return GioApplicationLauncher::system().entryFor(u"mime:inode/directory"_s).has_value();
    });
    return here;
}

void FileReveal::reveal(const QString& path, Failure failed) { reveal(QStringList{path}, std::move(failed)); }

void FileReveal::reveal(const QStringList& paths, Failure failed)
{
    if (paths.isEmpty()) return;
    QList<QUrl> folders;
    QStringList uris;
    for (const QString& path : paths) {
        const QUrl folder = parentFolder(path);
        // Paths /a/x, /b/y and /a/z give three URIs but two folders, /a then /b.
        if (!folders.contains(folder)) folders << folder;
        uris << QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded);
    }
    const auto openFolders = [opener = m_openFolder, folders, failed = std::move(failed)] {
        bool all = true;
        // The opener stands left of && so that one failure does not keep the remaining folders
        // from being opened; `failed` still runs once at most.
        for (const QUrl& folder : folders) all = opener(folder) && all;
        if (!all && failed) failed();
    };
    if (!m_bus.isConnected()) {
        openFolders();
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
                                       u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    call << uris << QString();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // With `this` as parent and context, destroying the FileReveal before the reply drops the
    // fallback, and `failed` with it.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [openFolders](QDBusPendingCallWatcher* pending) {
        pending->deleteLater();
        if (QDBusPendingReply<>(*pending).isError()) openFolders();
    });
}
