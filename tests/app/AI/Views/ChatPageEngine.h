#pragma once
// An assistant engine for the chat page's tests: its state, conversation, streaming and download start are the
// test's to set; it keeps the waiting question as an engine does and records everything the page asks of it.

#include "AI/AIEngine.h"

#include <QStringList>

#include <vector>

class ChatPageEngine final : public AIEngine {
public:
    AIEngineState current;
    std::optional<AISession> session;
    bool streaming = false;
    std::optional<Date> startDate;
    std::optional<QString> pending;
    AITranscriptModel transcript;

    QStringList sent, userMessages, notes;
    std::vector<AIAddress> sentAddresses;  // the form set when each question was sent
    std::vector<ForensicWindow> forensics;
    std::vector<AgentConnection*> setups;
    int suspends = 0, resumes = 0;
    std::function<void(const AIAction&)> handler;  // the action handler set last
    std::function<std::vector<RunningApp>()> runningAppsProvider;
    AISurfaceRegistry* surfaceRegistry = nullptr;

    void makeReady()
    {
        current = {.kind = AIEngineState::Kind::ready};
        session = AISession{.id = QStringLiteral("s1")};
        emit stateChanged();
    }
    void setState(AIEngineState state)
    {
        current = std::move(state);
        emit stateChanged();
    }
    void setStreaming(bool isStreaming)
    {
        streaming = isStreaming;
        emit isStreamingChanged();
    }

    AIEngineState state() const override { return current; }
    QObject* messagesModel() override { return &transcript; }
    bool isStreaming() const override { return streaming; }
    std::optional<AISession> currentSession() const override { return session; }
    void setOnResolvedAction(std::function<void(const AIAction&)> handler) override
    {
        this->handler = std::move(handler);
    }
    void setRunningAppsProvider(std::function<std::vector<RunningApp>()> provider) override
    {
        runningAppsProvider = std::move(provider);
    }
    std::function<void(const AIAction&)> onResolvedAction() const override { return handler; }
    void setSurfaceRegistry(AISurfaceRegistry* registry) override { surfaceRegistry = registry; }
    std::optional<QString> pendingAIQuery() const override { return pending; }
    void setPendingAIQuery(std::optional<QString> query) override
    {
        if (query == pending) return;
        pending = std::move(query);
        emit pendingAIQueryChanged();
    }
    void setup(AgentConnection* connection) override { setups.push_back(connection); }
    void sendMessage(const QString& question) override
    {
        sent << question;
        sentAddresses.push_back(address());
    }
    // Written into the transcript too, as the engine does, model or not.
    void appendUserMessage(const QString& text) override
    {
        userMessages << text;
        transcript.append(
            AIMessage{.id = QString::number(transcript.rowCount()), .role = AIRole::user, .content = text});
    }
    void appendAssistantNote(const QString& text) override
    {
        notes << text;
        transcript.append(
            AIMessage{.id = QString::number(transcript.rowCount()), .role = AIRole::assistant, .content = text});
    }
    void runForensic(const ForensicWindow& window, AgentConnection*) override { forensics.push_back(window); }
    std::optional<Date> downloadStartDate() const override { return startDate; }
    void suspendDownload() override { ++suspends; }
    void resumeDownload() override { ++resumes; }
};
