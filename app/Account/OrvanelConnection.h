#pragma once
// One socket that one of our own processes holds open to a remote host, and what one measurement of them gives.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

struct OrvanelConnection {
    QString process;  // the command name as lsof prints it
    QString proto;    // "TCP" or "UDP"
    QString remote;   // address and port, IPv6 addresses in brackets
    QString state;    // e.g. "ESTABLISHED"; empty when lsof prints none

    QString id() const { return QStringList{process, proto, remote, state}.join(u'|'); }

    friend bool operator==(const OrvanelConnection&, const OrvanelConnection&) = default;
};

struct OrvanelConnectionsResult {
    std::vector<OrvanelConnection> connections;  // in the order lsof printed them
    // False when nothing was measured: consumers show that apart from a measured zero.
    bool available = false;

    static OrvanelConnectionsResult unavailable() { return {}; }

    friend bool operator==(const OrvanelConnectionsResult&, const OrvanelConnectionsResult&) = default;
};
