/*
 * Builds the address from the environment at each call; a variable set but empty counts as
 * missing.
 */
#include "SoundServer.h"

#include <QtGlobal>

std::optional<QByteArray> SoundServer::address()
{
    QByteArray server = qgetenv("PULSE_SERVER");
    if (!server.isEmpty()) return server;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return std::nullopt;
    return "unix:" + runtime + "/pulse/native";
}
