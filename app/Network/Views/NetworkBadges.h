#pragma once
// The encryption badges of the network page: a connection's verdict and a program's combined verdict, drawn by
// NetworkBadge.qml from these values.

#include "Network/EncryptionVerdict.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

class NetworkBadgeLook {
    Q_GADGET
    QML_VALUE_TYPE(networkBadgeLook)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(bool bare MEMBER bare CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
public:
    QString text;
    QColor color;
    QColor background;  // the text's colour at 10 %; transparent when bare
    bool bare = false;  // no background nor inset
    QFont font;         // 9-point semibold; 9-point monospaced when bare
    friend bool operator==(const NetworkBadgeLook&, const NetworkBadgeLook&) = default;
};

class NetworkBadges : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // A connection's badge; `verdict` is a NetworkConnection::Encryption.
    Q_INVOKABLE static NetworkBadgeLook encryptionBadge(int verdict);
    static NetworkBadgeLook encryptionBadge(NetworkConnection::Encryption verdict);
    // A program's badge over all its connections.
    static NetworkBadgeLook aggregatedSecurityBadge(const QList<NetworkConnection>& connections);
};
