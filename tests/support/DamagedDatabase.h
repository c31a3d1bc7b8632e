#pragma once
// A metrics database damaged inside while its header stays whole, as a bad sector or a stray write leaves it:
// SQLite opens it without a word and its reads fail on the damaged pages.

#include "Database/SqlConnection.h"
#include "Json/Json.h"
#include "SystemMetrics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace DamagedDatabase {

// Appends `count` samples 2 s apart, the newest at `newestUnix`, in one transaction of another connection. The
// file must hold the store's schema already; the summary columns are filled so that opening leaves the rows alone.
inline void fillWithSamples(const std::filesystem::path& path, int count, double newestUnix)
{
    Connection c = Connection::open(path, OpenMode::readWrite, std::chrono::seconds(5));
    c.exec("BEGIN");
    for (int i = 0; i < count; ++i) {
        SystemMetrics sample;
        sample.timestamp = Date::fromUnix(newestUnix - 2.0 * (count - 1 - i));
        sample.cpu.overallPercent = 20;
        sample.cpu.corePercents = {20, 20, 20, 20};
        sample.memory.totalBytes = std::uint64_t{16} << 30;
        sample.memory.usedBytes = std::uint64_t{4} << 30;
        c.prepare("INSERT INTO metrics (timestamp, cpu_pct, ram_pct, score, payload) VALUES (?, 20, 25, 100, ?)")
            .bind(1, sample.timestamp.toUnix())
            .bindBlob(2, *StrictJson::encode(sample))
            .run();
    }
    c.exec("COMMIT");
    // Everything into the file itself: the damage below must hit the rows, not a log replayed over it.
    c.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Overwrites `pages` whole pages in the middle of the file with a byte no page starts with; page 1, the header
// and the schema, stays as it was. The file must not be open in a connection that already read those pages.
inline void damageInnerPages(const std::filesystem::path& path, int pages)
{
    std::int64_t pageSize = 0;
    std::int64_t pageCount = 0;
    {
        Connection c = Connection::open(path, OpenMode::readOnly, std::chrono::seconds(5));
        Statement size = c.prepare("PRAGMA page_size");
        ASSERT_TRUE(size.step());
        pageSize = size.columnInt64(0);
        Statement count = c.prepare("PRAGMA page_count");
        ASSERT_TRUE(count.step());
        pageCount = count.columnInt64(0);
    }
    ASSERT_GT(pageCount, 2 * pages) << "too few pages to damage the middle only";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string garbage(static_cast<std::size_t>(pageSize), '\xA5');
    const std::int64_t first = pageCount / 2 - pages / 2;  // 0-based page index
    for (std::int64_t page = first; page < first + pages; ++page)
        ASSERT_EQ(::pwrite(fd, garbage.data(), garbage.size(), static_cast<off_t>(page * pageSize)),
                  static_cast<ssize_t>(garbage.size()));
    ::close(fd);
}

}  // namespace DamagedDatabase
