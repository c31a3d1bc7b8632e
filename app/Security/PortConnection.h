#pragma once
// One internet socket of one process, as the ports scan reads it from the kernel's tables (or from lsof): a port
// some program listens on, or a connection it holds to a remote host. Plain value.

#include <QString>

#include <cstdint>
#include <optional>

struct PortConnection {
    enum class Kind {
        listening,  // sorts first
        established,
    };

    QString id;            // unique within one report: pid, kind letter, endpoint and protocol
    std::int32_t pid = 0;  // 0 when no process holding it could be seen (from lsof: no process line before it)
    // The command name (the kernel's 15 bytes); "PID " and the pid for a process without one; unidentifiedName() when
    // the kernel shows no owner at all (pid 0), which is no process of that number.
    QString processName;
    QString proto;  // upper case ("TCP", "UDP")
    Kind kind = Kind::listening;
    int localPort = 0;
    std::optional<QString> remoteIP;  // brackets removed; absent when listening
    std::optional<int> remotePort;    // absent when listening

    // "listening" or "established".
    static QString rawValue(Kind kind);
    // The name of a socket whose owner the kernel does not show: an unidentified program, named by its port where
    // it is shown.
    static QString unidentifiedName();
    bool hasOwner() const { return pid > 0; }

    friend bool operator==(const PortConnection&, const PortConnection&) = default;
};
