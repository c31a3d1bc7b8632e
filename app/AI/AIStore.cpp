/*
 * Keeps sessions and messages in two SQLite tables and runs each operation as a block on the
 * store's serial queue. An operation copies its arguments into the block and hands it to run,
 * which executes it on the single connection, turns a DbError into an error value and delivers the
 * answer to the receiver's thread or on the spot. Opening goes in a fixed order: private file,
 * connection, foreign keys, schema, queue. The inert store has neither queue nor connection, and
 * run answers for it without calling the work.
 */
#include "AIStore.h"

#include "Database/SqlConnection.h"
#include "Database/SqlError.h"
#include "Database/SqlMigrator.h"
#include "Database/SqlPool.h"
#include "LocalDay.h"
#include "Paths/ProductPaths.h"
#include "Threads/SerialQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThreadPool>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kSessionsTable = "    CREATE TABLE IF NOT EXISTS ai_sessions (\n"
                                       "        id         TEXT PRIMARY KEY,\n"
                                       "        started_at REAL NOT NULL,\n"
                                       "        title      TEXT\n"
                                       "    )";
// The citations column is not listed here: migrate adds it to new and old files alike, so it comes
// last in both.
constexpr const char* kMessagesTable = "    CREATE TABLE IF NOT EXISTS ai_messages (\n"
                                       "        id         TEXT PRIMARY KEY,\n"
                                       "        session_id TEXT NOT NULL REFERENCES ai_sessions(id),\n"
                                       "        role       TEXT NOT NULL,\n"
                                       "        content    TEXT NOT NULL,\n"
                                       "        created_at REAL NOT NULL,\n"
                                       "        is_alert   INTEGER NOT NULL DEFAULT 0\n"
                                       "    )";
constexpr const char* kSessionIndex = "CREATE INDEX IF NOT EXISTS idx_ai_msg_session ON ai_messages(session_id)";
constexpr const char* kTimeIndex = "CREATE INDEX IF NOT EXISTS idx_ai_msg_created ON ai_messages(created_at)";

// The parameter is the start of the local day. There is no upper bound, so the latest session wins
// even when its date lies after the present.
constexpr const char* kTodaysSession =
    "SELECT id, started_at, title FROM ai_sessions WHERE started_at >= ? ORDER BY started_at DESC LIMIT 1";
constexpr const char* kInsertSession = "INSERT OR IGNORE INTO ai_sessions (id, started_at, title) VALUES (?,?,?)";
constexpr const char* kUpdateTitle = "UPDATE ai_sessions SET title = ? WHERE id = ?";
// OR IGNORE passes over a duplicate id, but SQLite does not apply it to foreign keys, so an
// unknown session still fails.
constexpr const char* kInsertMessage =
    "    INSERT OR IGNORE INTO ai_messages (id, session_id, role, content, created_at, is_alert, citations)\n"
    "    VALUES (?,?,?,?,?,?,?)";
// rowid breaks ties between messages of one instant: they read back in the order they were stored.
constexpr const char* kSessionMessages =
    "SELECT * FROM ai_messages WHERE session_id = ? ORDER BY created_at ASC, rowid ASC";
constexpr const char* kRecentAlerts =
    "SELECT * FROM ai_messages WHERE is_alert = 1 AND created_at >= ? ORDER BY created_at DESC";
constexpr const char* kCountSessions = "SELECT COUNT(*) FROM ai_sessions";
constexpr const char* kPruneMessages = "DELETE FROM ai_messages WHERE created_at < ?";
// Meant to run after kPruneMessages, so that only surviving messages hold their session back. NOT
// IN relies on session_id being NOT NULL: a single NULL in the subquery would keep the condition
// from ever being true, and no session would go.
constexpr const char* kPruneSessions = "    DELETE FROM ai_sessions\n"
                                       "    WHERE started_at < ?\n"
                                       "      AND id NOT IN (SELECT DISTINCT session_id FROM ai_messages)";

// A fixed length, not a calendar day: across a daylight-saving change the cut-off falls an hour
// off the same local time.
constexpr double kSecondsPerDay = 86'400;

// SQLite creates a missing file with 0644 less the umask and gives its journal the database's mode; the file
// holds the user's conversations, so it is made owner-only first. A missing folder is not created: opening fails.
void ensurePrivateFile(const std::filesystem::path& path)
{
    // The mode counts only when the file is created; an existing one keeps its content and is
    // narrowed below. O_NOFOLLOW makes the call fail when the last part of the path is a symbolic
    // link.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // Saved at once, since building the message may itself change errno.
        const int saved = errno;
        throw DbError(DbError::kNotSql, "open " + path.string() + ": " + std::strerror(saved));
    }
    struct stat info {};
    // Tests the group and other bits: 0644 & 077 is 044, so the mode is changed to 0600; 0600 and
    // 0700 both give 0 and stay as they are. Working on the descriptor ensures that the file
    // checked is the file changed.
    const bool narrowed = ::fstat(fd, &info) == 0 && ((info.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    // Taken before close, which may overwrite errno; it is read only when narrowing failed.
    const int saved = errno;
    ::close(fd);
    if (!narrowed) throw DbError(DbError::kNotSql, "chmod " + path.string() + ": " + std::strerror(saved));
}

// SQLite types each value, not the column, so the readers check the stored type first. NULL is
// neither text nor number.
bool isText(const Statement& row, int column) { return row.columnType(column) == SQLITE_TEXT; }
bool isNumber(const Statement& row, int column)
{
    const int type = row.columnType(column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}
QString textOf(const Statement& row, int column)
{
    // The view points into SQLite's row buffer, which the next step invalidates; the QString
    // returned owns a copy.
    const std::string_view text = row.columnText(column);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Columns of "SELECT *" in table order: id, session_id, role, content, created_at, is_alert, citations. A row
// whose required column is NULL or of an unusable type (a blob, a date that is not a number) is skipped: the
// schema keeps such rows out of a file this store wrote.
std::optional<AIMessage> messageOf(const Statement& row)
{
    if (!isText(row, 0) || !isText(row, 1) || !isText(row, 2) || !isText(row, 3) || !isNumber(row, 4))
        return std::nullopt;
    // More lenient than decodeAIMessage: an unknown role word reads as assistant instead of
    // dropping the message, and anything but the integer 1 in is_alert means no alert.
    AIMessage message{
        .id = textOf(row, 0),
        .sessionID = textOf(row, 1),
        .role = aiRoleFromString(textOf(row, 2)).value_or(AIRole::assistant),
        .content = textOf(row, 3),
        .createdAt = Date::fromUnix(row.columnDouble(4)),
        .isAlert = row.columnType(5) == SQLITE_INTEGER && row.columnInt64(5) == 1,
        .citations = {},
    };
    // Citations are optional: NULL or text that does not decode gives an empty list, and the
    // message is kept.
    if (!row.isNull(6)) message.citations = decodeCitations(row.columnText(6)).value_or(std::vector<CitedMetric>{});
    return message;
}

std::vector<AIMessage> messagesOf(Statement& rows)
{
    std::vector<AIMessage> messages;
    while (rows.step())
        if (auto message = messageOf(rows)) messages.push_back(std::move(*message));
    return messages;
}

AIStoreError errorOf(const DbError& error)
{
    return AIStoreError{.kind = AIStoreError::Kind::database, .sqliteCode = error.code(), .message = error.what()};
}

AIStoreError unavailableError() { return AIStoreError{.kind = AIStoreError::Kind::unavailable}; }

// Runs at every opening, so each step leaves alone what already exists. The single transaction
// makes the schema change whole or not at all.
void migrate(Connection& db)
{
    WriteTxn txn(db);
    db.exec(kSessionsTable);
    db.exec(kMessagesTable);
    db.exec(kSessionIndex);
    db.exec(kTimeIndex);
    addColumnIfMissing(db, "ai_messages", "citations", "TEXT");
    txn.commit();
}

}  // namespace

QString AIStoreError::description() const
{
    if (kind == Kind::unavailable) return QString::fromUtf16(AIStore::kUnavailableText);
    return QString::fromStdString(message);
}

// SQLite keeps the primary code in the low byte: the extended code 261 & 0xff gives 5, which is
// SQLITE_BUSY. The kind is tested first because the code means nothing for an unavailable store.
bool AIStoreError::isBusy() const { return kind == Kind::database && (sqliteCode & 0xff) == SQLITE_BUSY; }

std::filesystem::path AIStore::defaultPath()
{
    if (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).isEmpty())
        return std::filesystem::path(QDir::tempPath().toStdString()) / ProductPaths::kProductFolderName / "ai.sqlite";
    const std::filesystem::path folder = ProductPaths::dataFolder();
    (void)ProductPaths::ensurePrivateFolder(folder);  // a failure shows when the store is opened
    return folder / "ai.sqlite";
}

AIStoreResult<std::unique_ptr<AIStore>> AIStore::open(const std::filesystem::path& path, const Clock& clock,
                                                      std::chrono::milliseconds busyTimeout)
{
    try {
        // Must come before SQLite opens the path, or SQLite would create the file with its wider
        // mode. The memory path is left out because it would become a real file of that name.
        if (path != kMemoryPath) ensurePrivateFile(path);
        auto db = std::make_unique<Connection>(Connection::open(path, OpenMode::readWriteCreate, busyTimeout));
        // SQLite sets this per connection and ignores it inside a transaction, hence its place
        // before migrate. Without it insertMessage would accept a session that does not exist.
        db->exec("PRAGMA foreign_keys = ON");
        migrate(*db);
        auto queue = std::make_unique<SerialQueue>("com.orvanel.ai.store");
        return std::unique_ptr<AIStore>(new AIStore(std::move(queue), std::move(db), &clock));
    } catch (const DbError& error) {
        return errorOf(error);
    }
}

std::unique_ptr<AIStore> AIStore::inert() { return std::unique_ptr<AIStore>(new AIStore(nullptr, nullptr, nullptr)); }

// m_isInert tests the member, not the parameter, which has been moved from by then. This relies on
// m_db being declared before m_isInert, since members are initialized in declaration order.
AIStore::AIStore(std::unique_ptr<SerialQueue> queue, std::unique_ptr<Connection> db, const Clock* clock)
    : m_queue(std::move(queue)), m_db(std::move(db)), m_clock(clock), m_isInert(m_db == nullptr)
{}

AIStore::~AIStore()
{
    // An inert store has nothing to finish.
    if (!m_queue) return;
    // Blocks still queued hold the connection: let them finish on the pool, then close, without making the
    // caller (often the main thread) wait.
    auto leftover = std::make_shared<std::pair<std::unique_ptr<SerialQueue>, std::unique_ptr<Connection>>>(
        std::move(m_queue), std::move(m_db));
    // The pair is shared because the pool takes a copyable function and unique_ptr cannot be
    // copied. The order inside matters: queued blocks use a raw pointer to the connection, so the
    // queue is drained and destroyed before the connection closes.
    QThreadPool::globalInstance()->start([leftover] {
        leftover->first->drain();
        leftover->first.reset();
        leftover->second.reset();
    });
}

// Common path of all operations: work receives the connection and returns a plain T, or throws
// DbError. The block captures no pointer to the store, which may be destroyed before the block
// runs.
template <class T, class Work> void AIStore::run(QObject* receiver, Handler<T> done, Work work)
{
    // Answers reach the receiver's (main) thread through qApp, checked there: the receiver may be gone by then.
    const bool hasReceiver = receiver != nullptr;
    // hasReceiver is kept apart from the QPointer because a null pointer alone could mean either
    // that no receiver was given or that it has been destroyed; the first still gets its answer,
    // the second does not.
    auto deliver = [target = QPointer<QObject>(receiver), hasReceiver,
                    done = std::move(done)](AIStoreResult<T> result) {
        // An empty handler drops only the answer; the work has already run.
        if (!done) return;
        if (!hasReceiver) {
            done(std::move(result));
            return;
        }
        // Queued even when the caller is already on the main thread, so done never runs inside the
        // operation's own call.
        QMetaObject::invokeMethod(
            qApp,
            [target, done, result = std::move(result)]() mutable {
                if (target) done(std::move(result));
            },
            Qt::QueuedConnection);
    };
    // With a receiver, deliver already defers the answer through the event loop. Without one it
    // would call done at once, so the pool supplies the other thread.
    if (m_isInert) {
        if (hasReceiver)
            deliver(unavailableError());
        else
            QThreadPool::globalInstance()->start([deliver] { deliver(unavailableError()); });
        return;
    }
    m_queue->async([db = m_db.get(), work = std::move(work), deliver]() mutable {
        std::optional<AIStoreResult<T>> result;
        try {
            result.emplace(work(*db));
        } catch (const DbError& error) {
            result.emplace(errorOf(error));
        }
        deliver(std::move(*result));
    });
}

void AIStore::fetchOrCreateCurrentSession(QObject* receiver, Handler<AISession> done)
{
    // Read on the caller's thread, so a wait in the queue does not move a question asked before
    // midnight into the next day. The clock is null only in the inert store, where the block is
    // never run.
    const Date now = m_clock ? m_clock->wallNow() : Date();
    run<AISession>(receiver, std::move(done), [now](Connection& db) -> AISession {
        // The search and the insertion share one transaction, so another store on the same file
        // cannot add today's session between them.
        WriteTxn txn(db);
        std::optional<AISession> found;
        {
            Statement today = db.prepare(kTodaysSession);
            // At 15:00 this binds the midnight before: a session started at 09:00 is found again,
            // one started at 23:50 the previous evening is not, and a new one is made.
            today.bindAll(LocalDay::startOfDay(now).toUnix());
            // A row with an unusable id or date counts as no session, and a new one is created
            // below.
            if (today.step() && isText(today, 0) && isNumber(today, 1)) {
                found = AISession{
                    .id = textOf(today, 0), .startedAt = Date::fromUnix(today.columnDouble(1)), .title = std::nullopt};
                if (isText(today, 2)) found->title = textOf(today, 2);
            }
        }
        if (!found) {
            found = AISession{.id = newAIIdentifier(), .startedAt = now, .title = std::nullopt};
            db.prepare(kInsertSession).bindAll(found->id.toStdString(), now.toUnix(), std::nullopt).run();
        }
        txn.commit();
        return *found;
    });
}

void AIStore::updateSessionTitle(const QString& sessionID, const QString& title, QObject* receiver,
                                 Handler<AIStoreDone> done)
{
    // An id that matches no row changes nothing and still answers done. The title is stored as
    // given: the cut to kTitleLength happens in AISession::setTitle.
    run<AIStoreDone>(receiver, std::move(done),
                     [id = sessionID.toStdString(), title = title.toStdString()](Connection& db) {
                         WriteTxn txn(db);
                         db.prepare(kUpdateTitle).bindAll(title, id).run();
                         txn.commit();
                         return AIStoreDone{};
                     });
}

void AIStore::insertMessage(const AIMessage& message, QObject* receiver, Handler<AIStoreDone> done)
{
    // An empty list, or one the writer cannot encode, is stored as NULL.
    std::optional<std::string> citations;
    if (!message.citations.empty()) citations = encodeJson(message.citations);
    // Every field is copied out here, since the block may run after the caller's message is gone.
    run<AIStoreDone>(
        receiver, std::move(done),
        [id = message.id.toStdString(), sessionID = message.sessionID.toStdString(),
         role = toString(message.role).toStdString(), content = message.content.toStdString(),
         createdAt = message.createdAt.toUnix(), isAlert = message.isAlert ? 1 : 0,
         citations = std::move(citations)](Connection& db) {
            WriteTxn txn(db);
            db.prepare(kInsertMessage).bindAll(id, sessionID, role, content, createdAt, isAlert, citations).run();
            txn.commit();
            return AIStoreDone{};
        });
}

void AIStore::fetchMessages(const QString& sessionID, QObject* receiver, Handler<std::vector<AIMessage>> done)
{
    run<std::vector<AIMessage>>(receiver, std::move(done), [id = sessionID.toStdString()](Connection& db) {
        // Declared before the statement, so it is destroyed after it and the read transaction
        // covers every row.
        const ReadTxn txn(db);
        Statement rows = db.prepare(kSessionMessages);
        rows.bindAll(id);
        return messagesOf(rows);
    });
}

void AIStore::fetchRecentAlerts(Date since, QObject* receiver, Handler<std::vector<AIMessage>> done)
{
    run<std::vector<AIMessage>>(receiver, std::move(done), [since = since.toUnix()](Connection& db) {
        const ReadTxn txn(db);
        Statement rows = db.prepare(kRecentAlerts);
        rows.bindAll(since);
        return messagesOf(rows);
    });
}

void AIStore::sessionCount(QObject* receiver, Handler<std::int64_t> done)
{
    run<std::int64_t>(receiver, std::move(done), [](Connection& db) -> std::int64_t {
        const ReadTxn txn(db);
        Statement count = db.prepare(kCountSessions);
        if (!count.step() || !isNumber(count, 0)) return 0;
        return count.columnInt64(0);
    });
}

void AIStore::eraseAll(QObject* receiver, Handler<AIStoreDone> done)
{
    run<AIStoreDone>(receiver, std::move(done), [](Connection& db) {
        {
            // The inner block ends the transaction before VACUUM, which SQLite refuses to run
            // inside one.
            WriteTxn txn(db);
            db.exec("DELETE FROM ai_messages");  // first: sessions are referenced by messages
            db.exec("DELETE FROM ai_sessions");
            txn.commit();
        }
        db.exec("VACUUM");
        return AIStoreDone{};
    });
}

void AIStore::pruneOlderThan(std::int64_t days, QObject* receiver, Handler<AIStoreDone> done)
{
    const Date now = m_clock ? m_clock->wallNow() : Date();
    // With 30 days the cut-off lies 2,592,000 s before now; with 0 it is now itself, so every
    // message dated earlier goes. A row dated exactly at the cut-off stays.
    const double cutOff = now.toUnix() - static_cast<double>(days) * kSecondsPerDay;
    run<AIStoreDone>(receiver, std::move(done), [cutOff](Connection& db) {
        // One transaction for both deletions, messages first: a session from 40 days ago whose
        // last message is 10 days old survives a 30-day prune with that message alone.
        WriteTxn txn(db);
        db.prepare(kPruneMessages).bindAll(cutOff).run();
        db.prepare(kPruneSessions).bindAll(cutOff).run();
        txn.commit();
        return AIStoreDone{};
    });
}
