#pragma once
// One generation run on its own thread, with its text chunks, its end and its failure handed to the thread of a
// receiving QObject as queued calls, in the order they happened. The runtime itself knows no Qt; this is the only
// place where its callbacks cross to an event loop.

#include "Generation.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

class QueuedGeneration {
public:
    // Runs on the worker thread; must pass the stop token on to the generation and call onChunk with each chunk.
    using Job = std::function<ModelResult<GenerationOutcome>(std::stop_token cancel, const ChunkCallback& onChunk)>;

    // Each runs on the receiver's thread. finished also comes after cancel(), with end == cancelled and the text so
    // far; failed comes instead of finished when the generation fails.
    struct Handlers {
        std::function<void(const QString& chunk)> chunk;
        std::function<void(const GenerationOutcome& outcome)> finished;
        std::function<void(const ModelError& error)> failed;
    };

    // Starts the job at once. Construct and destroy on the receiver's thread. Nothing is delivered once the
    // receiver is destroyed.
    QueuedGeneration(Job job, QObject* receiver, Handlers handlers);
    // Cancels the job and waits for its thread, which ends after the step in progress (one decode step or one
    // prefill chunk); nothing is delivered afterwards, even what was already queued.
    ~QueuedGeneration();
    QueuedGeneration(const QueuedGeneration&) = delete;
    QueuedGeneration& operator=(const QueuedGeneration&) = delete;

    // Asks the job to stop after its current step; returns at once.
    void cancel();

    // The usual job: a chat with the sampler.
    static Job chat(Generation& generation, std::vector<ChatTurn> turns, GenerationSettings settings);

private:
    struct Delivery;
    // deleteLater: the owner may be dropped inside one of the relay's own queued calls (a handler that ends it).
    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    std::shared_ptr<Delivery> m_delivery;
    std::unique_ptr<QObject, DeleteLater> m_relay;  // lives on the receiver's thread
    std::jthread m_worker;
};
