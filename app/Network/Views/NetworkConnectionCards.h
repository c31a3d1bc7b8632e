#pragma once
// The looks of the network page's connections by program and of its narrative card, made from the model's whole
// list at each change: rows, texts, colours and badges as NetworkConnectionsCard.qml and NetworkNarrativeCard.qml
// draw them.

#include "NetworkBadges.h"

#include "Network/NetworkConnection.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

// One connection of an open group: not clickable.
class NetworkAddressRowLook {
    Q_GADGET
    QML_VALUE_TYPE(networkAddressRowLook)
    Q_PROPERTY(QString address MEMBER address CONSTANT)
    Q_PROPERTY(QString port MEMBER port CONSTANT)
    Q_PROPERTY(QColor portColor MEMBER portColor CONSTANT)
    Q_PROPERTY(NetworkBadgeLook badge MEMBER badge CONSTANT)
public:
    QString address, port;
    QColor portColor;
    NetworkBadgeLook badge;
    friend bool operator==(const NetworkAddressRowLook&, const NetworkAddressRowLook&) = default;
};

class NetworkAppGroupLook {
    Q_GADGET
    QML_VALUE_TYPE(networkAppGroupLook)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
    Q_PROPERTY(QString chevron MEMBER chevron CONSTANT)
    Q_PROPERTY(bool open MEMBER open CONSTANT)
    Q_PROPERTY(NetworkBadgeLook badge MEMBER badge CONSTANT)
    Q_PROPERTY(QList<NetworkAddressRowLook> rows MEMBER rows CONSTANT)
public:
    QString id, name;
    QString summary;  // empty without a description
    QString count;
    QString chevron;  // the glyph of "chevron.down" open, "chevron.right" closed
    bool open = false;
    NetworkBadgeLook badge;
    QList<NetworkAddressRowLook> rows;  // only while open
    friend bool operator==(const NetworkAppGroupLook&, const NetworkAppGroupLook&) = default;
};

class NetworkConnectionsLook {
    Q_GADGET
    QML_VALUE_TYPE(networkConnectionsLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QList<NetworkAppGroupLook> groups MEMBER groups CONSTANT)
public:
    QString title, count;
    QString body;                       // "capturing", "rows" or "empty"
    QString message;                    // the capture's or the empty list's text; empty with rows
    QList<NetworkAppGroupLook> groups;  // only with rows
    friend bool operator==(const NetworkConnectionsLook&, const NetworkConnectionsLook&) = default;
};

class NetworkNarrativeLook {
    Q_GADGET
    QML_VALUE_TYPE(networkNarrativeLook)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QColor tone MEMBER tone CONSTANT)
    Q_PROPERTY(QColor toneBackground MEMBER toneBackground CONSTANT)
    Q_PROPERTY(QString sentence MEMBER sentence CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
public:
    QString symbol;  // the system symbol name, for tests
    QString glyph;
    QColor tone, toneBackground;  // the tone and the tone at 10 %
    QString sentence, body;
    friend bool operator==(const NetworkNarrativeLook&, const NetworkNarrativeLook&) = default;
};

// One row of the expert table; a press opens the inspector on a copy of its connection.
class NetworkTableRowLook {
    Q_GADGET
    QML_VALUE_TYPE(networkTableRowLook)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString address MEMBER address CONSTANT)
    Q_PROPERTY(QString port MEMBER port CONSTANT)
    Q_PROPERTY(QColor portColor MEMBER portColor CONSTANT)
    Q_PROPERTY(NetworkBadgeLook badge MEMBER badge CONSTANT)
public:
    QString id, name, address, port;
    QColor portColor;
    NetworkBadgeLook badge;
    friend bool operator==(const NetworkTableRowLook&, const NetworkTableRowLook&) = default;
};

class NetworkTableLook {
    Q_GADGET
    QML_VALUE_TYPE(networkTableLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QString filterGlyph MEMBER filterGlyph CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString loadingCaption MEMBER loadingCaption CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QList<NetworkTableRowLook> rows MEMBER rows CONSTANT)
public:
    QString title, placeholder, filterGlyph, count;
    QString body;  // "loading", "rows", "noResult" or "empty"
    QString loadingCaption, message;
    QList<NetworkTableRowLook> rows;  // only with rows
    friend bool operator==(const NetworkTableLook&, const NetworkTableLook&) = default;
};

namespace NetworkConnectionCards {
// `shown` is the filtered and sorted list.
NetworkTableLook tableLook(const QList<NetworkConnection>& shown, bool isLoading, const QString& filterText);
NetworkConnectionsLook connectionsLook(const QList<NetworkConnection>& connections, bool isLoading,
                                       const QSet<QString>& expandedApps);
NetworkNarrativeLook narrativeLook(const QList<NetworkConnection>& connections);
}  // namespace NetworkConnectionCards

// Faces of the two cards.
class NetworkConnectionFaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont count READ count CONSTANT)
    Q_PROPERTY(QFont capturing READ capturing CONSTANT)
    Q_PROPERTY(QFont empty READ empty CONSTANT)
    Q_PROPERTY(QFont chevron READ chevron CONSTANT)
    Q_PROPERTY(QFont groupName READ groupName CONSTANT)
    Q_PROPERTY(QFont summary READ summary CONSTANT)
    Q_PROPERTY(QFont address READ address CONSTANT)
    Q_PROPERTY(QFont narrativeSymbol READ narrativeSymbol CONSTANT)
    Q_PROPERTY(QFont sentence READ sentence CONSTANT)
    Q_PROPERTY(QFont narrativeBody READ narrativeBody CONSTANT)
    Q_PROPERTY(QFont columnHeader READ columnHeader CONSTANT)
    Q_PROPERTY(QFont tableName READ tableName CONSTANT)
    Q_PROPERTY(QFont filterSymbol READ filterSymbol CONSTANT)
public:
    using QObject::QObject;
    static QFont count();            // 10-point monospaced
    static QFont capturing();        // 11 points
    static QFont empty();            // 12 points
    static QFont chevron();          // the symbol face at 9 points, semibold
    static QFont groupName();        // 12-point medium
    static QFont summary();          // 10-point italic
    static QFont address();          // 10-point monospaced
    static QFont narrativeSymbol();  // the symbol face at 14 points, semibold
    static QFont sentence();         // 14-point semibold
    static QFont narrativeBody();    // 12 points
    static QFont columnHeader();     // 8-point bold capitals, tracked 0.8
    static QFont tableName();        // 11 points
    static QFont filterSymbol();     // the symbol face at 9 points
};
