#pragma once
// Shows a file selected in the desktop's file manager: org.freedesktop.FileManager1.ShowItems on the session bus,
// and, when no file manager answers there, the file's parent folder opened by the desktop's default application for
// folders. A path that no longer exists is still handed over; only a fallback that opens nothing is told back, so
// that the caller can say so. Main thread only.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class FileReveal : public QObject {
    Q_OBJECT
public:
    // Whether an application was started on the folder.
    using FolderOpener = std::function<bool(const QUrl& folder)>;
    using Failure = std::function<void()>;

    // `openFolder`: how a folder is opened when the file manager does not answer (the default application of
    // inode/directory when not given).
    explicit FileReveal(QDBusConnection bus = QDBusConnection::sessionBus(), FolderOpener openFolder = {},
                        QObject* parent = nullptr);

    // Returns at once; the fallback, when needed, runs once the bus has answered. `failed` runs once, on this
    // thread, when the file manager did not answer and a folder could not be opened either.
    void reveal(const QString& path, Failure failed = {});
    // Shows every path selected in one call; the fallback opens each distinct parent folder once, in first-seen
    // order. An empty list does nothing.
    void reveal(const QStringList& paths, Failure failed = {});

    // The folder that holds `path` (the path cleaned first), as a file URL.
    static QUrl parentFolder(const QString& path);

    // Whether this desktop can show a file: a file manager holds FileManager1 on `bus` or the bus can start one,
    // else `opensFolders` says a default application opens folders. Asks the bus and waits for its answer.
    static bool available(const QDBusConnection& bus, const std::function<bool()>& opensFolders);
    // `available` on the session bus with the default application of inode/directory, asked once per process.
    static bool availableHere();

private:
    QDBusConnection m_bus;
    FolderOpener m_openFolder;
};
