#pragma once
// FileChooser through xdg-desktop-portal on the session bus: OpenFile with modal and single options, file-only or
// folder-only, then the Request object's Response signal. The request path is derived from our handle token and
// subscribed to before the call, so an answer that arrives before the call returns is not lost.

#include "FileChooser.h"

#include <QDBusConnection>
#include <QVariantMap>

class PortalFileChooser final : public FileChooser {
public:
    explicit PortalFileChooser(QDBusConnection sessionBus = QDBusConnection::sessionBus());
    void chooseFile(const OpenFileRequest& request, Handler done) override;
    void chooseFolder(const OpenFolderRequest& request, Handler done) override;

private:
    void open(const QString& title, QVariantMap options, Handler done);

    QDBusConnection m_bus;
    unsigned m_nextToken = 0;
};
