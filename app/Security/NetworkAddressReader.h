#pragma once
// Words a remote endpoint for people: where it is ("Internet" or "votre réseau") and what it serves, from a
// table of well-known ports. Stateless apart from the table, which is built once on first use and read-only
// afterwards; every operation may run on any thread.

#include <QHash>
#include <QString>
#include <QStringView>

namespace NetworkAddressReader {

// Port number to a French service name; the security pages also read it to name a listening port's service.
const QHash<int, QString>& services();

// Loopback, link-local and the private IPv4 ranges (10/8, 172.16/12, 192.168/16, 169.254/16) as dotted quads,
// and text beginning "fc" or "fd" (IPv6 unique-local). Host names and every other address are not private.
bool isPrivate(QStringView address);

// "votre réseau · web" or "Internet · port 8123": the place, then the service or the port in decimal.
QString describe(QStringView ip, int port);

}  // namespace NetworkAddressReader
