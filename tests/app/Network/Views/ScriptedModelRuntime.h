#pragma once
// A language-model runtime whose facts the test sets and whose completions it holds until it answers them, so a
// test can close the sheet between a question and its answer.

#include "AI/LocalAIEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace network_test {

struct ScriptedModelRuntime final : AIModelRuntime {
    struct Completion {
        QString prompt;
        int maxTokens = 0;
        float temperature = 0;
        MLXEngine::Reply<QString> done;
    };
    MLXEngineFacts current;
    std::vector<Completion> completions;
    int loads = 0;

    void facts(std::function<void(MLXEngineFacts)> reply) override { reply(current); }
    // The inspector never loads a model itself.
    void load(std::string, std::function<void(double)>, std::function<void(ModelResult<void>)>,
              std::stop_token) override
    {
        ++loads;
    }
    void chatConstrained(std::vector<AIChatMessage>, int, float, MLXEngine::ChunkFunction,
                         MLXEngine::Reply<ConstrainedResult>) override
    {
        ADD_FAILURE() << "the inspector only completes";
    }
    void complete(QString prompt, int maxTokens, float temperature, MLXEngine::Reply<QString> done) override
    {
        completions.push_back({std::move(prompt), maxTokens, temperature, std::move(done)});
    }
    // Answers the oldest completion not yet answered, then lets the queued hand-over reach the main thread.
    void answer(ModelResult<QString> result)
    {
        ASSERT_FALSE(completions.empty());
        MLXEngine::Reply<QString> done = std::move(completions.front().done);
        completions.erase(completions.begin());
        done(std::move(result));
        QCoreApplication::processEvents();
    }
};

}  // namespace network_test
