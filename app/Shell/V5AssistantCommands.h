#pragma once
// What the second-generation window does with a question put to the assistant and with every action it proposes.
// A question is tried as a local command (answered at once, model or not), then as a question about a past
// period, and only then sent to the engine, by AIQuestionRoute's rule; one that nobody can take now is refused, so
// the panel keeps it. An action is
// resolved on the page surfaces and then done at once (a page), noted in the conversation, or held for the user's
// consent: cleaning and closing always ask, revealing a file asks only when "orvanel.confirmLevel" holds a whole number
// other than 1. One action at most waits; a new request replaces it, and the replaced one is neither done nor noted. A
// consented close signals only the processes its label counted, those still the same program. Main thread only.

#include "AI/AIAction.h"
#include "AI/AILocalCommands.h"
#include "AI/AISurfaceRegistry.h"
#include "Clock.h"
#include "Shell/V5AssistantRoute.h"
#include "Signals/ProcessSignals.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

class AgentConnection;
class AIEngine;
class Defaults;
class V5ShellState;
class V5WindowModels;

// The action waiting for consent; a new id for every request.
struct V5PendingAIAction {
    QUuid id;
    AIAction action;
    QString label;
    std::vector<ProcessIdentity> processes;  // a close: the processes the label counted
    friend bool operator==(const V5PendingAIAction&, const V5PendingAIAction&) = default;
};

// The consent sheet's words for an action.
struct V5ActionWords {
    QString title;
    QString confirmLabel;
    bool isDestructive = false;
    friend bool operator==(const V5ActionWords&, const V5ActionWords&) = default;
};

namespace V5AssistantTexts {
inline constexpr const char* kConfirmLevelKey = "orvanel.confirmLevel";
QString consequence();       // the line under every consent sheet's subject
QString cannotDoIt();        // no surface resolves the action
QString nothingDone();       // the user cancelled
QString openingProcesses();  // a top-consumer question without a local answer
QString pageNotAvailable();  // a local request for a page without a destination
// The sheet's title, confirm label and tone; a close names the program as the request gave it.
V5ActionWords motsDeLAction(const AIAction& action);
// The page's French name for notes, by page key; any other key is itself.
QString nomDeModule(const QString& key);
// Consent is forced when the key holds a whole number other than 1.
bool consentIsForced(const Defaults& defaults);
}  // namespace V5AssistantTexts

class V5AssistantCommands : public V5AssistantRoute {
    Q_OBJECT
    Q_PROPERTY(bool hasPendingAction READ hasPendingAction NOTIFY pendingActionChanged)
    Q_PROPERTY(QString pendingTitle READ pendingTitle NOTIFY pendingActionChanged)
    Q_PROPERTY(QString pendingSubject READ pendingSubject NOTIFY pendingActionChanged)
    Q_PROPERTY(QString pendingConfirmLabel READ pendingConfirmLabel NOTIFY pendingActionChanged)
    Q_PROPERTY(bool pendingIsDestructive READ pendingIsDestructive NOTIFY pendingActionChanged)
    Q_PROPERTY(QString consequence READ consequence CONSTANT)

public:
    struct Services {
        const CommandParser* commands = nullptr;
        const ForensicWindowParser* forensic = nullptr;
        const AICommandAnswers* answers = nullptr;
        AgentConnection* connection = nullptr;  // handed to the engine's forensic narration
        // Shows a file selected in the file manager.
        std::function<void(const QString& path)> reveal;
        // Asks each process to end, re-identified and signalled through a pin on it.
        std::function<void(std::vector<ProcessIdentity>)> terminate;
    };

    // Every reference outlives this object; `services` pointers must be set.
    V5AssistantCommands(V5ShellState& shell, AIEngine& engine, AISurfaceRegistry& registry, V5WindowModels& models,
                        const Defaults& defaults, const Clock& clock, Services services, QObject* parent = nullptr);

    // A question from the assistant panel or a notification: command, past period, else the engine; false when
    // none of them can take it now (the engine not ready, without a conversation, or writing a reply).
    Q_INVOKABLE bool submit(const QString& question) override;
    bool traiterCommeCommande(const QString& question);
    bool traiterCommeForensique(const QString& question);
    // What the engine's dispatcher and local commands hand over: run from the event loop, in order.
    void onResolvedAction(const AIAction& action);
    void executerActionAssistant(const AIAction& action);
    void demanderConfirmation(const AIAction& action, const QString& label,
                              std::vector<ProcessIdentity> processes = {});
    // A close ends at most `processes`, those the latest reading still shows as the same program.
    void executerVraiment(const AIAction& action, const std::vector<ProcessIdentity>& processes = {});

    const std::optional<V5PendingAIAction>& pendingAIAction() const { return m_pending; }
    bool hasPendingAction() const { return m_pending.has_value(); }
    QString pendingTitle() const;
    QString pendingSubject() const { return m_pending ? m_pending->label : QString(); }
    QString pendingConfirmLabel() const;
    bool pendingIsDestructive() const;
    QString consequence() const { return V5AssistantTexts::consequence(); }

    // The sheet's two buttons and its dismissal by other means (no note).
    Q_INVOKABLE void confirmPending();
    Q_INVOKABLE void cancelPending();
    Q_INVOKABLE void dismissPending();

signals:
    void pendingActionChanged();

private:
    void setPending(std::optional<V5PendingAIAction> pending);

    V5ShellState& m_shell;
    AIEngine& m_engine;
    AISurfaceRegistry& m_registry;
    V5WindowModels& m_models;
    const Defaults& m_defaults;
    const Clock& m_clock;
    Services m_services;
    std::optional<V5PendingAIAction> m_pending;
};
