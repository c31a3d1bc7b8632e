#include "ConversationCounter.h"

#include "Database/SqlConnection.h"
#include "Database/SqlError.h"

#include <chrono>

std::optional<std::int64_t> ConversationFileCounter::sessionCount() const
{
    try {
        // The store may be writing: wait for its lock a little rather than report nothing at once.
        Connection connection = Connection::open(m_path, OpenMode::readOnly, std::chrono::milliseconds(2000));
        Statement count = connection.prepare("SELECT COUNT(*) FROM ai_sessions");
        if (!count.step()) return 0;
        return count.columnInt64(0);
    } catch (const DbError&) {
        return std::nullopt;
    }
}
