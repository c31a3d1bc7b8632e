// A program showing one floating window on the X display it is given, for the tests that look at it from outside:
// prints "ready <window>" once the window is exposed, then runs until it is ended.

#include "V5FenetreVolante.h"

#include "Defaults/Defaults.h"
#include "Screens/DesktopScreens.h"
#include "Screens/QuickFloatingPanels.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    Defaults defaults("essai", folder.path().toStdString());
    QtDesktopScreens screens;
    QuickFloatingPanels panels;
    V5FenetreVolante window("orvanel.hud.minuteur.widget.cadre", "orvanel.hud.minuteur.widget.coin", defaults, screens,
                            panels);
    window.afficher();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWindow* shown : QGuiApplication::topLevelWindows()) {
            if (shown->isExposed()) {
                std::printf("ready %llu\n", static_cast<unsigned long long>(shown->winId()));
                std::fflush(stdout);
                poll.stop();
                return;
            }
        }
    });
    poll.start(10);
    return application.exec();
}
