// The earlier floating widget on the X display it is given, for the tests that drive it from outside: prints
// "ready <window> <mascot x> <mascot y> <field x> <field y>" (the centres, in the screen's pixels) once the panel is
// exposed, its field holding a line of text; then, for each "state" line read, "state <caret position> <1 when the
// field has the keyboard>". Runs until it is ended.

#include "Defaults/Defaults.h"
#include "FloatingWidgetController.h"
#include "Fonts/OrvanelFonts.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "QuitOnTerminate.h"
#include "Screens/DesktopScreens.h"
#include "Screens/QuickFloatingPanels.h"
#include "XPC/AgentConnection.h"

#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <string>

#include <unistd.h>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

namespace {
QQuickItem* named(QQuickItem* root, const QString& name)
{
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = named(child, name)) return found;
    return nullptr;
}

QPoint centre(QQuickItem* item) { return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    quitOnTerminate(application);
    OrvanelFonts::install();
    QTemporaryDir folder;
    Defaults defaults("essai", folder.path().toStdString());
    ManualClock clock;
    AgentConnection connection(defaults, clock,
                               AgentConnection::Options{.socketPath = folder.filePath("absent").toStdString()});
    UiNotificationCenter notifications;
    QtDesktopScreens screens;
    QuickFloatingPanels panels;
    FloatingWidgetController widget(
        {.panels = &panels, .screens = &screens, .notifications = &notifications, .raiseMainWindow = {}});
    widget.show(connection);

    const auto root = [&] { return qobject_cast<QQuickItem*>(widget.panel()->hostedRoot()); };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QQuickItem* mascot = named(root(), QStringLiteral("mascot"));
        QQuickItem* field = named(root(), QStringLiteral("question"));
        for (QWindow* shown : QGuiApplication::topLevelWindows()) {
            if (!shown->isExposed() || !mascot || !field) continue;
            field->setProperty("text", QStringLiteral("pourquoi mon ordinateur chauffe"));
            const QPoint m = centre(mascot);
            const QPoint f = centre(field);
            std::printf("ready %llu %d %d %d %d\n", static_cast<unsigned long long>(shown->winId()), m.x(), m.y(),
                        f.x(), f.y());
            std::fflush(stdout);
            poll.stop();
            return;
        }
    });
    poll.start(10);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            return;
        }
        QQuickItem* field = named(root(), QStringLiteral("question"));
        if (!field) return;
        std::printf("state %d %d\n", field->property("cursorPosition").toInt(), field->hasActiveFocus() ? 1 : 0);
        std::fflush(stdout);
    });
    return application.exec();
}
