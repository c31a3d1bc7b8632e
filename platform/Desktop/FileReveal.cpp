#include "FileReveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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

void FileReveal::reveal(const QString& path)
{
    const QUrl folder = parentFolder(path);
    if (!m_bus.isConnected()) {
        m_openFolder(folder);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
                                       u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    call << QStringList{QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, folder](QDBusPendingCallWatcher* pending) {
        pending->deleteLater();
        if (QDBusPendingReply<>(*pending).isError()) m_openFolder(folder);
    });
}
