#pragma once
// One internet socket of one process, as the ports scan reads it from lsof: a port some program listens on, or a
// connection it holds to a remote host. Plain value.

#include <QString>

#include <cstdint>
#include <optional>

struct PortConnection {
    enum class Kind {
        listening,  // sorts first
        established,
    };

    QString id;            // unique within one report: pid, kind letter, endpoint and protocol
    std::int32_t pid = 0;  // 0 when lsof gave the address before any process line
    QString processName;   // lsof's command name (the kernel's 15 bytes), or "PID " and the pid when it gave none
    QString proto;         // upper case, as lsof gave it ("TCP", "UDP")
    Kind kind = Kind::listening;
    int localPort = 0;
    std::optional<QString> remoteIP;  // brackets removed; absent when listening
    std::optional<int> remotePort;    // absent when listening

    // "listening" or "established".
    static QString rawValue(Kind kind);

    friend bool operator==(const PortConnection&, const PortConnection&) = default;
};
