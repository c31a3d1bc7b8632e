#pragma once
// For the client programs the display tests start and stop with SIGTERM (also sent when the test dies): the
// signal ends the event loop as a quit does, so that main returns and its objects go, the client's temporary
// folder with them. The handler only writes a byte to a socket the event loop watches.

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace quit_on_terminate_detail {
inline int writeEnd = -1;
}

// Returns false when the socket or the handler cannot be set up (SIGTERM then ends the program as before).
inline bool quitOnTerminate(QCoreApplication& application)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
    quit_on_terminate_detail::writeEnd = ends[0];
    auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [notifier] {
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(quit_on_terminate_detail::writeEnd, &byte, 1);
    };
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0;
}
