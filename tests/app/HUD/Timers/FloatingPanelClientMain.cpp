// A program showing one floating window on the X display it is given, for the tests that look at it from outside:
// the bare base window, or with "minuteur" a running countdown and with "concentration" a running focus session,
// free or, with "epingle" after it, pinned into the screen's bottom-right corner, or with "texte" the owl's text
// window. Prints "ready <window>" once the
// window is exposed, then runs until it is ended.

#include "V5AtelierDeTexte.h"
#include "V5ConcentrationFenetre.h"
#include "V5FenetreDeTexte.h"
#include "V5FenetreVolante.h"
#include "V5MinuteurFenetre.h"

#include "Defaults/Defaults.h"
#include "Fonts/OrvanelFonts.h"
#include "ManualClock.h"
#include "QuitOnTerminate.h"
#include "Screens/DesktopScreens.h"
#include "Screens/QuickFloatingPanels.h"

#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    quitOnTerminate(application);
    OrvanelFonts::install();
    const QStringList arguments = application.arguments();
    const QString kind = arguments.value(1);
    const bool pinned = arguments.value(2) == QLatin1String("epingle");
    QTemporaryDir folder;
    Defaults defaults("essai", folder.path().toStdString());
    QtDesktopScreens screens;
    QuickFloatingPanels panels;
    ManualClock clock(Date::fromUnix(1'700'000'000));
    const auto pin = [&](const char* frameKey, const char* cornerKey) {
        if (!pinned || !screens.mainScreen()) return;
        const QRectF frame = V5PlacementWidget::cadreEpingle(V5Coin::basDroit, screens.mainScreen()->visibleFrame,
                                                             V5FenetreVolante::kCoteEpingle);
        defaults.setString(frameKey, V5PlacementWidget::texteDuCadre(frame).toStdString());
        defaults.setString(cornerKey, V5Coins::rawValue(V5Coin::basDroit).toStdString());
    };
    V5AtelierDeTexte workshop(defaults, V5DicteeLocale::systemServices());
    std::unique_ptr<V5FenetreVolante> window;
    if (kind == QLatin1String("minuteur")) {
        pin(V5MinuteurFenetre::kCleCadre, V5MinuteurFenetre::kCleCoin);
        auto countdown = std::make_unique<V5MinuteurFenetre>(defaults, screens, panels, clock);
        countdown->minuteur = V5Minuteur::demarrer(600, clock.wallNow());
        window = std::move(countdown);
    } else if (kind == QLatin1String("concentration")) {
        pin(V5ConcentrationFenetre::kCleCadre, V5ConcentrationFenetre::kCleCoin);
        auto focus = std::make_unique<V5ConcentrationFenetre>(defaults, screens, panels, clock);
        focus->setPomodoro(V5Pomodoro::demarrer(V5PomodoroReglage{}, clock.wallNow()));
        window = std::move(focus);
    } else if (kind == QLatin1String("texte")) {
        window = std::make_unique<V5FenetreDeTexte>(defaults, screens, panels, workshop);
    } else {
        window = std::make_unique<V5FenetreVolante>("orvanel.hud.minuteur.widget.cadre",
                                                    "orvanel.hud.minuteur.widget.coin", defaults, screens, panels);
    }
    window->afficher();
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
