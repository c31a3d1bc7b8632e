#include "QueuedGeneration.h"

#include <utility>

// Touched only on the receiver's thread, by the queued calls and the destructor.
struct QueuedGeneration::Delivery {
    QueuedGeneration::Handlers handlers;
    QPointer<QObject> receiver;
    bool isOpen = true;

    bool canDeliver() const { return isOpen && receiver; }
};

QueuedGeneration::QueuedGeneration(Job job, QObject* receiver, Handlers handlers)
    : m_delivery(std::make_shared<Delivery>(Delivery{std::move(handlers), receiver})), m_relay(new QObject)
{
    // Queued calls go to a relay of our own rather than to the receiver: the worker never holds a pointer to an
    // object it does not control, and the calls still queued when this object goes are dropped with the relay.
    m_relay->moveToThread(receiver->thread());
    m_worker = std::jthread([job = std::move(job), relay = m_relay.get(), delivery = m_delivery](std::stop_token stop) {
        const auto post = [&](auto call) {
            QMetaObject::invokeMethod(
                relay,
                [delivery, call = std::move(call)] {
                    if (delivery->canDeliver()) call(delivery->handlers);
                },
                Qt::QueuedConnection);
        };
        auto outcome = job(stop, [&](std::string_view chunk) {
            post([text = QString::fromUtf8(chunk.data(), static_cast<qsizetype>(chunk.size()))](Handlers& h) {
                if (h.chunk) h.chunk(text);
            });
        });
        if (outcome) {
            post([result = std::move(*outcome)](Handlers& h) {
                if (h.finished) h.finished(result);
            });
        } else {
            post([error = outcome.error()](Handlers& h) {
                if (h.failed) h.failed(error);
            });
        }
    });
}

QueuedGeneration::~QueuedGeneration()
{
    m_worker.request_stop();
    if (m_worker.joinable()) m_worker.join();
    m_delivery->isOpen = false;
}

void QueuedGeneration::cancel() { m_worker.request_stop(); }

QueuedGeneration::Job QueuedGeneration::chat(Generation& generation, std::vector<ChatTurn> turns,
                                             GenerationSettings settings)
{
    return [&generation, turns = std::move(turns), settings](std::stop_token cancel, const ChunkCallback& onChunk) {
        return generation.chat(turns, settings, std::move(cancel), onChunk);
    };
}
