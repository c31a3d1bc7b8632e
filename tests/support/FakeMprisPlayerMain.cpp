// A fake media player in a process of its own, for tests and benchmarks that block on the bus from their main
// thread or that put other programs beside ours:
//   orvanel-fake-mpris-player <bus address> <name> [Playing|Paused|Stopped]
// Writes "ready" on its standard output once its name is taken and runs until it is terminated.

#include "FakeMprisPlayer.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: orvanel-fake-mpris-player <bus address> <name> [Playing|Paused|Stopped]\n", stderr);
        return 2;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(arguments.at(1), QStringLiteral("player"));
    FakeMprisPlayer player(arguments.at(2));
    if (arguments.size() > 3) player.setPlayerProperty(QStringLiteral("PlaybackStatus"), arguments.at(3));
    if (!bus.isConnected() || !player.publish(bus)) return 1;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return application.exec();
}
