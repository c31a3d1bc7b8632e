// A program running the notch panel's controller with this system's sources on the X display it is given, for the
// tests that look at it from outside. Arguments: a settings folder and the full-screen policy to store there. Prints
// "ready <window>" once the panel's window is exposed; reads "poser" (a placement is asked for) or "clavier" (the
// keyboard hot key's notification is posted) on its input and answers "fait poser" or "fait clavier". The panel's
// trace goes to the home folder's trace file.

#include "Defaults/Defaults.h"
#include "HUD/Panel/V5FabriqueDeLEncocheDuSysteme.h"
#include "HUD/Panel/Views/Notch/V5HudNSPanel.h"
#include "HUD/Panel/V5HudPanelController.h"
#include "HUD/Panel/V5PleinEcran.h"
#include "Trace/V5Trace.h"
#include "Notifications/UiNotificationCenter.h"
#include "XPC/AgentConnection.h"

#include "InputLines.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 3) return 2;
    const std::filesystem::path dossier = argv[1];
    Defaults reglages(Defaults::kStandardSuite, dossier);
    reglages.setString(V5PleinEcran::kCle, argv[2]);
    // The panel's trace, into the home folder, for the tests that ask which event moved it.
    reglages.setBool(V5Trace::kCle, true);
    V5Trace::suivre(reglages);

    V5FabriqueDeLEncocheDuSysteme sources(
        [&reglages]() -> std::unique_ptr<V5FabriqueDeLEncoche::Fenetre> { return V5HudNSPanel::fabriquer(reglages); });
    V5HudPanelController controleur(reglages, systemClock(), sources);
    AgentConnection connexion(reglages, systemClock(), AgentConnection::Options{.socketPath = dossier / "absent"});
    controleur.afficher(connexion);

    QTimer attente;
    QObject::connect(&attente, &QTimer::timeout, [&] {
        auto* panneau = static_cast<V5HudNSPanel*>(controleur.panneau());
        if (!panneau || !panneau->fenetre().isExposed()) return;
        std::printf("ready %llu\n", static_cast<unsigned long long>(panneau->fenetre().winId()));
        std::fflush(stdout);
        attente.stop();
    });
    attente.start(10);

    onEachInputLine(application, [&](const std::string& ligne) {
        if (ligne == "poser") controleur.demanderUnePose(QStringLiteral("essai@1"));
        if (ligne == "clavier") UiNotificationCenter::shared().post(V5HudPanelController::kEncocheAuClavier);
        std::printf("fait %s\n", ligne.c_str());
        std::fflush(stdout);
    });
    return application.exec();
}
