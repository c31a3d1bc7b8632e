#pragma once
// The desktop's file manager on a bus (org.freedesktop.FileManager1), recording the items it is asked to show, for
// the tests of what reveals a file.

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;

    // Answers on `connection` as the file manager; false when the bus refuses the object or the name.
    bool serveOn(QDBusConnection connection)
    {
        return connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), this,
                                         QDBusConnection::ExportAllSlots) &&
               connection.registerService(QStringLiteral("org.freedesktop.FileManager1"));
    }

public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown << uris; }
};
