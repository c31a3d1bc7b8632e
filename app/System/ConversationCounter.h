#pragma once
// The number of assistant conversations, as the footprint shows it: a short-lived conversation store opened on
// the store's file counts its sessions, then is dropped.

#include <cstdint>
#include <filesystem>
#include <optional>

class ConversationCounter {
public:
    virtual ~ConversationCounter() = default;
    // Worker threads only (it opens a database and waits for it). Nothing when the count cannot be read.
    virtual std::optional<std::int64_t> sessionCount() const = 0;
};

// Opens a conversation store at `path` (creating and migrating the database when it does not exist yet, as the
// store always does) and asks it for its session count. Nothing when the store cannot be opened or read.
class ConversationStoreCounter final : public ConversationCounter {
public:
    explicit ConversationStoreCounter(std::filesystem::path path) : m_path(std::move(path)) {}
    std::optional<std::int64_t> sessionCount() const override;

private:
    std::filesystem::path m_path;
};
