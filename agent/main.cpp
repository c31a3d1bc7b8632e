// The agent's entry: runs in the foreground, logs to stderr, ends with status 0 on SIGTERM or SIGINT.

#include "OrvanelLog.h"
#include "Signals/TerminationSignals.h"

#include <QCoreApplication>

#include <clocale>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Numbers in alert texts and logs are written with a point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    static const Logger log = OrvanelLog::agent("daemon");
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application, [](int signalNumber) {
        log.info("OrvanelAgent arrêté (signal " + std::to_string(signalNumber) + ")");
        QCoreApplication::exit(0);
    });

    log.info("OrvanelAgent démarré");
    return application.exec();
}
