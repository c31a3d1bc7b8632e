#pragma once
// What the integrity card, the ports card and the application inspection sheet of the first-generation Security
// page draw: the protection row, the marked downloads with their details and overflow line, the browser
// extensions row; each port row with its badge, detail, expert line and stop button; the sheet's trust rows with
// their tints and the question it hands the assistant. Colours are the persona palette's names. Pure.

#include "Security/PortConnection.h"
#include "Security/QuarantinedDownloadsScanner.h"
#include "Security/SecurityLumenoViewModel.h"
#include "Security/VectorsReport.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

class SecurityLumenoDownloadLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoDownload)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString via MEMBER via CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)  // "· 3 mars"; empty: none
    Q_PROPERTY(QString size MEMBER size CONSTANT)  // expert mode only; empty: none
public:
    QString id, name, via, date, size;
    friend bool operator==(const SecurityLumenoDownloadLook&, const SecurityLumenoDownloadLook&) = default;
};

class SecurityLumenoPortLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoPort)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString badgeFill MEMBER badgeFill CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString symbolInk MEMBER symbolInk CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString expertLine MEMBER expertLine CONSTANT)  // empty outside expert mode
    Q_PROPERTY(bool stoppable MEMBER stoppable CONSTANT)
public:
    QString id, name, badgeFill, symbol, symbolInk, detail, expertLine;
    bool stoppable = false;
    friend bool operator==(const SecurityLumenoPortLook&, const SecurityLumenoPortLook&) = default;
};

class SecurityLumenoTrustLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoTrust)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString icon, tint, title, value;
    friend bool operator==(const SecurityLumenoTrustLook&, const SecurityLumenoTrustLook&) = default;
};

namespace SecurityLumenoIntegrity {

// "d MMM" in French, the first of a month as "1", in local time.
QString shortDate(Date date);

// The protection row's sentence; nothing without a signature base version, and then no row.
std::optional<QString> protectionSentence(const std::optional<QString>& version);

// The first 3 marked files, or 8 in expert mode, and "+ N autre(s)" for the rest (empty when none is left out).
struct Downloads {
    std::vector<SecurityLumenoDownloadLook> rows;
    QString more;
};
Downloads downloads(const std::vector<QuarantinedFile>& files, bool expertMode);
// What the section says with no marked file: the empty sentence, or that the marks could not be read.
QString downloadsEmpty(bool downloadsReadable);

// The extensions row's detail; nothing when no browser folder exists and none was found (no row).
std::optional<QString> extensionsDetail(const VectorsReport& vectors, bool expertMode);

QString portDetail(const PortConnection& connection);
// `stoppable`: the port-owner guard's answer for the row's process.
SecurityLumenoPortLook portRow(const PortConnection& connection, bool expertMode, bool stoppable);
QString portsEmptyDetail(bool scanned);

// Garant, Origine, Accès, Démarrage.
std::vector<SecurityLumenoTrustLook> trustRows(const SecurityLumenoViewModel::AppTrustReport& report);
// One line: the name is written by whoever made the entry or the file.
QString question(const SecurityLumenoViewModel::AppTrustReport& report);

}  // namespace SecurityLumenoIntegrity
