#pragma once
// The assistant's conversations on disk: one SQLite connection per store, used only on the store's own serial
// queue, so every operation runs one at a time off the caller's thread; the main thread never waits for it.
// Several stores may be open on one file (the engine's and a short-lived one); SQLite's file locks arbitrate
// between them, so an operation can fail with SQLite's busy error, which is handed on, never swallowed.
// A store is open or inert for its whole life; the inert store refuses every operation with kUnavailableText.

#include "AIMessage.h"
#include "AISession.h"

#include "Clock.h"
#include "Date.h"
#include "Result.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cassert>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class Connection;
class SerialQueue;

struct AIStoreError {
    enum class Kind { unavailable, database };
    Kind kind = Kind::database;
    int sqliteCode = 0;   // SQLite's extended result code; DbError::kNotSql for a failure around the SQL
    std::string message;  // SQLite's message, for the log

    // The inert store's French sentence, else SQLite's message.
    QString description() const;
    bool isBusy() const;  // SQLITE_BUSY or one of its extended codes
};

template <class T> using AIStoreResult = Result<T, AIStoreError>;

struct AIStoreDone {
    friend bool operator==(AIStoreDone, AIStoreDone) = default;
};

class AIStore {
public:
    static constexpr const char16_t* kUnavailableText =
        u"Le stockage des conversations est inaccessible sur cet ordinateur.";
    static constexpr const char* kMemoryPath = ":memory:";
    static constexpr std::chrono::milliseconds kBusyTimeout{3000};

    // "ai.sqlite" in the product's data folder, which is created owner-only (a failure is ignored); without a data
    // home, "Orvanel/ai.sqlite" under the temporary folder, not created, so opening it fails when it is missing.
    static std::filesystem::path defaultPath();

    // Opens or creates the database (a new file is owner-only) and brings its schema up to date. ":memory:" gives
    // a private empty database living as long as the store. Blocking: worker threads only. `clock` outlives the
    // store. An error when the file cannot be opened, is not a database, or cannot be migrated.
    static AIStoreResult<std::unique_ptr<AIStore>> open(const std::filesystem::path& path, const Clock& clock,
                                                        std::chrono::milliseconds busyTimeout = kBusyTimeout);
    // No database: every operation answers the unavailable error.
    static std::unique_ptr<AIStore> inert();

    // Pending operations still run after the store is dropped (on the thread pool), so a write handed over is
    // never lost; the caller does not wait for them.
    ~AIStore();
    AIStore(const AIStore&) = delete;
    AIStore& operator=(const AIStore&) = delete;

    bool estInerte() const { return m_isInert; }

    template <class T> using Handler = std::function<void(AIStoreResult<T>)>;

    // Every operation returns at once. `receiver` is a main-thread object: `done` runs on the main thread, and not
    // at all when `receiver` is gone first. A worker thread passes no receiver: `done` then runs on the store's
    // queue (the inert store's, on the thread pool), never inside the call. `done` may be empty.
    void fetchOrCreateCurrentSession(QObject* receiver, Handler<AISession> done);
    void updateSessionTitle(const QString& sessionID, const QString& title, QObject* receiver,
                            Handler<AIStoreDone> done);
    // An id already stored is ignored; a session that is not stored fails with SQLite's foreign-key error.
    void insertMessage(const AIMessage& message, QObject* receiver, Handler<AIStoreDone> done);
    // Oldest first; messages sharing a creation date keep their insertion order.
    void fetchMessages(const QString& sessionID, QObject* receiver, Handler<std::vector<AIMessage>> done);
    // Alerts at or after `since`, newest first.
    void fetchRecentAlerts(Date since, QObject* receiver, Handler<std::vector<AIMessage>> done);
    void sessionCount(QObject* receiver, Handler<std::int64_t> done);
    // Deletes every message and session, then compacts the file. A failing compaction is an error reported after
    // the deletions are committed.
    void eraseAll(QObject* receiver, Handler<AIStoreDone> done);
    // Cut-off: now minus days x 86,400 s. A session older than that stays while it holds a newer message.
    void pruneOlderThan(std::int64_t days, QObject* receiver, Handler<AIStoreDone> done);

private:
    AIStore(std::unique_ptr<SerialQueue> queue, std::unique_ptr<Connection> db, const Clock* clock);

    template <class T, class Work> void run(QObject* receiver, Handler<T> done, Work work);

    std::unique_ptr<SerialQueue> m_queue;  // absent in the inert store
    std::unique_ptr<Connection> m_db;      // used only on m_queue
    const Clock* m_clock = nullptr;
    bool m_isInert = true;
};
