#pragma once
// What the posture and privacy cards of the first-generation Security page draw: per check its tile, state glyph,
// help, action and expert line; the three network measures; the grants listed, each with its name, icon and badges;
// and the invitation shown while no permission store answers. Colours are the persona palette's names. Pure.

#include "Security/HygieneCheck.h"
#include "Security/PrivacyTCCLedger.h"
#include "Security/VectorsReport.h"
#include "Security/Views/SecurityLumenoPage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include <functional>

class SecurityLumenoCheckLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoCheck)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString tileFill MEMBER tileFill CONSTANT)
    Q_PROPERTY(double tileFillOpacity MEMBER tileFillOpacity CONSTANT)
    Q_PROPERTY(QString tileInk MEMBER tileInk CONSTANT)
    Q_PROPERTY(QString stateSymbol MEMBER stateSymbol CONSTANT)
    Q_PROPERTY(QString stateColor MEMBER stateColor CONSTANT)
    Q_PROPERTY(QString help MEMBER help CONSTANT)
    Q_PROPERTY(int action MEMBER action CONSTANT)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle CONSTANT)
    Q_PROPERTY(QString actionLink MEMBER actionLink CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(QString actionHelp MEMBER actionHelp CONSTANT)
    Q_PROPERTY(QString expertLine MEMBER expertLine CONSTANT)
public:
    enum Action { none = 0, settings = 1, ask = 2 };
    QString id, title, detail, symbol;
    QString tileFill;
    double tileFillOpacity = 1;
    QString tileInk, stateSymbol, stateColor, help;
    int action = none;
    QString actionTitle, actionLink, question, actionHelp, expertLine;
    friend bool operator==(const SecurityLumenoCheckLook&, const SecurityLumenoCheckLook&) = default;
};

class SecurityLumenoVectorLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoVector)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool warn MEMBER warn CONSTANT)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT)  // empty: none
public:
    QString symbol, title, value;
    bool warn = false;
    QString hint;
    friend bool operator==(const SecurityLumenoVectorLook&, const SecurityLumenoVectorLook&) = default;
};

class SecurityLumenoBadgeLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoBadge)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString ink MEMBER ink CONSTANT)
    Q_PROPERTY(QString fill MEMBER fill CONSTANT)
public:
    QString word, symbol, label, ink, fill;
    friend bool operator==(const SecurityLumenoBadgeLook&, const SecurityLumenoBadgeLook&) = default;
};

class SecurityLumenoGrantLook {
    Q_GADGET
    QML_VALUE_TYPE(securityLumenoGrant)
    Q_PROPERTY(QString client MEMBER client CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString picture MEMBER picture CONSTANT)  // an image address; empty: the symbol square
    Q_PROPERTY(QString fallbackSymbol MEMBER fallbackSymbol CONSTANT)
    Q_PROPERTY(QList<SecurityLumenoBadgeLook> badges MEMBER badges CONSTANT)
public:
    QString client, name, picture, fallbackSymbol;
    QList<SecurityLumenoBadgeLook> badges;
    friend bool operator==(const SecurityLumenoGrantLook&, const SecurityLumenoGrantLook&) = default;
};

namespace SecurityLumenoCards {

inline constexpr QStringView kAIQuery = u"com.orvanel.ui.aiQuery";

QString checkSymbol(HygieneCheck::ID id);
// The check's hint, "  ·  " and the command the audit runs for it; the audit reads files and the system bus and
// runs none, so the command is always "—".
QString expertDetail(const HygieneCheck& check);
// "Régler" where this desktop opens the check's settings pane (`canOpen`, absent: none opens), else "Comment ?".
SecurityLumenoCheckLook checkLook(const HygieneCheck& check,
                                  const std::function<bool(const QString& address)>& canOpen = {});
// Profiles, DNS servers (the first two), hosts redirections.
std::vector<SecurityLumenoVectorLook> vectorRows(const VectorsReport& vectors);

// Expert mode lists every grant, otherwise the core ones; both in ledger order.
std::vector<TCCGrant> listedGrants(const PrivacyTCCLedger::Ledger& ledger, bool expertMode);
// The services a row shows: every allowed one in expert mode, else the allowed core ones; identifier order.
std::vector<TCCService> shownServices(const TCCGrant& grant, bool expertMode);
// The known name, else a path's file name, else the identifier.
QString clientName(const TCCGrant& grant, const QHash<QString, QString>& names);
QString shortWord(TCCService service);
QString accessIcon(TCCService service);
SecurityLumenoBadgeLook badge(TCCService service);
SecurityLumenoGrantLook grantLook(const TCCGrant& grant, const QHash<QString, QString>& names,
                                  const QHash<QString, QString>& icons, bool expertMode);
// What "Réinitialiser" on a row hands the confirmation: every access of the client.
SecurityLumenoResetTarget resetTarget(const TCCGrant& grant, const QHash<QString, QString>& names);
// The gate's tiles, one per core service.
std::vector<SecurityLumenoBadgeLook> gateTiles();

}  // namespace SecurityLumenoCards
