#pragma once
// The number of assistant conversations, as the footprint shows it. The conversation store will answer this
// itself; until it exists, ConversationFileCounter counts the rows of its table in an existing database file.

#include <cstdint>
#include <filesystem>
#include <optional>

class ConversationCounter {
public:
    virtual ~ConversationCounter() = default;
    // Worker threads only (it reads a database). Nothing when the count cannot be read.
    virtual std::optional<std::int64_t> sessionCount() const = 0;
};

// Counts `ai_sessions` in the database at `path`, opened read-only: a missing file is never created, a file that is
// not a database or lacks the table gives nothing.
class ConversationFileCounter final : public ConversationCounter {
public:
    explicit ConversationFileCounter(std::filesystem::path path) : m_path(std::move(path)) {}
    std::optional<std::int64_t> sessionCount() const override;

private:
    std::filesystem::path m_path;
};
