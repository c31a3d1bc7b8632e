/*
 * Opens one SQLite file as a writer and a set of readers, and hands them out under two separate
 * mutexes. The writer is set up first, since it creates the file and turns on write-ahead logging;
 * openReaders() later fills the free list. From then on a Lease takes a reader off that list and
 * puts it back when destroyed, while WriteTxn and ReadTxn tie a transaction's end to a scope.
 */
#include "SqlPool.h"

#include "SqlError.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// BEGIN IMMEDIATE takes SQLite's write lock at once, not at the first write. If it throws, the
// object was never built, so its destructor sends no ROLLBACK.
WriteTxn::WriteTxn(Connection& connection) : m_connection(connection) { m_connection.exec("BEGIN IMMEDIATE"); }

WriteTxn::~WriteTxn()
{
    // Calls sqlite3_exec directly and ignores its result, as a destructor must not throw while the
    // work's own exception is passing through.
    if (m_isOpen) sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTxn::commit()
{
    m_connection.exec("COMMIT");
    // Cleared only after COMMIT succeeded: if exec throws, the destructor still rolls back and the
    // writer is not left inside a transaction.
    m_isOpen = false;
}

ReadTxn::ReadTxn(Connection& connection) : m_connection(connection) { m_connection.exec("BEGIN"); }

// In Pool::read the transaction is declared after the lease, so it ends before the connection goes
// back to the free list.
ReadTxn::~ReadTxn() { sqlite3_exec(m_connection.handle(), "COMMIT", nullptr, nullptr, nullptr); }

namespace {

// SQLite creates a missing file with 0644 less the umask, and gives its -wal and -shm files the database file's
// mode. Creating the file ourselves first keeps all three owner-only. An existing file is narrowed too.
void ensurePrivateFile(const std::filesystem::path& path)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int saved = errno;
        throw DbError(DbError::kNotSql, "open " + path.string() + ": " + std::strerror(saved));
    }
    struct stat info {};
    // 077 masks the group and other bits: 0644 leaves 044, so the file is set to 0600, while 0600
    // leaves 0 and is not touched.
    const bool narrowed = ::fstat(fd, &info) == 0 && ((info.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    // Kept before close(), which may overwrite errno.
    const int saved = errno;
    ::close(fd);
    if (!narrowed) throw DbError(DbError::kNotSql, "chmod " + path.string() + ": " + std::strerror(saved));
}

void limitCache(Connection& connection, int cacheKiB)
{
    // A negative cache_size counts KiB, a positive one pages: 2048 sends -2048, which is 2 MiB.
    if (cacheKiB > 0) connection.exec("PRAGMA cache_size=-" + std::to_string(cacheKiB));
}

Connection openWriter(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout, int cacheKiB)
{
    // Must come before SQLite opens the file: closing any descriptor of a file drops the POSIX
    // locks the process holds on it.
    ensurePrivateFile(path);
    Connection writer = Connection::open(path, OpenMode::readWriteCreate, busyTimeout);
    const std::optional<std::string> mode = writer.queryText("PRAGMA journal_mode=WAL");
    if (mode != "wal") throw DbError(SQLITE_CANTOPEN, "write-ahead logging refused: " + mode.value_or("no answer"));
    writer.exec("PRAGMA synchronous=NORMAL");
    // The log shrinks back to this size after a checkpoint, so one large prune does not leave a large file behind.
    writer.exec("PRAGMA journal_size_limit=67108864");
    limitCache(writer, cacheKiB);
    return writer;
}

}  // namespace

Pool::Pool(const std::filesystem::path& path, Options options)
    : m_path(path), m_options(options), m_writer(openWriter(path, options.busyTimeout, options.cacheKiB))
{}

void Pool::openReaders()
{
    const std::scoped_lock lock(m_readersMutex);
    // A second call changes nothing, so pointers already handed out stay valid.
    if (!m_readers.empty()) return;
    std::vector<Connection> readers;  // all or none: a half-opened set would leave reads waiting for ever
    readers.reserve(static_cast<std::size_t>(m_options.readerCount));
    for (int i = 0; i < m_options.readerCount; ++i) {
        Connection reader = Connection::open(m_path, OpenMode::readWrite, m_options.busyTimeout);
        reader.exec("PRAGMA synchronous=NORMAL");
        reader.exec("PRAGMA query_only=1");
        limitCache(reader, m_options.cacheKiB);
        readers.push_back(std::move(reader));
    }
    m_readers = std::move(readers);
    // These pointers aim into m_readers, which must not grow or be reassigned from here on. No
    // wake-up is needed: leases made earlier took the writer and never waited here.
    for (Connection& reader : m_readers) m_freeReaders.push_back(&reader);
}

Pool::Lease::Lease(Pool& pool) : m_pool(pool)
{
    std::unique_lock lock(m_pool.m_readersMutex);
    if (m_pool.m_readers.empty()) {
        // Released before waiting for the writer, so a long write does not also block
        // openReaders() and other leases. Until the readers exist, work run by write() must not
        // call read(): both lock the same non-recursive mutex.
        lock.unlock();
        m_writerLock = std::unique_lock(m_pool.m_writerMutex);
        m_connection = &m_pool.m_writer;
        return;
    }
    m_pool.m_readerFreed.wait(lock, [this] { return !m_pool.m_freeReaders.empty(); });
    m_connection = m_pool.m_freeReaders.back();
    m_pool.m_freeReaders.pop_back();
}

Pool::Lease::~Lease()
{
    // A lease on the writer has nothing to put back; its lock is released when m_writerLock is
    // destroyed just after this body.
    if (m_writerLock.owns_lock()) return;
    {
        const std::scoped_lock lock(m_pool.m_readersMutex);
        m_pool.m_freeReaders.push_back(m_connection);
    }
    m_pool.m_readerFreed.notify_one();
}
