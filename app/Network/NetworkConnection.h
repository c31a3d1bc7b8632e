#pragma once
// One socket of the network page's connection list: the program that owns it and the remote end it talks to, as
// the kernel's socket tables (or lsof) gave them. A plain value; the page identifies a program by `processName`, never
// by `app`.

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringView>

class NetworkConnection {
    Q_GADGET
public:
    // Every probed socket is established (the probe does not tell states apart); the two others come only from a
    // cache file that holds them.
    enum class Status { established, listening, closing };
    Q_ENUM(Status)

    QString id;           // pid "-" host ":" port "-" proto, "#n" added for the n-th repeat within one probe
    QString app;          // the command name, as reported (empty when the process cannot be seen)
    QString processName;  // the command name, or "PID " and the pid when it is empty
    QString pid;          // decimal digits; empty when the process cannot be seen
    QString remoteIP;     // numeric; IPv6 without brackets
    int remotePort = 0;   // 0 when the port text does not read as a decimal integer
    QString proto;        // in capitals: TCP or UDP
    Status status = Status::established;

    // What the remote port says of the traffic: a port conventionally carrying an encrypted protocol, one carrying
    // clear text (including those that may upgrade inside the connection: 21, 25, 110, 143, 587), or neither. The
    // transport, the address and the status play no part.
    enum class Encryption { encrypted, plaintext, unknown };
    Q_ENUM(Encryption)
    // Computed at each read, never stored.
    Encryption encryption() const { return encryptionOfPort(remotePort); }
    static Encryption encryptionOfPort(int remotePort);
    static const QList<int>& encryptedPorts();
    static const QList<int>& plaintextPorts();

    // "established", "listening", "closing".
    static QString statusText(Status status);
    // The three texts above; any other text reads as established.
    static Status statusFromText(QStringView text);

    friend bool operator==(const NetworkConnection&, const NetworkConnection&) = default;
};

Q_DECLARE_METATYPE(NetworkConnection)
