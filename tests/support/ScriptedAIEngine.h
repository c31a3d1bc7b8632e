#pragma once
// An assistant engine for tests: its state is the test's to set, and each one-shot question waits, in the order
// asked, until the test answers it; the prompts asked are kept. Nothing else is done.

#include "AI/AIEngine.h"
#include "AI/AITranscriptModel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

// An engine whose state the test sets and whose one-shot answers the test gives, in the order asked.
class ScriptedAIEngine final : public AIEngine {
public:
    QStringList prompts;
    std::vector<std::vector<CitedMetric>> contexts;
    std::vector<std::function<void(std::optional<QString>)>> pending;
    // Most callers ask without citations; a caller that cites its values turns this off.
    bool expectsNoContext = true;

    void setState(AIEngineState::Kind kind)
    {
        m_state.kind = kind;
        emit stateChanged();
    }
    void setState(const AIEngineState& state)
    {
        m_state = state;
        emit stateChanged();
    }
    // Each restart of the model's download, and what it does beyond counting.
    int resumes = 0;
    std::function<void()> onResume;
    void resumeDownload() override
    {
        ++resumes;
        if (onResume) onResume();
    }
    // Each new try of the set-up, and what it does beyond counting (a test moves the state through a try).
    int retries = 0;
    std::function<void()> onRetry;
    void retry() override
    {
        ++retries;
        if (onRetry) onRetry();
    }
    // Answers the question asked at `index`.
    void answer(std::size_t index, std::optional<QString> reply)
    {
        auto done = std::move(pending.at(index));
        done(std::move(reply));
    }

    AIEngineState state() const override { return m_state; }
    QObject* messagesModel() override { return &m_transcript; }
    bool isStreaming() const override { return false; }
    std::optional<AISession> currentSession() const override { return std::nullopt; }
    void setOnResolvedAction(std::function<void(const AIAction&)>) override {}
    void setRunningAppsProvider(std::function<std::vector<RunningApp>()>) override {}
    void setSurfaceRegistry(AISurfaceRegistry*) override {}
    std::optional<QString> pendingAIQuery() const override { return std::nullopt; }
    void setPendingAIQuery(std::optional<QString>) override {}
    void setup(AgentConnection*) override {}
    void sendMessage(const QString&) override {}
    void appendUserMessage(const QString&) override {}
    void appendAssistantNote(const QString&) override {}
    void runForensic(const ForensicWindow&, AgentConnection*) override {}
    void queryOnce(const QString& prompt, const std::vector<CitedMetric>& context,
                   std::function<void(std::optional<QString>)> done) override
    {
        if (expectsNoContext) { EXPECT_TRUE(context.empty()); }
        if (m_state.kind != AIEngineState::Kind::ready) {
            done(std::nullopt);
            return;
        }
        prompts << prompt;
        contexts.push_back(context);
        pending.push_back(std::move(done));
    }

private:
    AIEngineState m_state{.kind = AIEngineState::Kind::ready};
    AITranscriptModel m_transcript;
};
