#pragma once
// The explain popover's state for one opening: the caption and value frozen at the click, the question, and what
// the content area shows (the engine getting ready, a query under way, the answer, or none). It asks the engine
// once per opening, only when it is ready and holds no answer; a reply arriving after the popover closed, or after
// it opened anew, is dropped. "Approfondir" hands the whole question to the assistant. Main thread.

#include "AI/AIEngine.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

class UiNotificationCenter;

class ExplainPopoverModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* engine READ engineObject WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(QString label READ label NOTIFY opened)
    Q_PROPERTY(QString value READ value NOTIFY opened)
    Q_PROPERTY(QString caption READ caption NOTIFY opened)
    Q_PROPERTY(QString question READ question NOTIFY opened)
    Q_PROPERTY(int content READ contentValue NOTIFY contentChanged)
    Q_PROPERTY(QString answer READ answerText NOTIFY contentChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    // The tile's star-burst mark, a glyph of the symbol font.
    Q_PROPERTY(QString markGlyph READ markGlyph CONSTANT)
    Q_PROPERTY(QString markFamily READ markFamily CONSTANT)
public:
    enum class Content { notReady, loading, answered, noAnswer };
    Q_ENUM(Content)
    // What the area shows: the engine's state first, then the query's.
    static Content contentOf(const AIEngineState& state, bool isLoading, const std::optional<QString>& answer);

    explicit ExplainPopoverModel(QObject* parent = nullptr);

    QObject* engineObject() const { return m_engine; }
    void setEngine(QObject* engine);
    void setNotifications(UiNotificationCenter* center) { m_notifications = center; }

    // A click on the tile: the caption and value as shown now; a new opening asks anew.
    Q_INVOKABLE void open(const QString& label, const QString& value);
    Q_INVOKABLE void close();
    // Posts the whole question for the assistant and closes.
    Q_INVOKABLE void deepen();

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QString caption() const { return m_label + QStringLiteral(" · maintenant"); }
    QString question() const;
    Content content() const;
    int contentValue() const { return int(content()); }
    std::optional<QString> answer() const { return m_answer; }
    QString answerText() const { return m_answer.value_or(QString()); }
    bool isOpen() const { return m_isOpen; }
    static QString markGlyph();
    static QString markFamily();

signals:
    void engineChanged();
    void opened();
    void contentChanged();
    void openChanged();
    void closeRequested();

private:
    AIEngine* engine() const { return qobject_cast<AIEngine*>(m_engine.data()); }

    QPointer<QObject> m_engine;
    QMetaObject::Connection m_engineWatch;
    UiNotificationCenter* m_notifications = nullptr;
    QString m_label, m_value;
    std::optional<QString> m_answer;
    bool m_isLoading = false;
    bool m_isOpen = false;
    quint64 m_opening = 0;  // a reply of an earlier opening finds it changed
};
