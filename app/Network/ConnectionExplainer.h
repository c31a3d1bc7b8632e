#pragma once
// One short French sentence about a connection, without asking the language model: from the program's process name
// when it is a program we know, otherwise from the remote address when it falls in a range we know. Pure lookups
// over constant tables; safe from any thread.

#include <QList>
#include <QString>

#include <optional>

struct ConnectionDescriptor {
    QString summary;
    // The system's own services, core internet infrastructure (public resolvers, the vendor's network) or the
    // local network.
    bool isSystemService = false;
    friend bool operator==(const ConnectionDescriptor&, const ConnectionDescriptor&) = default;
};

namespace ConnectionExplainer {

struct Row {
    QString key;  // lower case
    ConnectionDescriptor descriptor;
};

// The other platform's own services, exact names.
const QList<Row>& vendorProcessRows();
// This system's services as the kernel names them (15 bytes at most), exact names.
const QList<Row>& linuxProcessRows();
// Programs recognised by the beginning of their name, tried in this order.
const QList<Row>& prefixRows();

// The name lower-cased (full Unicode mapping), matched exactly against both service tables, then against the
// prefixes in order. An empty name gives nothing.
std::optional<ConnectionDescriptor> describeProcess(const QString& processName);
// The address text as given (no parsing, no trimming) against the known ranges; IPv6 matches none.
std::optional<ConnectionDescriptor> describeIP(const QString& remoteIP);
// The program first, then the address.
std::optional<ConnectionDescriptor> describe(const QString& processName, const QString& remoteIP);

}  // namespace ConnectionExplainer
