// The agent's entry: runs in the foreground, logs to stderr, ends with status 0 on SIGTERM or SIGINT, 1 when it
// cannot start, 2 when another agent of this user already runs.

#include "AgentService.h"
#include "Database/MetricsStore.h"
#include "Database/SqlError.h"
#include "Ipc/AgentEndpoint.h"
#include "OrvanelLog.h"
#include "Paths/ProductPaths.h"
#include "Signals/TerminationSignals.h"
#include "System/HeapRelease.h"
#include "XPC/AgentInstanceLock.h"
#include "XPC/AgentXPCServer.h"

#include <QCoreApplication>

#include <clocale>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    // Replies of an hour of samples are megabytes that live a moment: they must not stay resident once sent.
    HeapRelease::keepLargeBlocksApart();
    QCoreApplication application(argc, argv);
    // Numbers in alert texts and logs are written with a point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    static const Logger log = OrvanelLog::agent("daemon");
    const auto cannotStart = [](const std::string& reason) {
        log.fault("OrvanelAgent n'a pas pu démarrer : " + reason);
        return 1;
    };
    if (const auto runtime = ProductPaths::ensurePrivateFolder(ProductPaths::runtimeFolder()); !runtime)
        return cannotStart(runtime.error().context);
    // Two agents would sample twice into one database. The holder also clears a socket left by a killed agent.
    const auto instanceLock = AgentInstanceLock::acquire(AgentEndpoint::lockPath(), AgentEndpoint::socketPath());
    if (!instanceLock) {
        if (instanceLock.error().code == ErrorCode::refused) {
            OrvanelLog::console("[OrvanelAgent] déjà en cours (" + instanceLock.error().context + ")");
            return 2;
        }
        return cannotStart(instanceLock.error().context);
    }

    std::unique_ptr<MetricsStore> store;
    try {
        store = MetricsStore::openSettingAsideUnreadable(MetricsStore::defaultPath());
    } catch (const DbError& error) {
        return cannotStart(error.what());
    }
    AgentService service(*store);

    const auto requirement = PeerRequirement::ofThisProgram();
    if (!requirement) return cannotStart(requirement.error().context);
    AgentXPCServer server(service, *requirement);
    if (const auto listening = server.listen(AgentEndpoint::socketPath()); !listening)
        return cannotStart(listening.error().context);
    log.info("OrvanelAgent : écoute XPC ouverte");

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application,
                     [&server](int signalNumber) {
                         server.close();
                         log.info("OrvanelAgent arrêté (signal " + std::to_string(signalNumber) + ")");
                         QCoreApplication::exit(0);
                     });

    service.start();
    log.info("OrvanelAgent démarré (service + XPC actifs)");
    return application.exec();
}
