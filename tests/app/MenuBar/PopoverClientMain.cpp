// The menu-bar popover on the X display it is given, for the tests that drive it from outside. Each line read
// "open <x> <y> <w> <h>" opens it by a tray item at that place (an empty one: at the pointer); once it is on the
// screen holding the pointer and the keyboard it prints "open <x> <y> <w> <h>" (its own frame), and "closed" each
// time it closes. Runs until it is ended.

#include "Defaults/Defaults.h"
#include "Fonts/OrvanelFonts.h"
#include "ManualClock.h"
#include "MenuBarManager.h"
#include "QuitOnTerminate.h"
#include "Views/V5FenetreDuPopover.h"
#include "XPC/AgentConnection.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <unistd.h>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    quitOnTerminate(application);
    OrvanelFonts::install();
    QTemporaryDir folder;
    Defaults defaults("essai", folder.path().toStdString());
    ManualClock clock;
    AgentConnection agent(defaults, clock,
                          AgentConnection::Options{.socketPath = folder.filePath("absent").toStdString()});
    V5ConsommateursDuPopover consommateurs([] { return V5ConsommateursDuPopover::Releve{}; },
                                           [](std::function<void()> job) { job(); }, clock);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    V5FenetreDuPopover popover(engine);
    popover.preparer(&agent, nullptr, consommateurs, [&popover] { popover.fermer(); });
    popover.surFermeture = [] {
        std::printf("closed\n");
        std::fflush(stdout);
    };

    QTimer attente;
    QObject::connect(&attente, &QTimer::timeout, [&] {
        QQuickWindow* fenetre = popover.fenetre();
        if (!fenetre->isExposed() || !popover.tientLaSouris() || !popover.tientLeClavier()) return;
        std::printf("open %d %d %d %d\n", fenetre->x(), fenetre->y(), fenetre->width(), fenetre->height());
        std::fflush(stdout);
        attente.stop();
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray lu;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            return;
        }
        lu.append(buffer, count);
        while (lu.contains('\n')) {
            const QByteArray ligne = lu.left(lu.indexOf('\n'));
            lu.remove(0, ligne.size() + 1);
            const QList<QByteArray> mots = ligne.split(' ');
            if (mots.size() != 5 || mots[0] != "open") continue;
            popover.ouvrir(QRect(mots[1].toInt(), mots[2].toInt(), mots[3].toInt(), mots[4].toInt()));
            attente.start(10);
        }
    });
    return application.exec();
}
