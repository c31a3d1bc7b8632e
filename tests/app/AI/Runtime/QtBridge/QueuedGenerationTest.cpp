// The hop from a generation's worker thread to the receiver's thread: order and thread of the deliveries, failure,
// cancellation, and silence once the generation or the receiver is gone. Runs under the test program's
// QCoreApplication; waits spin its event loop.

#include "QueuedGeneration.h"

#include "../Model/TinyQwen3Writer.h"
#include "../Text/LlmTextSupport.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs QueuedGeneration against a real tiny model, a job that fails and a job that never ends by
// itself, and checks what reaches the receiver. Each test starts the job, then spins the event
// loop until Received holds enough chunks or an end. The worker's side is seen through EndlessJob,
// whose atomics the test thread reads while the job is still running. Received and the job are
// captured by address, so they are declared before the QueuedGeneration and outlive it.
struct Received {
    std::vector<QString> chunks;
    std::vector<QThread*> threads;  // thread of each delivery, in order
    std::optional<GenerationOutcome> outcome;
    std::optional<ModelError> error;

    QueuedGeneration::Handlers handlers()
    {
        return {.chunk =
                    [this](const QString& chunk) {
                        chunks.push_back(chunk);
                        // Chunks and ends both add an entry here, so a complete run leaves one
                        // more thread than chunks.
                        threads.push_back(QThread::currentThread());
                    },
                .finished =
                    [this](const GenerationOutcome& o) {
                        outcome = o;
                        threads.push_back(QThread::currentThread());
                    },
                .failed =
                    [this](const ModelError& e) {
                        error = e;
                        threads.push_back(QThread::currentThread());
                    }};
    }
    bool isOver() const { return outcome || error; }
};

// A job that streams numbered chunks until it is cancelled (or 10,000 of them), recording what it saw.
struct EndlessJob {
    // Counts chunks already handed to the callback. The test thread polls it, so it can run ahead
    // of what the receiver has been given.
    std::atomic<int> sent{0};
    std::atomic<bool> sawStop{false};
    std::atomic<std::thread::id> thread;

    QueuedGeneration::Job job()
    {
        return [this](std::stop_token cancel, const ChunkCallback& onChunk) -> ModelResult<GenerationOutcome> {
            thread = std::this_thread::get_id();
            GenerationOutcome outcome;
            // The cap ends the job as maxTokens if no stop request comes. With 1 ms per chunk it
            // takes at least 10 s to reach, longer than the 5 s waits of the tests that use this
            // job.
            while (!cancel.stop_requested() && sent < 10'000) {
                const std::string chunk = std::to_string(sent.load()) + ";";
                onChunk(chunk);
                outcome.text += chunk;
                // Raised only after the callback returns: when sent reads 5, chunks "0;" to "4;"
                // have all been handed over.
                ++sent;
                std::this_thread::sleep_for(1ms);  // stands in for a decode step
            }
            sawStop = cancel.stop_requested();
            outcome.end = sawStop ? GenerationEnd::cancelled : GenerationEnd::maxTokens;
            return outcome;
        };
    }
};

TEST(QueuedGeneration, ChatChunksAndTheEndArriveInOrderOnTheReceiversThread)
{
    const TempFolder folder;
    writeTinyQwen3(folder.path(), {});
    auto model = Qwen3Model::load(folder.path(), {.threads = 2});
    ASSERT_TRUE(model) << model.error().message;
    auto tokenizer = Tokenizer::fromJson(byteTokenizerFile().dump());
    ASSERT_TRUE(tokenizer) << tokenizer.error().message;
    Generation generation(**model, *tokenizer);
    const std::vector<ChatTurn> turns = {{ChatRole::user, "salut"}};
    const GenerationSettings settings{.maxTokens = 24, .temperature = 1.0f, .seed = 3};

    QObject receiver;
    Received received;
    // Runs to its end on this thread before the worker starts, so the two runs never use the
    // generation at the same time.
    const auto direct = generation.chat(turns, settings, {}, nullptr);  // same seed: the same text
    ASSERT_TRUE(direct);
    {
        const QueuedGeneration queued(QueuedGeneration::chat(generation, turns, settings), &receiver,
                                      received.handlers());
        ASSERT_TRUE(QTest::qWaitFor([&] { return received.isOver(); }, 10'000));
    }
    // The wait ended on an outcome or an error, so without an outcome the error is set and its
    // message can be read.
    ASSERT_TRUE(received.outcome) << received.error->message;
    EXPECT_EQ(received.outcome->text, direct->text);
    QString joined;
    for (const QString& chunk : received.chunks) joined += chunk;
    EXPECT_EQ(joined.toStdString(), direct->text);
    EXPECT_EQ(received.chunks.size() + 1, received.threads.size()) << "the end comes after every chunk";
    for (QThread* thread : received.threads) EXPECT_EQ(thread, receiver.thread());
}

TEST(QueuedGeneration, FailureIsDeliveredInsteadOfTheEnd)
{
    QObject receiver;
    Received received;
    const QueuedGeneration queued(
        [](std::stop_token, const ChunkCallback& onChunk) -> ModelResult<GenerationOutcome> {
            // One chunk goes out before the failure, to check that text already streamed is still
            // delivered ahead of the error.
            onChunk("partial");
            return ModelError{ModelErrorCode::badInput, "token id 999999 outside the vocabulary"};
        },
        &receiver, received.handlers());
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.isOver(); }, 5'000));
    EXPECT_FALSE(received.outcome);
    EXPECT_EQ(received.error->code, ModelErrorCode::badInput);
    EXPECT_EQ(received.chunks, std::vector<QString>{QStringLiteral("partial")});
}

TEST(QueuedGeneration, CancelEndsTheJobAndStillDeliversItsEnd)
{
    QObject receiver;
    Received received;
    EndlessJob endless;
    QueuedGeneration queued(endless.job(), &receiver, received.handlers());
    // Waits for delivered chunks, not sent ones, so the cancel meets a job that is streaming and a
    // receiver that is listening.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.chunks.size() >= 3; }, 5'000));
    EXPECT_NE(endless.thread.load(), std::this_thread::get_id());
    queued.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.isOver(); }, 5'000));
    EXPECT_TRUE(endless.sawStop);
    EXPECT_EQ(received.outcome->end, GenerationEnd::cancelled);
    // The job has returned by now, so sent is final. Cancelling must not lose chunks: if five were
    // sent, five were delivered, including those still queued when the stop was requested.
    EXPECT_EQ(received.chunks.size(), static_cast<std::size_t>(endless.sent.load()));
}

// Destroying the generation stops the job and drops what was queued; destroying the receiver silences it.
TEST(QueuedGeneration, NothingArrivesOnceTheGenerationOrTheReceiverIsGone)
{
    {
        QObject receiver;
        Received received;
        EndlessJob endless;
        {
            const QueuedGeneration queued(endless.job(), &receiver, received.handlers());
            // Waits on sent rather than on deliveries, so the generation may be destroyed with
            // chunks still queued.
            ASSERT_TRUE(QTest::qWaitFor([&] { return endless.sent >= 5; }, 5'000));
        }
        // Read with no wait in between, so it holds only if the destructor returns after the job
        // has seen the stop and finished.
        EXPECT_TRUE(endless.sawStop) << "the job ran on after its owner was destroyed";
        const std::size_t deliveredBefore = received.threads.size();
        // Spins the event loop so that a delivery left in the queue would run now and change the
        // count.
        QTest::qWait(50);
        EXPECT_EQ(received.threads.size(), deliveredBefore);
        EXPECT_FALSE(received.isOver());
    }
    {
        Received received;
        EndlessJob endless;
        auto receiver = std::make_unique<QObject>();
        // Declared last, so it is destroyed first, while the job and the record its handlers write
        // to still exist.
        const QueuedGeneration queued(endless.job(), receiver.get(), received.handlers());
        ASSERT_TRUE(QTest::qWaitFor([&] { return endless.sent >= 5; }, 5'000));
        // Only the receiver goes here; the generation stays alive and its job keeps sending chunks
        // that must reach no handler.
        receiver.reset();
        const std::size_t deliveredBefore = received.threads.size();
        QTest::qWait(50);
        EXPECT_EQ(received.threads.size(), deliveredBefore);
        EXPECT_FALSE(endless.sawStop);  // still running until its owner goes
    }
}

}  // namespace
