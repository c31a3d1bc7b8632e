#pragma once
// The state of one opening of the connection inspector: made by the page when a row is pressed, for that one
// connection, and closed with the sheet. Nothing survives from an earlier opening.
//
// The executable's path is read once, away from the main thread, from the kernel's process table (the exe link of
// the connection's pid); "—" stays when the pid does not read, the process has gone or its link is unreadable.
// The local model is asked only on the user's press, and only when a model is in memory or was loaded in this run
// and can be reloaded: this sheet never starts a download nor a first load.
//   idle --ask--> loading --answer--> done; --error or empty answer--> failed --retry--> loading
//   loading --no model to ask--> done, with the not-loaded message instead of an explanation
// Results that arrive once the sheet is closed are dropped. Main thread only.

#include "AI/LocalAIEngine.h"
#include "Network/ConnectionInspector.h"
#include "Network/NetworkConnection.h"
#include "Proc/SystemRoots.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

class ConnectionAboutLook {
    Q_GADGET
    QML_VALUE_TYPE(connectionAboutLook)
    Q_PROPERTY(bool known MEMBER known CONSTANT)
    Q_PROPERTY(bool isSystemService MEMBER isSystemService CONSTANT)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
public:
    bool known = false, isSystemService = false;
    QString glyph, caption, summary;
    friend bool operator==(const ConnectionAboutLook&, const ConnectionAboutLook&) = default;
};

class ConnectionFactRowLook {
    Q_GADGET
    QML_VALUE_TYPE(connectionFactRowLook)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool mono MEMBER mono CONSTANT)
    Q_PROPERTY(bool isLast MEMBER isLast CONSTANT)
public:
    QString label, value;
    bool mono = false, isLast = false;
    friend bool operator==(const ConnectionFactRowLook&, const ConnectionFactRowLook&) = default;
};

class ConnectionInspectorPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the network page for each opening")
    Q_PROPERTY(QString processName READ processName CONSTANT)
    Q_PROPERTY(QString destination READ destination CONSTANT)
    Q_PROPERTY(ConnectionAboutLook about READ about CONSTANT)
    Q_PROPERTY(QString executablePath READ executablePath NOTIFY executablePathChanged)
    Q_PROPERTY(QList<ConnectionFactRowLook> rows READ rows NOTIFY executablePathChanged)
    Q_PROPERTY(QString aiState READ aiStateName NOTIFY aiChanged)
    Q_PROPERTY(QString aiExplanation READ aiExplanation NOTIFY aiChanged)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY aiChanged)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)
    Q_PROPERTY(QString unknownProcessText READ unknownProcessText CONSTANT)
    Q_PROPERTY(QString askLabel READ askLabel CONSTANT)
    Q_PROPERTY(QString askGlyph READ askGlyph CONSTANT)
    Q_PROPERTY(QString failedText READ failedText CONSTANT)
    Q_PROPERTY(QString retryLabel READ retryLabel CONSTANT)

public:
    using AIState = ConnectionInspector::AIState;

    struct Setup {
        std::shared_ptr<AIModelRuntime> runtime;  // absent: no model is ever ready to be asked
        SystemRoots roots;                        // where the process table is read
        // Runs the process-table read away from the main thread; absent: the shared thread pool.
        std::function<void(std::function<void()>)> background;
    };

    ConnectionInspectorPage(NetworkConnection connection, Setup setup, QObject* parent = nullptr);

    const NetworkConnection& connection() const { return m_connection; }
    QString processName() const { return m_connection.processName; }
    QString destination() const { return ConnectionInspector::destination(m_connection); }
    ConnectionAboutLook about() const;
    const QString& executablePath() const { return m_executablePath; }
    QList<ConnectionFactRowLook> rows() const;
    AIState aiState() const { return m_aiState; }
    QString aiStateName() const;
    const QString& aiExplanation() const { return m_aiExplanation; }
    // The explanation as it comes, or the waiting sentence while there is none.
    QString loadingText() const;
    QString closeLabel() const { return ConnectionInspector::kClose; }
    QString unknownProcessText() const { return ConnectionInspector::kUnknownProcess; }
    QString askLabel() const { return ConnectionInspector::kAsk; }
    QString askGlyph() const;
    QString failedText() const { return ConnectionInspector::kFailed; }
    QString retryLabel() const { return ConnectionInspector::kRetry; }
    bool isClosed() const { return m_closed; }

    // Starts the one read of the executable's path; later calls do nothing.
    void resolveExecutablePath();
    // The ask button and the retry control: only from idle and failed, so one request at most runs at a time.
    Q_INVOKABLE void askAI();
    // The sheet went: whatever arrives afterwards is dropped.
    void close() { m_closed = true; }

signals:
    void executablePathChanged();
    void aiChanged();

private:
    void setAI(AIState state, QString explanation);
    void onMainThread(std::function<void(ConnectionInspectorPage&)> step);
    void answer(ModelResult<QString> result);

    const NetworkConnection m_connection;
    Setup m_setup;
    QString m_executablePath = ConnectionInspector::kUnknownValue;
    QString m_aiExplanation;
    AIState m_aiState = AIState::idle;
    bool m_lookupStarted = false;
    bool m_closed = false;
};

// Faces of the sheet.
class ConnectionInspectorFaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont name READ name CONSTANT)
    Q_PROPERTY(QFont destination READ destination CONSTANT)
    Q_PROPERTY(QFont close READ close CONSTANT)
    Q_PROPERTY(QFont aboutSymbol READ aboutSymbol CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont ask READ ask CONSTANT)
    Q_PROPERTY(QFont askSymbol READ askSymbol CONSTANT)
    Q_PROPERTY(QFont retry READ retry CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont value READ value CONSTANT)
    Q_PROPERTY(QFont monoValue READ monoValue CONSTANT)
public:
    using QObject::QObject;
    static QFont name();         // 14-point bold
    static QFont destination();  // 11-point monospaced
    static QFont close();        // 11-point medium
    static QFont aboutSymbol();  // the symbol face at 11 points
    static QFont caption();      // 9-point bold capitals, tracked 0.8
    static QFont body();         // 11 points
    static QFont ask();          // 10-point semibold
    static QFont askSymbol();    // the symbol face at 10 points
    static QFont retry();        // 10-point semibold
    static QFont label();        // 11 points
    static QFont value();        // 11 points
    static QFont monoValue();    // 11-point monospaced

    // `text` in at most `maxLines` lines of `width` pixels in `font`, wrapped anywhere; when it needs more, its
    // middle gives way to one ellipsis so that the beginning and the end both show.
    Q_INVOKABLE static QString middleElided(const QString& text, const QFont& font, double width, int maxLines);
};
