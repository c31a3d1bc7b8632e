/*
 * Keeps JSON entries on disk, one file per key, each wrapped with the time it was saved. Loading
 * runs on the caller's thread and gives nothing when an entry is absent or unusable; saving runs
 * on the global thread pool and reports a failure to the console only. Path building goes through
 * entryPath, which gives nothing for a refused key or a store without a folder, so a disabled
 * store quietly does nothing. A process-wide counter follows the saves for waitForPendingSaves.
 */
#include "DiskCache.h"

#include "Json/JsonCodec.h"
#include "OrvanelLog.h"
#include "Paths/ProductPaths.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <cassert>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>

#include <sys/stat.h>

namespace DiskCache {

namespace {

void consoleLine(std::string_view what, std::string_view subject, std::string_view reason)
{
    std::string line = "[Orvanel][DiskCache] ";
    line.append(what).append(subject).append(": ").append(reason);
    OrvanelLog::console(line);
}

// A system error number gives the clearest text; errors built here with 0 carry their reason in
// context instead.
std::string reasonOf(const Error& error)
{
    return error.sysErrno != 0 ? std::string(std::strerror(error.sysErrno)) : error.context;
}

// Keys are our own short ASCII names; anything that could leave the folder is refused.
bool isValidKey(std::string_view key)
{
    // Refusing a leading dot rules out "..", and the set below has no slash, so a key stays a
    // single file name. "apps-2.list" passes; "Apps" and "a/b" do not.
    if (key.empty() || key.front() == '.') return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
    return true;
}

QString toQString(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// Saves in flight, so that the end of the program and tests can wait for them.
struct PendingSaves {
    std::mutex mutex;
    std::condition_variable idle;
    // Guarded by mutex. Raised before a save is queued and lowered as its last step.
    int count = 0;
};

PendingSaves& pendingSaves()
{
    static PendingSaves pending;
    return pending;
}

// Until commit succeeds the former entry stays untouched: on an early return QSaveFile drops its
// temporary file.
Result<void> writeAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    QSaveFile file(toQString(path));  // a temporary file beside the entry, renamed over it on commit
    if (!file.open(QIODevice::WriteOnly)) return Error{ErrorCode::io, 0, file.errorString().toStdString()};
    // The mode is set on the open temporary file before any byte is written, so the content is
    // never readable by other users.
    if (::fchmod(file.handle(), 0600) != 0) {
        // Kept at once, because cancelWriting may change errno.
        const int savedErrno = errno;
        file.cancelWriting();
        return Error::fromErrno(savedErrno, "chmod");
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return Error{ErrorCode::io, 0, file.errorString().toStdString()};
    if (!file.commit()) return Error{ErrorCode::io, 0, file.errorString().toStdString()};
    return {};
}

// The cache's folder made again, private, when something removed it since the store opened (the user emptied the
// cache, or moved it to the Trash): every save finds its folder. Whatever stands there otherwise is left as it is.
Result<void> withFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    // The link itself is examined, not its target, so even a dangling link counts as something
    // standing there.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return {};
    const Result<std::filesystem::path> made = ProductPaths::ensurePrivateFolder(folder);
    if (!made) return made.error();
    return {};
}

}  // namespace

// Never fails outright: when the folder cannot be made, the store returned has none and behaves
// like a disabled one.
Store Store::open(const std::filesystem::path& folder, const Clock& clock)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, ec);
    if (!ec && std::filesystem::exists(status)) {
        // Whatever stands there is the folder; a directory we own is tightened, anything else is left alone.
        if (std::filesystem::is_directory(status)) (void)ProductPaths::ensurePrivateFolder(folder);
        return Store(folder, clock);
    }
    const Result<std::filesystem::path> created = ProductPaths::ensurePrivateFolder(folder);
    if (!created) {
        consoleLine("could not create ", folder.string(), reasonOf(created.error()));
        return Store(std::nullopt, clock);
    }
    return Store(folder, clock);
}

Store Store::disabled() { return Store(std::nullopt, systemClock()); }

// The key "apps" gives apps.json in the folder. A refused key stops a build with assertions on;
// without them it ends as no path, like a store without a folder.
std::optional<std::filesystem::path> Store::entryPath(std::string_view key) const
{
    assert(isValidKey(key));
    if (!m_folder || !isValidKey(key)) return std::nullopt;
    return *m_folder / (std::string(key) + ".json");
}

void Store::remove(std::string_view key) const
{
    const std::optional<std::filesystem::path> path = entryPath(key);
    if (!path) return;
    std::error_code ignored;
    std::filesystem::remove(*path, ignored);
}

// Removing the entry makes the next load a plain miss, instead of failing on the same data again.
void Store::discard(std::string_view key, std::string_view reason) const
{
    consoleLine("decode failed for ", key, std::string(reason) + " — removing");
    remove(key);
}

// An absent entry is a silent miss; one that cannot be opened, read or understood is logged and
// removed. The result is the payload as JSON text with its age in seconds; whether that is too old
// is left to the caller.
std::optional<Store::Envelope> Store::loadEnvelope(std::string_view key) const
{
    const std::optional<std::filesystem::path> path = entryPath(key);
    if (!path) return std::nullopt;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(*path, ec);
    if (ec || !std::filesystem::exists(status)) return std::nullopt;

    QFile file(toQString(*path));
    if (!file.open(QIODevice::ReadOnly)) {
        discard(key, file.errorString().toStdString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        discard(key, file.errorString().toStdString());
        return std::nullopt;
    }
    file.close();

    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Checked on the raw text, before the parser builds a tree as deep as the data.
    if (!StrictJson::depthWithinLimit(text)) {
        discard(key, "the data nests too deeply");
        return std::nullopt;
    }
    try {
        // The last argument turns parse exceptions off: invalid text comes back as a discarded
        // value, tested next.
        const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (document.is_discarded()) {
            discard(key, "the data is not valid JSON");
            return std::nullopt;
        }
        if (!document.is_object()) {
            discard(key, "the data is not a JSON object");
            return std::nullopt;
        }
        const auto timestamp = document.find("timestamp");
        if (timestamp == document.end()) {
            discard(key, "no value for key \"timestamp\"");
            return std::nullopt;
        }
        if (!timestamp->is_number()) {
            discard(key, "\"timestamp\" is not a number");
            return std::nullopt;
        }
        const auto payload = document.find("payload");
        if (payload == document.end()) {
            discard(key, "no value for key \"payload\"");
            return std::nullopt;
        }
        // A clock set back since the save would give a negative age: saved at 1000 and read at 990
        // gives -10, returned as 0.
        const double age = m_clock->wallNow().toUnix() - timestamp->get<double>();
        return Envelope{payload->dump(), age > 0 ? age : 0.0};
    } catch (const std::exception& error) {  // allocation failure or a parser surprise: never a throw to the caller
        discard(key, error.what());
        return std::nullopt;
    }
}

// encodePayload runs later on a pool thread, so whatever it captures must live until then and be
// usable from there. The task copies the key and the path and does not touch the store.
void Store::saveLater(std::string_view key, PayloadEncoder encodePayload) const
{
    const std::optional<std::filesystem::path> path = entryPath(key);
    if (!path) return;
    // Taken at the call, not at the write, so time spent waiting in the pool counts in the entry's
    // age.
    const double timestamp = m_clock->wallNow().toUnix();

    PendingSaves& pending = pendingSaves();
    {
        const std::scoped_lock lock(pending.mutex);
        // Counted before the task is queued; otherwise waitForPendingSaves could see zero while a
        // save is still waiting for a thread.
        ++pending.count;
    }
    QThreadPool::globalInstance()->start(
        [key = std::string(key), path = *path, timestamp, encodePayload = std::move(encodePayload)] {
            // The outcome reported if encodePayload gives nothing; otherwise the results below
            // replace it.
            Result<void> written = Error{ErrorCode::malformed, 0, "a value is not a finite number"};
            if (const std::optional<std::string> payload = encodePayload()) {
                std::string bytes = R"({"timestamp":)";
                // The payload is inserted as it is, so it must already be valid JSON: a timestamp
                // of 12.5 and the payload [1] give {"timestamp":12.5,"payload":[1]}.
                bytes.append(nlohmann::json(timestamp).dump()).append(R"(,"payload":)").append(*payload).append("}");
                written = withFolder(path.parent_path());
                if (written) written = writeAtomically(path, bytes);
            }
            if (!written) consoleLine("save failed for ", key, reasonOf(written.error()));

            PendingSaves& pending = pendingSaves();
            const std::scoped_lock lock(pending.mutex);
            if (--pending.count == 0) pending.idle.notify_all();
        });
}

// Opened once, at the first call, and kept for the whole process. Without a cache location the
// store is disabled.
const Store& shared()
{
    static const Store store = [] {
        const QString cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (cacheHome.isEmpty()) return Store::disabled();
        return Store::open(ProductPaths::diskCacheFolder());
    }();
    return store;
}

// Blocks until the count is zero, including saves queued while it waits. It must not be called
// from inside a payload encoder, whose own save would still be counted.
void waitForPendingSaves()
{
    PendingSaves& pending = pendingSaves();
    std::unique_lock lock(pending.mutex);
    pending.idle.wait(lock, [&pending] { return pending.count == 0; });
}

}  // namespace DiskCache
