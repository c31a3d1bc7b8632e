#pragma once
// The assistant engine as the window contents and the assistant views use it: its state, the current
// conversation, the pending question of the first-generation chat page and the calls that feed the conversation.
// LocalAIEngine is the windows' engine; InertAIEngine stands in where a content is made without one (tests, a
// window given no engine). Main thread only.

#include "AI/AIAction.h"
#include "AI/AIAddress.h"
#include "AI/AIContextBuilder.h"
#include "AI/AISession.h"
#include "AI/CitedMetric.h"
#include "AI/AITranscriptModel.h"
#include "Date.h"
#include "ForensicSummary.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class AgentConnection;
class AISurfaceRegistry;

struct AIEngineState {
    enum class Kind { insufficientSpace, downloading, paused, error, checkingSetup, ready };
    Kind kind = Kind::checkingSetup;
    std::int64_t availableBytes = 0;   // insufficientSpace
    double progress = 0;               // downloading, 0...1
    std::int64_t downloadedBytes = 0;  // downloading, paused
    std::int64_t totalBytes = 0;       // downloading, paused
    QString text;                      // error, in French
    std::optional<Date> failedAt;      // error: when the preparation failed
    int attempt = 0;                   // error: the preparations failed in a row in this run, this one included
    friend bool operator==(const AIEngineState&, const AIEngineState&) = default;
};

class AIEngine : public QObject {
    Q_OBJECT
    // The current conversation (an AITranscriptModel) and whether a reply is being written into it.
    Q_PROPERTY(QObject* messages READ messagesModel CONSTANT)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isStreamingChanged)
public:
    using QObject::QObject;

    virtual AIEngineState state() const = 0;
    virtual QObject* messagesModel() = 0;
    virtual bool isStreaming() const = 0;
    virtual std::optional<AISession> currentSession() const = 0;
    // The action dispatcher's onResolvedAction: called for each action of a reply and by local commands.
    virtual void setOnResolvedAction(std::function<void(const AIAction&)> onResolvedAction) = 0;
    // The one set last; none before any.
    virtual std::function<void(const AIAction&)> onResolvedAction() const { return {}; }
    virtual void setRunningAppsProvider(std::function<std::vector<RunningApp>()> provider) = 0;
    // Held without ownership: the window that owns the registry outlives its engine's use of it.
    virtual void setSurfaceRegistry(AISurfaceRegistry* registry) = 0;
    virtual std::optional<QString> pendingAIQuery() const = 0;
    virtual void setPendingAIQuery(std::optional<QString> query) = 0;

    // How the engine's own fixed replies address the user; each window sets its form with its question.
    AIAddress address() const { return m_address; }
    void setAddress(AIAddress address) { m_address = address; }

    // Returns at once; the outcome arrives in state().
    virtual void setup(AgentConnection* connection) = 0;
    // The set-up again with the agent client of the last one: the way on from a failure. An engine without a
    // model has nothing to try again.
    Q_INVOKABLE virtual void retry() {}
    // Taken only when ready, with a session and no reply streaming; otherwise nothing, not even a note.
    virtual void sendMessage(const QString& question) = 0;
    // Lines written without the model (local answers, notes). Before the day's conversation is there they show
    // in the transcript at once and are kept into it once it loads.
    virtual void appendUserMessage(const QString& text) = 0;
    virtual void appendAssistantNote(const QString& text) = 0;
    virtual void runForensic(const ForensicWindow& window, AgentConnection* connection) = 0;
    // A one-shot completion outside the conversation; `done` gets nothing unless the engine is ready, and nothing
    // on failure or for an empty text. An engine without a model answers nothing.
    virtual void queryOnce(const QString& prompt, const std::vector<CitedMetric>& context,
                           std::function<void(std::optional<QString>)> done)
    {
        Q_UNUSED(prompt);
        Q_UNUSED(context);
        if (done) done(std::nullopt);
    }
    // When the running download started; none while none runs. An engine without a model never downloads.
    virtual std::optional<Date> downloadStartDate() const { return std::nullopt; }
    // Stops a running download (the state becomes paused); nothing otherwise.
    virtual void suspendDownload() {}
    // Starts the model's download again from the beginning.
    virtual void resumeDownload() {}

signals:
    void isStreamingChanged();
    void downloadStartDateChanged();
    void stateChanged();
    void currentSessionChanged();
    void pendingAIQueryChanged();

private:
    AIAddress m_address = AIAddress::formal;
};

// An engine that never prepares a model: it stays in checkingSetup with no session and an empty transcript, never
// streams, so questions are dropped and nothing is appended; the pending question is kept like any engine keeps it.
class InertAIEngine final : public AIEngine {
    Q_OBJECT
public:
    using AIEngine::AIEngine;

    AIEngineState state() const override { return {}; }
    QObject* messagesModel() override { return &m_transcript; }
    bool isStreaming() const override { return false; }
    std::optional<AISession> currentSession() const override { return std::nullopt; }
    void setOnResolvedAction(std::function<void(const AIAction&)>) override {}
    void setRunningAppsProvider(std::function<std::vector<RunningApp>()>) override {}
    void setSurfaceRegistry(AISurfaceRegistry*) override {}
    std::optional<QString> pendingAIQuery() const override { return m_pendingAIQuery; }
    void setPendingAIQuery(std::optional<QString> query) override
    {
        if (query == m_pendingAIQuery) return;
        m_pendingAIQuery = std::move(query);
        emit pendingAIQueryChanged();
    }
    void setup(AgentConnection*) override {}
    void sendMessage(const QString&) override {}
    void appendUserMessage(const QString&) override {}
    void appendAssistantNote(const QString&) override {}
    void runForensic(const ForensicWindow&, AgentConnection*) override {}
    void queryOnce(const QString&, const std::vector<CitedMetric>&,
                   std::function<void(std::optional<QString>)> done) override
    {
        if (done) done(std::nullopt);
    }
    std::optional<Date> downloadStartDate() const override { return std::nullopt; }
    void suspendDownload() override {}
    void resumeDownload() override {}

private:
    AITranscriptModel m_transcript;
    std::optional<QString> m_pendingAIQuery;
};
