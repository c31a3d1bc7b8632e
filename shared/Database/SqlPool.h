#pragma once
// One writer connection and a few reader connections over one database file in write-ahead-log mode.
// - Writes run one at a time behind the writer's mutex, each inside BEGIN IMMEDIATE ... COMMIT, rolled back when
//   the work throws; a writer waits for the one before it.
// - Reads run on a free reader inside BEGIN ... COMMIT: the snapshot is taken at the first SELECT, so every statement
//   of one read sees the same committed state, while a write goes on beside it.
// - Until openReaders() (called once the schema is up to date), reads run on the writer.

#include "SqlConnection.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

// BEGIN IMMEDIATE now, ROLLBACK on destruction unless commit() ran.
class WriteTxn {
public:
    explicit WriteTxn(Connection& connection);
    ~WriteTxn();
    WriteTxn(const WriteTxn&) = delete;
    WriteTxn& operator=(const WriteTxn&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_isOpen = true;
};

// A deferred BEGIN; the transaction ends (it wrote nothing) on destruction.
class ReadTxn {
public:
    explicit ReadTxn(Connection& connection);
    ~ReadTxn();
    ReadTxn(const ReadTxn&) = delete;
    ReadTxn& operator=(const ReadTxn&) = delete;

private:
    Connection& m_connection;
};

class Pool {
public:
    struct Options {
        int readerCount = 2;
        std::chrono::milliseconds busyTimeout{5000};
        // The page cache of each connection, in KiB; 0: SQLite's own (2 MiB). Each connection fills its own up to
        // this as it reads, and keeps it.
        int cacheKiB = 0;
    };

    // Creates the file when missing, owner-only (0600: the write-ahead log and shared-memory files take the same
    // mode), then switches to WAL and synchronous=NORMAL. Throws DbError when the file cannot be opened or WAL
    // cannot be activated (a file system without shared memory).
    Pool(const std::filesystem::path& path, Options options);
    explicit Pool(const std::filesystem::path& path) : Pool(path, Options{}) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Opens the readers once the schema is final; until then reads run on the writer. All or none.
    void openReaders();

    // The work runs inside one write transaction; its result is returned after COMMIT.
    template <class Work> auto write(Work&& work)
    {
        const std::scoped_lock lock(m_writerMutex);
        WriteTxn txn(m_writer);
        if constexpr (std::is_void_v<decltype(work(m_writer))>) {
            work(m_writer);
            txn.commit();
        } else {
            auto result = work(m_writer);
            txn.commit();
            return result;
        }
    }

    // The work runs inside one read transaction.
    template <class Work> auto read(Work&& work)
    {
        Lease lease(*this);
        const ReadTxn txn(lease.connection());
        return work(lease.connection());
    }

    // The writer outside any transaction (VACUUM, checkpoints), still one writer at a time.
    template <class Work> auto withWriter(Work&& work)
    {
        const std::scoped_lock lock(m_writerMutex);
        return work(m_writer);
    }

    const std::filesystem::path& path() const { return m_path; }

private:
    // A reader for one read, or the writer (under its mutex) before the readers exist.
    class Lease {
    public:
        explicit Lease(Pool& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection& connection() { return *m_connection; }

    private:
        Pool& m_pool;
        Connection* m_connection = nullptr;
        std::unique_lock<std::mutex> m_writerLock;
    };

    std::filesystem::path m_path;
    Options m_options;
    std::mutex m_writerMutex;
    Connection m_writer;
    std::mutex m_readersMutex;
    std::condition_variable m_readerFreed;
    std::vector<Connection> m_readers;
    std::vector<Connection*> m_freeReaders;  // guarded by m_readersMutex
};
