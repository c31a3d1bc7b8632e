#pragma once
// What the command bar shows and does: the field's text, the phase of the area under it (nothing asked, the model
// working, no model yet, no model to wait for, an answer, an error) and the road of a submitted text: a recognised
// local command goes to the main window as an assistant question and closes the bar; any other text is answered
// here by the local model in one completion, which "Approfondir" hands to the main window for a fuller answer.
// Without a model in memory the bar says whether one is on its way ("L'assistant se prépare…") or why none will
// come (a failure, no room, a suspended download, in the window's own words), and then offers to take the
// question to the main window's assistant, whose panel keeps it and holds the way on. Main thread only.

#include "AI/AIEngine.h"
#include "AI/MLXEngine.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

#include <cstdint>
#include <functional>

class CommandParser;
class UiNotificationCenter;

class SpotlightBarView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the command bar's controller")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // "idle", "thinking", "notReady", "unavailable", "answer" or "error".
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY phaseChanged)
    // The answer's or the error's text; empty in the other phases.
    Q_PROPERTY(QString message READ message NOTIFY phaseChanged)
    Q_PROPERTY(bool showsReturn READ showsReturn NOTIFY textChanged)
    Q_PROPERTY(QString sparklesGlyph READ sparklesGlyph CONSTANT)
    Q_PROPERTY(QString returnGlyph READ returnGlyph CONSTANT)
    Q_PROPERTY(QString toTheWindow READ toTheWindow CONSTANT)

public:
    enum class Phase { idle, thinking, notReady, unavailable, answer, error };

    static constexpr int kMaxTokens = 256;
    static constexpr float kTemperature = 0.7F;
    static constexpr QStringView kPreparing = u"L'assistant se prépare…";
    static constexpr QStringView kThinking = u"Orvanel réfléchit…";
    static constexpr QStringView kEmptyReply = u"Aucune réponse — réessaie ou appuie sur Approfondir.";
    static constexpr QStringView kFailurePrefix = u"L'assistant n'a pas pu répondre. ";
    static constexpr QStringView kToTheWindow = u"Ouvrir l’assistant";

    struct Setup {
        UiNotificationCenter* notifications = nullptr;
        const CommandParser* parser = nullptr;
        // Whether the local model is in memory; the reply may come on another thread.
        std::function<void(std::function<void(bool)>)> isLoaded;
        // One completion; the reply may come on another thread.
        std::function<void(QString prompt, int maxTokens, float temperature, MLXEngine::Reply<QString> done)> complete;
        // Where the main window's assistant engine stands; absent: nothing known beyond the runtime.
        std::function<std::optional<AIEngineState>()> engineState;
        // Brings the main window forward.
        std::function<void()> raiseMainWindow;
    };

    // What the bar says while no model is in memory, by the window engine's state; `unavailable` when waiting
    // brings nothing (a failure, no room, a suspended download).
    struct Waiting {
        Phase phase = Phase::notReady;
        QString message;
        friend bool operator==(const Waiting&, const Waiting&) = default;
    };
    static Waiting waiting(const std::optional<AIEngineState>& state);

    explicit SpotlightBarView(Setup setup, QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    Phase phase() const { return m_phase; }
    QString phaseName() const;
    QString message() const { return m_message; }
    bool showsReturn() const;
    static QString sparklesGlyph();
    static QString returnGlyph();
    static QString toTheWindow() { return kToTheWindow.toString(); }

    // Empty field, nothing asked, the field focused; an answer still on its way is dropped.
    Q_INVOKABLE void reset();
    // Return in the field and the return button.
    Q_INVOKABLE void submit();
    // "Approfondir": the field's text as it stands, to the main window's assistant; the bar hides.
    Q_INVOKABLE void deepen();
    // "Ouvrir l’assistant" of the unavailable phase: the same hand-over, with the main window brought forward.
    Q_INVOKABLE void openAssistant();
    // Escape anywhere in the bar: reset and hide.
    Q_INVOKABLE void escape();
    // The bar's window lost the keyboard: it hides, keeping its state until the next show.
    Q_INVOKABLE void keyboardLost();

signals:
    void textChanged();
    void phaseChanged();
    void focusFieldRequested();
    void hideRequested();

private:
    void setPhase(Phase phase, QString message = {});
    // Runs `step` on the main thread if the bar still exists and submission `number` is still the current one.
    static void whenCurrent(QPointer<SpotlightBarView> self, std::uint64_t number, std::function<void()> step);
    void answered(const ModelResult<QString>& result);

    Setup m_setup;
    QString m_text;
    Phase m_phase = Phase::idle;
    QString m_message;
    std::uint64_t m_submission = 0;
};
