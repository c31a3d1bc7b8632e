#pragma once
// FileChooser through xdg-desktop-portal on the session bus: OpenFile with modal and single options, file-only or
// folder-only, for the window the request serves, then the Request object's Response signal. The request path is
// derived from our handle token and subscribed to before the call, so an answer that arrives before the call returns is
// not lost. Where no portal answers (no session bus, or the call fails: no portal service, or one without a file
// chooser) the request goes to the fallback chooser when one is given, else it ends with nothing.

#include "FileChooser.h"

#include <QDBusConnection>
#include <QVariantMap>

#include <functional>

class PortalFileChooser final : public FileChooser {
public:
    // `fallback`, when given, outlives this chooser.
    explicit PortalFileChooser(QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                               FileChooser* fallback = nullptr);
    void chooseFile(const OpenFileRequest& request, Handler done) override;
    void chooseFolder(const OpenFolderRequest& request, Handler done) override;

private:
    // `instead` asks the fallback for the same thing.
    void open(const QString& title, const QWindow* parent, QVariantMap options, Handler done,
              std::function<void(Handler)> instead);

    QDBusConnection m_bus;
    FileChooser* m_fallback;
    unsigned m_nextToken = 0;
};
