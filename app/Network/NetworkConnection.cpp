/*
 * Converts a connection's status to and from text and classes its remote port by two fixed lists.
 * The texts of statusText and statusFromText must stay the same, or a saved status would be read
 * back as established.
 */
#include "Network/NetworkConnection.h"

using namespace Qt::StringLiterals;

QString NetworkConnection::statusText(Status status)
{
    switch (status) {
    case Status::established: return u"established"_s;
    case Status::listening: return u"listening"_s;
    case Status::closing: return u"closing"_s;
    }
    return u"established"_s;
}

NetworkConnection::Status NetworkConnection::statusFromText(QStringView text)
{
    if (text == u"listening") return Status::listening;
    if (text == u"closing") return Status::closing;
    return Status::established;
}

const QList<int>& NetworkConnection::encryptedPorts()
{
    static const QList<int> ports{22, 443, 465, 563, 614, 636, 853, 989, 990, 992, 993, 995, 8443};
    return ports;
}

const QList<int>& NetworkConnection::plaintextPorts()
{
    static const QList<int> ports{21, 23, 25, 80, 110, 143, 587, 6667};
    return ports;
}

NetworkConnection::Encryption NetworkConnection::encryptionOfPort(int remotePort)
{
    // The two lists share no port, so the order of the tests does not matter. Port 0, the
    // unreadable one, is in neither and gives unknown.
    if (encryptedPorts().contains(remotePort)) return Encryption::encrypted;
    if (plaintextPorts().contains(remotePort)) return Encryption::plaintext;
    return Encryption::unknown;
}
