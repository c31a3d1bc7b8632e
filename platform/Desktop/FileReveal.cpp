#include "FileReveal.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

FileReveal::FileReveal(QDBusConnection bus, FolderOpener openFolder, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_openFolder(std::move(openFolder))
{
    if (!m_openFolder) m_openFolder = [](const QUrl& folder) { QDesktopServices::openUrl(folder); };
}

QUrl FileReveal::parentFolder(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(QDir::cleanPath(path)).absolutePath());
}

bool FileReveal::available(const QDBusConnection& bus, const std::function<bool()>& opensFolders)
{
    if (bus.isConnected()) {
        const QString name = u"org.freedesktop.FileManager1"_s;
        if (bus.interface()->isServiceRegistered(name).value()) return true;
        const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
        if (activatable.isValid() && activatable.value().contains(name)) return true;
    }
    return opensFolders && opensFolders();
}

void FileReveal::reveal(const QString& path) { reveal(QStringList{path}); }

void FileReveal::reveal(const QStringList& paths)
{
    if (paths.isEmpty()) return;
    QList<QUrl> folders;
    QStringList uris;
    for (const QString& path : paths) {
        const QUrl folder = parentFolder(path);
        if (!folders.contains(folder)) folders << folder;
        uris << QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded);
    }
    const auto openFolders = [opener = m_openFolder, folders] {
        for (const QUrl& folder : folders) opener(folder);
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
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [openFolders](QDBusPendingCallWatcher* pending) {
        pending->deleteLater();
        if (QDBusPendingReply<>(*pending).isError()) openFolders();
    });
}
