// A program showing the notch panel's window on the X display it is given, at the frame given in the placement
// space (x y width height), for the tests that look at it from outside. Prints "ready <window>" once the window is
// exposed, "touche <command>" for each keyboard command, "clic" for each mouse press and "texte <text>" for each
// change of the text field, "choisi <index>" for each choice in the menu; reads "masquer", "montrer",
// "clavier 0|1", "champ" (a control's text field in the window's left part, from x 20 to 110) and "menu" (four entries
// at the pointer; answered "fait menu", then "menu <its window>") on its input.

#include "HUD/Panel/Views/Notch/V5HudNSPanel.h"

#include "Defaults/Defaults.h"
#include "HUD/Alerts/V5SilencesDAlerte.h"
#include "InputLines.h"
#include "QuitOnTerminate.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

const char* nom(V5ToucheDeLEncoche touche)
{
    switch (touche) {
    case V5ToucheDeLEncoche::precedent: return "precedent";
    case V5ToucheDeLEncoche::suivant: return "suivant";
    case V5ToucheDeLEncoche::valider: return "valider";
    case V5ToucheDeLEncoche::fermer: return "fermer";
    }
    return "?";
}

class SuiviDesClics : public QObject {
protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::MouseButtonPress) {
            std::printf("clic\n");
            std::fflush(stdout);
        }
        return QObject::eventFilter(objet, evenement);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    quitOnTerminate(application);
    if (argc < 5) return 2;
    QTemporaryDir dossier;
    Defaults reglages(Defaults::kStandardSuite, dossier.path().toStdString());
    std::unique_ptr<V5HudNSPanel> panneau = V5HudNSPanel::fabriquer(reglages);
    if (!panneau) return 3;
    panneau->setCadre(QRectF(std::stod(argv[1]), std::stod(argv[2]), std::stod(argv[3]), std::stod(argv[4])));
    panneau->setSurTouche([](V5ToucheDeLEncoche touche) {
        std::printf("touche %s\n", nom(touche));
        std::fflush(stdout);
    });
    SuiviDesClics clics;
    panneau->fenetre().installEventFilter(&clics);
    panneau->montrer();

    QTimer attente;
    QObject::connect(&attente, &QTimer::timeout, [&] {
        if (!panneau->fenetre().isExposed()) return;
        std::printf("ready %llu\n", static_cast<unsigned long long>(panneau->fenetre().winId()));
        std::fflush(stdout);
        attente.stop();
    });
    attente.start(10);

    QQmlEngine moteur;
    std::unique_ptr<QQuickItem> champ;
    // Started by each change of the field's text; prints it once the change is done.
    QTimer changement;
    changement.setSingleShot(true);
    changement.setInterval(0);
    QObject::connect(&changement, &QTimer::timeout, [&] {
        std::printf("texte %s\n", champ->property("text").toString().toUtf8().constData());
        std::fflush(stdout);
    });
    const auto poserUnChamp = [&] {
        QQmlComponent composant(&moteur);
        composant.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                          "TextField { x: 20; y: 4; width: 90; height: 24; padding: 0; background: null }",
                          QUrl(QStringLiteral("champ.qml")));
        champ.reset(qobject_cast<QQuickItem*>(composant.create()));
        if (!champ) return;
        champ->setParentItem(panneau->fenetre().contentItem());
        QQmlProperty(champ.get(), QStringLiteral("text")).connectNotifySignal(&changement, SLOT(start()));
    };

    const QStringList entrees{QStringLiteral("Ignorer pendant 1 h"), QStringLiteral("Ignorer pendant 4 h"),
                              QStringLiteral("Ignorer jusqu’à demain"), QStringLiteral("Ignorer tant que ça dure")};
    V5ChoixDeSilence cible([](int rang) {
        std::printf("choisi %d\n", rang);
        std::fflush(stdout);
    });

    onEachInputLine(application, [&](const std::string& ligne) {
        if (ligne == "masquer") panneau->masquer();
        if (ligne == "montrer") panneau->montrer();
        if (ligne == "clavier 1") panneau->setAccepteLeClavier(true);
        if (ligne == "clavier 0") panneau->setAccepteLeClavier(false);
        if (ligne == "champ") poserUnChamp();
        const bool menu = ligne == "menu" && panneau->ouvrirUnMenu(entrees, &cible);
        std::printf("fait %s\n", ligne.c_str());
        if (menu) std::printf("menu %llu\n", static_cast<unsigned long long>(panneau->fenetreDuMenu()->winId()));
        std::fflush(stdout);
    });
    return application.exec();
}
