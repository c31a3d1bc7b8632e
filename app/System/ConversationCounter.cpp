#include "ConversationCounter.h"

#include "AI/AIStore.h"

#include <future>

std::optional<std::int64_t> ConversationStoreCounter::sessionCount() const
{
    auto store = AIStore::open(m_path, systemClock());
    if (!store) return std::nullopt;
    std::promise<std::optional<std::int64_t>> answer;
    std::future<std::optional<std::int64_t>> count = answer.get_future();
    // No receiver: the answer is given on the store's own queue, while this worker thread waits for it.
    (*store)->sessionCount(nullptr, [&answer](AIStoreResult<std::int64_t> result) {
        answer.set_value(result ? std::optional<std::int64_t>(*result) : std::nullopt);
    });
    return count.get();
}
