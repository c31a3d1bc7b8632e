// A window on the X display it is given, holding one item whose screen presence it reports, for the test that
// drives it with real input. Prints "ready <window> <0|1>" once the window is exposed, with the item's
// ScreenPresence.active, then "active 0|1" at each change of it; reads "advance <seconds>" (the attention's clock,
// moved by hand) and "state" (answered "state 0|1") on its input.

#include "Design/ScreenPresence.h"
#include "ManualClock.h"
#include "InputLines.h"
#include "QuitOnTerminate.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    quitOnTerminate(application);
    ManualClock clock;
    WindowAttention::useClock(&clock);

    QQuickWindow window;
    window.setTitle(QStringLiteral("attention"));
    window.resize(200, 150);
    auto* item = new QQuickItem(window.contentItem());
    ScreenPresence* presence = ScreenPresence::qmlAttachedProperties(item);
    const auto say = [presence](const char* what) {
        std::printf("%s %d\n", what, presence->active() ? 1 : 0);
        std::fflush(stdout);
    };
    bool ready = false;
    QObject::connect(presence, &ScreenPresence::activeChanged, [&] {
        if (ready) say("active");
    });
    window.show();
    QTimer exposed;
    QObject::connect(&exposed, &QTimer::timeout, [&] {
        if (!window.isExposed()) return;
        exposed.stop();
        ready = true;
        std::printf("ready %llu %d\n", static_cast<unsigned long long>(window.winId()), presence->active() ? 1 : 0);
        std::fflush(stdout);
    });
    exposed.start(10);

    onEachInputLine(application, [&](const std::string& line) {
        if (line.rfind("advance ", 0) == 0)
            clock.advance(std::chrono::duration<double>(std::stod(line.substr(8))));
        else if (line == "state")
            say("state");
    });
    const int code = application.exec();
    WindowAttention::useClock(nullptr);
    return code;
}
