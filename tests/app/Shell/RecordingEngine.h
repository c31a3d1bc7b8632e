#pragma once
// An assistant engine for tests of the window content: it records every question, message, note and forensic
// request, and holds the registry, handler and running-programs provider it is given. Ready with a session only
// when told; its transcript and streaming state are the test's to set. And a route that records what it takes.

#include "AI/AIEngine.h"
#include "Shell/V5AssistantRoute.h"

#include <QStringList>

#include <vector>

// Records everything the window asks of the engine; ready with a session only when told.
class RecordingEngine final : public AIEngine {
public:
    AIEngineState current;
    std::optional<AISession> session;
    QStringList userMessages, notes, sent;
    std::vector<AIAddress> sentAddresses;  // the form set when each question was sent
    std::vector<ForensicWindow> forensics;

    AITranscriptModel transcript;
    bool streaming = false;

    AIEngineState state() const override { return current; }
    QObject* messagesModel() override { return &transcript; }
    bool isStreaming() const override { return streaming; }
    void setStreaming(bool isStreaming)
    {
        if (isStreaming == streaming) return;
        streaming = isStreaming;
        emit isStreamingChanged();
    }
    std::optional<AISession> currentSession() const override { return session; }
    std::function<void(const AIAction&)> onResolvedAction;
    std::function<std::vector<RunningApp>()> runningAppsProvider;
    int setups = 0;

    void setOnResolvedAction(std::function<void(const AIAction&)> handler) override { onResolvedAction = handler; }
    void setRunningAppsProvider(std::function<std::vector<RunningApp>()> provider) override
    {
        runningAppsProvider = provider;
    }
    void setSurfaceRegistry(AISurfaceRegistry* registry) override { surfaceRegistry = registry; }
    AISurfaceRegistry* surfaceRegistry = nullptr;
    std::optional<QString> pendingAIQuery() const override { return std::nullopt; }
    void setPendingAIQuery(std::optional<QString>) override {}
    void setup(AgentConnection*) override { ++setups; }
    void sendMessage(const QString& question) override
    {
        sent << question;
        sentAddresses.push_back(address());
    }
    void appendUserMessage(const QString& text) override { userMessages << text; }
    void appendAssistantNote(const QString& text) override { notes << text; }
    void runForensic(const ForensicWindow& window, AgentConnection*) override { forensics.push_back(window); }

    void makeReady()
    {
        current.kind = AIEngineState::Kind::ready;
        session = AISession{.id = QStringLiteral("s1")};
    }
};

class RecordingRoute final : public V5AssistantRoute {
public:
    bool takes = true;
    QStringList offered;  // every question handed over, taken or not
    bool submit(const QString& question) override
    {
        offered << question;
        return takes;
    }
};
