// The application's entry: fonts, the QML module, the main window.

#include "Fonts/OrvanelFonts.h"
#include "MainWindow/MainWindowGeometry.h"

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
    engine.setInitialProperties({
        {QStringLiteral("windowTitle"), MainWindowGeometry::title()},
        {QStringLiteral("defaultSize"), MainWindowGeometry::defaultContentSize},
        {QStringLiteral("minimumSize"), MainWindowGeometry::minimumContentSize},
    });
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &application, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Orvanel/MainWindow/Main.qml")));
    return application.exec();
}
