#pragma once
// The state of one showing of the first-generation account page: the four identity texts as the settings hold
// them, the last measurement of the program's own connections, what the ledger of outgoing connections holds, the
// device facts and the update feed's host.
// Main thread only; the measurement runs on the probe, and a result reaching a page that is gone is dropped.

#include "Account/OrvanelConnection.h"
#include "Date.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class Clock;
class Defaults;
class V5SortiesDeclarees;

class AccountContentState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY profileChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY profileChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY profileChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY profileChanged)
    Q_PROPERTY(QString countryLabel READ countryLabel NOTIFY profileChanged)
    Q_PROPERTY(bool countrySet READ countrySet NOTIFY profileChanged)
    Q_PROPERTY(QStringList countries READ countries CONSTANT)
    Q_PROPERTY(bool isSampling READ isSampling NOTIFY samplingChanged)
    Q_PROPERTY(bool probeAvailable READ probeAvailable NOTIFY measured)
    Q_PROPERTY(QString verdictFigure READ verdictFigure NOTIFY measured)
    Q_PROPERTY(QString verdictTitle READ verdictTitle NOTIFY measured)
    Q_PROPERTY(QString verdictSubtitle READ verdictSubtitle NOTIFY measured)
    Q_PROPERTY(QVariantList wellLines READ wellLinesValue NOTIFY measured)           // [{symbol, colour, text, key}]
    Q_PROPERTY(QVariantList deviceFacts READ deviceFactsValue NOTIFY deviceChanged)  // [[label, value], ...]
    Q_PROPERTY(QString feedHost READ feedHost NOTIFY deviceChanged)
    Q_PROPERTY(QString updatesNote READ updatesNote NOTIFY deviceChanged)
    // The ledger's motives, [{title, endpoint, when, badge, reached}], and its one sentence.
    Q_PROPERTY(QVariantList flows READ flowsValue NOTIFY ledgerChanged)
    Q_PROPERTY(QString ledgerSentence READ ledgerSentence NOTIFY ledgerChanged)
    Q_PROPERTY(QString proofTitle READ proofTitle NOTIFY ledgerChanged)
    Q_PROPERTY(QString command READ command CONSTANT)

public:
    using Done = std::function<void(OrvanelConnectionsResult)>;

    struct Sources {
        Defaults* defaults = nullptr;  // the standard settings; required
        // Queues one measurement; `done` runs on the main thread, not at all once `context` is gone.
        std::function<void(QObject* context, Done done)> sample;
        std::function<QString()> modelName;
        std::function<QString()> chip;
        std::function<QString()> osVersion;
        std::function<QString()> feedHost;
        V5SortiesDeclarees* ledger = nullptr;  // absent: the shared ledger
        const Clock* clock = nullptr;          // absent: the system's
    };

    // This machine's sources over the given settings, with a probe of their own.
    static Sources ofThisMachine(Defaults& defaults);

    explicit AccountContentState(Sources sources, QObject* parent = nullptr);

    QString firstName() const { return text(m_keys[0]); }
    QString lastName() const { return text(m_keys[1]); }
    QString email() const { return text(m_keys[2]); }
    QString country() const;
    // Stored as typed, every keystroke, untrimmed.
    void setFirstName(const QString& value) { store(m_keys[0], value); }
    void setLastName(const QString& value) { store(m_keys[1], value); }
    void setEmail(const QString& value) { store(m_keys[2], value); }
    void setCountry(const QString& value) { store(m_keys[3], value); }
    QString countryLabel() const;
    bool countrySet() const;
    QStringList countries() const;

    bool isSampling() const { return m_isSampling; }
    bool probeAvailable() const { return m_probeAvailable; }
    const std::vector<OrvanelConnection>& connections() const { return m_connections; }
    QString verdictFigure() const;
    QString verdictTitle() const;
    QString verdictSubtitle() const;
    QVariantList wellLinesValue() const;
    QVariantList deviceFactsValue() const;
    QString feedHost() const { return m_feedHost; }
    QString updatesNote() const;
    QVariantList flowsValue() const;
    QString ledgerSentence() const;
    QString proofTitle() const;
    QString command() const;

    // The page came into view: the device facts are read again and one measurement starts.
    Q_INVOKABLE void appear();
    // One measurement; its result replaces the list and the availability as a whole, in that order.
    Q_INVOKABLE void sample();
    // The command, alone, as plain text on the clipboard.
    Q_INVOKABLE void copyCommand() const;

signals:
    void profileChanged();
    void samplingChanged();
    void measured();
    void deviceChanged();
    void ledgerChanged();

private:
    QString text(const char* key) const;
    void store(const char* key, const QString& value);
    void take(OrvanelConnectionsResult result);
    const V5SortiesDeclarees& ledger() const;
    Date now() const;

    Sources m_sources;
    const char* m_keys[4];
    std::vector<OrvanelConnection> m_connections;
    bool m_probeAvailable = true;
    bool m_isSampling = false;
    QString m_modelName;
    QString m_chip;
    QString m_osVersion;
    QString m_feedHost;
};
