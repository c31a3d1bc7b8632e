// GoogleTest entry for test programs that need an event loop. Test discovery runs the program too, before
// any environment is set, so the headless platform is chosen here.

#include <QCoreApplication>
#include <QDir>
#ifdef ORVANEL_GUI_TESTS
#include <QGuiApplication>
#include <QQuickWindow>
#endif

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QML_DISABLE_DISTANCEFIELD", "1");
    // Compiled QML kept with this build, not in the user's cache: a file another checkout or a full disk left
    // half-written there crashes the type loader.
    if (qEnvironmentVariableIsEmpty("QML_DISK_CACHE_PATH")) {
        QDir().mkpath(QStringLiteral(ORVANEL_QML_CACHE_DIR));
        qputenv("QML_DISK_CACHE_PATH", ORVANEL_QML_CACHE_DIR);
    }
    // Animations run, whatever this machine's desktop says; a test that wants Reduce Motion sets it itself.
    if (qEnvironmentVariableIsEmpty("ORVANEL_REDUCE_MOTION")) qputenv("ORVANEL_REDUCE_MOTION", "0");
    // The desktop session the tests are started from is not theirs: run from a Wayland session, the X11 watches
    // would refuse the X servers the tests start. A test that wants a Wayland session says so itself.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
    testing::InitGoogleTest(&argc, argv);
#ifdef ORVANEL_GUI_TESTS
    QGuiApplication application(argc, argv);
#else
    QCoreApplication application(argc, argv);
#endif
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
