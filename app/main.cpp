// The application's entry: fonts, the QML module, the update service (ready before any window, checking only when
// asked), the main window, and the one agent client with its alert notifier, created once for the life of the
// process.

#include "Alerts/AlertNotifier.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Design/PlatformIconProvider.h"
#include "Fonts/OrvanelFonts.h"
#include "MainWindow/MainWindowGeometry.h"
#include "Notifications/FreedesktopNotificationCenter.h"
#include "Updates/UpdateDialogDriver.h"
#include "Updates/UpdaterService.h"
#include "XPC/AgentConnection.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QUrl>

#include <clocale>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("Orvanel"));
    OrvanelFonts::install();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QString::fromLatin1(PlatformIconProvider::kName), new PlatformIconProvider);
    Defaults defaults;
    UpdateDialogDriver updateDialogs(engine);
    UpdaterService updater(UpdaterSettings::fromDefaults(defaults), updateDialogs);
    engine.setInitialProperties({
        {QStringLiteral("windowTitle"), MainWindowGeometry::title()},
        {QStringLiteral("defaultSize"), MainWindowGeometry::defaultContentSize},
        {QStringLiteral("minimumSize"), MainWindowGeometry::minimumContentSize},
    });
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &application, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Orvanel/MainWindow/Main.qml")));

    FreedesktopNotificationCenter notificationCenter;
    AlertNotifier alertNotifier(notificationCenter, defaults);
    AgentConnection agent(defaults, systemClock(), AgentConnection::Options{});
    agent.setAlertNotifier(&alertNotifier);
    agent.connect();
    alertNotifier.refreshAuthorization();
    return application.exec();
}
