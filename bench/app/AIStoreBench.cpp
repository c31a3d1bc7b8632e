// The conversation store beside the sqlite3 command-line tool running the same statements on a copy of the same
// file (target: the store at most 1.2 times the tool's time):
//   - 10,000 message inserts, one write transaction each, as the store writes them;
//   - the read of one session of 5,000 messages;
//   - the 90-day prune of 100,000 messages spread over 180 days.
// The tool's times include its start (a few milliseconds), so the comparison leans slightly in the store's favour on
// the shorter runs; each read and each prune is the best of several.
//
// AIStoreBench [--dir PATH]: files go into PATH (default: a temporary folder), removed at the end.

#include "AI/AIStore.h"
#include "Clock.h"
#include "Database/SqlConnection.h"
#include "Database/SqlPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

constexpr double kDay = 86'400;
// Ends at VALUES so that each caller adds its own tuple: literals in the tool's script, bound
// parameters in fill.
constexpr const char* kInsert =
    "INSERT OR IGNORE INTO ai_messages (id, session_id, role, content, created_at, is_alert, citations) VALUES ";
constexpr const char* kCitations = R"([{"label":"CPU","value":"12 %"},{"label":"Mémoire","value":"8,2 Go"}])";

double seconds(Steady::time_point start) { return std::chrono::duration<double>(Steady::now() - start).count(); }

// Ends the program when the file cannot be opened, so callers can use the pointer without a check.
std::unique_ptr<AIStore> openStore(const fs::path& path)
{
    auto store = AIStore::open(path, systemClock());
    if (!store) {
        std::fprintf(stderr, "open %s: %s\n", path.c_str(), store.error().message.c_str());
        std::exit(1);
    }
    return *std::move(store);
}

// Waits for everything queued before it on the store (bench only: this thread has nothing else to do).
template <class Call> void wait(Call call)
{
    // The call must run its callback exactly once: a second set_value throws, and a callback that
    // never runs leaves this thread blocked. For the same reason it must not depend on this
    // thread's event loop. Blocking here also keeps the captured promise alive until it is set.
    std::promise<void> done;
    call([&done](auto) { done.set_value(); });
    done.get_future().wait();
}

// The time covers the shell, the start of sqlite3 and the whole script. Results go to /dev/null,
// so the tool still formats its rows but no terminal slows it down. A non-zero exit ends the bench
// rather than giving a ratio for a failed run.
double runTool(const fs::path& database, const fs::path& script)
{
    const std::string command = "sqlite3 '" + database.string() + "' < '" + script.string() + "' > /dev/null";
    const auto start = Steady::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", command.c_str());
        std::exit(1);
    }
    return seconds(start);
}

// Both sides of the insert test take their rows from here, so they write the same values. Odd
// numbers are assistant messages; one in four, M1, M5, M9 and so on, carries a citation, and these
// are all assistant messages.
AIMessage messageAt(int i, const QString& sessionID, double unixSeconds)
{
    AIMessage m{.id = QString::fromLatin1("M%1").arg(i),
                .sessionID = sessionID,
                .role = i % 2 ? AIRole::assistant : AIRole::user,
                .content = QStringLiteral("Pourquoi mon Mac chauffe-t-il autant cet après-midi ? Question %1").arg(i),
                .createdAt = Date::fromUnix(unixSeconds),
                .isAlert = false,
                .citations = {}};
    if (i % 4 == 1) m.citations = {{QStringLiteral("CPU"), QStringLiteral("12 %")}};
    return m;
}

// With a store time of 0.55 s and a tool time of 0.50 s the ratio is 1.10 and passes; 0.65 s gives
// 1.30 and does not. The verdict is only printed and leaves the exit status alone.
void report(const char* name, double store, double tool)
{
    std::printf("%-34s store %8.3f s   sqlite3 %8.3f s   ratio %.2f %s\n", name, store, tool, store / tool,
                store <= 1.2 * tool ? "(ok)" : "(over 1.2)");
}

void benchInserts(const fs::path& dir)
{
    constexpr int kCount = 10'000;
    const fs::path ours = dir / "inserts.sqlite", theirs = dir / "inserts-copy.sqlite", script = dir / "inserts.sql";
    auto store = openStore(ours);
    // The file is copied only once the work queued on the store is done. The copy has no overwrite
    // option, so it throws if the folder already holds one.
    wait([&](auto done) { store->sessionCount(nullptr, done); });
    fs::copy_file(ours, theirs);
    // All the messages name session S and the script turns foreign keys on, so the session goes
    // into both files before either side is timed.
    Connection::open(ours, OpenMode::readWrite, std::chrono::seconds(1))
        .exec("INSERT INTO ai_sessions VALUES ('S', 1.7e9, NULL)");
    Connection::open(theirs, OpenMode::readWrite, std::chrono::seconds(1))
        .exec("INSERT INTO ai_sessions VALUES ('S', 1.7e9, NULL)");
    {
        // The stream closes at the end of this block, which puts the whole script on disk before
        // sqlite3 reads it. The generated texts contain no single quote, so they go into the SQL
        // literals unescaped; other texts would need their quotes doubled.
        std::ofstream sql(script);
        sql << "PRAGMA foreign_keys = ON;\n";
        for (int i = 0; i < kCount; ++i) {
            const AIMessage m = messageAt(i, QStringLiteral("S"), 1.7e9 + i);
            sql << "BEGIN IMMEDIATE;\n"
                << kInsert << "('" << m.id.toStdString() << "','S','" << toString(m.role).toStdString() << "','"
                << m.content.toStdString() << "'," << std::to_string(1.7e9 + i) << ",0,"
                << (m.citations.empty() ? std::string("NULL") : "'" + *encodeJson(m.citations) + "'")
                << ");\nCOMMIT;\n";
        }
    }
    const auto start = Steady::now();
    // These calls pass no callback, so the loop can end before the writes do. The count queued
    // behind them answers last, and only then is the clock read. Building the messages is part of
    // the store's time, while the script was written beforehand.
    for (int i = 0; i < kCount; ++i) store->insertMessage(messageAt(i, QStringLiteral("S"), 1.7e9 + i), nullptr, {});
    wait([&](auto done) { store->sessionCount(nullptr, done); });
    const double storeTime = seconds(start);
    report("10,000 inserts, one txn each", storeTime, runTool(theirs, script));
}

void fill(const fs::path& path, int sessions, int messages, double firstUnix, double spanSeconds)
{
    // Writes straight through SQL and creates no tables, so a store must have opened the file
    // first. A single transaction spares a commit for each of up to 100,000 rows.
    Connection db = Connection::open(path, OpenMode::readWrite, std::chrono::seconds(1));
    WriteTxn txn(db);
    for (int s = 0; s < sessions; ++s)
        db.prepare("INSERT INTO ai_sessions VALUES (?, ?, NULL)")
            .bindAll("S" + std::to_string(s), firstUnix + spanSeconds * s / sessions)
            .run();
    for (int i = 0; i < messages; ++i) {
        // Spreads the messages evenly in consecutive blocks: with 100,000 messages and 180
        // sessions, number 555 still falls in S0 and 556 opens S1. Rounding down keeps a message
        // from being dated before its session starts. The product is formed in 64 bits so that
        // larger counts do not overflow.
        const int s = static_cast<int>(static_cast<std::int64_t>(i) * sessions / messages);
        const double at = firstUnix + spanSeconds * i / messages;
        db.prepare(std::string(kInsert) + "(?,?,?,?,?,0,?)")
            .bindAll("M" + std::to_string(i), "S" + std::to_string(s), i % 2 ? "assistant" : "user",
                     "Réponse du modèle numéro " + std::to_string(i) + std::string(120, 'x'), at,
                     i % 4 == 1 ? std::optional<std::string>(kCitations) : std::nullopt)
            .run();
    }
    txn.commit();
}

void benchRead(const fs::path& dir)
{
    const fs::path ours = dir / "read.sqlite", theirs = dir / "read-copy.sqlite", script = dir / "read.sql";
    auto store = openStore(ours);
    fill(ours, 1, 5'000, 1.7e9, 3600);
    fs::copy_file(ours, theirs);
    std::ofstream(script) << "SELECT * FROM ai_messages WHERE session_id = 'S0' ORDER BY created_at ASC, rowid ASC;\n";
    // Far above any real time, so the first run always replaces them.
    double best = 1e9, bestTool = 1e9;
    for (int run = 0; run < 7; ++run) {
        const auto start = Steady::now();
        std::size_t read = 0;
        // wait() drops the result, so this promise is set by hand. The count is written before
        // set_value and read after the wait, which orders the two threads without a lock. An error
        // counts as 0 messages and is reported below.
        std::promise<void> done;
        store->fetchMessages(QStringLiteral("S0"), nullptr, [&](AIStoreResult<std::vector<AIMessage>> result) {
            read = result ? result->size() : 0;
            done.set_value();
        });
        done.get_future().wait();
        best = std::min(best, seconds(start));
        if (read != 5'000) std::fprintf(stderr, "read %zu messages\n", read);
        bestTool = std::min(bestTool, runTool(theirs, script));
    }
    report("read of a 5,000-message session", best, bestTool);
}

void benchPrune(const fs::path& dir)
{
    const fs::path pristine = dir / "prune-pristine.sqlite", ours = dir / "prune.sqlite",
                   theirs = dir / "prune-copy.sqlite", script = dir / "prune.sql";
    const double now = Date::now().toUnix();
    {
        // The store is opened for its tables only and is gone at the end of this block, before
        // fill writes and the copies are made.
        auto store = openStore(pristine);
        wait([&](auto done) { store->sessionCount(nullptr, done); });
    }
    // One session per day and a message every 155.52 s. The cut-off falls in the middle, so about
    // 50,000 messages go, and with them the 90 sessions of the older half.
    fill(pristine, 180, 100'000, now - 180 * kDay, 180 * kDay);
    const std::string cutOff = std::to_string(now - 90 * kDay);
    // Messages go first: a session is deleted only when no message refers to it any more, so in
    // the reverse order the old sessions would all stay.
    std::ofstream(script) << "PRAGMA foreign_keys = ON;\nBEGIN IMMEDIATE;\nDELETE FROM ai_messages WHERE created_at < "
                          << cutOff << ";\nDELETE FROM ai_sessions WHERE started_at < " << cutOff
                          << " AND id NOT IN (SELECT DISTINCT session_id FROM ai_messages);\nCOMMIT;\n";
    // A prune changes its file, so every run starts again from copies of the same pristine file.
    double best = 1e9, bestTool = 1e9;
    for (int run = 0; run < 5; ++run) {
        fs::copy_file(pristine, ours, fs::copy_options::overwrite_existing);
        fs::copy_file(pristine, theirs, fs::copy_options::overwrite_existing);
        auto store = openStore(ours);
        const auto start = Steady::now();
        wait([&](auto done) { store->pruneOlderThan(90, nullptr, done); });
        best = std::min(best, seconds(start));
        // Closes the store before the tool is timed and before the next run overwrites its file.
        // The closing itself comes after the clock was read.
        store.reset();
        bestTool = std::min(bestTool, runTool(theirs, script));
    }
    report("90-day prune of 100,000 messages", best, bestTool);
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path dir = fs::temp_directory_path() / ("orvanel-aistore-bench-" + std::to_string(::getpid()));
    // The bound guarantees a value after --dir; other arguments are ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--dir") dir = argv[i + 1];
    fs::create_directories(dir);
    benchInserts(dir);
    benchRead(dir);
    benchPrune(dir);
    // With the error code, a failed clean-up does not throw after the results are printed.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
